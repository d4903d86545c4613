#pragma once

#include <QString>

class QApplication;
class QWidget;

/// The user guide in a window of the program, and the F1 key that opens it at the section of
/// the window the user is working in.
namespace HelpWindow {

/// The guide's section (the id of its heading) for the window that holds this widget: the
/// nearest window of the program above it, by its control name. Empty when the guide has no
/// section for it (the guide then opens at its beginning).
QString AnchorFor(const QWidget *widget);

/// Shows the guide (an HTML file) at the given section in the help window, made on first use
/// and kept. While a modal window runs, the help window opens over it so it can be read and
/// scrolled without closing that window first.
void Show(const QString &guideFile, const QString &anchor);

/// From now on F1 anywhere in the application opens the guide at the section of the window
/// that has the focus.
void InstallF1(QApplication &app, const QString &guideFile);

} // namespace HelpWindow

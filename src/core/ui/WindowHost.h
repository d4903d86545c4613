#pragma once

#include "core/UiHost.h"

#include <QMainWindow>

#include <functional>
#include <string>

class AppContext;
class QMdiArea;
class QPrinter;

/// The main window as the subsystems' windows see it: the document area, the registry of
/// windows and commands, and the screen services their registration sets. The main window of
/// the application implements it; a subsystem's windows and its Register… function talk to it
/// and never to the main window's own class, which sits above every subsystem.
class WindowHost : public QMainWindow, public UiHost
{
public:
    using QMainWindow::QMainWindow;

    virtual QMdiArea *mdiArea() const = 0;
    virtual AppContext &context() const = 0;

    /// How a window is made the first time the flows ask for it. A child window is placed in
    /// the document area and kept hidden between uses; a modal one (a QDialog) is run with
    /// exec() each time it is shown.
    using FormFactory = std::function<QWidget *(WindowHost &)>;
    virtual void registerForm(const std::string &formName, FormFactory create,
                              bool modal = false) = 0;
    /// The window of this name if it has been made and not closed since, otherwise null.
    virtual QWidget *form(const std::string &formName) const = 0;
    /// The window of this name, made now when it does not exist yet; null for an unknown name.
    virtual QWidget *ensureForm(const std::string &formName) = 0;
    /// Whether the window of this name exists and is shown.
    virtual bool isFormVisible(const std::string &formName) const = 0;
    /// Whether the program itself is closing child windows now (a recalculation, New, the
    /// end of the program), as opposed to the user closing one by its title bar.
    virtual bool closingWindows() const = 0;

    /// Gives a menu command (NEWPRJ, CALC...) its action and enables its menu item. A command
    /// without one stays disabled, so that nothing is offered that does nothing.
    virtual void registerCommand(const QString &name, std::function<void()> handler) = 0;
    /// Runs a registered command (menus and toolbar buttons share them); false when unknown.
    virtual bool runCommand(const QString &name) = 0;

    /// The screen services that belong to windows of other subsystems: the progress window,
    /// the results window and its grid. Each subsystem's window registration sets its own.
    struct WindowHooks
    {
        std::function<void(const std::string &label)> showProgress;
        std::function<void()> closeProgress;
        std::function<void()> refreshBarGrid;
        std::function<void(const std::string &caption)> showResults;
    };
    virtual WindowHooks &hooks() = 0;

    /// The toolbar's pictures back to rest (no hover picture left behind).
    virtual void ResetToolbarPictures() = 0;

    /// The printer and page chosen in "&Configurar Impressora", kept while the program runs.
    virtual QPrinter &printer() = 0;
};

#pragma once

class AppContext;
class FormCADEdAs;
class FormCADEscala;
class FormCADFormato;
class QWidget;

/// What the windows floating over the drawing platform ask of the session that owns them: the
/// context, the drawing commands, the main window out of the way, and their sibling windows.
/// The session implements it; the windows never include the session.
class CadWindowHost
{
public:
    virtual AppContext &context() const = 0;
    /// Sends a drawing command; the platform window comes up when the platform is missing.
    virtual bool send(int code) = 0;
    virtual void minimizeMainWindow() = 0;
    virtual FormCADFormato *formato() = 0;
    virtual FormCADEscala *escala() = 0;
    virtual FormCADEdAs *editor() = 0;
    /// The settings window is modal and built afresh each time, reading the file again.
    virtual void showSettings() = 0;

protected:
    ~CadWindowHost() = default;
};

/// Makes a window float over the drawing platform: its own top-level tool window, always on top.
void MakeFloating(QWidget *window, bool takesFocus);
/// Twips of the design sizes to pixels at the screen's logical density (15 twips a pixel at
/// 96 dpi).
int TwipsToPixels(int twips);

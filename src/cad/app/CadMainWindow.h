#pragma once

#include "cad/PlatformSession.h"

#include <QMainWindow>
#include <QStringList>

class CommandServer;
class DrawingView;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;

/// The main window of "Reservium CAD": the drawing view, the layers with their visibility, the
/// drawing's elements, and the command line where the application's commands arrive over the
/// command channel and can also be typed. Its title, "Reservium CAD - [" + drawing + "]", is
/// how the application recognises the platform's window.
class CadMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit CadMainWindow(QWidget *parent = nullptr);
    ~CadMainWindow() override;

    /// Listens on the platform's command channel; false with the reason in the command line
    /// when another platform already answers there.
    bool listen();
    /// Reads "acad.lsp" in the platform folder and runs what its Reservium block calls.
    void start(const QString &platformFolder);
    /// Runs one command as if typed; returns the empty text or the reason it was refused.
    /// A command that would start a new drawing over one not saved since it was drawn waits,
    /// with every command after it, until the user has answered "Salvar alterações?"; it is
    /// accepted meanwhile (the empty text) so that the application is not kept waiting.
    QString runCommand(const QString &command);
    /// Whether the drawing holds work not saved as DXF since it was drawn.
    bool hasUnsavedDrawing() const { return m_unsaved; }

    PlatformSession &session() { return m_session; }
    DrawingView *view() const { return m_view; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QString execute(const QString &command);
    void runPending();
    /// Asks "Salvar alterações no desenho …?" when the drawing holds unsaved work; Sim saves
    /// it as DXF. False when the user cancelled (or the save did not happen).
    bool maybeSave();
    void refresh();
    void appendLog();
    void commandEntered();
    void layerChanged(QListWidgetItem *item);
    void elementChanged();
    /// True when the drawing was written.
    bool saveAs(const QString &filter, const QString &suffix);
    void print();

    PlatformSession m_session;
    CommandServer *m_server = nullptr;
    DrawingView *m_view = nullptr;
    QListWidget *m_layers = nullptr;
    QListWidget *m_elements = nullptr;
    QPlainTextEdit *m_history = nullptr;
    QLineEdit *m_command = nullptr;
    std::size_t m_logShown = 0;
    bool m_refreshing = false;
    bool m_unsaved = false;
    /// Commands waiting for the answer to the save question, in arrival order.
    QStringList m_pending;
};

#pragma once

#include "core/ui/WindowHost.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class AppContext;
class FormModel;
class FormCalculadora;
class ImageButton;
class QAction;
class QPrinter;
class QToolBar;
class QLabel;
class QMdiArea;
class QMenu;
class QMdiSubWindow;

/// The main window: a multiple-document area with the program's menus and the status bar whose
/// first panel carries the input-limit message. It implements UiHost for the flows and
/// WindowHost for the subsystems' windows, whose Register… functions it calls.
class MDI : public WindowHost
{
    Q_OBJECT

public:
    explicit MDI(AppContext &context, QWidget *parent = nullptr);
    ~MDI() override;

    QMdiArea *mdiArea() const override { return m_mdiArea; }
    AppContext &context() const override { return m_context; }
    /// The menu item with the given control name (NEWPRJ, OPENPRJ, ...), or null.
    QAction *menuItem(const QString &name) const;

    void registerForm(const std::string &formName, FormFactory create, bool modal = false) override;
    QWidget *form(const std::string &formName) const override;
    QWidget *ensureForm(const std::string &formName) override;
    bool isFormVisible(const std::string &formName) const override;
    bool closingWindows() const override { return m_closingWindows > 0; }

    void registerCommand(const QString &name, std::function<void()> handler) override;
    bool runCommand(const QString &name) override;

    WindowHooks &hooks() override { return m_hooks; }

    /// The toolbar strip and its ten image buttons, in their order.
    QToolBar *toolbar() const { return m_toolbar; }
    ImageButton *toolbarButton(const QString &controlName) const;
    /// The toolbar's pictures back to rest: normal, except the results-dependent buttons
    /// (buttsv, buttrp, buttcd), which show their disabled picture while the results window is
    /// hidden. The input windows call it when the pointer moves over their background, so that
    /// the toolbar never keeps a hover picture.
    void ResetToolbarPictures() override;
    /// Whether a toolbar button acts now: the results-dependent ones only while the results
    /// window is visible.
    bool toolbarButtonActive(const QString &controlName) const;

    /// The printer and page chosen in "&Configurar Impressora", kept while the program runs;
    /// the report prints to it.
    QPrinter &printer() override;

    /// The calculator window, made on the first "&Calculadora"; null before.
    FormCalculadora *calculator() const { return m_calculator; }

    /// The caption: the project's file name with the unsaved-change mark ("caixa.rsv[*] - "),
    /// while a project is open, before the program's caption. Brought up to date after every
    /// command, every change of a window's fields and every key or click.
    void updateTitle();

    /// Opens a project file as "&Abrir" does after its dialog (the desktop's "open with" and
    /// the command line); a failure is shown.
    void OpenProjectFile(const QString &path);

    int MessageBox(const std::string &text, Buttons buttons, Icon icon,
                   const std::string &title) override;
    void ShowInputStatus(const InputError &status) override;

    // The input windows, the progress and the results window are not built yet: these do
    // nothing until they are.
    void ShowForm(const std::string &formName) override;
    void HideForm(const std::string &formName) override;
    void CloseForm(const std::string &formName) override;
    void ShowProgress(const std::string &label) override;
    void CloseProgress() override;
    void RefreshBarGrid() override;
    void ShowResultsWindow(const std::string &caption) override;
    void FocusField(const std::string &formName, const std::string &controlName) override;

    FileDialogResult ShowOpen(const FileDialogOptions &options) override;
    FileDialogResult ShowSave(const FileDialogOptions &options) override;
    bool HasActiveChildWindow() const override;
    void CloseChildWindows() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void buildToolbar();
    void registerOwnCommands();
    void Arquivo_Click();
    void TOOLS_Click();
    void toolbarButton_Click(ImageButton *button);
    void toolbarButton_MouseMove(ImageButton *button);
    void PRINTCFG_Click();
    void CALC_Click();
    void HELPINDEX_Click();
    bool resultsVisible() const;
    QAction *addItem(QMenu *menu, const QString &name, const QString &caption);
    void HELPABOUT_Click();
    QMdiSubWindow *subWindowOf(const std::string &formName) const;
    void scheduleTitleUpdate();

    struct FormEntry
    {
        FormFactory create;
        bool modal = false;
        QWidget *widget = nullptr; ///< the window while it exists
    };

    AppContext &m_context;
    QMdiArea *m_mdiArea = nullptr;
    QToolBar *m_toolbar = nullptr;
    std::map<QString, ImageButton *> m_toolbarButtons;
    std::unique_ptr<QPrinter> m_printer;
    FormCalculadora *m_calculator = nullptr;
    QLabel *m_statusPicture = nullptr;
    QLabel *m_statusText = nullptr;
    QLabel *m_outOfDate = nullptr;
    std::map<std::string, FormEntry> m_forms;
    std::map<QString, std::function<void()>> m_commands;
    WindowHooks m_hooks;
    /// The form models this window listens to for the title, with their subscriptions.
    std::vector<std::pair<FormModel *, int>> m_formSubscriptions;
    bool m_titleUpdatePending = false;
    int m_closingWindows = 0;
};

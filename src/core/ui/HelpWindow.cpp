/*
 * Shows the program's help guide in one non-modal window, opened at the section for the window
 * where F1 was pressed. An application-wide F1Filter catches F1. AnchorFor finds the section by
 * walking from the focused widget up through its parents, matching object names against kSections.
 * Show reuses the single window held in g_window, or rebuilds it under whichever modal dialog is
 * running, so the guide always belongs to that dialog.
 */
#include "core/ui/HelpWindow.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

namespace HelpWindow {

namespace {

/// The guide's section for each window, by the window's control name.
struct Section
{
    const char *window;
    const char *anchor;
};

// Several windows share one section. A name not listed gets no anchor, and the guide then opens at
// its top.
constexpr Section kSections[] = {
    { "MDI", "principal" },
    { "FormTipoElev", "tipo" },
    { "FormDadosGeometricos", "geometria" },
    { "FormPosTampa", "tampa" },
    { "FormDadosEnterrada", "enterrado" },
    { "FormSolos", "solos" },
    { "FormPosicaoAs", "armacao" },
    { "FormWaitCalc", "armacao" },
    { "FormAltera_e", "revisao" },
    { "FormResultados", "resultados" },
    { "Formasgrd", "alternativas" },
    { "FormVisualizarImpressao", "relatorio" },
    { "FormCFG", "configuracoes" },
    { "FormLegenda", "legenda" },
    { "FormCalculadora", "ferramentas" },
    { "FormSobre", "ferramentas" },
    { "FormSysInfo", "ferramentas" },
    { "FormSetCad", "janelas-cad" },
    { "FormCADToolbar", "janelas-cad" },
    { "FormCADFormato", "janelas-cad" },
    { "FormCADEscala", "janelas-cad" },
    { "FormCADCfg", "janelas-cad" },
    { "FormCADEdAs", "janelas-cad" },
    { "FormEstudoDimensoes", "estudo" },
};

class Window : public QDialog
{
public:
    explicit Window(QWidget *parent) : QDialog(parent, Qt::Window)
    {
        setObjectName(QStringLiteral("FormAjuda"));
        setWindowTitle(QStringLiteral("Reservium - Ajuda"));
        // Non-modal, so the rest of the program stays usable while the guide is open.
        setModal(false);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_browser = new QTextBrowser(this);
        m_browser->setObjectName(QStringLiteral("browser"));
        // Links to web addresses open in the system browser instead of inside the guide.
        m_browser->setOpenExternalLinks(true);
        layout->addWidget(m_browser);
        resize(820, 640);
    }

    void open(const QString &guideFile, const QString &anchor)
    {
        QUrl url = QUrl::fromLocalFile(QFileInfo(guideFile).absoluteFilePath());
        if (!anchor.isEmpty())
            url.setFragment(anchor);
        // The same page at another section only scrolls; the page is read once.
        m_browser->setSource(url);
        // With no section asked for, the guide is shown from its top rather than where it was last
        // scrolled.
        if (anchor.isEmpty())
            m_browser->verticalScrollBar()->setValue(0);
        show();
        raise();
        activateWindow();
    }

private:
    QTextBrowser *m_browser = nullptr;
};

// QPointer turns null when the window is destroyed, for example together with a modal dialog that
// owned it, so Show then builds a new one.
QPointer<Window> g_window;

class F1Filter : public QObject
{
public:
    F1Filter(QObject *parent, QString guideFile)
        : QObject(parent), m_guide(std::move(guideFile)) { }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only F1 key presses aimed at widgets are handled; all other events pass on untouched.
        if (event->type() != QEvent::KeyPress
            || static_cast<QKeyEvent *>(event)->key() != Qt::Key_F1 || !watched->isWidgetType()) {
            return false;
        }
        QWidget *focus = QApplication::focusWidget();
        if (g_window && focus && g_window->isAncestorOf(focus))
            return false; // F1 inside the guide itself: nothing to move to
        // The focused widget gives the section, and the watched widget is used when nothing has
        // focus. Returning true keeps F1 from reaching the widget.
        Show(m_guide, AnchorFor(focus ? focus : static_cast<QWidget *>(watched)));
        return true;
    }

private:
    QString m_guide;
};

} // namespace

QString AnchorFor(const QWidget *widget)
{
    // The nearest ancestor with a listed name wins, so a field inside FormCFG gives configuracoes;
    // no match gives an empty anchor.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const QString name = w->objectName();
        for (const Section &s : kSections) {
            if (name == QLatin1String(s.window))
                return QString::fromLatin1(s.anchor);
        }
    }
    return {};
}

void Show(const QString &guideFile, const QString &anchor)
{
    // Over a running modal window the help must belong to it, or the modal window would keep
    // it from being scrolled or closed.
    QWidget *owner = QApplication::activeModalWidget();
    // A window owned by another window, or by none while a modal runs, is destroyed and rebuilt
    // under the present owner.
    if (g_window && g_window->parentWidget() != owner)
        delete g_window;
    if (!g_window)
        g_window = new Window(owner);
    g_window->open(guideFile, anchor);
}

void InstallF1(QApplication &app, const QString &guideFile)
{
    // The filter is a child of the application, so it lives as long as the application and sees
    // every object's events.
    app.installEventFilter(new F1Filter(&app, guideFile));
}

} // namespace HelpWindow

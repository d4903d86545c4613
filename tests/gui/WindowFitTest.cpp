// Every window fits a 1024 × 700 screen: a child window inside the main window's document area,
// a dialog on the screen, each with every button of every tab in view (within the document
// area, and within any scroll area it sits in). ctest runs it at single and at double scale.
// With RESERVIUM_FIT_SHOTS=<folder> it also saves a picture of each window, the main window
// around it, at 1024 × 700 and at 1600 × 1000.
#include "app/MDI.h"
#include "core/AppContext.h"
#include "core/RegionalSettings.h"
#include "design/ModulersvARM.h"
#include "design/ui/BarGridView.h"
#include "input/CalculationLaunch.h"
#include "input/InputChain.h"
#include "input/InputFlows.h"
#include "results/ui/FormResultados.h"
#include "settings/ApplySettings.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using InputChain::InputWindow;

void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

struct Program
{
    QTemporaryDir home;
    std::unique_ptr<AppContext> ctx;
    std::unique_ptr<MDI> mdi;

    Program(bool elevated, QSize size)
    {
        ctx = std::make_unique<AppContext>(
                std::make_unique<FixedRegionalSettings>(FixedRegionalSettings::ptBR()),
                ProgramPaths(home.path(), QStringLiteral(RESERVIUM_TEST_DATA_DIR)));
        ApplySettings(*ctx);
        InitWindowSizes(ctx->state, 15, 15);
        mdi = std::make_unique<MDI>(*ctx);
        mdi->resize(size);
        mdi->move(0, 0);
        mdi->show();
        FormModel &kind = ctx->forms.FormTipoElev;
        kind.setState("OptionElevada", elevated ? 1 : 0);
        kind.setState("OptionEnterrada", elevated ? 0 : 1);
        mdi->ShowForm("FormTipoElev");
        settle();
    }

    void forwardTo(InputWindow target) const
    {
        InputWindow w = InputWindow::FormTipoElev;
        while (w != target) {
            const InputWindow next = InputFlows::Forward(*ctx, w);
            if (next == w)
                return;
            w = next;
        }
        settle();
    }
};

/// The buttons of the window (push and picture buttons; check boxes and option buttons are
/// fields) not wholly in view: outside `frame`, or outside the viewport of a scroll area of the
/// window they sit in. `frame` is the document area's viewport for a child window, the window
/// itself for a dialog.
std::vector<std::string> buttonsOutOfView(QWidget *window, QWidget *frame)
{
    std::vector<std::string> out;
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        if (!b->isVisibleTo(window) || qobject_cast<QCheckBox *>(b)
            || qobject_cast<QRadioButton *>(b) || qobject_cast<QTabBar *>(b->parentWidget()))
            continue;
        const QString name = b->objectName().isEmpty() ? b->text() : b->objectName();
        const QRect inFrame(b->mapTo(frame, QPoint(0, 0)), b->size());
        bool seen = frame->rect().contains(inFrame);
        for (QWidget *p = b->parentWidget(); p && p != window; p = p->parentWidget()) {
            auto *area = qobject_cast<QAbstractScrollArea *>(p->parentWidget());
            if (area && area->viewport() == p)
                seen = seen && p->rect().contains(QRect(b->mapTo(p, QPoint(0, 0)), b->size()));
        }
        if (!seen)
            out.push_back(name.toStdString());
    }
    return out;
}

/// Every tab of every tab widget of the window in turn, `check` run on each.
void eachTab(QWidget *window, const std::function<void(const QString &)> &check)
{
    check(QString());
    for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
        const int was = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            settle();
            check(tabs->objectName() + ":" + tabs->tabText(i));
        }
        tabs->setCurrentIndex(was);
    }
}

/// What the pictures' names start with: the kind of tank and the layout.
QString shotTag;

QString shotsFolder()
{
    return qEnvironmentVariable("RESERVIUM_FIT_SHOTS");
}

void shoot(QWidget *what, const QString &name, QSize size, bool settleFirst = true)
{
    const QString folder = shotsFolder();
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    if (settleFirst)
        settle();
    what->grab().save(QDir(folder).filePath(QStringLiteral("%1%2-%3x%4.png")
                                                    .arg(shotTag, name)
                                                    .arg(size.width())
                                                    .arg(size.height())));
}

/// Checks a child window shown in the document area, tab by tab.
void checkChild(Program &p, const char *form, QSize size)
{
    SCOPED_TRACE(form);
    QWidget *w = p.mdi->form(form);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(p.mdi->isFormVisible(form)) << w->isVisible();
    QWidget *viewport = p.mdi->mdiArea()->viewport();
    auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    ASSERT_NE(sub, nullptr);
    // The window whole within the document area.
    EXPECT_TRUE(viewport->rect().contains(sub->geometry()))
            << sub->geometry().x() << "," << sub->geometry().y() << " " << sub->geometry().width()
            << "×" << sub->geometry().height() << " in " << viewport->width() << "×"
            << viewport->height();
    eachTab(w, [&](const QString &tab) {
        EXPECT_EQ(buttonsOutOfView(w, viewport), std::vector<std::string>{}) << tab.toStdString();
        if (!tab.isEmpty())
            shoot(p.mdi.get(), QString::fromLatin1(form) + "-" + tab.section(':', 1), size);
    });
    shoot(p.mdi.get(), QString::fromLatin1(form), size);
}

/// Opens a dialog with `open` and checks it while it runs: on the screen's work area, every
/// button in it.
void checkDialog(Program &p, const char *name, QSize size, const std::function<void()> &open)
{
    SCOPED_TRACE(name);
    bool seen = false;
    QTimer::singleShot(100, p.mdi.get(), [&] {
        QWidget *d = QApplication::activeModalWidget();
        if (!d) {
            for (QWidget *t : QApplication::topLevelWidgets())
                if (t->isVisible() && t != p.mdi.get() && t->isWindow()
                    && qobject_cast<QDialog *>(t))
                    d = t;
        }
        if (!d)
            return;
        seen = true;
        settle();
        EXPECT_LE(d->frameGeometry().width(), 1024) << d->objectName().toStdString();
        EXPECT_LE(d->frameGeometry().height(), 700) << d->objectName().toStdString();
        EXPECT_EQ(buttonsOutOfView(d, d), std::vector<std::string>{})
                << d->objectName().toStdString();
        shoot(d, QString::fromLatin1(name), size);
        d->close();
    });
    open();
    settle();
    EXPECT_TRUE(seen);
}

/// Checks the windows of their own (not dialogs run modally) that `open` shows: on the screen's
/// work area, every button in them; then closes them.
void checkOwnWindows(Program &p, const char *name, QSize size, const std::function<void()> &open)
{
    SCOPED_TRACE(name);
    open();
    settle();
    int seen = 0;
    for (QWidget *t : QApplication::topLevelWidgets()) {
        if (!t->isVisible() || t == p.mdi.get() || !t->isWindow())
            continue;
        ++seen;
        EXPECT_LE(t->frameGeometry().width(), 1024) << t->objectName().toStdString();
        EXPECT_LE(t->frameGeometry().height(), 700) << t->objectName().toStdString();
        EXPECT_EQ(buttonsOutOfView(t, t), std::vector<std::string>{})
                << t->objectName().toStdString();
        shoot(t, QString::fromLatin1(name), size);
        t->close();
    }
    settle();
    EXPECT_GE(seen, 1);
}

} // namespace

TEST(WindowFit, EveryWindowKeepsItsButtonsInViewOnASmallScreen)
{
    const QList<QSize> sizes = shotsFolder().isEmpty()
            ? QList<QSize>{ QSize(1024, 700) }
            : QList<QSize>{ QSize(1024, 700), QSize(1600, 1000) };
    for (QSize size : sizes) {
        for (bool elevated : { false, true }) {
            SCOPED_TRACE(elevated ? "elevado" : "enterrado");
            Program p(elevated, size);
            shotTag = elevated ? QStringLiteral("elevado-") : QStringLiteral("enterrado-");
            checkChild(p, "FormTipoElev", size);
            p.forwardTo(InputWindow::FormDadosGeometricos);
            checkChild(p, "FormDadosGeometricos", size);
            p.forwardTo(InputWindow::FormPosTampa);
            checkChild(p, "FormPosTampa", size);
            if (!elevated) {
                p.forwardTo(InputWindow::FormDadosEnterrada);
                checkChild(p, "FormDadosEnterrada", size);
                checkDialog(p, "FormSolos", size, [&] { p.mdi->ShowForm("FormSolos"); });
            }
            p.forwardTo(InputWindow::FormPosicaoAs);
            checkChild(p, "FormPosicaoAs", size);
            if (elevated) {
                // The progress window has no button: only its picture is taken, at once, as it
                // goes on the event loop's next turn.
                p.mdi->ShowProgress(CalculationLaunch::kProgressLabel);
                shoot(p.mdi.get(), QStringLiteral("FormWaitCalc"), size, false);
                p.mdi->CloseProgress();
                checkDialog(p, "FormAltera_e", size, [&] {
                    CalculationLaunch::Inicia_Altera_e(
                            *p.ctx, "Espessura das paredes calculada:", p.ctx->state.thicknessEp,
                            "e(p):", "Altera Espessura");
                });
                checkDialog(p, "FormLegenda", size, [&] { p.mdi->runCommand("PROJLEGEND"); });
                checkDialog(p, "FormCFG", size, [&] { p.mdi->runCommand("CALCCFG"); });
                checkOwnWindows(p, "FormCalculadora", size, [&] { p.mdi->runCommand("CALC"); });
                checkOwnWindows(p, "Ajuda", size, [&] { p.mdi->runCommand("HELPINDEX"); });
                checkDialog(p, "FormSobre", size, [&] { p.mdi->menuItem("HELPABOUT")->trigger(); });
            }
            for (std::int16_t layout : { kHorizontalLayout, kVerticalLayout, kTwoWayLayout }) {
                SCOPED_TRACE(layout);
                InputChain::ChooseLayout(p.ctx->forms.FormPosicaoAs, layout);
                shotTag = QStringLiteral("%1-%2-")
                                  .arg(elevated ? "elevado" : "enterrado")
                                  .arg(layout);
                CalculationLaunch::LaunchCalculation(*p.ctx);
                settle();
                checkChild(p, "FormResultados", size);
                if (layout == kVerticalLayout && elevated) {
                    auto *results = qobject_cast<FormResultados *>(p.mdi->form("FormResultados"));
                    ASSERT_NE(results, nullptr);
                    results->SSTab1()->setCurrentIndex(3);
                    settle();
                    checkDialog(p, "Formasgrd", size, [&] { results->grdascal_DblClick(7); });
                }
                if (auto *results = qobject_cast<FormResultados *>(p.mdi->form("FormResultados")))
                    results->butarw_Click();
                settle();
            }
            shotTag = elevated ? QStringLiteral("elevado-") : QStringLiteral("enterrado-");
            p.mdi->runCommand("STUDY");
            settle();
            checkChild(p, "FormEstudoDimensoes", size);
        }
    }
}

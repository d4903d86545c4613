// Pictures of the results window for looking at it as its user does: every tab of every
// layout for both kinds of tank, with an excluded and a red position in the grid, the popup
// menu and the alternatives window open. Not a test: run it on a display (Xvfb) with the
// output folder as its argument, at QT_SCALE_FACTOR=1 and 2.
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

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

// Pumps events five times over, so work posted while earlier events were handled (layouts,
// repaints) is also done before a picture is taken.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// Grabs the whole primary screen rather than one window, so popup menus and modal dialogs that lie
// outside the main window appear in the picture.
void saveScreen(const QString &file)
{
    QApplication::primaryScreen()->grabWindow(0).save(file);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Without an output folder it exits with 2 before building anything.
    if (argc < 2) {
        std::fprintf(stderr, "uso: results_screenshots <pasta>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());
    // One temporary home folder serves all six runs, while the data folder is the test data.
    QTemporaryDir home;
    using InputChain::InputWindow;
    for (bool elevated : { true, false }) {
        for (std::int16_t layout : { kHorizontalLayout, kVerticalLayout, kTwoWayLayout }) {
            AppContext ctx(std::make_unique<FixedRegionalSettings>(FixedRegionalSettings::ptBR()),
                           ProgramPaths(home.path(), QStringLiteral(RESERVIUM_TEST_DATA_DIR)));
            ApplySettings(ctx);
            InitWindowSizes(ctx.state, 15, 15);
            MDI mdi(ctx);
            mdi.resize(1000, 720);
            mdi.move(0, 0);
            mdi.show();
            FormModel &kind = ctx.forms.FormTipoElev;
            kind.setState("OptionElevada", elevated ? 1 : 0);
            kind.setState("OptionEnterrada", elevated ? 0 : 1);
            // Steps the default project forward, window by window, from the tank-kind window to
            // the layout window, where the layout is then chosen.
            InputWindow w = InputWindow::FormTipoElev;
            while (w != InputWindow::FormPosicaoAs)
                w = InputFlows::Forward(ctx, w);
            InputChain::ChooseLayout(ctx.forms.FormPosicaoAs, layout);
            CalculationLaunch::LaunchCalculation(ctx);
            // The calculation is expected to have opened the results window inside the main
            // window; if it is not there, the program stops with 1.
            auto *results = qobject_cast<FormResultados *>(mdi.form("FormResultados"));
            if (!results)
                return 1;
            // An excluded position and a red one.
            BarGridView::Select(*results->grdascal(), { 3, 1, 3, 3 });
            results->grdascal_KeyUp(46, 0);
            BarGridView::Select(*results->grdascal(), { 5, 1, 5, 3 });
            // Row 5 gets the same key twelve times over, which is what leaves it red.
            for (int i = 0; i < 12; ++i)
                results->grdascal_KeyUp(109, 0);
            // Row 7 ends up selected, so the pictures show a selection apart from the two marked
            // rows.
            BarGridView::Select(*results->grdascal(), { 7, 1, 7, 3 });
            settle();
            // File names begin with the tank kind and the layout's number, as in
            // enterrado_<layout>_aba3.png.
            const QString stem =
                    QStringLiteral("%1_%2").arg(elevated ? "elevado" : "enterrado").arg(layout);
            for (int tab = 0; tab < 5; ++tab) {
                // Both the page switch and the window's own tab handler run, so whatever the
                // handler fills in on a tab change is in the picture.
                results->SSTab1()->setCurrentIndex(tab);
                results->SSTab1_Click(tab);
                settle();
                // grab() renders only the main window at its 1000 by 720 size, whatever else is on
                // the screen.
                mdi.grab().save(out.filePath(QStringLiteral("%1_aba%2.png").arg(stem).arg(tab)));
                // The third tab of the vertical layout holds an inner tab widget; its pages 1 and
                // 2 get their own pictures, while page 0 is already in the tab's picture.
                if (tab == 2 && layout == kVerticalLayout) {
                    auto *inner = results->findChild<QTabWidget *>("SSTab2");
                    for (int t = 1; t < 3; ++t) {
                        inner->setCurrentIndex(t);
                        settle();
                        mdi.grab().save(
                                out.filePath(QStringLiteral("%1_aba2_%2.png").arg(stem).arg(t)));
                    }
                }
            }
            // The popup menu and the alternatives window are shot only once, for the elevated tank
            // with the vertical layout.
            if (elevated && layout == kVerticalLayout) {
                results->SSTab1()->setCurrentIndex(3);
                settle();
                // The timer is armed before the call that opens the menu, because that call does
                // not return while the menu is open; the timer fires during that wait, takes the
                // screen and closes the menu, so the call can return.
                QTimer::singleShot(300, [&] {
                    saveScreen(out.filePath("popup.png"));
                    if (auto *m = qobject_cast<QMenu *>(QApplication::activePopupWidget()))
                        m->close();
                });
                // Model index (3, 2) is grid row 4; its centre, mapped to screen coordinates, is
                // where the popup opens.
                const QRect cell =
                        results->grdascal()->visualRect(results->grdascal()->model()->index(3, 2));
                results->grdascal_MouseDown(
                        4, results->grdascal()->viewport()->mapToGlobal(cell.center()));
                // Armed the same way for the modal alternatives window that the double-click
                // opens; closing the window lets grdascal_DblClick return.
                QTimer::singleShot(300, [&] {
                    saveScreen(out.filePath("formasgrd.png"));
                    if (QWidget *m = QApplication::activeModalWidget())
                        m->close();
                });
                results->grdascal_DblClick(7);
            }
        }
    }
    // Reached only after all six kind-and-layout runs have saved their pictures.
    return 0;
}

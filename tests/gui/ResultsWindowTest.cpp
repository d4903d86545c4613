/*
 * Drives the results window through a real main window and a real calculation. Each kind of tank
 * and layout is stepped through the input chain and calculated, and then every field, frame,
 * picture and grid row is checked against the engine's results. Further tests check that grid
 * keys, the popup menu and the alternatives window change the rebar positions, that exclusions
 * reach the quantities, that saving and reopening gives the same grid, and that a recalculation
 * replaces the window. A second fixture swaps the screen for a scripted host to record which forms
 * and messages the buttons ask for.
 */
#include "app/MDI.h"
#include "checks/ui/ChecksTab.h"
#include "core/AppContext.h"
#include "core/ModuleRSVErr.h"
#include "core/Numbers.h"
#include "core/RegionalSettings.h"
#include "core/ui/SceneView.h"
#include "design/ModulersvARM.h"
#include "design/ui/BarGridView.h"
#include "design/ui/Formasgrd.h"
#include "input/CalculationLaunch.h"
#include "input/InputChain.h"
#include "input/InputFlows.h"
#include "results/ModuleCalcConsumo.h"
#include "results/ui/FormResultados.h"
#include "settings/ApplySettings.h"
#include "storage/ProjectFlow.h"
#include "support/MessageBoxCatcher.h"
#include "support/ScriptedUiHost.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using InputChain::InputWindow;

/// The program with its main window in a temporary program folder, the factory settings
/// applied.
struct Program
{
    // Declared first, so it is destroyed last, after the main window and context that use its
    // path.
    QTemporaryDir dir;
    // Declared before the main window, so the window is destroyed while the context it refers to
    // still exists.
    std::unique_ptr<AppContext> ctx;
    std::unique_ptr<MDI> mdi;

    Program()
    {
        // The user folder is the temporary one, while data comes from the test data folder.
        ctx = std::make_unique<AppContext>(
                std::make_unique<FixedRegionalSettings>(FixedRegionalSettings::ptBR()),
                ProgramPaths(dir.path(), QStringLiteral(RESERVIUM_TEST_DATA_DIR)));
        ApplySettings(*ctx);
        // The main window is built only after the factory settings are applied to the context.
        mdi = std::make_unique<MDI>(*ctx);
        mdi->resize(1100, 800);
        mdi->show();
    }

    /// The default project of this kind through the chain and the calculate button.
    void calculate(bool elevated, std::int16_t layout)
    {
        FormModel &kind = ctx->forms.FormTipoElev;
        // Both options are set every time, so exactly one of them is on whichever kind is asked
        // for.
        kind.setState("OptionElevada", elevated ? 1 : 0);
        kind.setState("OptionEnterrada", elevated ? 0 : 1);
        InputWindow w = InputWindow::FormTipoElev;
        while (w != InputWindow::FormPosicaoAs) {
            const InputWindow next = InputFlows::Forward(*ctx, w);
            // A step that returns the same window means input validation stopped the chain; its
            // message is printed, and the ASSERT returns from calculate instead of looping again.
            ASSERT_NE(next, w) << ctx->state.inputError.message;
            w = next;
        }
        InputChain::ChooseLayout(ctx->forms.FormPosicaoAs, layout);
        // A failed launch ends calculate here, so callers must not assume a results window exists.
        ASSERT_EQ(CalculationLaunch::LaunchCalculation(*ctx).status,
                  CalculationLaunch::LaunchStatus::Calculated);
    }

    FormResultados *results() const
    {
        // Gives null when the main window has no form by that name or the form is of another
        // class.
        return qobject_cast<FormResultados *>(mdi->form("FormResultados"));
    }
};

QString cell(const FormResultados &w, int row, int col)
{
    // row is the 1-based position number and col the 0-based column, so cell(w, 1, 0) reads model
    // row 0.
    return w.grdascal()->model()->index(row - 1, col).data().toString();
}

QColor cellColour(const FormResultados &w, int row, int col, int role)
{
    // A role with no brush gives a default-constructed brush's colour, so two unset cells still
    // compare equal.
    return w.grdascal()->model()->index(row - 1, col).data(role).value<QBrush>().color();
}

/// Every cell of the grid: texts and colours, to compare two windows.
std::vector<std::tuple<QString, QColor, QColor>> gridCells(const FormResultados &w)
{
    std::vector<std::tuple<QString, QColor, QColor>> cells;
    // Twenty rows by four columns, each with its text, foreground and background, so one vector
    // comparison covers the whole grid.
    for (int r = 1; r <= 20; ++r)
        for (int c = 0; c < 4; ++c)
            cells.emplace_back(cell(w, r, c), cellColour(w, r, c, Qt::ForegroundRole),
                               cellColour(w, r, c, Qt::BackgroundRole));
    return cells;
}

void keyUp(FormResultados &w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Sends a key release, because the window reacts on key-up.
    QTest::keyRelease(w.grdascal(), key, modifiers);
}

void selectRow(FormResultados &w, int row)
{
    // Selects columns 1 through 3 of the given row, the same span the screenshot program uses.
    BarGridView::Select(*w.grdascal(), { row, 1, row, 3 });
}

// ---- Every field of every tab --------------------------------------------------------------

TEST(FormResultados, EveryFieldShowsItsResultsFieldForEachLayoutAndKind)
{
    // Each kind-and-layout case builds a fresh Program, so no state from one case carries into the
    // next.
    for (bool elevated : { true, false }) {
        for (std::int16_t layout : { kHorizontalLayout, kVerticalLayout, kTwoWayLayout }) {
            SCOPED_TRACE(std::to_string(layout) + (elevated ? " elevated" : " buried"));
            Program p;
            p.calculate(elevated, layout);
            FormResultados *w = p.results();
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(p.mdi->isFormVisible("FormResultados"));
            const InputChain::LayoutOption *opt = InputChain::LayoutOptionOf(layout);
            EXPECT_EQ(w->windowTitle(), QString::fromUtf8(opt->resultsCaption));
            QStringList tabs;
            for (int i = 0; i < w->SSTab1()->count(); ++i)
                tabs << w->SSTab1()->tabText(i);
            EXPECT_EQ(tabs,
                      QStringList({ "Geometria", "Cargas", "Momentos", "Armaduras", "Consumo",
                                    "Verificações" }));
            EXPECT_EQ(w->SSTab1()->currentIndex(), 0);

            // Every field the calculation wrote is on the window, with its text.
            int shown = 0;
            // Every non-empty slot of the 66 must have a field, and every field that exists must
            // match its slot, including empty ones.
            for (int i = 0; i < 66; ++i) {
                const std::string &text = p.ctx->results.Text_a[static_cast<std::size_t>(i)];
                QLineEdit *field = w->Text_a(i);
                if (!text.empty()) {
                    ASSERT_NE(field, nullptr) << "Text_a(" << i << ") = " << text;
                }
                if (field) {
                    EXPECT_EQ(field->text().toStdString(), text) << i;
                    ++shown;
                }
            }
            EXPECT_EQ(shown, 16 + 8 + 15 + 14) << "the header, loads and the three layouts";
            for (int i = 0; i < 2; ++i)
                EXPECT_EQ(w->Text_hn(i)->text().toStdString(), p.ctx->results.Text_hn[i]);
            // isVisibleTo(w) is judged against the results window itself, so the check holds
            // whichever tab is current; the frame belongs to buried tanks only.
            EXPECT_EQ(w->findChild<QGroupBox *>("Frame1_0")->isVisibleTo(w), !elevated);

            // Only the layout's moment frame.
            for (int f = 1; f <= 3; ++f) {
                auto *frame = w->findChild<QGroupBox *>(QStringLiteral("FrameMom_%1").arg(f));
                ASSERT_NE(frame, nullptr);
                // Frame f belongs to layout f*1000; for example, with layout 2000 only FrameMom_2
                // is shown.
                EXPECT_EQ(!frame->isHidden(), f * 1000 == layout) << f;
            }
            // The pictures are drawn from the results.
            for (const char *name : { "Image1_0", "Image1_1", "imgcgachever", "imgcgavazver",
                                      "imgcgachehor", "imgcgavazhor", "imgfix_1" }) {
                SceneView *v = w->picture(name);
                ASSERT_NE(v, nullptr) << name;
                EXPECT_FALSE(v->scene().groups.empty()) << name;
            }
            // The grid, position 1 selected.
            EXPECT_EQ(w->grdascal()->model()->rowCount(), 20);
            EXPECT_EQ(w->gridSelection().row, 1);
            EXPECT_EQ(cell(*w, 1, 0), "1");
            EXPECT_EQ(cell(*w, 20, 0), "20");
            // The quantities, as the engine computed them.
            const auto q = ModuleCalcConsumo::ShowQuantities(*p.ctx);
            // All six rows by five columns of the quantity grid must match the engine's strings
            // exactly.
            for (int r = 0; r < 6; ++r)
                for (int c = 0; c < 5; ++c)
                    EXPECT_EQ(
                            w->MSFlexGrid2()->model()->index(r, c).data().toString().toStdString(),
                            q[r][c]);
        }
    }
}

// ---- Grid commands -------------------------------------------------------------------------

TEST(FormResultados, KeysChangeThePositionsAndTheirRows)
{
    Program p;
    p.calculate(false, kTwoWayLayout);
    FormResultados &w = *p.results();
    CalcContext &ctx = *p.ctx;
    const QColor red(255, 0, 0);
    // The palette's Mid colour is the background of an excluded row.
    const QColor grey = w.grdascal()->palette().color(QPalette::Mid);

    // Delete excludes and Delete again takes the position back; Insert includes only.
    selectRow(w, 3);
    // Delete toggles exclusion: this first press sets OUTAS, the second clears it, and Insert only
    // ever clears it; at the end the row is included and no longer grey.
    keyUp(w, Qt::Key_Delete);
    EXPECT_NE(ctx.rebarPosition(3).OUTAS, 0);
    EXPECT_EQ(cellColour(w, 3, 1, Qt::BackgroundRole), grey);
    keyUp(w, Qt::Key_Delete);
    EXPECT_EQ(ctx.rebarPosition(3).OUTAS, 0);
    keyUp(w, Qt::Key_Insert);
    EXPECT_EQ(ctx.rebarPosition(3).OUTAS, 0);
    keyUp(w, Qt::Key_Delete);
    keyUp(w, Qt::Key_Insert);
    EXPECT_EQ(ctx.rebarPosition(3).OUTAS, 0);
    EXPECT_NE(cellColour(w, 3, 1, Qt::BackgroundRole), grey);

    // "+" of the keypad and of the main keyboard step the gauge up; "-" of the keypad down.
    selectRow(w, 5);
    // k is asserted to be above 1 and below 11 before stepping, so the steps up and down below are
    // not stopped at an end of the gauge list.
    const int k = GaugeIndexOf(ctx.rebarPosition(5).gauge.diameterMm);
    ASSERT_GT(k, 1);
    ASSERT_LT(k, 11);
    keyUp(w, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(GaugeIndexOf(ctx.rebarPosition(5).gauge.diameterMm), k + 1);
    keyUp(w, Qt::Key_Plus, Qt::ShiftModifier);
    EXPECT_EQ(GaugeIndexOf(ctx.rebarPosition(5).gauge.diameterMm), k + 2);
    keyUp(w, Qt::Key_Minus, Qt::KeypadModifier);
    // After k+2, these two down keys together bring the gauge back to k.
    keyUp(w, Qt::Key_Underscore, Qt::ShiftModifier);
    EXPECT_EQ(GaugeIndexOf(ctx.rebarPosition(5).gauge.diameterMm), k);
    const RebarPosition &five = ctx.rebarPosition(5);
    EXPECT_EQ(cell(w, 5, 3).toStdString(),
              ModulersvARM::ArrangementText(five, true, ctx.regional()));
    // The arrangement is red exactly when BADAS is non-zero.
    EXPECT_EQ(cellColour(w, 5, 3, Qt::ForegroundRole) == red, five.BADAS != 0);
    EXPECT_EQ(w.gridSelection().row, 5);

    // Home renumbers up, End down again (only while position 20 is above 20).
    keyUp(w, Qt::Key_Home);
    // Home shifts the labels by 20: row 1 shows 21 and row 20 shows 40; the first End returns them
    // to 1–20 and the second leaves them there.
    EXPECT_EQ(cell(w, 1, 0), "21");
    EXPECT_EQ(cell(w, 20, 0), "40");
    keyUp(w, Qt::Key_End);
    EXPECT_EQ(cell(w, 20, 0), "20");
    keyUp(w, Qt::Key_End);
    EXPECT_EQ(cell(w, 1, 0), "1");

    // The smallest gauge steps no further down.
    for (int i = 0; i < 12; ++i)
        keyUp(w, Qt::Key_Minus, Qt::KeypadModifier);
    // Twelve steps down stop at index 1; the steps past it change nothing.
    EXPECT_EQ(GaugeIndexOf(ctx.rebarPosition(5).gauge.diameterMm), 1);
    // A thin gauge over a large area needs more bars than a strip takes: red.
    EXPECT_EQ(cellColour(w, 5, 3, Qt::ForegroundRole) == red, ctx.rebarPosition(5).BADAS != 0);
}

/// Runs `act` on the popup menu once it is open, then closes it.
void onPopup(std::function<void(QMenu &)> act)
{
    // act is captured by copy because onPopup returns before the timer fires; the ASSERT inside
    // returns only from this lambda.
    QTimer::singleShot(50, [act] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        act(*menu);
    });
}

std::vector<std::tuple<std::string, QString, bool, bool>> menuItems(QMenu &menu)
{
    std::vector<std::tuple<std::string, QString, bool, bool>> items;
    for (QAction *a : menu.actions())
        items.emplace_back(a->isSeparator() ? "-" : a->objectName().toStdString(),
                           a->isSeparator() ? "-" : a->text(), a->isVisible(), a->isEnabled());
    return items;
}

TEST(FormResultados, PopupMenuItemsAndTheirCommands)
{
    Program p;
    p.calculate(true, kVerticalLayout);
    FormResultados &w = *p.results();
    CalcContext &ctx = *p.ctx;
    // The popup is opened over the Armaduras tab, index 3.
    w.SSTab1()->setCurrentIndex(3);

    std::vector<std::tuple<std::string, QString, bool, bool>> seen;
    onPopup([&](QMenu &menu) {
        seen = menuItems(menu);
        for (QAction *a : menu.actions())
            if (a->objectName() == "pupasout")
                menu.setActiveAction(a);
        // The item is activated and run with Return, as a user would run it, and this closes the
        // menu.
        QTest::keyClick(&menu, Qt::Key_Return);
    });
    w.grdascal_MouseDown(4, w.mapToGlobal(QPoint(10, 10)));
    using Item = std::tuple<std::string, QString, bool, bool>;
    const std::vector<Item> expected{
        { "pupbitnbr", "Mais Bitolas ...", true, true },
        { "-", "-", true, true },
        { "pupinmm", "Bitolas em polegadas", true, true },
        { "-", "-", true, true },
        { "pupndwn", "N-", true, false },
        { "pupnup", "N+", true, true },
        { "-", "-", true, true },
        { "pupasout", "Desabilitar [N4]", true, true },
    };
    EXPECT_EQ(seen, expected);
    EXPECT_NE(ctx.rebarPosition(4).OUTAS, 0) << "Desabilitar excluded the position";

    // An excluded position: no "Mais Bitolas ..." and "Habilitar".
    onPopup([&](QMenu &menu) {
        seen = menuItems(menu);
        menu.close();
    });
    w.grdascal_MouseDown(4, w.mapToGlobal(QPoint(10, 10)));
    // The menu still has eight entries for an excluded position; the first two are hidden rather
    // than removed.
    ASSERT_EQ(seen.size(), 8u);
    EXPECT_FALSE(std::get<2>(seen[0]));
    EXPECT_FALSE(std::get<2>(seen[1]));
    EXPECT_EQ(std::get<1>(seen[7]), "Habilitar [N4]");

    // The unit switch rewrites every description in inches, and back.
    w.RunPopupItem("pupinmm");
    EXPECT_EQ(ctx.state.gaugeUnitIsMm, 0);
    EXPECT_EQ(cell(w, 1, 3).toStdString(),
              ModulersvARM::ArrangementText(ctx.rebarPosition(1), false, ctx.regional()));
    w.RunPopupItem("pupinmm");
    EXPECT_NE(ctx.state.gaugeUnitIsMm, 0);
    // N+ then N-, now enabled.
    w.RunPopupItem("pupnup");
    EXPECT_EQ(cell(w, 20, 0), "40");
    w.RunPopupItem("pupndwn");
    EXPECT_EQ(cell(w, 20, 0), "20");
}

TEST(FormResultados, AlternativesWindowAppliesTheRowDoubleClicked)
{
    Program p;
    p.calculate(false, kHorizontalLayout);
    FormResultados &w = *p.results();
    CalcContext &ctx = *p.ctx;
    selectRow(w, 2);
    const RebarPosition before = ctx.rebarPosition(2);
    QString caption;
    int currentRow = 0;
    // Armed before the double-click, which opens the alternatives window as a modal dialog and
    // returns only once that window closes.
    QTimer::singleShot(50, [&] {
        auto *alt = qobject_cast<Formasgrd *>(QApplication::activeModalWidget());
        ASSERT_NE(alt, nullptr);
        caption = alt->windowTitle();
        currentRow = alt->grdasalt()->currentIndex().row() + 1;
        // The window is as wide as its grid and a little taller.
        EXPECT_EQ(alt->height(),
                  static_cast<int>(BarGridView::FullHeight(*alt->grdasalt()) * 1.11));
        // In this project, alternative row 12 is the 40 mm gauge, which the checks below expect.
        alt->grdasalt_DblClick(12);
    });
    w.grdascal_DblClick(2);
    EXPECT_EQ(caption.toStdString(),
              "[N2] - Bitola de " + ModulersvARM::GaugeLabel(before.gauge, true, ctx.regional())
                      + "mm");
    // The alternatives grid opens on the row of the position's current gauge.
    EXPECT_EQ(currentRow, GaugeIndexOf(before.gauge.diameterMm));
    EXPECT_EQ(ctx.rebarPosition(2).gauge.diameterMm, 40.0f);
    EXPECT_EQ(cell(w, 2, 3).toStdString(),
              ModulersvARM::ArrangementText(ctx.rebarPosition(2), true, ctx.regional()));
    EXPECT_EQ(w.gridSelection().row, 2);

    // An excluded position opens nothing.
    keyUp(w, Qt::Key_Delete);
    bool opened = false;
    // A guard timer closes any modal window that does appear, so a wrongly opened window cannot
    // block the test; qWait(80) lets the 50 ms timer fire.
    QTimer::singleShot(50, [&] {
        if (auto *m = QApplication::activeModalWidget()) {
            opened = true;
            m->close();
        }
    });
    w.grdascal_DblClick(2);
    QTest::qWait(80);
    EXPECT_FALSE(opened);
}

TEST(FormResultados, ConsumoFollowsAnExclusion)
{
    Program p;
    p.calculate(true, kTwoWayLayout);
    FormResultados &w = *p.results();
    CalcContext &ctx = *p.ctx;
    auto lidSteel = [&] {
        // Row 2, column 1 of the quantity grid is the value read here as the lid's steel.
        return w.MSFlexGrid2()->model()->index(2, 1).data().toString().toStdString();
    };
    const std::string before = lidSteel();
    const double weight = ModuleCalcConsumo::PositionSteelWeight(ctx, 1);
    // Position 1 must weigh something; otherwise excluding it could leave the quantity unchanged.
    ASSERT_GT(weight, 0);
    selectRow(w, 1);
    keyUp(w, Qt::Key_Delete);
    // The Consumo tab handler refills the quantity grid, so the exclusion shows.
    w.SSTab1_Click(4);
    const float expected = ctx.materialQuantities[0][0];
    EXPECT_NE(lidSteel(), before);
    // The expected text is the engine's quantity rounded to two decimals and formatted with the
    // context's regional settings.
    EXPECT_EQ(lidSteel(), ctx.text(static_cast<float>(TextToNumber(expected, "0.00"))));
    keyUp(w, Qt::Key_Insert);
    w.SSTab1_Click(4);
    EXPECT_EQ(lidSteel(), before);
}

TEST(FormResultados, AjustarArmadurasMendsAWeakenedPositionInTheGridAndTheChecks)
{
    Program p;
    p.calculate(true, kHorizontalLayout);
    FormResultados &w = *p.results();
    CalcContext &ctx = *p.ctx;
    // Position 12 (walls a, outer horizontal bars) given the thinnest gauge, widest spacing.
    RebarPosition &pos = ctx.rebarPosition(12);
    ASSERT_GT(pos.MK, 0);
    // Searches bar counts 1 to 100 with the thinnest gauge and keeps the first arrangement whose
    // BADAS is 0, giving the fewest bars that are not flagged red.
    for (std::int16_t count = 1; count <= 100; ++count) {
        const RebarPosition a = ModulersvARM::ArrangementWith(ctx, pos, GaugeByIndex(1), count);
        if (a.BADAS == 0) {
            pos = a;
            break;
        }
    }
    // The position was changed directly in the context, so the grid is refilled by hand.
    w.FillBarGrid();
    const QString rowBefore = cell(w, 12, 3);
    const QString summaryBefore = w.checksTab()->summary()->text();
    QString utilisationBefore = cell(w, 12, 4);
    // Column 4 holds the utilisation with a comma decimal; the comma becomes a dot before parsing,
    // and a value above 1.0 shows the position is weakened.
    ASSERT_GT(utilisationBefore.replace(',', '.').toDouble(), 1.0);

    // Alt+J, the button's mnemonic, with the focus in the grid.
    MessageBoxCatcher boxes;
    // The mnemonic reaches the button only while the main window is active and the focus is in the
    // grid.
    p.mdi->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(p.mdi.get()));
    w.grdascal()->setFocus();
    QTest::keyClick(p.mdi->windowHandle(), Qt::Key_J, Qt::AltModifier);
    // QTRY_COMPARE keeps processing events until the message box is caught or the wait runs out.
    QTRY_COMPARE(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.titles.value(0), QStringLiteral("Ajustar armaduras"));
    EXPECT_TRUE(boxes.texts.value(0).contains(QStringLiteral("N12: ø3,2 c/")))
            << boxes.texts.value(0).toStdString();

    EXPECT_NE(cell(w, 12, 3), rowBefore);
    EXPECT_EQ(cell(w, 12, 3).toStdString(), ModulersvARM::PositionRow(ctx, 12)[3].text);
    // After the adjustment the utilisation of position 12 is at most 1.0, and the project is
    // marked as changed.
    EXPECT_LE(cell(w, 12, 4).replace(',', '.').toDouble(), 1.0);
    EXPECT_NE(w.checksTab()->summary()->text(), summaryBefore);
    EXPECT_TRUE(ProjectFlow::HasUnsavedChanges(*p.ctx));
}

TEST(FormResultados, BackReturnsToTheLayoutWindow)
{
    const struct
    {
        bool elevated;
        std::int16_t layout;
        // after is the calcState expected once Back has been pressed.
        std::int16_t after;
    } cases[] = { { false, kTwoWayLayout, 20 },
                  { true, kHorizontalLayout, 10 },
                  { false, kVerticalLayout, 20 } };
    for (const auto &c : cases) {
        Program p;
        p.calculate(c.elevated, c.layout);
        // Requires a wall thickness above the minimum, so the reset to the minimum below can be
        // observed.
        ASSERT_GT(p.ctx->state.thicknessEp, p.ctx->state.minWallThickness);
        FormResultados &w = *p.results();
        QTest::mouseClick(w.findChild<QAbstractButton *>("butarw_3"), Qt::LeftButton);
        EXPECT_EQ(p.ctx->state.calcState, c.after);
        // Back sets all three thicknesses to the minimum and hides the results window.
        EXPECT_EQ(p.ctx->state.thicknessEt, p.ctx->state.minWallThickness);
        EXPECT_EQ(p.ctx->state.thicknessEp, p.ctx->state.minWallThickness);
        EXPECT_EQ(p.ctx->state.thicknessEf, p.ctx->state.minWallThickness);
        EXPECT_FALSE(p.mdi->isFormVisible("FormResultados"));
    }
}

TEST(FormResultados, ProjectSavedAndOpenedShowsTheSameWindow)
{
    Program first;
    first.calculate(false, kVerticalLayout);
    FormResultados &w = *first.results();
    // An exclusion, a gauge picked by hand, the labels renumbered.
    selectRow(w, 6);
    keyUp(w, Qt::Key_Delete);
    selectRow(w, 8);
    for (int i = 0; i < 12; ++i)
        keyUp(w, Qt::Key_Minus, Qt::KeypadModifier);
    const QString path = first.dir.filePath("caixa.rsv");
    // The project path is set first, so the save writes into the first program's temporary folder.
    first.ctx->state.projectPath = path.toStdString();
    ASSERT_EQ(ProjectFlow::SaveProject(*first.ctx, false, false), ErrorPair());
    // The grid is captured after saving, for comparison with the reopened window.
    const auto cells = gridCells(w);

    // A second program with its own folder and context opens the file that the still-living first
    // program wrote.
    Program second;
    const ProjectFlow::OpenResult opened =
            ProjectFlow::OpenProjectFile(*second.ctx, path.toStdString());
    ASSERT_EQ(opened.status, ProjectFlow::OpenStatus::Opened) << opened.error.description;
    FormResultados *again = second.results();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(second.mdi->isFormVisible("FormResultados"));
    EXPECT_EQ(again->windowTitle(), w.windowTitle());
    EXPECT_EQ(again->SSTab1()->currentIndex(), 0);
    // The geometry as saved; every field as the new calculation wrote it. (The thicknesses
    // are the new calculation's: opening recalculates from the saved ones.)
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(again->Text_a(i)->text(), w.Text_a(i)->text()) << i;
    for (int i = 0; i < 66; ++i) {
        if (again->Text_a(i)) {
            EXPECT_EQ(again->Text_a(i)->text().toStdString(), second.ctx->results.Text_a[i]) << i;
        }
    }
    EXPECT_EQ(gridCells(*again), cells);

    EXPECT_NE(second.ctx->rebarPosition(6).OUTAS, 0);
    // The grid selection is not restored from the file: the reopened window selects row 1.
    EXPECT_EQ(again->gridSelection().row, 1);
}

TEST(FormResultados, ARecalculationReplacesTheWindowAndKeepsItShown)
{
    // The thickness review closes the results window and shows new results at once, before
    // the closed window is gone: the new one must not be the closing one.
    Program p;
    p.calculate(true, kVerticalLayout);
    // QPointer turns null once the old window is deleted, which the check below relies on.
    QPointer<FormResultados> old = p.results();
    p.ctx->state.calcState = RemoveLayout(p.ctx->state.calcState);
    ASSERT_EQ(CalculationLaunch::LaunchCalculation(*p.ctx).status,
              CalculationLaunch::LaunchStatus::Calculated);
    // Deferred deletions run only when DeferredDelete events are dispatched, so they are sent here
    // before the old window is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(old.isNull()) << "the old window is gone";
    ASSERT_NE(p.results(), nullptr);
    EXPECT_TRUE(p.mdi->isFormVisible("FormResultados"));
    // Field 40 must show the new calculation's text.
    EXPECT_EQ(p.results()->Text_a(40)->text().toStdString(), p.ctx->results.Text_a[40]);
}

// ---- Buttons with a scripted screen --------------------------------------------------------

struct Scripted
{
    QTemporaryDir dir;
    // English (US) settings make the thicknesses print with a dot, as in "0.16".
    AppContext ctx{ std::make_unique<FixedRegionalSettings>(FixedRegionalSettings::enUS()),
                    ProgramPaths(dir.path(), QStringLiteral(RESERVIUM_TEST_DATA_DIR)) };
    ScriptedUiHost host;

    Scripted()
    {
        ApplySettings(ctx);
        // Forms and messages go to the scripted host, which records them; the destructor unsets it
        // first, because host is destroyed before ctx.
        ctx.setUi(&host);
        ctx.state.calcState = 3020;
        // These thicknesses are the values the review form's Label2 is expected to show.
        ctx.state.thicknessEt = 0.1f;
        ctx.state.thicknessEp = 0.16f;
        ctx.state.thicknessEf = 0.18f;
    }
    ~Scripted() { ctx.setUi(nullptr); }
};

TEST(FormResultados, ThicknessButtonsOpenTheReviewWithTheCalculatedValue)
{
    const struct
    {
        int index;
        const char *label1;
        const char *label2;
        const char *label4;
    } cases[] = {
        { 0, "Espessura calculada da tampa:", "0.1", "e(t):" },
        { 1, "Espessura calculada das paredes:", "0.16", "e(p):" },
        { 2, "Espessura calculada do fundo:", "0.18", "e(f):" },
    };
    for (const auto &c : cases) {
        Scripted s;
        FormResultados w(s.ctx);
        // Command5_0, Command5_1 and Command5_2 are the lid, wall and bottom buttons; pending
        // events are then processed, so the form request reaches the host.
        w.findChild<QAbstractButton *>(QStringLiteral("Command5_%1").arg(c.index))->click();
        QCoreApplication::processEvents();
        // Exactly one form must be asked for, the thickness review.
        EXPECT_EQ(s.host.eventsStartingWith("ShowForm "),
                  std::vector<std::string>{ "FormAltera_e" });
        const FormModel &f = s.ctx.forms.FormAltera_e;
        EXPECT_EQ(f.text("Caption"), "Altera Espessura");
        EXPECT_EQ(f.text("Label1"), c.label1);
        EXPECT_EQ(f.text("Label2"), c.label2);
        EXPECT_EQ(f.text("Label4"), c.label4);
    }
}

TEST(FormResultados, ReportAndDetailSayTheyAreNotAvailableYet)
{
    Scripted s;
    FormResultados w(s.ctx);
    // One OK answer is queued for each of the two messages expected.
    s.host.answers = { UiHost::Ok, UiHost::Ok };
    w.findChild<QAbstractButton *>("butrpt_2")->click();
    w.findChild<QAbstractButton *>("butdet_2")->click();
    ASSERT_EQ(s.host.messages.size(), 2u);
    EXPECT_NE(s.host.messages[0].text.find("relatório"), std::string::npos);
    EXPECT_NE(s.host.messages[1].text.find("detalhamento"), std::string::npos);
    // With an input error pending, the detailing button does nothing.
    ModuleRSVErr::SetInputError(s.ctx, { 3, "Altura da caixa abaixo do limite permitido" });
    w.findChild<QAbstractButton *>("butdet_2")->click();
    EXPECT_EQ(s.host.messages.size(), 2u);
}

TEST(FormResultados, ReportAndDetailRunTheirCommandsWhenRegistered)
{
    Program p;
    p.calculate(true, kTwoWayLayout);
    int report = 0, detail = 0;
    // Registered after the calculation, so the two buttons run these commands instead of showing
    // the not-yet-available messages.
    p.mdi->registerCommand("PRINTPRJ", [&] { ++report; });
    p.mdi->registerCommand("DETAIL", [&] { ++detail; });
    FormResultados &w = *p.results();
    w.findChild<QAbstractButton *>("butrpt_2")->click();
    w.findChild<QAbstractButton *>("butdet_2")->click();
    EXPECT_EQ(report, 1);
    EXPECT_EQ(detail, 1);
}

} // namespace

/*
 * Drives the dimension study window against a fresh project in each test. The fixture builds a
 * context with fixed pt-BR regional settings and a temporary home, sets the lid position fields,
 * then builds the window. The tests run a study and take a candidate into the input windows, show
 * the status text for a study that is refused or finds nothing, and open the window from the main
 * window's menu and toolbar.
 */
#include "core/AppContext.h"
#include "core/RegionalSettings.h"
#include "app/MDI.h"
#include "core/ui/SceneView.h"
#include "input/InputChain.h"
#include "settings/ApplySettings.h"
#include "study/ui/FormEstudoDimensoes.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QProgressBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

#include <memory>
#include <variant>

namespace {

// Members are destroyed in reverse order, so the window goes before the context it was built on,
// and the temporary folder goes last.
struct StudyWindow : ::testing::Test
{
    QTemporaryDir home;
    std::unique_ptr<AppContext> ctx;
    std::unique_ptr<FormEstudoDimensoes> window;

    void SetUp() override
    {
        // Both program paths point at the temporary folder, so settings are read from and written
        // to an empty home.
        ctx = std::make_unique<AppContext>(
                std::make_unique<FixedRegionalSettings>(FixedRegionalSettings::ptBR()),
                ProgramPaths(home.path(), home.path()));
        ApplySettings(*ctx);
        // These lid fields are filled before the window is constructed, so the project the window
        // starts from already holds them.
        FormModel &lid = ctx->forms.FormPosTampa;
        lid.setText("Text_X", "0.6");
        lid.setText("Text_Y", "0.6");
        lid.setText("Text_Lx", "0.2");
        lid.setText("Text_Ly", "0.2");
        window = std::make_unique<FormEstudoDimensoes>(*ctx);
    }

    // The spin box is looked up by object name; findChild returns null when none matches, and the
    // call then dereferences it.
    void set(const char *name, double value)
    {
        window->findChild<QDoubleSpinBox *>(name)->setValue(value);
    }
};

// The window starts from the current project, runs the study, lists the best candidates sorted
// by cost, draws them, and takes the chosen one into the input windows.
TEST_F(StudyWindow, RunsTheStudyAndUsesTheChosenCandidate)
{
    // The default project: a = 2.79, b = 2.56, h = 2.61, hn = 2.41.
    EXPECT_DOUBLE_EQ(window->Input().a.max, 4.19);
    EXPECT_DOUBLE_EQ(window->Input().freeboard, 0.2);
    EXPECT_GT(window->Input().usefulVolume, 10);
    set("Passo", 0.1);

    ASSERT_TRUE(window->Start());
    // A second Start while the first study runs is refused.
    EXPECT_FALSE(window->Start()); // one at a time
    window->WaitForStudy();
    // An empty error string means the study finished.
    ASSERT_EQ(window->Result().error, "");
    EXPECT_EQ(window->Progress()->value(), 100);
    const auto *model = qobject_cast<QStandardItemModel *>(window->Table()->model());
    ASSERT_EQ(model->rowCount(), static_cast<int>(window->Result().best.size()));
    ASSERT_GT(model->rowCount(), 1);
    // The last column holds the total cost, and rows are compared by their UserRole data rather
    // than by the formatted text.
    const int total = model->columnCount() - 1;
    for (int r = 1; r < model->rowCount(); ++r)
        EXPECT_LE(model->item(r - 1, total)->data(Qt::UserRole).toDouble(),
                  model->item(r, total)->data(Qt::UserRole).toDouble());
    // Sorted by width the rows follow a, whatever the cost.
    window->Table()->sortByColumn(1, Qt::AscendingOrder);
    for (int r = 1; r < model->rowCount(); ++r)
        EXPECT_LE(model->item(r - 1, 1)->data(Qt::UserRole).toDouble(),
                  model->item(r, 1)->data(Qt::UserRole).toDouble());

    // One point per designed candidate.
    std::size_t points = 0;
    // Only Circle shapes in the "Grafico" group are counted, so other items drawn in the chart do
    // not affect the total.
    for (const draw::Item &item : window->Chart()->scene().findGroup("Grafico")->items)
        points += std::holds_alternative<draw::Circle>(item.shape) ? 1 : 0;
    EXPECT_EQ(points, window->Result().all.size());

    // The cheapest, chosen and used.
    window->Table()->sortByColumn(0, Qt::AscendingOrder);
    // Sorting by the cost column and selecting row 0 picks the candidate that best.front() is
    // expected to hold.
    window->Table()->selectRow(0);
    const DimensionStudy::Candidate best = window->Result().best.front();
    ASSERT_TRUE(window->UseSelected());
    // Entries 0 and 2 of the texts are compared with the a and h fields.
    const auto texts = DimensionStudy::GeometryTexts(best);
    EXPECT_EQ(ctx->forms.FormDadosGeometricos.text("Text_a"), texts[0]);
    EXPECT_EQ(ctx->forms.FormDadosGeometricos.text("Text_h"), texts[2]);
    EXPECT_FLOAT_EQ(ctx->state.widthA, static_cast<float>(best.a));
    EXPECT_EQ(InputChain::ChosenLayout(ctx->forms.FormPosicaoAs).code, best.layout);
}

TEST_F(StudyWindow, ShowsWhyAStudyCannotRun)
{
    set("aMax", 60);
    // A width limit of 60 is over the 50 m limit, so Start refuses before any study runs.
    EXPECT_FALSE(window->Start());
    EXPECT_EQ(window->Status()->text(),
              QStringLiteral("Largura da caixa acima do limite permitido [ 50m ]"));
    set("aMax", 3);
    set("bMax", 3);
    set("Volume", 500);
    // Limits of 3 m with a 500 m³ volume are accepted by Start; the failure is reported only after
    // the study finishes.
    ASSERT_TRUE(window->Start());
    window->WaitForStudy();
    EXPECT_TRUE(window->Status()->text().startsWith(
            QStringLiteral("Nenhuma caixa dentro dos limites alcança o volume útil de 500 m³")))
            << window->Status()->text().toStdString();
}

// The Tools menu and the toolbar button open the window, prefilled from the project.
TEST_F(StudyWindow, OpensFromTheToolsMenuAndTheToolbar)
{
    // The main window is built over the fixture's context, which is why the study window it opens
    // shows the same a.max of 4.19.
    MDI mdi(*ctx);
    mdi.show();
    QAction *item = mdi.menuItem("STUDY");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("&Estudo de Dimensões"));
    EXPECT_TRUE(item->isEnabled());
    ASSERT_NE(mdi.toolbarButton("buttes"), nullptr);
    item->trigger();
    EXPECT_TRUE(mdi.isFormVisible("FormEstudoDimensoes"));
    auto *w = qobject_cast<FormEstudoDimensoes *>(mdi.form("FormEstudoDimensoes"));
    ASSERT_NE(w, nullptr);
    EXPECT_DOUBLE_EQ(w->Input().a.max, 4.19);
}

} // namespace

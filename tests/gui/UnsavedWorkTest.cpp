// The paths on which the engineer could lose work, driven through the real windows: an opening
// that stops, the legend of an opened project, closing or replacing a project with unsaved
// changes, and a recalculation that would replace edited positions.

#include "core/AppContext.h"
#include "core/RegionalSettings.h"
#include "app/MDI.h"
#include "design/ui/BarGridView.h"
#include "input/CalculationLaunch.h"
#include "input/InputChain.h"
#include "input/InputFlows.h"
#include "results/ui/FormResultados.h"
#include "settings/ApplySettings.h"
#include "storage/ModuleRSVFLS.h"
#include "storage/ProjectFlow.h"
#include "storage/ProjectReader.h"
#include "support/MessageBoxCatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using InputChain::InputWindow;

struct Program
{
    QTemporaryDir dir;
    std::unique_ptr<AppContext> ctx;
    std::unique_ptr<MDI> mdi;

    Program()
    {
        ctx = std::make_unique<AppContext>(
                std::make_unique<FixedRegionalSettings>(FixedRegionalSettings::ptBR()),
                ProgramPaths(dir.path(), QStringLiteral(RESERVIUM_TEST_DATA_DIR)));
        ApplySettings(*ctx);
        mdi = std::make_unique<MDI>(*ctx);
        mdi->resize(1100, 800);
        mdi->show();
    }

    ~Program()
    {
        // Nothing to ask when the test ends.
        ProjectFlow::MarkSaved(*ctx);
    }

    /// New, the chain with its defaults (Textht as given for a buried tank) and the calculate
    /// button.
    void calculate(bool elevated, std::int16_t layout, const char *ht = nullptr)
    {
        ASSERT_TRUE(mdi->runCommand("NEWPRJ"));
        FormModel &kind = ctx->forms.FormTipoElev;
        kind.setState("OptionElevada", elevated ? 1 : 0);
        kind.setState("OptionEnterrada", elevated ? 0 : 1);
        InputWindow w = InputWindow::FormTipoElev;
        while (w != InputWindow::FormPosicaoAs) {
            if (w == InputWindow::FormDadosEnterrada && ht)
                ctx->forms.FormDadosEnterrada.setText("Textht", ht);
            const InputWindow next = InputFlows::Forward(*ctx, w);
            ASSERT_NE(next, w) << ctx->state.inputError.message;
            w = next;
        }
        InputChain::ChooseLayout(ctx->forms.FormPosicaoAs, layout);
        ASSERT_EQ(InputFlows::Forward(*ctx, w), InputWindow::FormResultados);
    }

    FormResultados *results() const
    {
        return qobject_cast<FormResultados *>(mdi->form("FormResultados"));
    }

    QStringList visibleWindows() const
    {
        QStringList names;
        for (QMdiSubWindow *sub : mdi->mdiArea()->subWindowList()) {
            if (sub->isVisible())
                names << sub->objectName();
        }
        names.sort();
        return names;
    }

    /// The title as the user reads it: Qt's "[*]" shown as "*" while modified.
    QString shownTitle() const
    {
        QCoreApplication::processEvents();
        QString t = mdi->windowTitle();
        return t.replace(QStringLiteral("[*]"),
                         mdi->isWindowModified() ? QStringLiteral("*") : QString());
    }
};

QByteArray bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void setLegend(CalcContext &ctx, const std::array<std::string, 5> &texts)
{
    const char *names[] = { "aeESTPROJ", "aeESTCLI", "aeESTEND", "aeESTRESP", "aeESTOBS" };
    for (std::size_t i = 0; i < texts.size(); ++i)
        ctx.forms.FormLegenda.setText(names[i], texts[i]);
}

void selectRowAndKey(FormResultados &w, int row, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    BarGridView::Select(*w.grdascal(), { row, 1, row, 3 });
    QTest::keyRelease(w.grdascal(), key, modifiers);
}

TEST(UnsavedWork, AnOpeningThatStopsLeavesTheProjectAndItsFileAsTheyWere)
{
    Program p;
    p.calculate(false, kTwoWayLayout);
    const QString good = p.dir.filePath("boa.rsv");
    p.ctx->state.projectPath = good.toStdString();
    ASSERT_TRUE(p.mdi->runCommand("SAVEPRJ"));

    // A buried project whose burial height breaks its limit when refilled (ht = 9 > h):
    // written as typed by another program run.
    const QString bad = p.dir.filePath("ruim.rsv");
    {
        Program other;
        other.calculate(false, kVerticalLayout);
        other.ctx->forms.FormDadosEnterrada.setText("Textht", "9");
        other.ctx->forms.FormDadosGeometricos.setText("Text_a", "3.5");
        ASSERT_EQ(ModuleRSVFLS::WriteProjectFile(*other.ctx, bad, false), ErrorPair());
    }
    const QByteArray badBefore = bytes(bad);

    setLegend(*p.ctx, { "Caixa A", "Cliente A", "", "", "" });
    const auto windows = p.visibleWindows();
    const std::string title = p.results()->windowTitle().toStdString();
    const ResultsFields results = p.ctx->results;
    const auto positions = p.ctx->rebarPositions;
    const auto geometry = p.ctx->forms.FormDadosGeometricos.values();
    const DesignState state = p.ctx->state;

    MessageBoxCatcher catcher;
    p.mdi->OpenProjectFile(bad);
    ASSERT_EQ(catcher.titles.size(), 1);
    EXPECT_EQ(catcher.titles[0], "Erro 20");
    EXPECT_TRUE(catcher.texts[0].contains("O projeto atual não foi alterado"))
            << catcher.texts[0].toStdString();

    EXPECT_EQ(p.ctx->state.projectPath, good.toStdString());
    EXPECT_EQ(p.visibleWindows(), windows);
    EXPECT_EQ(p.results()->windowTitle().toStdString(), title);
    EXPECT_EQ(p.ctx->results.Text_a, results.Text_a);
    EXPECT_EQ(p.ctx->rebarPositions, positions);
    EXPECT_EQ(p.ctx->forms.FormDadosGeometricos.values(), geometry);
    EXPECT_EQ(p.ctx->state.calcState, state.calcState);
    EXPECT_EQ(p.ctx->state.thicknessEp, state.thicknessEp);
    EXPECT_EQ(p.ctx->state.inputError.code, 0);
    EXPECT_EQ(p.ctx->forms.FormLegenda.text("aeESTPROJ"), "Caixa A");

    // Salvar writes the project on screen into its own file; the file that failed is untouched.
    ASSERT_TRUE(p.mdi->runCommand("SAVEPRJ"));
    EXPECT_EQ(bytes(bad), badBefore);
    ProjectContent saved;
    ASSERT_EQ(ProjectReader::ReadProjectFile(*p.ctx, good, saved), ErrorPair());
    EXPECT_EQ(saved.legend[0], "Caixa A");
    EXPECT_EQ(saved.positions.size(), 20u);
}

TEST(UnsavedWork, AnOpenedProjectShowsItsOwnLegendAndSavesIt)
{
    const std::array<std::string, 5> legend = { "Reservatório R-1", "Prefeitura", "Rua A, 10",
                                                "Eng. Maria", "Observação longa" };
    QTemporaryDir keep;
    const QString path = keep.filePath("r1.rsv");
    {
        Program first;
        setLegend(*first.ctx, legend);
        first.calculate(true, kHorizontalLayout);
        first.ctx->state.projectPath = path.toStdString();
        ASSERT_TRUE(first.mdi->runCommand("SAVEPRJ"));
    }
    Program second;
    setLegend(*second.ctx, { "Outro", "", "", "", "" });
    second.mdi->OpenProjectFile(path);
    for (std::size_t i = 0; i < legend.size(); ++i) {
        const char *names[] = { "aeESTPROJ", "aeESTCLI", "aeESTEND", "aeESTRESP", "aeESTOBS" };
        EXPECT_EQ(second.ctx->forms.FormLegenda.text(names[i]), legend[i]) << names[i];
    }
    // The legend window shows it.
    second.mdi->ensureForm("FormLegenda");
    auto *name = second.mdi->form("FormLegenda")->findChild<QLineEdit *>("aeESTPROJ");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text().toStdString(), legend[0]);
    // Nothing changed since the opening: no mark, and saving writes the same legend back.
    EXPECT_FALSE(second.mdi->isWindowModified());
    ASSERT_TRUE(second.mdi->runCommand("SAVEPRJ"));
    ProjectContent saved;
    ASSERT_EQ(ProjectReader::ReadProjectFile(*second.ctx, path, saved), ErrorPair());
    EXPECT_EQ(saved.legend, legend);
}

TEST(UnsavedWork, ChangesAreMarkedAndClosingOrNewAsksFirst)
{
    Program p;
    EXPECT_EQ(p.shownTitle().toStdString(),
              "Reservium - Software para Projeto de Reservatórios em Concreto Armado");
    p.calculate(true, kVerticalLayout);
    // A project never saved has unsaved work.
    EXPECT_TRUE(p.shownTitle().startsWith("semnome.rsv* - Reservium"))
            << p.shownTitle().toStdString();
    const QString path = p.dir.filePath("caixa.rsv");
    p.ctx->state.projectPath = path.toStdString();
    ASSERT_TRUE(p.mdi->runCommand("SAVEPRJ"));
    EXPECT_TRUE(p.shownTitle().startsWith("caixa.rsv - Reservium")) << p.shownTitle().toStdString();

    // A gauge changed in the grid by the keyboard.
    selectRowAndKey(*p.results(), 3, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_TRUE(p.shownTitle().startsWith("caixa.rsv* - ")) << p.shownTitle().toStdString();

    {
        // Closing asks; Cancel keeps the program open.
        MessageBoxCatcher cancel(QMessageBox::Cancel);
        EXPECT_FALSE(p.mdi->close());
        ASSERT_EQ(cancel.texts, QStringList{ "Salvar alterações em caixa.rsv?" });
        EXPECT_TRUE(p.mdi->isVisible());
    }
    {
        // New asks too; No drops the changes, and the file keeps what was saved.
        const QByteArray before = bytes(path);
        MessageBoxCatcher no(QMessageBox::No);
        ASSERT_TRUE(p.mdi->runCommand("NEWPRJ"));
        EXPECT_EQ(no.texts.size(), 1);
        EXPECT_EQ(bytes(path), before);
        EXPECT_TRUE(p.shownTitle().startsWith("semnome.rsv - ")) << p.shownTitle().toStdString();
    }
    // A field typed in the new project marks it; undoing the typing clears the mark.
    p.ctx->forms.FormTipoElev.setState("OptionElevada", 1);
    p.ctx->forms.FormTipoElev.setState("OptionEnterrada", 0);
    EXPECT_TRUE(p.shownTitle().contains("*"));
    p.ctx->forms.FormTipoElev.setState("OptionElevada", 0);
    p.ctx->forms.FormTipoElev.setState("OptionEnterrada", 1);
    EXPECT_FALSE(p.shownTitle().contains("*"));

    // Settings and legend count as well; Sim saves before the program closes.
    p.ctx->forms.FormCFG.setText("RSVCFGCONCFCK", "200");
    EXPECT_TRUE(p.shownTitle().contains("*"));
    p.ctx->state.projectPath = path.toStdString();
    const QByteArray before = bytes(path);
    MessageBoxCatcher yes(QMessageBox::Yes);
    EXPECT_TRUE(p.mdi->close());
    EXPECT_EQ(yes.texts.size(), 1);
    EXPECT_NE(bytes(path), before);
}

TEST(UnsavedWork, ARecalculationThatWouldReplaceEditedPositionsAsksFirst)
{
    Program p;
    p.calculate(false, kVerticalLayout);
    selectRowAndKey(*p.results(), 6, Qt::Key_Delete, Qt::NoModifier);
    ASSERT_NE(p.ctx->rebarPosition(6).OUTAS, 0);
    const auto edited = p.ctx->rebarPositions;

    // Back to the layout window and its calculate button: No keeps the edits and the window.
    QTest::mouseClick(p.results()->findChild<QAbstractButton *>("butarw_3"), Qt::LeftButton);
    QWidget *layout = p.mdi->form("FormPosicaoAs");
    ASSERT_NE(layout, nullptr);
    auto *calculate = layout->findChild<QAbstractButton *>("butres_2");
    ASSERT_NE(calculate, nullptr);
    {
        MessageBoxCatcher no(QMessageBox::No);
        QTest::mouseClick(calculate, Qt::LeftButton);
        ASSERT_EQ(no.texts.size(), 1);
        EXPECT_EQ(no.texts[0].toStdString(), CalculationLaunch::kDiscardEditsQuestion);
    }
    EXPECT_EQ(p.ctx->rebarPositions, edited);
    EXPECT_TRUE(p.mdi->isFormVisible("FormPosicaoAs"));
    EXPECT_FALSE(p.mdi->isFormVisible("FormResultados"));
    {
        MessageBoxCatcher yes(QMessageBox::Yes);
        QTest::mouseClick(calculate, Qt::LeftButton);
        EXPECT_EQ(yes.texts.size(), 1);
    }
    EXPECT_TRUE(p.mdi->isFormVisible("FormResultados"));
    EXPECT_EQ(p.ctx->rebarPosition(6).OUTAS, 0);
    // Without edits, nothing is asked.
    QTest::mouseClick(p.results()->findChild<QAbstractButton *>("butarw_3"), Qt::LeftButton);
    MessageBoxCatcher none;
    QTest::mouseClick(calculate, Qt::LeftButton);
    EXPECT_TRUE(none.texts.isEmpty());
    EXPECT_TRUE(p.mdi->isFormVisible("FormResultados"));
}

} // namespace

/*
 * Tests of the Save, Save As, Open and New commands, run through ProjectFlow on Program, which
 * pairs a calculation context with a scripted UI host. Each dialog, question and message box is
 * answered from queues the test fills beforehand: fileAnswers for file dialogs, answers for
 * questions. What the program showed is read back from the host's messages, fileDialogs and
 * events. Files are written the way the user writes them, altered with SQL through execute, and
 * then opened in a fresh Program. The result is compared with the saved one through designTexts,
 * dumpForm or dumpProject snapshots.
 */
#include "ProjectTestSupport.h"

#include "core/InputForms.h"
#include "design/ModulersvARM.h"
#include "results/ModuleCalcConsumo.h"
#include "storage/ModuleRSVFLS.h"
#include "storage/ProjectFlow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <functional>

using project_test::designTexts;
using project_test::dumpForm;
using project_test::dumpProject;
using project_test::execute;
using project_test::Program;
using project_test::readTable;
using storage_test::StorageTest;
using storage_test::writeBytes;

namespace {

using WindowSetup = std::function<void(Program &)>;

// Stores the project of `p` at `path` the way Save does on a project that already has a name: no
// dialog, because the path is set. The third argument false writes the project file; the report
// database is written only with true.
ErrorPair save(Program &p, const QString &path)
{
    // The path must be set before the call: with it set and no Save As asked, SaveProject opens no
    // file dialog, as SaveAsksForANameAsTheProjectNeedsOne checks.
    p.ctx.state.projectPath = path.toStdString();
    return ProjectFlow::SaveProject(p.ctx, false, false);
}

/// A project file made the way the user makes one: a program of its own in `folder`, the
/// windows set by `setup`, the calculation, the Save command.
QString writeProject(const QString &folder, const QString &name, const WindowSetup &setup = {},
                     std::optional<std::int16_t> layout = std::nullopt)
{
    // A Program of its own, so the file's project never shares windows or state with the program
    // that later opens it.
    Program p(folder);
    if (setup)
        setup(p);
    // With std::nullopt the calculation picks its own layout; for the default buried tank the
    // reopening test names that two-way.
    p.calculate(layout);
    const QString path = QDir(folder).filePath(name);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return void and cannot be used in a
    // function that returns the path.
    EXPECT_EQ(save(p, path), ErrorPair());
    return path;
}

/// Opens `path` through the Open command's dialog.
ErrorPair open(Program &p, const QString &path)
{
    // The answer is queued before the call because the Open dialog takes it from the queue; code 0
    // means a chosen file, while kDialogCancelled in the same slot means the dialog was cancelled.
    p.ui.fileAnswers.push_back({ 0, path.toStdString() });
    return ProjectFlow::OpenProject(p.ctx);
}

// Written as a function so it can serve as a WindowSetup in the case tables.
void elevated(Program &p)
{
    p.setElevated(true);
}

} // namespace

TEST_F(StorageTest, AProjectReopensWithItsResultsArrangementsAndExclusions)
{
    struct Case
    {
        const char *what;
        bool ptBR;
        WindowSetup setup;
        std::optional<std::int16_t> layout;
    };
    // Three cases that vary the regional settings, the tank kind, the ground-water box and the
    // layout, so each kind of RSVENT and RSVDAT row goes through the save and the reopening.
    const Case cases[] = {
        { "default buried tank, two-way", true, {}, std::nullopt },
        { "elevated tank, vertical", false, elevated, kVerticalLayout },
        { "buried tank without ground water, horizontal", false,
          [](Program &p) { InputChain::SetGroundWaterBox(p.ctx.forms.FormDadosEnterrada, false); },
          kHorizontalLayout },
    };
    for (const Case &c : cases) {
        QTemporaryDir folder;
        Program saved(folder.path(), c.ptBR);
        if (c.setup)
            c.setup(saved);
        saved.calculate(c.layout);
        // The engineer's own choices in the results window.
        ASSERT_FALSE(ModulersvARM::NextGauge(saved.ctx, 5).empty()) << c.what;
        (void)ModulersvARM::ToggleExclusion(saved.ctx, 3, 3);
        // Only the settings window's text is changed, with no ApplySettings; the reopened
        // concreteFck of 200 shows that this text is what reaches the file.
        saved.ctx.forms.FormCFG.setText("RSVCFGCONCFCK", "200");
        // The quantities are computed again after the gauge edit and the exclusion, so the saved
        // quantities agree with the edited grid.
        ModuleCalcConsumo::ComputeQuantities(saved.ctx);
        const QString path = folder.filePath("caixa.rsv");
        ASSERT_EQ(save(saved, path), ErrorPair());

        // A program started afresh, with other parameters in its settings window.
        Program reopened(folder.path(), c.ptBR);
        // The reopening program applies a cover of 3 to its own session first. The file's cover of
        // 1.5 must still win, which is what the minCover check below proves.
        reopened.ctx.forms.FormCFG.setText("RSVCFGCOBMIN", "3");
        ApplySettings(reopened.ctx);
        ASSERT_EQ(open(reopened, path), ErrorPair()) << c.what;
        // a is the saved program and b the reopened one; everything below compares b against a.
        const CalcContext &a = saved.ctx;
        const CalcContext &b = reopened.ctx;
        EXPECT_EQ(b.state.projectPath, path.toStdString());
        EXPECT_EQ(b.state.calcState, a.state.calcState) << c.what;
        EXPECT_EQ(b.results.Text_a, a.results.Text_a) << c.what;
        EXPECT_EQ(b.results.Text_hn, a.results.Text_hn) << c.what;
        // Singles are kept with 7 significant digits: a distribution area of 2.10000014 cm²
        // comes back as the single nearest to 2.1. Everything shown or saved agrees.
        EXPECT_EQ(designTexts(b), designTexts(a)) << c.what;
        // OUTAS of -1 is how position 3's exclusion shows after the reopening.
        EXPECT_EQ(b.rebarPosition(3).OUTAS, -1);
        EXPECT_EQ(b.state.concreteFck, 200.0f);
        EXPECT_EQ(b.state.minCover, 1.5f) << "the project's parameters replace the session's";
        // The results window shows the refilled grid with the positions put back.
        ASSERT_GE(reopened.ui.events.size(), 2u);
        // The grid is refreshed before the results window is shown. These must be the last two
        // events, in this order.
        EXPECT_EQ(reopened.ui.events[reopened.ui.events.size() - 2], "RefreshBarGrid");
        // rfind with a start position of 0 can only match at the very start, so it works as a
        // starts-with test on the window title.
        EXPECT_EQ(reopened.ui.events.back().rfind("ShowResultsWindow Resultados - ", 0), 0u);
        EXPECT_TRUE(reopened.ui.messages.empty());
    }
}

TEST_F(StorageTest, TheLayoutCodeReopensTheLayoutAndAnyOtherTextIsTwoWay)
{
    const QString path = writeProject(dir.path(), "caixa.rsv", elevated, kVerticalLayout);
    struct Case
    {
        const char *stored;
        const char *option;
        std::int16_t layout;
    };
    // Only the exact texts "1", "2" and "3" select a layout; any other text, whether a letter, an
    // empty value or "1" with a leading blank, falls back to two-way.
    const Case cases[] = {
        { "1", "OptionHorizontal", kHorizontalLayout }, { "2", "OptionVertical", kVerticalLayout },
        { "3", "OptionDuasDir", kTwoWayLayout },        { "x", "OptionDuasDir", kTwoWayLayout },
        { "", "OptionDuasDir", kTwoWayLayout },         { " 1", "OptionDuasDir", kTwoWayLayout },
    };
    for (const Case &c : cases) {
        // Each case rewrites the stored code in the same file and then opens it in a new Program,
        // so no case sees the windows of the one before.
        execute(path, { std::string("UPDATE RSVDAT SET rsvdatASPOS = '") + c.stored + "'" });
        Program p(dir.path());
        ASSERT_EQ(open(p, path), ErrorPair()) << c.stored;
        EXPECT_EQ(p.ctx.forms.FormPosicaoAs.state(c.option), 1) << c.stored;
        // Both the option button in the positions window and the layout held in calcState must
        // agree with the stored code.
        EXPECT_EQ(LayoutOf(p.ctx.state.calcState), c.layout) << c.stored;
    }
}

TEST_F(StorageTest, AReopenedProjectShowsTheCrackChecksOfItsCalculation)
{
    // The calculation and the reopening reach the same members by different raises; the report
    // made from either must show the same crack widths (the buried vertical tank showed 0.0063
    // after calculating and 0.0111 cm reopened when each kept the check of its own last raise).
    for (const std::int16_t layout : { kHorizontalLayout, kVerticalLayout, kTwoWayLayout }) {
        // SCOPED_TRACE adds the layout to every failure inside the loop.
        SCOPED_TRACE(layout);
        Program saved(dir.path());
        saved.calculate(layout);
        // All three layouts use the same file name; each save onto the existing project file
        // rewrites its tables.
        const QString path = file("fissuras.rsv");
        ASSERT_EQ(save(saved, path), ErrorPair());
        Program reopened(dir.path());
        ASSERT_EQ(open(reopened, path), ErrorPair());
        // Both entries of crackResults are compared.
        for (std::size_t m = 0; m < 2; ++m) {
            const CrackCheck &a = saved.ctx.state.crackResults[m];
            const CrackCheck &b = reopened.ctx.state.crackResults[m];
            // Requiring a positive width on the saved side keeps the comparison from passing on
            // two zeros.
            EXPECT_GT(a.w, 0.0f) << m;
            EXPECT_EQ(b.w, a.w) << m;
            EXPECT_EQ(b.sigma, a.sigma) << m;
            EXPECT_EQ(b.ok, a.ok) << m;
        }
    }
}

TEST_F(StorageTest, AFileThatCountedEachWallOnceOpensWithBothWalls)
{
    // Files written while the wall positions counted one wall each hold NVZ 1 for 11 to 18.
    Program saved(dir.path());
    saved.calculate();
    // A gauge edited by hand before saving, so the check below also shows that repairing the wall
    // counts keeps the engineer's edits.
    ASSERT_FALSE(ModulersvARM::NextGauge(saved.ctx, 12).empty()); // an edit of the engineer
    ModuleCalcConsumo::ComputeQuantities(saved.ctx);
    const QString path = file("antigo.rsv");
    ASSERT_EQ(save(saved, path), ErrorPair());
    // The number column is text, so it is cast to compare numerically. The update marks every
    // position above 10, while the checks cover only 11 to 18.
    execute(path, { "UPDATE RSVARM SET rsvarmNVZ = '1' WHERE CAST(rsvarmN AS INTEGER) > 10" });

    Program reopened(dir.path());
    ASSERT_EQ(open(reopened, path), ErrorPair());
    for (int i = 11; i <= 18; ++i)
        EXPECT_EQ(reopened.ctx.rebarPosition(i).NVZ, 2) << i;
    // Otherwise the saved design, the edited gauge included, and the quantities of both walls.
    EXPECT_EQ(designTexts(reopened.ctx), designTexts(saved.ctx));
}

TEST_F(StorageTest, AFileThatIsNotASoundProjectIsRefusedAndChangesNothing)
{
    // The current project: calculated, saved, with a gauge changed since.
    Program current(dir.path(), true);
    current.calculate();
    // Saving first gives the current project a file. The gauge change that follows gives it
    // unsaved state, which every refused opening must leave untouched.
    ASSERT_EQ(save(current, file("atual.rsv")), ErrorPair());
    (void)ModulersvARM::NextGauge(current.ctx, 1);

    // The sound source that each SQL case copies and damages; raw-byte cases replace the file's
    // whole content instead.
    const QString good = writeProject(dir.path(), "bom.rsv", elevated);
    struct Case
    {
        const char *what;
        std::vector<std::string> statements; ///< run on a copy of a sound project
        QByteArray bytes; ///< or the file's whole content
        std::int32_t number;
        const char *says;
    };
    // Numbers that do not parse are refused with 13, and values that parse but lie outside their
    // limits with 380. For example, "dez" gives 13, while 40000 parses but exceeds a 16-bit count
    // and gives 380.
    const Case cases[] = {
        { "a text file", {}, "obra: caixa d'água\n", 3343, "não é um banco de dados" },
        { "an empty file", {}, QByteArray("", 0), 3343, "não é um banco de dados" },
        { "a table missing", { "DROP TABLE RSVCFG" }, {}, 3078, "falta a tabela RSVCFG" },
        { "a column missing",
          { "CREATE TABLE T AS SELECT rsvlgdPRJ FROM RSVLGD", "DROP TABLE RSVLGD",
            "ALTER TABLE T RENAME TO RSVLGD" },
          {},
          3265,
          "não tem a coluna rsvlgdCLI" },
        { "no tank data", { "DELETE FROM RSVDAT" }, {}, 3021, "RSVDAT está vazia" },
        { "21 positions",
          { "INSERT INTO RSVARM SELECT * FROM RSVARM LIMIT 1" },
          {},
          9,
          "RSVARM tem 21 posições" },
        { "a wall above 9.99 m",
          { "UPDATE RSVDAT SET rsvdatEP = '12'" },
          {},
          380,
          "rsvdatEP (12 m)" },
        { "a lid of no thickness",
          { "UPDATE RSVDAT SET rsvdatET = '0'" },
          {},
          380,
          "Espessura abaixo do limite permitido [ 0,01m ]" },
        { "fck below its limit",
          { "UPDATE RSVCFG SET rsvcfgFCK = '40'" },
          {},
          380,
          "rsvcfgFCK tem um valor fora dos limites: FCK do concreto abaixo" },
        { "a gauge list position past its list",
          { "UPDATE RSVCFG SET rsvcfgBITREF = '12'" },
          {},
          380,
          "rsvcfgBITREF" },
        { "a width that is no number",
          { "UPDATE RSVDAT SET rsvdatA = 'dois'" },
          {},
          13,
          "\"dois\" da coluna rsvdatA não é um número" },
        { "a cover with two separators",
          { "UPDATE RSVCFG SET rsvcfgCOBMIN = '1,5,0'" },
          {},
          13,
          "rsvcfgCOBMIN" },
        { "a bar count that is no number",
          { "UPDATE RSVARM SET rsvarmNBR = 'dez'" },
          {},
          13,
          "rsvarmNBR" },
        { "a bar count beyond 16 bits",
          { "UPDATE RSVARM SET rsvarmNBR = '40000'" },
          {},
          380,
          "rsvarmNBR" },
        { "a diameter not in the gauge table",
          { "UPDATE RSVARM SET rsvarmFI = '7'" },
          {},
          380,
          "bitola 7" },
        { "a buried tank whose soil angle is no number",
          { "UPDATE RSVDAT SET rsvdatent = '-1'", "UPDATE RSVENT SET rsventFI = 'vinte'" },
          {},
          13,
          "rsventFI" },
    };
    // A counter gives every case its own file name, so QFile::copy, which does not overwrite an
    // existing file, always succeeds.
    int n = 0;
    for (const Case &c : cases) {
        const QString path = file(QString("hostil%1.rsv").arg(++n));
        if (c.statements.empty()) {
            // Covers both the text file and the zero-length file, whose QByteArray("", 0) holds no
            // bytes at all.
            writeBytes(path, c.bytes);
        } else {
            ASSERT_TRUE(QFile::copy(good, path));
            execute(path, c.statements);
        }
        // The snapshot is taken before each opening, so a partial load by any case shows up as a
        // difference.
        const std::string before = dumpProject(current.ctx);
        // The UI host is cleared so that the single expected message belongs to this case alone.
        current.ui.clear();
        current.ui.fileAnswers.push_back({ 0, path.toStdString() });
        // The button handler is called rather than OpenProject, because the handler is what turns
        // a refusal into the error box checked here.
        ProjectFlow::OPENPRJ_Click(current.ctx);

        ASSERT_EQ(current.ui.messages.size(), 1u) << c.what;
        const auto &m = current.ui.messages[0];
        // The box title carries the error number as "Erro N".
        EXPECT_EQ(m.title, "Erro " + std::to_string(c.number)) << c.what << ": " << m.text;
        EXPECT_EQ(m.icon, UiHost::Icon::Critical);
        EXPECT_NE(m.text.find(c.says), std::string::npos) << c.what << ": " << m.text;
        // The message must name the refused file and state that the current project was not
        // changed.
        EXPECT_NE(m.text.find(path.toStdString()), std::string::npos) << m.text;
        EXPECT_NE(m.text.find("O projeto atual não foi alterado."), std::string::npos);
        EXPECT_EQ(dumpProject(current.ctx), before) << c.what;
        EXPECT_TRUE(current.ui.eventsStartingWith("ShowForm ").empty()) << c.what;
    }
    // After every refusal the current project still points at its own file.
    EXPECT_EQ(current.ctx.state.projectPath, file("atual.rsv").toStdString());
}

TEST_F(StorageTest, AnInputLimitWhileTheWindowsAreRefilledStopsTheOpeningAndChangesNothing)
{
    struct Case
    {
        const char *what;
        WindowSetup setup;
        std::vector<std::string> statements;
        std::int32_t code;
        const char *message;
    };
    // b = 3 is above the length limit set by a's 2,79 m, so it gives code 4. A level of 1.6 is
    // above the 1.52 m burial height stored in RSVENT, so it gives code 24.
    const Case cases[] = {
        { "b larger than a",
          elevated,
          { "UPDATE RSVDAT SET rsvdatB = '3'" },
          4,
          "Comprimento da caixa acima do limite permitido [ 2,79m ]" },
        { "ground water above the burial height",
          {},
          { "UPDATE RSVENT SET rsventTXTHNA = '1.6'" },
          24,
          "Altura do NA no lençol acima do limite permitido [ 1,52m ]" },
    };
    for (const Case &c : cases) {
        QTemporaryDir folder;
        // Each case writes its own project in its own folder, so one case's SQL cannot reach
        // another's file.
        const QString path = writeProject(folder.path(), "caixa.rsv", c.setup);
        execute(path, c.statements);
        // The regional decimal comma shows in the expected messages, as in "2,79m".
        Program p(folder.path(), true);
        const std::string geometry = dumpForm(p.ctx.forms.FormDadosGeometricos);
        p.ui.fileAnswers.push_back({ 0, path.toStdString() });
        ProjectFlow::OPENPRJ_Click(p.ctx);

        ASSERT_EQ(p.ui.messages.size(), 1u) << c.what;
        EXPECT_EQ(p.ui.messages[0].title, "Erro " + std::to_string(c.code));
        // The text must be exactly the input-limit message, a blank line, and then the note that
        // nothing changed.
        EXPECT_EQ(p.ui.messages[0].text,
                  std::string(c.message) + "\n\nO projeto atual não foi alterado.");
        // Nothing of the program before the Open changed: no window was shown or hidden, the
        // file is not the project's, the windows and the status are as they were.
        EXPECT_TRUE(p.ui.eventsStartingWith("ShowForm ").empty()) << c.what;
        EXPECT_TRUE(p.ui.eventsStartingWith("HideForm ").empty()) << c.what;
        // The refused opening must leave no input error behind in the state.
        EXPECT_EQ(p.ctx.state.inputError.code, 0);
        // The opening program had no project file, and the refused file must not become one.
        EXPECT_EQ(p.ctx.state.projectPath, "");
        EXPECT_EQ(dumpForm(p.ctx.forms.FormDadosGeometricos), geometry);
        EXPECT_TRUE(p.ui.eventsStartingWith("ShowResultsWindow").empty());
    }
}

TEST_F(StorageTest, OpeningFillsOnlyTheWindowsOfTheTankKind)
{
    // An elevated tank leaves the buried-tank window as the user left it.
    const QString elevatedFile = writeProject(dir.path(), "elevado.rsv", elevated);
    Program p(dir.path());
    FormModel &buried = p.ctx.forms.FormDadosEnterrada;
    // Values typed into the buried-tank window before opening an elevated tank; they must survive
    // the opening unchanged.
    buried.setText("Textht", "2.00");
    buried.setText("Texthna", "0.5");
    const std::string before = dumpForm(buried);
    ASSERT_EQ(open(p, elevatedFile), ErrorPair());
    EXPECT_EQ(dumpForm(buried), before);

    // A buried tank saved without ground water reopens without it, whatever the box showed.
    const QString dry = writeProject(dir.path(), "seco.rsv", [](Program &s) {
        InputChain::SetGroundWaterBox(s.ctx.forms.FormDadosEnterrada, false);
    });
    // The file stores the unchecked ground-water box as "0".
    EXPECT_EQ(readTable(dry, "RSVENT").at(0, "rsventCHKHNA"), "0");
    Program q(dir.path());
    // A fresh program starts with the box checked, so the opening itself must be what clears it.
    ASSERT_EQ(q.ctx.forms.FormDadosEnterrada.state("Checkhna"), 1);
    ASSERT_EQ(open(q, dry), ErrorPair());
    EXPECT_EQ(q.ctx.forms.FormDadosEnterrada.state("Checkhna"), 0);
    // With the box off, the level text is emptied and hidden, and the design state's level is set
    // to zero.
    EXPECT_EQ(q.ctx.forms.FormDadosEnterrada.text("Texthna"), "");
    EXPECT_FALSE(q.ctx.forms.FormDadosEnterrada.visible("Texthna"));
    EXPECT_EQ(q.ctx.state.waterTableHna, 0.0f);
}

TEST_F(StorageTest, NewAndOpenAskToSaveOnlyWithAWindowOpen)
{
    Program p(dir.path());
    p.calculate();
    // Nothing open: nothing asked.
    EXPECT_EQ(ProjectFlow::AskSaveChanges(p.ctx), UiHost::No);
    EXPECT_TRUE(p.ui.messages.empty());

    p.ui.activeChild = true;
    struct Case
    {
        std::string projectPath;
        const char *question;
    };
    // With no project path the question is generic; otherwise it names the file. The name is cut
    // at the last separator of either kind, and every dot of a name such as caixa.v2.rsv is kept.
    for (const Case &c :
         { Case{ "", "Salvar alterações?" },
           Case{ "C:\\obras\\caixa.rsv", "Salvar alterações em caixa.rsv?" },
           Case{ "/home/obras/caixa.v2.rsv", "Salvar alterações em caixa.v2.rsv?" } }) {
        p.ctx.state.projectPath = c.projectPath;
        p.ui.clear();
        // No is queued so the question is answered without saving.
        p.ui.answers.push_back(UiHost::No);
        EXPECT_EQ(ProjectFlow::AskSaveChanges(p.ctx), UiHost::No);
        ASSERT_EQ(p.ui.messages.size(), 1u);
        EXPECT_EQ(p.ui.messages[0].text, c.question);
        EXPECT_EQ(p.ui.messages[0].title, "ATENÇÃO!");
        EXPECT_EQ(p.ui.messages[0].buttons, UiHost::Buttons::YesNoCancel);
        EXPECT_EQ(p.ui.messages[0].icon, UiHost::Icon::Exclamation);
    }

    // Yes saves to the project's file.
    p.ctx.state.projectPath = file("caixa.rsv").toStdString();
    // Yes makes AskSaveChanges save to the project's path; the 20 RSVARM rows show that the
    // calculated positions were written.
    p.ui.answers.push_back(UiHost::Yes);
    EXPECT_EQ(ProjectFlow::AskSaveChanges(p.ctx), UiHost::Yes);
    EXPECT_EQ(readTable(file("caixa.rsv"), "RSVARM").rows.size(), 20u);
    // Saved, the project has nothing to lose: nothing is asked until something changes.
    p.ui.clear();
    // Right after the save nothing is asked, so the legend is then changed to give the project
    // unsaved changes again.
    EXPECT_EQ(ProjectFlow::AskSaveChanges(p.ctx), UiHost::No);
    EXPECT_TRUE(p.ui.messages.empty());
    p.ctx.forms.FormLegenda.setText("aeESTCLI", "Prefeitura");

    // A save that fails is shown and counts as Cancel: New keeps the project it could not save.
    p.ctx.state.projectPath = file("nao-existe/caixa.rsv").toStdString();
    const std::string before = dumpProject(p.ctx);
    p.ui.clear();
    // Yes answers the question and Ok closes the error box, so two messages are expected.
    p.ui.answers = { UiHost::Yes, UiHost::Ok };
    ProjectFlow::NEWPRJ_Click(p.ctx);
    ASSERT_EQ(p.ui.messages.size(), 2u);
    EXPECT_EQ(p.ui.messages[1].title, "Erro 76");
    EXPECT_EQ(p.ui.messages[1].icon, UiHost::Icon::Critical);
    EXPECT_EQ(dumpProject(p.ctx), before);
    // No CloseChildWindows event means New stopped before closing anything.
    EXPECT_TRUE(p.ui.eventsStartingWith("CloseChildWindows").empty());

    // Cancel at the question: New changes nothing either.
    p.ui.clear();
    // Cancel makes NewProject return no error, yet the project must stay exactly as the snapshot
    // shows.
    p.ui.answers.push_back(UiHost::Cancel);
    EXPECT_EQ(ProjectFlow::NewProject(p.ctx), ErrorPair());
    EXPECT_EQ(dumpProject(p.ctx), before);
}

TEST_F(StorageTest, NewStartsAgainFromTheLoadTimeWindowsKeepingLegendAndParameters)
{
    Program p(dir.path());
    p.setElevated(true);
    p.ctx.forms.FormDadosGeometricos.setText("Text_a", "3.10");
    p.calculate(kVerticalLayout);
    p.ctx.forms.FormLegenda.setText("aeESTPROJ", "Caixa Vila Nova");
    p.ctx.forms.FormCFG.setText("RSVCFGCONCFCK", "250");
    p.ctx.state.projectPath = file("caixa.rsv").toStdString();
    // A pending input error is planted so that New's clearing of it can be checked.
    p.ctx.state.inputError = { 4, "Comprimento da caixa acima do limite permitido [ 2.79m ]" };
    const std::string legend = dumpForm(p.ctx.forms.FormLegenda);
    const std::string settings = dumpForm(p.ctx.forms.FormCFG);
    p.ui.clear();

    ASSERT_EQ(ProjectFlow::NewProject(p.ctx), ErrorPair());
    // New only closes the child windows and shows the first input window, in that order.
    EXPECT_EQ(p.ui.events,
              (std::vector<std::string>{ "CloseChildWindows", "ShowForm FormTipoElev" }));
    // Default-built FormModels stand for the windows as the program loads them.
    const FormModels fresh;
    const FormModels &f = p.ctx.forms;
    EXPECT_EQ(dumpForm(f.FormTipoElev), dumpForm(fresh.FormTipoElev));
    EXPECT_EQ(dumpForm(f.FormDadosGeometricos), dumpForm(fresh.FormDadosGeometricos));
    EXPECT_EQ(dumpForm(f.FormPosicaoAs), dumpForm(fresh.FormPosicaoAs));
    EXPECT_EQ(dumpForm(f.FormLegenda), legend);
    EXPECT_EQ(dumpForm(f.FormCFG), settings);
    EXPECT_TRUE(p.ctx.state.projectPath.empty());
    EXPECT_EQ(p.ctx.state.inputError, noError);
    EXPECT_EQ(p.ctx.state.calcState, kElevatedTank);
    // The calculation's results are emptied as well.
    EXPECT_EQ(p.ctx.results.Text_a[0], "");

    // The positions of the closed results belong to no project now: a save keeps none.
    ASSERT_EQ(save(p, file("novo.rsv")), ErrorPair());
    // Saved after New, the file holds no RSVARM rows at all.
    EXPECT_TRUE(readTable(file("novo.rsv"), "RSVARM").rows.empty());
}

TEST_F(StorageTest, SaveAsksForANameAsTheProjectNeedsOne)
{
    struct Case
    {
        const char *what;
        const char *legend;
        bool named; ///< the project has a file already
        bool askName;
        const char *proposed; ///< nullptr: no dialog
    };
    const QString existing = file("obra.rsv");
    // The name proposed for a project without a file is its legend name, with "/" and ":" each
    // replaced by "_", or "semnome.rsv" when the legend is empty. Save As on a named project
    // proposes the existing file's full path.
    const Case cases[] = {
        { "new project, no legend", "", false, false, "semnome.rsv" },
        { "new project with its name in the legend", "Caixa Vila Nova", false, false,
          "Caixa Vila Nova" },
        { "a name that would name a folder", "Obra 1/2: bloco A", false, false,
          "Obra 1_2_ bloco A" },
        { "Save on a named project", "Caixa Vila Nova", true, false, nullptr },
        { "Save As on a named project", "Caixa Vila Nova", true, true, "obra.rsv" },
    };
    for (const Case &c : cases) {
        Program p(dir.path());
        p.calculate();
        p.ctx.forms.FormLegenda.setText("aeESTPROJ", c.legend);
        p.ctx.state.projectPath = c.named ? existing.toStdString() : std::string();
        // A named Save opens no dialog and writes the existing file directly. This case is the
        // first to create obra.rsv, because every earlier case cancels its dialog.
        if (!c.proposed) {
            EXPECT_EQ(ProjectFlow::SaveProject(p.ctx, c.askName, false), ErrorPair());
            EXPECT_TRUE(p.ui.fileDialogs.empty()) << c.what;
            EXPECT_EQ(readTable(existing, "RSVLGD").at(0, "rsvlgdPRJ"), c.legend);
            continue;
        }
        // Cancelled: 32755, nothing written, the name as it was.
        p.ui.fileAnswers.push_back({ kDialogCancelled, {} });
        EXPECT_EQ(ProjectFlow::SaveProject(p.ctx, c.askName, false).number, kDialogCancelled);
        ASSERT_EQ(p.ui.fileDialogs.size(), 1u) << c.what;
        const auto &d = p.ui.fileDialogs[0];
        const std::string proposed = c.named ? existing.toStdString() : c.proposed;
        EXPECT_EQ(d.FileName, proposed) << c.what;
        EXPECT_EQ(d.Filter, "Projeto do Reservium| *.rsv");
        // The project's own folder; a project without a file starts in the documents.
        QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (documents.isEmpty() || !QFileInfo(documents).isDir())
            documents = QDir::homePath();
        EXPECT_EQ(d.InitDir, c.named ? dir.path().toStdString() : documents.toStdString())
                << c.what;
        EXPECT_EQ(d.DialogTitle, "");
        EXPECT_EQ(p.ctx.state.projectPath, c.named ? existing.toStdString() : std::string());
    }
    // Only the named Save wrote a file; none of the cancelled dialogs left one behind.
    EXPECT_EQ(QDir(dir.path()).entryList({ "*.rsv" }), QStringList{ "obra.rsv" });

    // A name chosen without the extension gets it.
    Program p(dir.path());
    p.calculate();
    // A chosen name without an extension is saved with ".rsv" appended, and that becomes the
    // project path.
    p.ui.fileAnswers.push_back({ 0, file("nova").toStdString() });
    ASSERT_EQ(ProjectFlow::SaveProject(p.ctx, true, false), ErrorPair());
    EXPECT_EQ(p.ctx.state.projectPath, file("nova.rsv").toStdString());
    EXPECT_TRUE(QFileInfo::exists(file("nova.rsv")));
    // The next project without a file starts where the last one was saved.
    p.ctx.state.projectPath.clear();
    p.ui.fileAnswers.push_back({ kDialogCancelled, {} });
    (void)ProjectFlow::SaveProject(p.ctx, true, false);
    ASSERT_EQ(p.ui.fileDialogs.size(), 2u);
    EXPECT_EQ(p.ui.fileDialogs[1].InitDir, QFileInfo(dir.path()).absoluteFilePath().toStdString());
}

TEST_F(StorageTest, SaveAndSaveAsShowTheirFailures)
{
    Program p(dir.path());
    p.calculate();
    ASSERT_EQ(save(p, file("caixa.rsv")), ErrorPair());

    // Save As into a folder that is not there: shown, and the project keeps its file.
    p.ui.clear();
    // Save As into a missing folder is shown as error 76 with an Ok button, and the project keeps
    // its previous path.
    p.ui.fileAnswers.push_back({ 0, file("nao-existe/outra.rsv").toStdString() });
    ProjectFlow::SAVEASPRJ_Click(p.ctx);
    ASSERT_EQ(p.ui.messages.size(), 1u);
    EXPECT_EQ(p.ui.messages[0].title, "Erro 76");
    EXPECT_EQ(p.ui.messages[0].icon, UiHost::Icon::Critical);
    EXPECT_EQ(p.ui.messages[0].buttons, UiHost::Buttons::Ok);
    EXPECT_EQ(p.ctx.state.projectPath, file("caixa.rsv").toStdString());

    // A cancelled dialog is not an error to show.
    p.ui.clear();
    // A cancelled Save As or Open dialog shows no message.
    p.ui.fileAnswers.push_back({ kDialogCancelled, {} });
    ProjectFlow::SAVEASPRJ_Click(p.ctx);
    p.ui.fileAnswers.push_back({ kDialogCancelled, {} });
    ProjectFlow::OPENPRJ_Click(p.ctx);
    EXPECT_TRUE(p.ui.messages.empty());

    // Save onto a file that is not a project: shown, the file untouched.
    writeBytes(file("notas.rsv"), "obra\n");
    p.ctx.state.projectPath = file("notas.rsv").toStdString();
    ProjectFlow::SAVEPRJ_Click(p.ctx);
    ASSERT_EQ(p.ui.messages.size(), 1u);
    EXPECT_EQ(p.ui.messages[0].title, "Erro 3343");
    EXPECT_EQ(storage_test::readBytes(file("notas.rsv")), QByteArray("obra\n"));
}

TEST_F(StorageTest, ASaveBeforeTheCalculationKeepsNoOtherTanksPositionsOrThicknesses)
{
    Program p(dir.path());
    p.setElevated(true);
    p.calculate();
    // Back to the input windows and on to a different tank, saved before it is calculated.
    (void)InputFlows::Back(p.ctx, InputChain::InputWindow::FormResultados);
    (void)ModulersvARM::NextGauge(p.ctx, 1);
    p.ctx.forms.FormDadosGeometricos.setText("Text_a", "3.00");
    ASSERT_EQ(save(p, file("meio.rsv")), ErrorPair());
    // Saved before calculating, the file holds no positions.
    EXPECT_TRUE(readTable(file("meio.rsv"), "RSVARM").rows.empty());

    // Reopened, the calculation's own positions stand.
    Program q(dir.path());
    ASSERT_EQ(open(q, file("meio.rsv")), ErrorPair());
    EXPECT_EQ(q.ctx.state.widthA, 3.0f);
    // The reopened design differs from that of p, which still holds the old calculation.
    EXPECT_NE(designTexts(q.ctx), designTexts(p.ctx));
    Program r(dir.path());
    r.setElevated(true);
    r.ctx.forms.FormDadosGeometricos.setText("Text_a", "3.00");
    // r calculates the same tank with the layout chosen in q's reopened positions window; q's
    // design must equal this fresh calculation.
    r.calculate(InputChain::ChosenLayout(q.ctx.forms.FormPosicaoAs).code);
    EXPECT_EQ(designTexts(q.ctx), designTexts(r.ctx));

    // Saved before the first window was passed (no thickness set yet) or after New (the
    // previous tank's thicknesses still in memory), the file starts from the minimum thickness.
    Program fresh(dir.path());
    // A fresh program has no lid thickness yet; 0 is the value checked before its save.
    ASSERT_EQ(fresh.ctx.state.thicknessEt, 0.0f);
    ASSERT_EQ(save(fresh, file("inicio.rsv")), ErrorPair());
    (void)ProjectFlow::NewProject(p.ctx);
    // A thickness left in memory after New, which the file must not keep.
    p.ctx.state.thicknessEp = 0.3f;
    ASSERT_EQ(save(p, file("novo.rsv")), ErrorPair());
    for (const QString &name : { file("inicio.rsv"), file("novo.rsv") }) {
        const auto data = readTable(name, "RSVDAT");
        // Both files start from the minimum: ET "0.1", and EP as the double of 0.1f
        // (0.100000001490116) minus 0.01, which is 0.0900000014901161.
        EXPECT_EQ(data.at(0, "rsvdatET"), "0.1");
        EXPECT_EQ(data.at(0, "rsvdatEP"), "0.0900000014901161");
        Program reopened(dir.path());
        EXPECT_EQ(open(reopened, name), ErrorPair()) << name.toStdString();
    }
}

TEST(ProjectLegend, FieldsKeepTheirFirstCharactersUpToTheirLength)
{
    FormModel legend = MakeFormLegenda();
    struct Case
    {
        const char *control;
        std::string typed;
        std::string kept;
    };
    const std::string sixty(60, 'x');
    // The limit counts characters, not bytes, so the 56-character text keeps 55 characters: 54 "a"
    // followed by "ç".
    const std::string accented = std::string(54, 'a') + "çã"; // 56 characters, 58 bytes
    const Case cases[] = {
        { "aeESTCLI", sixty, std::string(55, 'x') },
        { "aeESTPROJ", std::string(55, 'p'), std::string(55, 'p') },
        { "aeESTEND", accented, std::string(54, 'a') + "ç" },
        { "aeESTOBS", std::string(165, 'o'), std::string(165, 'o') },
        { "aeESTOBS", std::string(166, 'o'), std::string(165, 'o') },
        { "aeESTRESP", "Eng. Ana Souza", "Eng. Ana Souza" },
    };
    for (const Case &c : cases) {
        SetLegendText(legend, c.control, c.typed);
        EXPECT_EQ(legend.text(c.control), c.kept) << c.control << " " << c.typed.size();
    }
}

TEST(ProjectFileName, IsTheTextAfterTheLastSeparator)
{
    // The name is the text after the last separator, whether "\\" or "/", and a name with no
    // separator is returned whole.
    EXPECT_EQ(ProjectFlow::FileNameOf("C:\\obras\\caixa.rsv"), "caixa.rsv");
    EXPECT_EQ(ProjectFlow::FileNameOf("/home/ana/obras/caixa.rsv"), "caixa.rsv");
    EXPECT_EQ(ProjectFlow::FileNameOf("caixa.rsv"), "caixa.rsv");
    // A name with more than one dot is shown whole.
    EXPECT_EQ(ProjectFlow::FileNameOf("/obras/caixa.v2.rsv"), "caixa.v2.rsv");
}

namespace {

TEST(ProjectFlow, TheVerificationSettingsAreKeptAndOlderFilesOpenWithTheDefaults)
{
    QTemporaryDir dir;
    // The verification settings are chosen in the settings window and applied before calculating,
    // together with the soil pressure typed into the buried-tank window.
    const QString path = writeProject(dir.path(), "classe.rsv", [](Program &p) {
        p.ctx.forms.FormCFG.setState("RSVCLASSEAGR", 3); // IV
        p.ctx.forms.FormCFG.setState("RSVAMBQUIMAGR", 1);
        p.ctx.forms.FormCFG.setText("RSVCOEFFLUT", "1.3");
        ApplySettings(p.ctx);
        p.ctx.forms.FormDadosEnterrada.setText("TextTensaoSolo", "2.5");
    });
    {
        Program p(dir.path());
        ASSERT_EQ(open(p, path), ErrorPair());
        // Index 3 in the class list comes back as exposure class 4.
        EXPECT_EQ(p.ctx.state.exposureClass, 4);
        EXPECT_NE(p.ctx.state.chemicallyAggressive, 0);
        EXPECT_FLOAT_EQ(p.ctx.state.flotationSafetyFactor, 1.3f);
        EXPECT_FLOAT_EQ(p.ctx.state.allowableSoilPressure, 2.5f);
    }

    // A file written before the verifications has no RSVVER: the defaults, and the same design.
    Program fresh(dir.path());
    fresh.calculate();
    const std::vector<std::string> design = designTexts(fresh.ctx);
    execute(path, { "DROP TABLE RSVVER" });
    Program p(dir.path());
    // The session's own class is set to index 0, so the class 2 expected below can only come from
    // the defaults and not from this window.
    p.ctx.forms.FormCFG.setState("RSVCLASSEAGR", 0);
    ASSERT_EQ(open(p, path), ErrorPair());
    EXPECT_EQ(p.ctx.state.exposureClass, 2);
    EXPECT_EQ(p.ctx.state.chemicallyAggressive, 0);
    EXPECT_FLOAT_EQ(p.ctx.state.flotationSafetyFactor, 1.1f);
    EXPECT_FLOAT_EQ(p.ctx.state.allowableSoilPressure, 1.5f);
    // Without RSVVER the design matches that of a fresh program with default settings.
    EXPECT_EQ(designTexts(p.ctx), design);
}

} // namespace

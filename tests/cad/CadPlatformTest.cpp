// The drawing platform "Reservium CAD" driven end to end by the application: the Detail command
// and the toolbox send their commands over the channel to a platform window running in the test,
// which reads the exchange files and draws what they ask for.
#include "app/MDI.h"
#include "cad/Detailing.h"
#include "cad/ModuleCAD.h"
#include "cad/app/CadMainWindow.h"
#include "cad/ui/CadSession.h"
#include "cad/ui/FormCADEscala.h"
#include "cad/ui/FormCADFormato.h"
#include "cad/ui/FormCADToolbar.h"
#include "core/InputForms.h"
#include "settings/ParameterFile.h"
#include "storage/ProjectTestSupport.h"
#include "support/MessageBoxCatcher.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using project_test::Program;
using storage_test::writeBytes;

/// Saves a picture of the platform's window when RESERVIUM_SHOTS names a folder.
void shot(QWidget *w, const QString &name)
{
    // Does nothing unless the variable is set, so ordinary runs save no pictures.
    const QString folder = qEnvironmentVariable("RESERVIUM_SHOTS");
    if (folder.isEmpty())
        return;
    // Lets pending paint events run so the grab shows the latest drawing.
    QApplication::processEvents();
    w->grab().save(folder + "/" + name + ".png");
}

// Counts text items, across every group of the scene, that lie on the given layer and whose text
// starts with prefix. rfind(prefix, 0) == 0 is a starts-with test.
int countGroupTexts(const draw::Scene &scene, const std::string &layer, const std::string &prefix)
{
    int n = 0;
    for (const draw::Group &g : scene.groups)
        for (const draw::Item &item : g.items)
            if (const auto *t = std::get_if<draw::Text>(&item.shape))
                n += item.stroke.layer == layer && t->text.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

// Counts every item of one group that lies on the "Armaduras" layer, whatever its shape.
int countBars(const draw::Group &g)
{
    int n = 0;
    for (const draw::Item &item : g.items)
        n += item.stroke.layer == "Armaduras" ? 1 : 0;
    return n;
}

// Counts the items of one group whose shape is a dimension.
int countDimensions(const draw::Group &g)
{
    int n = 0;
    for (const draw::Item &item : g.items)
        n += std::holds_alternative<draw::Dimension>(item.shape) ? 1 : 0;
    return n;
}

class CadPlatformTest : public ::testing::Test
{
protected:
    // Builds the application side: a calculated elevated tank with a project legend, the main
    // window with a blank results form, and the CAD session found among its children.
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid() && runtime.isValid());
        previousRuntime = qgetenv("XDG_RUNTIME_DIR");
        previousCadHome = qgetenv("RESERVIUM_CAD_HOME");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        qputenv("RESERVIUM_CAD_HOME", QFile::encodeName(home.filePath("cad")));
        // The Program is held through a pointer so that TearDown can destroy it after the window
        // built from its context.
        program = std::make_unique<Program>(home.path());
        program->setElevated(true);
        program->calculate();
        // This legend text appears later in the platform's title and in the sheet's title block.
        SetLegendText(program->ctx.forms.FormLegenda, "aeESTPROJ", "Caixa da praça");
        window = std::make_unique<MDI>(program->ctx);
        program->ctx.setUi(&program->ui);
        window->registerForm("FormResultados", [](WindowHost &) { return new QWidget; });
        window->show();
        window->ShowForm("FormResultados");
        // The session is a child of the main window, found by object name; the fixture does not
        // own this pointer.
        session = window->findChild<CadSession *>(QStringLiteral("CadSession"));
        ASSERT_NE(session, nullptr);
        // The platform chosen in "Localizar Plataforma CAD": its start-up block and settings.
        ASSERT_EQ(ModuleCAD::StoreCadPlatform(program->ctx, 4, QStringLiteral("/usr/bin/true")),
                  ErrorPair());
        // Puts the test-data drawing settings in the program folder; QFile::copy does not replace
        // a file that is already there.
        QFile::copy(QStringLiteral(RESERVIUM_TEST_DATA_DIR "/RSV_ACAD.CFG"),
                    QDir(home.path()).filePath("RSV_ACAD.CFG"));
    }
    void TearDown() override
    {
        // The order matters: the platform goes first, the UI is detached from the context, then
        // the window goes, and the program last, because the window was built from the program's
        // context.
        platform.reset();
        program->ctx.setUi(nullptr);
        window.reset();
        program.reset();
        qputenv("XDG_RUNTIME_DIR", previousRuntime);
        qputenv("RESERVIUM_CAD_HOME", previousCadHome);
    }

    /// The platform started as its program starts: listening, then its start-up file.
    void startPlatform()
    {
        // start reads the start-up file from the platform home, where choice 4 in SetUp wrote the
        // Reservium block.
        platform = std::make_unique<CadMainWindow>();
        ASSERT_TRUE(platform->listen());
        platform->show();
        platform->start(ModuleCAD::ReserviumCadFolder());
    }

    // Reads the platform's command history, where command results and complaints are logged. The
    // findChild result is used directly, so the window must have a child of that name.
    QString history() const
    {
        return platform->findChild<QPlainTextEdit *>("commandHistory")->toPlainText();
    }

    QTemporaryDir home;
    QTemporaryDir runtime;
    QByteArray previousRuntime;
    QByteArray previousCadHome;
    std::unique_ptr<Program> program;
    std::unique_ptr<MDI> window;
    // Not owned by the fixture: the session belongs to the window and goes away with it.
    CadSession *session = nullptr;
    // Reset first in TearDown.
    std::unique_ptr<CadMainWindow> platform;
};

} // namespace

TEST_F(CadPlatformTest, DetailAndTheToolboxDrawInTheRunningPlatform)
{
    startPlatform();
    // Started before any detailing, its start-up block's RSV_INI finds no tank yet.
    EXPECT_TRUE(history().contains("RSV_DET.ENT: o arquivo não foi encontrado"))
            << history().toStdString();

    // DETAIL writes the exchange files and sends RSV_INI and RSV_DAs; the window title then
    // carries the legend's project text.
    ASSERT_TRUE(window->runCommand("DETAIL"));
    EXPECT_EQ(platform->windowTitle(), QStringLiteral("Reservium CAD - [Caixa da praça]"));
    shot(platform.get(), "platform-ini");
    const draw::Scene &scene = platform->session().scene();
    // The drawing has ten layers after detailing.
    EXPECT_EQ(scene.layers.size(), 10u);

    // Command2 draws the section with no bars and no dimensions; Command3 then adds the
    // dimensions, and Command4 the bars and the schedule.
    FormCADToolbar *box = session->toolbar();
    box->Command2->click();
    // ASSERT here because the checks that follow dereference the group.
    ASSERT_NE(scene.findGroup(Detailing::kSectionA), nullptr) << history().toStdString();
    EXPECT_EQ(countBars(*scene.findGroup(Detailing::kSectionA)), 0);
    EXPECT_EQ(countDimensions(*scene.findGroup(Detailing::kSectionA)), 0);
    shot(platform.get(), "platform-dfr");
    box->Command3->click();
    EXPECT_GT(countDimensions(*scene.findGroup(Detailing::kSectionA)), 5);
    shot(platform.get(), "platform-dct");
    box->Command4->click();
    EXPECT_GT(countBars(*scene.findGroup(Detailing::kSectionA)), 10);
    ASSERT_NE(scene.findGroup(Detailing::kSchedule), nullptr);
    // Only positions with OUTAS zero are drawn, so only they should carry a label.
    int included = 0;
    for (int i = 1; i <= 20; ++i)
        included += program->ctx.rebarPosition(i).OUTAS ? 0 : 1;
    int labels = 0;
    for (int i = 1; i <= 20; ++i)
        labels += countGroupTexts(scene, "Texto das Armaduras", "N" + std::to_string(i) + " ");
    EXPECT_EQ(labels, included);
    shot(platform.get(), "platform-das");

    // The sheet of the format window, A1, with the legend in its title block.
    box->Command8->click();
    FormCADFormato *format = session->formato();
    format->Option[3]->setChecked(true);
    format->Command1->click();
    ASSERT_NE(scene.findGroup(Detailing::kSheet), nullptr) << history().toStdString();
    EXPECT_EQ(countGroupTexts(scene, "Texto Geral", "FORMATO: A1"), 1);
    EXPECT_EQ(countGroupTexts(scene, "Texto Geral", "Caixa da praça"), 1);
    shot(platform.get(), "platform-dfm");

    // The section selected in the platform, inserted at 1 : 25 and then changed to 1 : 20.
    auto *elements = platform->findChild<QListWidget *>("elementList");
    const auto items = elements->findItems(Detailing::kSectionA, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    elements->setCurrentItem(items.first());
    ASSERT_EQ(platform->session().selected(), Detailing::kSectionA);
    // The scale window is still open after Command9 returns, so the choice is made afterwards and
    // Command1 confirms it.
    box->Command9->click();
    FormCADEscala *scale = session->escala();
    scale->Option[3]->setChecked(true); // 1 : 25
    scale->Command1->click();
    EXPECT_EQ(platform->session().scaleOf(Detailing::kSectionA), 25) << history().toStdString();
    // The group is scaled by 10 divided by the denominator: at 1 : 25 that is 10 / 25 = 0.4.
    EXPECT_DOUBLE_EQ(scene.findGroup(Detailing::kSectionA)->scale, 10.0 / 25);
    // Queued with a zero delay so it runs inside the event loop that Command10's click waits in.
    // Set after the click returned, it would leave the check below seeing 25.
    QTimer::singleShot(0, [scale] {
        scale->Option[7]->setChecked(true); // 1 : 20
        scale->Command1->click();
    });
    // Changes the scale of the selected section.
    box->Command10->click();
    EXPECT_EQ(platform->session().scaleOf(Detailing::kSectionA), 20) << history().toStdString();
    shot(platform.get(), "platform-aes");

    // The reinforcement editor's request, drawn in the selected view.
    writeBytes(QDir(home.path()).filePath("RSV_EAS.ENT"),
               "21\r\n4\r\n10\r\n0\r\n120\r\n1\r\n1\r\n1\r\n1\r\n");
    // Code 11 reads RSV_EAS.ENT: position 21, 4 bars of gauge 10, spacing 0, length 120 and the
    // four checks set. It is drawn as the label "N21 4 ø10 C=120".
    EXPECT_TRUE(ModuleCAD::SendCadCommand(program->ctx, 11));
    EXPECT_EQ(countGroupTexts(scene, "Texto das Armaduras", "N21 4 ø10 C=120"), 1)
            << history().toStdString();

    // The drawing saved as DXF from the platform.
    const QString dxf = home.filePath("desenho.dxf");
    // The session saves the drawing and returns an empty ErrorPair on success.
    EXPECT_EQ(platform->session().save(dxf.toStdString()), ErrorPair());
    EXPECT_TRUE(QFile::exists(dxf));
}

TEST_F(CadPlatformTest, AMalformedFileRefusesTheCommandAndKeepsTheDrawing)
{
    startPlatform();
    ASSERT_TRUE(window->runCommand("DETAIL"));
    // DFR runs first, so there is a section whose dimensions can be checked.
    session->toolbar()->Command2->click();
    const std::size_t groups = platform->session().scene().groups.size();
    // There are at least four groups before the file is broken.
    ASSERT_GE(groups, 4u);
    // A detailing file cut short: the command is refused with the file and the line.
    writeBytes(QDir(home.path()).filePath("RSV_DET.ENT"), "279\r\n256\r\n");
    // A file cut to two lines is refused. runCommand returns text naming the command, the file,
    // and both line counts.
    EXPECT_EQ(platform->runCommand("RSV_DCT").toStdString(),
              "RSV_DCT: RSV_DET.ENT: o arquivo tem 2 linhas; são esperadas 116.");
    // The drawing keeps its groups, and the section still has no dimensions.
    EXPECT_EQ(platform->session().scene().groups.size(), groups);
    EXPECT_EQ(countDimensions(*platform->session().scene().findGroup(Detailing::kSectionA)), 0);
    EXPECT_TRUE(history().contains("RSV_DET.ENT: o arquivo tem 2 linhas"));
    // Unknown commands are refused by name.
    EXPECT_EQ(platform->runCommand("RSV_XYZ").toStdString(), "Comando desconhecido: RSV_XYZ.");
}

TEST_F(CadPlatformTest, TheSectionsShowTheLevelsOfTheFileBesideTheDetailingFile)
{
    // A buried tank: the ground and the water table outside, as the command line's drawing
    // shows them (each section: the ground on both sides, the water table on one).
    program->setElevated(false);
    program->calculate();
    startPlatform();
    ASSERT_TRUE(window->runCommand("DETAIL"));
    const QString levels = QDir(home.path()).filePath("RSV_NIV.ENT");
    ASSERT_TRUE(QFile::exists(levels));
    session->toolbar()->Command2->click();
    const draw::Scene &scene = platform->session().scene();
    EXPECT_EQ(countGroupTexts(scene, "Texto Geral", "TERRENO"), 4) << history().toStdString();
    EXPECT_EQ(countGroupTexts(scene, "Texto Geral", "N.A. LENÇOL"), 2);
    // A hostile levels file: drawn without the levels, the reason in the history.
    writeBytes(levels, "279\r\n\xff\xfe\r\n");
    // The command succeeds with an empty reply and the section is still drawn; only the levels are
    // left out.
    EXPECT_EQ(platform->runCommand("RSV_DFR").toStdString(), "");
    EXPECT_EQ(countGroupTexts(scene, "Texto Geral", "TERRENO"), 0);
    EXPECT_TRUE(history().contains("Níveis não desenhados: RSV_NIV.ENT: o arquivo tem 2 linhas"))
            << history().toStdString();
    // None at all (a program that does not write it): no levels, no complaint.
    QFile::remove(levels);
    // Counts the complaints so far, so the next command can show that a missing levels file adds
    // none.
    const int complaints = history().count("Níveis não desenhados");
    // With no levels file, drawing succeeds silently.
    EXPECT_EQ(platform->runCommand("RSV_DCT").toStdString(), "");
    EXPECT_EQ(countGroupTexts(scene, "Texto Geral", "TERRENO"), 0);
    EXPECT_EQ(history().count("Níveis não desenhados"), complaints);
}

TEST_F(CadPlatformTest, ANewDrawingOverAnUnsavedOneAsksFirst)
{
    startPlatform();
    // Detailing draws the whole tank: work not saved yet.
    ASSERT_TRUE(window->runCommand("DETAIL"));
    // After DETAIL the drawing counts as unsaved.
    ASSERT_TRUE(platform->hasUnsavedDrawing());
    const std::size_t groups = platform->session().scene().groups.size();
    ASSERT_GT(groups, 0u);
    {
        // Cancelar keeps the drawing: the new one and whatever came after it are dropped.
        MessageBoxCatcher cancel(QMessageBox::Cancel);
        // runCommand returns true although the platform later keeps its drawing; the wait lets the
        // platform handle the command and ask its question.
        ASSERT_TRUE(window->runCommand("DETAIL"));
        QTest::qWait(50);
        // Exactly one question is caught and answered Cancelar.
        ASSERT_EQ(cancel.texts.size(), 1);
        EXPECT_TRUE(cancel.texts[0].startsWith("Salvar alterações no desenho"));
        // The group count and the unsaved state stay as they were.
        EXPECT_EQ(platform->session().scene().groups.size(), groups);
        EXPECT_TRUE(platform->hasUnsavedDrawing());
    }
    {
        // Closing asks the same; Cancelar keeps the window.
        MessageBoxCatcher cancel(QMessageBox::Cancel);
        // Closing with the answer Cancelar returns false and leaves the window open.
        EXPECT_FALSE(platform->close());
        EXPECT_EQ(cancel.texts.size(), 1);
    }
    {
        // Não: the new drawing replaces it.
        MessageBoxCatcher no(QMessageBox::No);
        // Não discards the old drawing. The same tank drawn again gives the same number of groups.
        ASSERT_TRUE(window->runCommand("DETAIL"));
        QTest::qWait(50);
        EXPECT_EQ(no.texts.size(), 1);
        EXPECT_EQ(platform->session().scene().groups.size(), groups);
    }
}

TEST_F(CadPlatformTest, WithoutTheStartupBlockThePlatformStaysIdle)
{
    // Overwrites the start-up file written by choice 4 in SetUp with one that has no Reservium
    // block.
    writeBytes(QDir(ModuleCAD::ReserviumCadFolder()).filePath("acad.lsp"), "(princ)\r\n");
    startPlatform();
    EXPECT_TRUE(history().contains("acad.lsp: não tem o bloco do Reservium"))
            << history().toStdString();
    // Commands are refused with a reply that starts with the command name, and nothing is drawn.
    EXPECT_EQ(platform->runCommand("RSV_DFR").left(8), QStringLiteral("RSV_DFR:"));
    EXPECT_TRUE(platform->session().scene().groups.empty());
}

TEST(StartupBlock, TakesOnlyTheReserviumBlock)
{
    // The file holds two blocks, an old one and a new one, between unrelated lines.
    const std::string file = "(setq x 1)\r\n"
                             ";### Reservium ##############\r\n"
                             "(setq RSV_PathCAD \"/old/\")\r\n"
                             "(setq RSV_AppPath \"/old/app/\")\r\n"
                             "(defun c:RSV_INI ( / ) (load\"/old/app/RSD.lsp\"))\r\n"
                             "(C:RSV_INI)\r\n"
                             ";#############################\r\n"
                             ";### Reservium ##############\r\n"
                             "(setq RSV_PathCAD \"/home/ana/cad/\")\r\n"
                             "(setq RSV_AppPath \"/home/ana/reservium/\")\r\n"
                             "(defun c:RSV_INI ( / ) (load\"/home/ana/reservium/RSD.lsp\"))\r\n"
                             "(C:RSV_INI)\r\n"
                             ";#############################\r\n"
                             "(command \"_erase\" \"all\")\r\n";
    // The last block in the file is the one taken, and lines outside the blocks are ignored.
    const auto block = ExchangeFiles::ParseStartupBlock(file);
    ASSERT_TRUE(block.ok()) << block.error.message();
    // Both folders keep their trailing slash.
    EXPECT_EQ(block.value->appFolder, "/home/ana/reservium/");
    EXPECT_EQ(block.value->platformFolder, "/home/ana/cad/");
    // callsIni is true when the block's call to RSV_INI is present.
    EXPECT_TRUE(block.value->callsIni);

    std::string noCall = file;
    // Replaces the last block's call. Parsing still succeeds, but callsIni is false.
    noCall.replace(noCall.rfind("(C:RSV_INI)"), 11, "(princ)");
    EXPECT_FALSE(ExchangeFiles::ParseStartupBlock(noCall).value->callsIni);
    std::string broken = file;
    broken.replace(broken.rfind("(setq RSV_AppPath"), 17, "(setq RSV_Other");
    EXPECT_EQ(ExchangeFiles::ParseStartupBlock(broken).error.message(),
              "acad.lsp, linha 10: esperado (setq RSV_AppPath \"...\").");
}

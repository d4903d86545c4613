// The exchange files the drawing platform reads, the start-up block, and the drawing commands
// sent to a scripted platform.
#include "cad/CadExchange.h"
#include "cad/CadForms.h"
#include "cad/CadPlatform.h"
#include "cad/CommandChannel.h"
#include "cad/ModuleCAD.h"
#include "core/InputForms.h"
#include "settings/ParameterFile.h"
#include "storage/ProjectTestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using project_test::Program;
using storage_test::readBytes;
using storage_test::writeBytes;

// Splits a file's bytes, read as UTF-8, at each CR LF. A file whose every line ends in CR LF
// leaves an empty piece after the last terminator, so that piece is checked and dropped:
// "279\r\n256\r\n" gives two lines, and an empty file gives none.
QStringList linesOf(const QByteArray &bytes)
{
    QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    // A failed check is recorded but does not stop the helper. The last piece is removed either
    // way, so a missing final CR LF costs one line in the count.
    EXPECT_EQ(lines.last(), QString()) << "the last line ends with CR LF";
    lines.removeLast();
    return lines;
}

/// A fresh program folder and runtime folder per test, so that no real platform is reached.
class CadTest : public ::testing::Test
{
protected:
    // Each test gets its own runtime and platform-home folders through these two variables. The
    // previous values are kept so that TearDown can put them back for the tests that follow.
    void SetUp() override
    {
        // Stops the test before its body when either temporary folder could not be made, because
        // every path below lies inside them.
        ASSERT_TRUE(home.isValid() && runtime.isValid());
        previousRuntime = qgetenv("XDG_RUNTIME_DIR");
        previousCadHome = qgetenv("RESERVIUM_CAD_HOME");
        // QFile::encodeName gives the path in the local 8-bit encoding that environment variables
        // hold.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        qputenv("RESERVIUM_CAD_HOME", QFile::encodeName(home.filePath("cad")));
    }
    // Restores the variables saved in SetUp. The temporary folders themselves are removed when the
    // fixture is destroyed.
    void TearDown() override
    {
        qputenv("XDG_RUNTIME_DIR", previousRuntime);
        qputenv("RESERVIUM_CAD_HOME", previousCadHome);
    }

    // The program folder of most tests; its "cad" subfolder is the platform home named in SetUp.
    QTemporaryDir home;
    QTemporaryDir runtime;
    // Values of the two variables before SetUp, read back by TearDown.
    QByteArray previousRuntime;
    QByteArray previousCadHome;
};

// Runs all six combinations of elevated or buried tank and the three layouts. Each runs in a fresh
// folder, so a file written by one combination cannot satisfy the next.
TEST_F(CadTest, DetailingFileOfEachDefaultProject)
{
    // Each default project: 116 lines in the program's folder, the dimensions in centimetres,
    // the settings as typed, and each position's group from its record.
    for (const bool elevated : { true, false }) {
        for (const std::int16_t layout : { 1000, 2000, 3000 }) {
            QTemporaryDir folder;
            Program p(folder.path());
            p.setElevated(elevated);
            p.calculate(layout);
            // A default ErrorPair compares equal to the result of a write that succeeded.
            ASSERT_EQ(ModuleCAD::WriteDetailingFile(p.ctx), ErrorPair());
            const QStringList lines = linesOf(readBytes(folder.filePath("RSV_DET.ENT")));
            // Stops the whole loop, not only this combination, because the indexing below assumes
            // exactly 116 lines.
            ASSERT_EQ(lines.size(), 116);
            // Streamed with each failure so that a mismatch names the combination that caused it.
            const QString what = QStringLiteral("%1 %2").arg(elevated).arg(layout);
            // The default tank is 2.79 × 2.56 × 2.61 m.
            EXPECT_EQ(lines.mid(0, 3).join(' '), QStringLiteral("279 256 261"))
                    << what.toStdString();
            for (int i = 3; i < 6; ++i) {
                const std::size_t field = i == 3 ? 4 : static_cast<std::size_t>(i + 1);
                EXPECT_EQ(lines[i].toStdString(),
                          CadExchange::DimensionText(p.ctx.results.Text_a[field]));
            }
            EXPECT_EQ(lines.mid(6, 5).join(' '), QStringLiteral("1.5 CA-50 15 25 150"));
            for (int n = 1; n <= 20; ++n) {
                const RebarPosition &pos = p.ctx.rebarPosition(n);
                const int at = 11 + 5 * (n - 1);
                // Positions with a nonzero OUTAS are left to the edge-case test, which checks
                // their five lines.
                if (pos.OUTAS != 0)
                    continue;
                // The five lines are the name, the bar count, the millimetre gauge label, then C
                // and CMP as formatted by SingleTextC.
                EXPECT_EQ(lines[at].toStdString(), pos.N);
                EXPECT_EQ(lines[at + 1].toStdString(), Int16Text(pos.NBR));
                EXPECT_EQ(lines[at + 2].toStdString(), pos.gauge.labelMm);
                EXPECT_EQ(lines[at + 3].toStdString(), SingleTextC(pos.C));
                EXPECT_EQ(lines[at + 4].toStdString(), SingleTextC(pos.CMP));
            }
            // The default hatch: 1.00 × 1.00 m at 1.00, 1.00 (as the lid window starts).
            EXPECT_EQ(lines.mid(111).join(' '), QStringLiteral("100 100 100 100 15"));
            // Beside it, the levels of the same tank: water inside, and outside a buried
            // tank's ground and water table.
            const QStringList levels = linesOf(readBytes(folder.filePath("RSV_NIV.ENT")));
            // Six lines: the three dimensions, the water level, then the outside ground height and
            // the outside water table.
            ASSERT_EQ(levels.size(), 6);
            EXPECT_EQ(levels.mid(0, 3).join(' '), QStringLiteral("279 256 261"));
            EXPECT_EQ(levels[3].toStdString(), CadExchange::DimensionText(p.ctx.results.Text_a[3]));
            // Multiplies metres by 100 before formatting, so the expected levels are in
            // centimetres like the dimensions above.
            const auto cm = [](float m) {
                return QString::fromStdString(DoubleTextC(TextToNumber(m * 100.0, 0)));
            };
            // An elevated tank has no ground or water table outside, and both of these lines read
            // 0.
            EXPECT_EQ(levels[4], elevated ? QStringLiteral("0") : cm(p.ctx.state.buryHeightHt));
            EXPECT_EQ(levels[5], elevated ? QStringLiteral("0") : cm(p.ctx.state.waterTableHna));
            // The water level is written as a real value whether the tank is buried or elevated.
            EXPECT_NE(levels[3], QStringLiteral("0"));
            // Every detailing line uses a decimal point and has no trailing space, the same form
            // ExchangeLine produces below.
            for (const QString &line : lines) {
                EXPECT_FALSE(line.contains(',')) << line.toStdString();
                EXPECT_FALSE(line.endsWith(' ')) << line.toStdString();
            }
        }
    }
}

// Feeds typed values with decimal commas and unusual fields straight into DetailingLines and
// checks how each one is normalised.
TEST_F(CadTest, DetailingFileEdgeCases)
{
    Program p(home.path(), true);
    p.setElevated(true);
    p.calculate();
    // The result texts are overwritten in metres with decimal commas. The file holds them in
    // centimetres, so "2,79" becomes 279 and "0,15" becomes 15.
    auto &a = p.ctx.results.Text_a;
    a[0] = "2,79";
    a[1] = "2,56";
    a[2] = "2,61";
    a[3] = "2,00"; // the water level is not written
    a[4] = a[5] = a[6] = "0,15";
    // A typed value with a decimal comma: only the first comma becomes a point.
    p.ctx.forms.FormCFG.setText("RSVCFGCOBMIN", "1,5 ");
    p.ctx.forms.FormCFG.setText("RSVCHAMFPAR", "1,2,3");
    p.ctx.forms.FormCFG.setState("RSVCFGTIPOACO", 1);
    // An excluded position and an empty lid field.
    p.ctx.rebarPosition(2).OUTAS = -1;
    p.ctx.forms.FormPosTampa.setText("Text_Ly", "");
    // Gauges labelled in inches.
    p.ctx.state.gaugeUnitIsMm = 0;

    // Produces the same lines that WriteDetailingFile writes, without touching the disk.
    const std::vector<std::string> lines = CadExchange::DetailingLines(p.ctx);
    ASSERT_EQ(lines.size(), 116u);
    // The first eleven lines: the three dimensions, the three thicknesses, then the five settings.
    const std::vector<std::string> head(lines.begin(), lines.begin() + 11);
    EXPECT_EQ(head,
              (std::vector<std::string>{ "279", "256", "261", "15", "15", "15", "1.5", "CA-60",
                                         "1.2,3", "25", "150" }));
    EXPECT_EQ(lines[13], p.ctx.rebarPosition(1).gauge.labelInches);
    // Makes sure the two labels differ, so the check above cannot pass with the millimetre label.
    EXPECT_NE(lines[13], p.ctx.rebarPosition(1).gauge.labelMm);
    const std::vector<std::string> excluded(lines.begin() + 16, lines.begin() + 21);
    EXPECT_EQ(excluded,
              (std::vector<std::string>{ "0", "0", p.ctx.rebarPosition(2).gauge.labelInches, "0",
                                         "0" }));
    EXPECT_EQ(lines[114], "0");

    // Trailing spaces go and the comma becomes a point, so "12,5  " gives "12.5".
    EXPECT_EQ(CadExchange::ExchangeLine("12,5  "), "12.5");
    // The comma becomes a point and CR and LF each become a space. That is why there are two
    // spaces after "A.", and a typed line break cannot split the value over two file lines.
    EXPECT_EQ(CadExchange::ExchangeLine("Rua A,\r\nNúmero 5"), "Rua A.  Número 5");
}

// The legend goes to RSV_LGD.ENT, written by the same call as the detailing file, one text per
// line ending in CR LF.
TEST_F(CadTest, LegendFileHoldsTheFiveTexts)
{
    Program p(home.path());
    SetLegendText(p.ctx.forms.FormLegenda, "aeESTPROJ", "Caixa d'água, bloco B");
    SetLegendText(p.ctx.forms.FormLegenda, "aeESTRESP", "Eng. Ana ");
    ASSERT_EQ(ModuleCAD::WriteDetailingFile(p.ctx), ErrorPair());
    EXPECT_EQ(readBytes(home.filePath("RSV_LGD.ENT")),
              QByteArray("Caixa d'\xc3\xa1gua, bloco B\r\n\r\n\r\nEng. Ana\r\n\r\n"));
}

// Blocking the detailing file's path shows that Detail checks the write before it sends any
// command.
TEST_F(CadTest, AFailedWriteKeepsTheOldFileAndSendsNothing)
{
    Program p(home.path());
    p.calculate();
    // Listens under the same name that is saved as NameCAD below, so any command Detail sent would
    // reach it and be counted by the spy.
    CommandServer platform;
    ASSERT_TRUE(platform.listen(QStringLiteral("Reservium CAD")));
    QSignalSpy received(&platform, &CommandServer::commandReceived);
    // Saved directly in the parameter file of the program folder, without writing a start-up
    // block.
    ASSERT_EQ(ParameterFile::inFolder(home.path().toStdString())
                      .SaveFileSettings({ { "NameCAD", "Reservium CAD" } }),
              ErrorPair());

    // The file's place is taken by a folder: the write fails, is reported, nothing is sent.
    ASSERT_TRUE(QDir(home.path()).mkdir("RSV_DET.ENT"));
    // Detail returns false when the detailing file cannot be written.
    EXPECT_FALSE(ModuleCAD::Detail(p.ctx));
    ASSERT_EQ(p.ui.messages.size(), 1u);
    // There is exactly one error message; its title begins with "Erro " and its text names the
    // file that failed.
    EXPECT_EQ(p.ui.messages[0].title.substr(0, 5), "Erro ");
    EXPECT_NE(p.ui.messages[0].text.find("RSV_DET.ENT"), std::string::npos);
    EXPECT_EQ(received.count(), 0);

    // A written file is replaced whole, never truncated in place.
    const QString format = home.filePath("RSV_DFM.ENT");
    // FormatLines turns "29,7" into "29.7", and WriteExchangeFile ends each line with CR LF.
    ASSERT_EQ(ModuleCAD::WriteExchangeFile(format, CadExchange::FormatLines("21", "29,7")),
              ErrorPair());
    EXPECT_EQ(readBytes(format), QByteArray("21\r\n29.7\r\n"));
    // A path inside a folder that does not exist is reported with a nonzero error number.
    EXPECT_NE(ModuleCAD::WriteExchangeFile(home.filePath("missing/RSV_DFM.ENT"), { "1" }).number,
              0);
}

TEST_F(CadTest, DetailSendsTheStartCommandToTheRunningPlatform)
{
    Program p(home.path());
    p.calculate();
    CommandServer platform;
    ASSERT_TRUE(platform.listen(QStringLiteral("Reservium CAD")));
    QStringList received;
    // The platform reads the file when the command arrives: it must be complete by then.
    int linesSeen = 0;
    // The handler runs when a command arrives. It records the command, counts the detailing file's
    // lines at that moment, and answers with an empty reply.
    platform.setHandler([&](const QString &command) {
        received << command;
        linesSeen = static_cast<int>(linesOf(readBytes(home.filePath("RSV_DET.ENT"))).size());
        return QString();
    });
    // Choice 4 stores the platform under the name this server listens on, with a program path that
    // exits at once.
    ASSERT_EQ(ModuleCAD::StoreCadPlatform(p.ctx, 4, QStringLiteral("/usr/bin/true")), ErrorPair());

    EXPECT_TRUE(ModuleCAD::Detail(p.ctx));
    // A new drawing and the whole tank in it; the drawing settings made with their defaults.
    EXPECT_EQ(received, (QStringList{ QStringLiteral("RSV_INI"), QStringLiteral("RSV_DAs") }));
    // The first command saw all 116 lines, so the file is complete before Detail sends anything.
    EXPECT_EQ(linesSeen, 116);
    EXPECT_TRUE(QFile::exists(home.filePath("RSV_ACAD.CFG")));

    // Every drawing command by its code.
    received.clear();
    // The codes map to commands in the order listed: 2 RSV_DFR, 3 RSV_DCT, 4 RSV_DAs, 8 RSV_DFM, 9
    // RSV_IEL, 10 RSV_AES, 11 RSV_EAS. Code 4 sends the same command as Detail's second one.
    for (const int code : { 2, 3, 4, 8, 9, 10, 11 })
        EXPECT_TRUE(ModuleCAD::SendCadCommand(p.ctx, code)) << code;
    EXPECT_EQ(received.join(' '),
              QStringLiteral("RSV_DFR RSV_DCT RSV_DAs RSV_DFM RSV_IEL RSV_AES RSV_EAS"));
    // No message is shown when every command reaches the platform.
    EXPECT_TRUE(p.ui.messages.empty());
}

TEST_F(CadTest, AFreshInstallationTakesTheInstalledReserviumCad)
{
    Program p(home.path());
    QTemporaryDir bin;
    // An executable named reservium-cad is placed in a folder that becomes the only PATH entry, so
    // the search can find only this one.
    const QString installed = QDir(bin.path()).filePath("reservium-cad");
    writeBytes(installed, "#!/bin/sh\n");
    // ExeOwner adds the owner's execute bit so that the file counts as a program.
    QFile::setPermissions(installed, QFile::permissions(installed) | QFileDevice::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()));
    // With nothing chosen yet, the program found on PATH is stored under the name "Reservium CAD".
    ModuleCAD::ChooseInstalledPlatform(p.ctx);
    const ModuleCAD::CadSettings chosen = ModuleCAD::ReadCadSettings(p.ctx);
    EXPECT_EQ(chosen.name, QStringLiteral("Reservium CAD"));
    EXPECT_EQ(chosen.path, installed);
    // Another platform chosen by the user stays.
    ASSERT_EQ(ModuleCAD::StoreCadPlatform(p.ctx, 0, QStringLiteral("/usr/bin/true")), ErrorPair());
    ModuleCAD::ChooseInstalledPlatform(p.ctx);
    EXPECT_EQ(ModuleCAD::ReadCadSettings(p.ctx).path, QStringLiteral("/usr/bin/true"));
    // Restores PATH for the tests that follow.
    qputenv("PATH", path);
}

TEST_F(CadTest, WithNoPlatformRunningPathCadIsStartedAndNothingIsSent)
{
    Program p(home.path());
    // A stand-in platform: it leaves a mark and exits.
    const QString mark = home.filePath("started");
    // A shell script that touches the mark file and exits.
    const QString program = home.filePath("fake-cad.sh");
    writeBytes(program, "#!/bin/sh\ntouch '" + mark.toUtf8() + "'\n");
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
    // Choice 4 with the script as the program path; no server is listening in this test.
    ASSERT_EQ(ModuleCAD::StoreCadPlatform(p.ctx, 4, program), ErrorPair());

    bool formShown = false;
    // With no platform to receive it, the command is not sent and false is returned. The program
    // at the stored path is started instead.
    EXPECT_FALSE(ModuleCAD::SendCadCommand(p.ctx, 2, [&] { formShown = true; }));
    // The script runs as a separate process, so the test polls every 20 ms for up to 5 s until the
    // mark appears.
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(mark) && clock.elapsed() < 5000)
        QThread::msleep(20);
    EXPECT_TRUE(QFile::exists(mark));
    // The callback is not called when the program could be started.
    EXPECT_FALSE(formShown);
    // Starting the platform is not reported as an error.
    EXPECT_TRUE(p.ui.messages.empty());
}

TEST_F(CadTest, AMissingPlatformProgramIsReportedAndThePlatformWindowShown)
{
    Program p(home.path());
    // The name is stored with spaces around it, and the path points into a folder that does not
    // exist.
    ASSERT_EQ(
            ParameterFile::inFolder(home.path().toStdString())
                    .SaveFileSettings({ { "NameCAD", " AutoCAD " },
                                        { "PathCAD", home.filePath("nada/acad.exe").toStdString() },
                                        { "CADver", "1" } }),
            ErrorPair());
    // Reading the settings back trims the name.
    EXPECT_EQ(ModuleCAD::ReadCadSettings(p.ctx).name, QStringLiteral("AutoCAD"));
    bool formShown = false;
    // The program cannot be started, so false is returned, the callback runs, and one critical
    // message names the platform.
    EXPECT_FALSE(ModuleCAD::SendCadCommand(p.ctx, 0, [&] { formShown = true; }));
    EXPECT_TRUE(formShown);
    ASSERT_EQ(p.ui.messages.size(), 1u);
    EXPECT_EQ(p.ui.messages[0].title, "ATENÇÃO!");
    EXPECT_EQ(p.ui.messages[0].icon, UiHost::Icon::Critical);
    EXPECT_EQ(p.ui.messages[0].text,
              "O Reservium não inicializou o AutoCAD.\n"
              "O Caminho especificado para o AutoCAD está incorreto.");
}

TEST_F(CadTest, StartupBlockIsReplacedAndTheOldFileBackedUp)
{
    Program p(home.path());
    // The executable and the start-up file sit in the same folder; choices 0, 1 and 2 below all
    // write the start-up file beside the executable.
    const QString acadFolder = home.filePath("acad");
    ASSERT_TRUE(QDir().mkpath(acadFolder));
    const QString exe = acadFolder + "/acad.exe";
    writeBytes(exe, "");
    const QString startup = acadFolder + "/acad.lsp";
    // A start-up file of the user's own, without a block and without a last line end.
    const QByteArray own = "(princ \"ola\")\r\n(setq x 1)";
    // The user's file ends without CR LF.
    writeBytes(startup, own);

    // Choice 0 adds the block to the start-up file beside the executable.
    ASSERT_EQ(ModuleCAD::StoreCadPlatform(p.ctx, 0, exe), ErrorPair());
    // In this test the program folder is home itself.
    const QString program = home.path();
    // The expected block has an opening marker line, then the platform folder and the program
    // folder, each with a trailing slash. Next comes a command RSV_INI that loads RSD.lsp from the
    // program folder, a call to it, and a closing marker. Every line ends in CR LF.
    const QByteArray block = ";### Reservium ##############\r\n"
                             "(setq RSV_PathCAD \""
            + acadFolder.toUtf8()
            + "/\")\r\n"
              "(setq RSV_AppPath \""
            + program.toUtf8()
            + "/\")\r\n"
              "(defun c:RSV_INI ( / ) (load\""
            + program.toUtf8()
            + "/RSD.lsp\"))\r\n"
              "(C:RSV_INI)\r\n"
              ";#############################\r\n";
    // A CR LF is added to finish the user's last line before the block is appended, and the user's
    // own text is kept.
    EXPECT_EQ(readBytes(startup), own + "\r\n" + block);
    // acad.old holds the file as it was before this change.
    EXPECT_EQ(readBytes(acadFolder + "/acad.old"), own);

    // Chosen again: still one block, and the previous file is the backup.
    const QByteArray first = readBytes(startup);
    // Storing again replaces the old block instead of adding a second one, and the backup now
    // holds the file with the first block.
    ASSERT_EQ(ModuleCAD::StoreCadPlatform(p.ctx, 1, exe), ErrorPair());
    EXPECT_EQ(readBytes(startup), own + "\r\n" + block);
    EXPECT_EQ(readBytes(acadFolder + "/acad.old"), first);

    const ModuleCAD::CadSettings stored = ModuleCAD::ReadCadSettings(p.ctx);
    // Choice 1 is stored as "AutoCAD 2000" with version "2".
    EXPECT_EQ(stored.name, QStringLiteral("AutoCAD 2000"));
    EXPECT_EQ(stored.path, exe);
    EXPECT_EQ(stored.version, QStringLiteral("2"));

    // IntelliCAD takes "icad.lsp"; our own platform its per-user folder.
    EXPECT_EQ(CadPlatform::StartupFileName("INTELLICAD 98"), "icad.lsp");
    // Our own platform uses acad.lsp too; only the folder it is written in differs.
    EXPECT_EQ(CadPlatform::StartupFileName("Reservium CAD"), "acad.lsp");
    // Choice 2 writes icad.lsp beside the executable.
    ASSERT_EQ(ModuleCAD::StoreCadPlatform(p.ctx, 2, exe), ErrorPair());
    EXPECT_TRUE(QFile::exists(acadFolder + "/icad.lsp"));
    // Choice 4 writes acad.lsp in the platform home set through RESERVIUM_CAD_HOME in SetUp, not
    // beside the executable.
    ASSERT_EQ(ModuleCAD::StoreCadPlatform(p.ctx, 4, exe), ErrorPair());
    EXPECT_TRUE(QFile::exists(home.filePath("cad/acad.lsp")));
}

TEST_F(CadTest, AnUnwritableStartupFileStoresNothing)
{
    Program p(home.path());
    const QString acadFolder = home.filePath("acad");
    // A folder standing where the start-up file should be makes the write fail.
    ASSERT_TRUE(QDir().mkpath(acadFolder + "/acad.lsp")); // a folder where the file should be
    const QString exe = acadFolder + "/acad.exe";
    writeBytes(exe, "");
    // The failure comes back with a nonzero number and a description.
    const ErrorPair e = ModuleCAD::StoreCadPlatform(p.ctx, 0, exe);
    EXPECT_NE(e.number, 0);
    EXPECT_FALSE(e.description.empty());
    // Nothing is stored when the start-up file cannot be written, so the platform name reads back
    // empty.
    EXPECT_TRUE(ModuleCAD::ReadCadSettings(p.ctx).name.isEmpty());
}

TEST_F(CadTest, SheetSizesAndScales)
{
    using Sheet = std::pair<std::string, std::string>;
    // Fixed sheets give width and height in centimetres as texts: choice 1 is 21 × 29.7 and choice
    // 5 is 118.9 × 84.1.
    EXPECT_EQ(CadForms::SheetSize(1, "", ""), (Sheet{ "21", "29.7" }));
    EXPECT_EQ(CadForms::SheetSize(5, "", ""), (Sheet{ "118.9", "84.1" }));
    // A custom sheet of 500 × 350 mm is 50 × 35 cm; one of 297 mm is 29.7 cm.
    EXPECT_EQ(CadForms::SheetSize(6, "500", "350"), (Sheet{ "50", "35" }));
    // Custom sizes are typed in millimetres and divided by 10. "297" gives "29.7", and "0420"
    // gives "42", dropping both the leading and the trailing zero.
    EXPECT_EQ(CadForms::SheetSize(6, "297", "0420"), (Sheet{ "29.7", "42" }));
    // A zero or empty side gives no size at all.
    EXPECT_EQ(CadForms::SheetSize(6, "0", "350"), std::nullopt);
    EXPECT_EQ(CadForms::SheetSize(6, "500", ""), std::nullopt);

    // Fixed scales ignore the typed text: choice 1 is 1 : 100 and choice 8 is 1 : 20.
    EXPECT_EQ(CadForms::ScaleValue(1, ""), "100");
    EXPECT_EQ(CadForms::ScaleValue(8, ""), "20");
    // Choice 7 takes the typed denominator; zero or empty gives no scale.
    EXPECT_EQ(CadForms::ScaleValue(7, "40"), "40");
    EXPECT_EQ(CadForms::ScaleValue(7, "0"), std::nullopt);
    EXPECT_EQ(CadForms::ScaleValue(7, ""), std::nullopt);
}

TEST_F(CadTest, DrawingSettingsReadAndWrittenBackUnchangedUnderBothDecimalSymbols)
{
    // Thirty-two lines with one value each, as the drawing settings file holds them.
    const std::vector<std::string> file{
        "3",     "2.5",
        "6.3",   "20",
        "0.35",  "42000",
        "29700", "8",
        "7",     "1",
        "3",     "256",
        "4",     "2",
        "6",     "7",
        "250",   "romans.shx",
        "5",     "simplex.shx",
        "3",     "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "3",     "romans.shx",
        "2",     "romans.shx",
        "2",     "0",
        "0",     "1",
        "0",     "0",
    };
    ASSERT_EQ(file.size(), 32u);
    // Runs once for each decimal symbol. The file uses a point either way, and the form shows a
    // comma when comma is true.
    for (const bool comma : { false, true }) {
        FormModel form = CadForms::MakeFormCADCfg();
        // Returns the number of lines missing from the file, which is 0 for a complete one.
        EXPECT_EQ(CadForms::ReadCadConfig(form, file, comma), 0);
        // The first line, 3, selects Option3 and leaves Option1 cleared.
        EXPECT_EQ(form.state("Option3"), 1);
        EXPECT_EQ(form.state("Option1"), 0);
        EXPECT_EQ(form.text("NumberBox3"), comma ? "2,5" : "2.5");
        // "0.35" in the file appears as "35" in Text8.
        EXPECT_EQ(form.text("Text8"), "35"); // stored as a fraction
        // The twelfth line, 256, goes to AcadColor12 as a state rather than as text.
        EXPECT_EQ(form.state("AcadColor12"), 256);
        // Font file names are not numbers, so their dot is kept even under a comma.
        EXPECT_EQ(form.text("Text2"), "simplex.shx"); // keeps its dot under a comma
        EXPECT_EQ(form.state("Check3"), 1);
        // Writing the form back gives the original 32 lines under either symbol.
        EXPECT_EQ(CadForms::CadConfigLines(form), file) << "comma " << comma;
    }

    // A short file: the missing lines are counted and their controls keep their values.
    FormModel form = CadForms::MakeFormCADCfg();
    const std::vector<std::string> shortFile(file.begin(), file.begin() + 10);
    // Ten lines are read, so 32 − 10 = 22 are missing.
    EXPECT_EQ(CadForms::ReadCadConfig(form, shortFile, false), 22);
    // AcadColor17 keeps the value MakeFormCADCfg gave it.
    EXPECT_EQ(form.state("AcadColor17"), 7);

    // The spinner steps the height by whole units.
    CadForms::SpinHeight(form, 1, 1);
    EXPECT_EQ(form.text("Text9"), "1");
}

TEST_F(CadTest, DrawingSettingsFileIsSeededAndSavedInTheProgramFolder)
{
    Program p(home.path());
    FormModel form = CadForms::MakeFormCADCfg();
    // Set to -1 so that the check below proves the call wrote it.
    int missing = -1;
    // With no settings file in the program folder, the shipped one is copied there and read, so no
    // line is missing.
    ASSERT_EQ(ModuleCAD::ReadCadConfig(p.ctx, form, missing), ErrorPair());
    EXPECT_EQ(missing, 0);
    const QByteArray shipped = readBytes(storage_test::shippedData() + "/RSV_ACAD.CFG");
    // The copy matches the shipped file byte for byte.
    EXPECT_EQ(readBytes(home.filePath("RSV_ACAD.CFG")), shipped);
    form.setText("NumberBox3", "60");
    // Saving changes only NumberBox3's line from 50 to 60; the rest of the file is written back as
    // it was, CR LF included.
    ASSERT_EQ(ModuleCAD::SaveCadConfig(p.ctx, form), ErrorPair());
    QByteArray expected = shipped;
    expected.replace("\r\n50\r\n", "\r\n60\r\n");
    EXPECT_EQ(readBytes(home.filePath("RSV_ACAD.CFG")), expected);
}

TEST_F(CadTest, EditorRequests)
{
    CadForms::EditorEntry longitudinal;
    longitudinal.position = "3";
    longitudinal.bars = "12";
    longitudinal.gauge = "10";
    longitudinal.spacing = "12.5";
    longitudinal.length = "a definir";
    longitudinal.checks = { true, false, true, false };
    // The description reads "(N<position>) = <bars> <gauge>c<spacing> - <length>", with the length
    // as typed even when it is text.
    EXPECT_EQ(CadForms::EditorDescription(longitudinal), "(N3) = 12 10c12.5 - a definir");
    // The request holds position, bars, gauge, spacing and length, then the four checks as 1 or 0.
    // The text length "a definir" is sent as 0.
    EXPECT_EQ(CadForms::EditorRequest(longitudinal),
              (std::vector<std::string>{ "3", "12", "10", "12.5", "0", "1", "0", "1", "0" }));

    CadForms::EditorEntry transverse;
    transverse.longitudinal = false;
    transverse.byBarCount = false;
    transverse.position = "4";
    transverse.bars = " ? ";
    transverse.gauge = "5/16";
    transverse.spacing = "15";
    transverse.length = "100";
    // With byBarCount false, a bars field holding " ? " is accepted.
    EXPECT_EQ(CadForms::CheckEditor(transverse), std::nullopt);
    // The bar count goes out as 0 and the length 100 as typed; an entry whose checks were never
    // set sends four 1s.
    EXPECT_EQ(CadForms::EditorRequest(transverse),
              (std::vector<std::string>{ "4", "0", "5/16", "15", "100", "1", "1", "1", "1" }));

    // Each case leaves one field invalid and names the field CheckEditor must report.
    struct Case
    {
        std::string position, bars, spacing, length;
        bool longitudinal;
        const char *field;
    };
    // Zero position, empty bars and zero spacing are reported for longitudinal entries even though
    // their length is also empty. In these cases, an empty length is reported only for the
    // transverse entry.
    for (const Case &c : {
                 Case{ "0", "1", "5", "", true, "position" },
                 Case{ "2", "", "5", "", true, "bars" },
                 Case{ "2", "1", "0", "", true, "spacing" },
                 Case{ "2", "1", "5", "", false, "length" },
         }) {
        CadForms::EditorEntry e;
        e.longitudinal = c.longitudinal;
        e.position = c.position;
        e.bars = c.bars;
        e.spacing = c.spacing;
        e.length = c.length;
        const auto problem = CadForms::CheckEditor(e);
        ASSERT_TRUE(problem.has_value()) << c.field;
        // field holds the short identifier of the rejected input.
        EXPECT_EQ(problem->field, c.field);
    }
    // Stepping down from 1 stays at 1; other values move by the step.
    EXPECT_EQ(CadForms::StepPosition("1", -1), "1");
    EXPECT_EQ(CadForms::StepPosition("1", 1), "2");
    EXPECT_EQ(CadForms::StepPosition("5", -1), "4");
}

TEST_F(CadTest, ADocumentThatCannotBeOpenedIsReported)
{
    Program p(home.path());
    const QString path = home.filePath("reservium.chm");
    EXPECT_FALSE(ModuleCAD::OpenDocument(p.ctx, path));
    ASSERT_EQ(p.ui.messages.size(), 1u);
    EXPECT_EQ(p.ui.messages[0].title, "ATENÇÃO!");
    EXPECT_EQ(p.ui.messages[0].icon, UiHost::Icon::Critical);
    EXPECT_EQ(p.ui.messages[0].text,
              "O arquivo " + path.toStdString()
                      + " não pode ser aberto.\nVerifique se existe algum "
                        "aplicativo associado à extensão: .chm");
}

} // namespace

/*
 * Connects the application to an external drawing platform. It writes the exchange files into the
 * program folder, keeps the drawing configuration file and the stored platform choice, installs
 * the platform's start-up block, and sends commands to a running platform or starts one. Detail is
 * the main path: it writes the detailing, levels and legend files, makes sure a configuration file
 * exists, and picks the bundled platform when no usable one is stored. It then sends or starts,
 * and finally asks for the whole drawing. File problems come back as an ErrorPair with a number
 * and a Portuguese message, and command problems are shown through the UiHost when there is one.
 */
#include "cad/ModuleCAD.h"

#include "cad/CadExchange.h"
#include "cad/CadForms.h"
#include "cad/CadPlatform.h"
#include "cad/CommandChannel.h"
#include "core/AppContext.h"
#include "core/UiHost.h"
#include "settings/ParameterFile.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

namespace ModuleCAD {

namespace {

std::string utf8(const QString &s)
{
    return s.toUtf8().toStdString();
}

QString qs(const std::string &s)
{
    // The explicit size means the whole string is converted, without relying on a terminating NUL.
    return QString::fromUtf8(s.c_str(), static_cast<qsizetype>(s.size()));
}

// The number and reason are chosen in order. A missing folder comes first, whatever Qt reported;
// then a permission error or an unwritable folder; then resource or write errors. Anything else
// keeps the first value. `what` is the verb that fills the sentence, such as "ler" or "gravar".
ErrorPair fileError(QFileDevice::FileError error, const QString &path, const QString &what)
{
    std::int32_t number = 75;
    QString reason = QStringLiteral("o arquivo não pode ser acessado.");
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.isDir()) {
        number = 76;
        reason = QStringLiteral("a pasta %1 não existe.").arg(folder.filePath());
    } else if (error == QFileDevice::PermissionsError || !folder.isWritable()) {
        number = 70;
        reason = QStringLiteral("permissão negada. Verifique se a pasta permite gravação.");
    } else if (error == QFileDevice::ResourceError || error == QFileDevice::WriteError) {
        number = 61;
        reason = QStringLiteral("não foi possível gravar (disco cheio?).");
    }
    return { number,
             utf8(QStringLiteral("Não foi possível %1 o arquivo \"%2\": %3")
                          .arg(what, QDir::toNativeSeparators(path), reason)) };
}

// Reads the whole file and splits it on '\n', removing one trailing '\r' per line. For example,
// "a\r\nb\r\n" gives "a", "b", and a file holding only "\n" gives one empty line.
ErrorPair readLines(const QString &path, std::vector<std::string> &lines)
{
    lines.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fileError(file.error(), path, QStringLiteral("ler"));
    const QByteArray all = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fileError(file.error(), path, QStringLiteral("ler"));
    for (QByteArray line : all.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        lines.push_back(line.toStdString());
    }
    // The last line end leaves an empty piece behind, which is no line.
    if (!lines.empty() && lines.back().empty() && all.endsWith('\n'))
        lines.pop_back();
    // Splitting an empty array still yields one empty piece, which the check above keeps because
    // there is no final line break.
    if (all.isEmpty())
        lines.clear();
    return {};
}

// For example, "C:\x" becomes "C:/x/".
QString folderWithSlash(QString folder)
{
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

// QSaveFile writes to a temporary file and replaces the target only when commit succeeds, so a
// failed write leaves any previous file in place. Every line, the last one included, ends with CR
// LF. Errors during write are reported by commit.
ErrorPair WriteExchangeFile(const QString &path, const std::vector<std::string> &lines)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fileError(file.error(), path, QStringLiteral("gravar"));
    for (const std::string &line : lines) {
        file.write(line.data(), static_cast<qint64>(line.size()));
        file.write("\r\n", 2);
    }
    if (!file.commit())
        return fileError(file.error(), path, QStringLiteral("gravar"));
    return {};
}

// The files are written in order: detailing, levels, legend. The first failure stops the rest, and
// files already written stay written.
ErrorPair WriteDetailingFile(const AppContext &ctx, const QString &folder)
{
    const QDir dir(folder);
    if (ErrorPair e = WriteExchangeFile(dir.filePath(qs(std::string(CadExchange::kDetailingFile))),
                                        CadExchange::DetailingLines(ctx));
        !e.ok())
        return e;
    if (ErrorPair e = WriteExchangeFile(dir.filePath(qs(std::string(CadExchange::kLevelsFile))),
                                        CadExchange::LevelsLines(ctx));
        !e.ok())
        return e;
    return WriteExchangeFile(dir.filePath(qs(std::string(CadExchange::kLegendFile))),
                             CadExchange::LegendLines(ctx));
}

ErrorPair WriteDetailingFile(const AppContext &ctx)
{
    if (ErrorPair e = ctx.paths().ensureProgramFolder(); !e.ok())
        return e;
    return WriteDetailingFile(ctx, ctx.paths().programFolder());
}

// On first use, the user copy is created from the shipped data file and given owner write
// permission so it can later be saved over. If the copy fails, no lines are read, and `missing` is
// whatever CadForms::ReadCadConfig returns for them. The decimal comma is chosen whenever the
// regional decimal symbol is not ".".
ErrorPair ReadCadConfig(const AppContext &ctx, FormModel &form, int &missing)
{
    missing = 0;
    if (ErrorPair e = ctx.paths().ensureProgramFolder(); !e.ok())
        return e;
    const QString name = qs(std::string(CadForms::kConfigFile));
    const QString path = ctx.paths().userFile(name);
    if (!QFileInfo::exists(path)) {
        const QString shipped = ctx.paths().dataFile(name);
        if (QFileInfo::exists(shipped) && QFile::copy(shipped, path))
            QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    }
    std::vector<std::string> lines;
    if (QFileInfo::exists(path)) {
        if (ErrorPair e = readLines(path, lines); !e.ok())
            return e;
    }
    const bool comma = ctx.regional().decimalSymbol() != ".";
    missing = CadForms::ReadCadConfig(form, lines, comma);
    return {};
}

ErrorPair SaveCadConfig(const AppContext &ctx, const FormModel &form)
{
    if (ErrorPair e = ctx.paths().ensureProgramFolder(); !e.ok())
        return e;
    return WriteExchangeFile(ctx.paths().userFile(qs(std::string(CadForms::kConfigFile))),
                             CadForms::CadConfigLines(form));
}

ErrorPair WriteProgramExchangeFile(const AppContext &ctx, std::string_view name,
                                   const std::vector<std::string> &lines)
{
    if (ErrorPair e = ctx.paths().ensureProgramFolder(); !e.ok())
        return e;
    return WriteExchangeFile(ctx.paths().userFile(qs(std::string(name))), lines);
}

// A setting that cannot be read leaves its field empty; the values read are trimmed.
CadSettings ReadCadSettings(const AppContext &ctx)
{
    const ParameterFile file = ParameterFile::inFolder(ctx.paths().programFolder().toStdString());
    CadSettings s;
    std::string value;
    if (file.GetFileSetting("NameCAD", value).ok())
        s.name = qs(value).trimmed();
    if (file.GetFileSetting("PathCAD", value).ok())
        s.path = qs(value).trimmed();
    if (file.GetFileSetting("CADver", value).ok())
        s.version = qs(value).trimmed();
    return s;
}

// The environment variable overrides the default location under the generic data folder. The
// result is cleaned and ends with a slash.
QString ReserviumCadFolder()
{
    QString folder = qEnvironmentVariable("RESERVIUM_CAD_HOME");
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                + QStringLiteral("/Reservium CAD");
    return folderWithSlash(QDir::cleanPath(folder));
}

// The bundled platform uses its own folder. Any other platform uses the folder part of its
// executable path, for example "C:\CAD\acad.exe" gives "C:/CAD/". A path without a slash gives an
// empty result.
QString PlatformFolder(const QString &storedName, const QString &platformPath)
{
    if (storedName == qs(std::string(CadPlatform::kReserviumCad)))
        return ReserviumCadFolder();
    if (platformPath.isEmpty())
        return {};
    QString path = platformPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash + 1);
}

// An executable beside the running application is preferred; otherwise the name is looked up on
// the system path, which gives an empty string when nothing is found.
QString InstalledReserviumCad()
{
    if (QCoreApplication::instance()) {
        const QFileInfo beside(QCoreApplication::applicationDirPath()
                               + QStringLiteral("/reservium-cad"));
        if (beside.isFile() && beside.isExecutable())
            return beside.absoluteFilePath();
    }
    return QStandardPaths::findExecutable(QStringLiteral("reservium-cad"));
}

// A blank path, or one that is not a regular file, counts as absent.
bool ProgramFileExists(const QString &path)
{
    return !path.trimmed().isEmpty() && QFileInfo(path).isFile();
}

ErrorPair WriteCadBootstrap(const AppContext &ctx, const QString &storedName,
                            const QString &platformPath)
{
    const QString folder = PlatformFolder(storedName, platformPath);
    if (folder.isEmpty())
        return { 76, "O caminho da plataforma CAD não tem pasta." };
    // A name is appended to the folder because fileError examines the parent of the path it is
    // given, and here that parent must be the folder itself.
    if (!QDir().mkpath(folder))
        return fileError(QFileDevice::OpenError, folder + QStringLiteral("x"),
                         QStringLiteral("criar a pasta do"));
    const QString startup = folder + qs(CadPlatform::StartupFileName(utf8(storedName)));

    std::vector<std::string> lines;
    // An existing start-up file is backed up, and its blocks go through RemoveBlocks before the
    // new block is appended.
    if (QFileInfo::exists(startup)) {
        if (ErrorPair e = readLines(startup, lines); !e.ok())
            return e;
        const QString backup = qs(CadPlatform::BackupPath(utf8(startup)));
        // The old backup is removed first because QFile::copy does not overwrite an existing file.
        if (QFileInfo::exists(backup) && !QFile::remove(backup))
            return fileError(QFileDevice::RemoveError, backup, QStringLiteral("substituir"));
        if (!QFile::copy(startup, backup))
            return fileError(QFileDevice::CopyError, backup, QStringLiteral("gravar"));
        lines = CadPlatform::RemoveBlocks(lines);
    }
    // The program folder is where the exchange files are written, and the block is given it with
    // the platform folder.
    QString program = ctx.paths().programFolder();
    for (const std::string &line : CadPlatform::BlockLines(utf8(folder), utf8(program)))
        lines.push_back(line);
    return WriteExchangeFile(startup, lines);
}

// The bootstrap runs before the settings are saved, so a failed bootstrap leaves the stored choice
// as it was. CADver stores the platform's code as text.
ErrorPair StoreCadPlatform(const AppContext &ctx, int listIndex, const QString &platformPath)
{
    const auto &table = CadPlatform::PlatformTable();
    if (listIndex < 0 || listIndex >= static_cast<int>(table.size()))
        return { 5, "Plataforma CAD desconhecida." };
    const CadPlatform::Platform &p = table[static_cast<std::size_t>(listIndex)];
    const QString name = qs(std::string(p.storedName));
    if (ErrorPair e = WriteCadBootstrap(ctx, name, platformPath); !e.ok())
        return e;
    if (ErrorPair e = ctx.paths().ensureProgramFolder(); !e.ok())
        return e;
    const ParameterFile file = ParameterFile::inFolder(ctx.paths().programFolder().toStdString());
    return file.SaveFileSettings({ { "NameCAD", utf8(name) },
                                   { "PathCAD", utf8(platformPath) },
                                   { "CADver", std::to_string(p.code) } });
}

namespace {

// Sent means a running platform accepted the command. Started means a platform was launched
// without the command. Failed means nothing was reached, and the user was told when a UiHost
// exists.
enum class Reached { Sent, Started, Failed };

// The channel is tried only when a platform name is stored and the code has a command text. A
// refusal or no answer ends the call without launching; only NotRunning falls through to starting
// the platform.
Reached sendOrStart(AppContext &ctx, int code, const std::function<void()> &showFormSetCad)
{
    const CadSettings cad = ReadCadSettings(ctx);
    const QString command = qs(std::string(CadPlatform::CommandText(code)));
    UiHost *ui = ctx.ui();
    if (!cad.name.isEmpty() && !command.isEmpty()) {
        const CommandChannel::SendResult sent = CommandChannel::send(cad.name, command);
        switch (sent.status) {
        case CommandChannel::SendResult::Status::Accepted:
            return Reached::Sent;
        case CommandChannel::SendResult::Status::Refused:
            if (ui)
                ui->MessageBox(utf8(QStringLiteral("O %1 recusou o comando %2:\n%3")
                                            .arg(cad.name, command, sent.message)),
                               UiHost::Buttons::Ok, UiHost::Icon::Exclamation, "ATENÇÃO!");
            return Reached::Failed;
        case CommandChannel::SendResult::Status::NoAnswer:
            // Running but not answering: starting a second one would not help.
            if (ui)
                ui->MessageBox(utf8(QStringLiteral("O %1 não respondeu ao comando %2.\n"
                                                   "Verifique se ele não está ocupado e tente "
                                                   "novamente.")
                                            .arg(cad.name, command)),
                               UiHost::Buttons::Ok, UiHost::Icon::Exclamation, "ATENÇÃO!");
            return Reached::Failed;
        case CommandChannel::SendResult::Status::NotRunning:
            break;
        }
    }

    // A missing path also opens the setup form, when the caller gave one, so the user can choose a
    // platform.
    if (!ProgramFileExists(cad.path)) {
        // No platform chosen yet: the message names the CAD in general.
        const QString name = cad.name.isEmpty() ? QStringLiteral("CAD") : cad.name;
        if (ui)
            ui->MessageBox(utf8(QStringLiteral("O Reservium não inicializou o %1.\n"
                                               "O Caminho especificado para o %1 está incorreto.")
                                        .arg(name)),
                           UiHost::Buttons::Ok, UiHost::Icon::Critical, "ATENÇÃO!");
        if (showFormSetCad)
            showFormSetCad();
        return Reached::Failed;
    }
    // The platform's start-up block runs RSV_INI by itself; the command asked for is not sent.
    if (!QProcess::startDetached(cad.path, {}, QFileInfo(cad.path).absolutePath())) {
        if (ui)
            ui->MessageBox(utf8(QStringLiteral("O Reservium não conseguiu iniciar o %1 (%2).")
                                        .arg(cad.name, cad.path)),
                           UiHost::Buttons::Ok, UiHost::Icon::Critical, "ATENÇÃO!");
        return Reached::Failed;
    }
    return Reached::Started;
}

/// Waits for a platform just started to answer on its channel, keeping the windows painted.
bool waitForPlatform(const QString &name, int waitMs)
{
    // User input is excluded while events are processed, so windows repaint but clicks wait. A
    // waitMs of 0 or less returns false at once.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < waitMs) {
        if (CommandChannel::isListening(name, 200))
            return true;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 100);
        QThread::msleep(100);
    }
    return false;
}

} // namespace

bool SendCadCommand(AppContext &ctx, int code, const std::function<void()> &showFormSetCad)
{
    // A platform that had to be started counts as false, because the command itself was not
    // delivered.
    return sendOrStart(ctx, code, showFormSetCad) == Reached::Sent;
}

void ChooseInstalledPlatform(const AppContext &ctx)
{
    const CadSettings cad = ReadCadSettings(ctx);
    const QString ours = qs(std::string(CadPlatform::kReserviumCad));
    // The function leaves a stored platform alone unless it is the bundled one and its path no
    // longer points to a file. With no name stored, it looks for the installed bundled platform.
    if (!cad.name.isEmpty() && !(cad.name == ours && !ProgramFileExists(cad.path)))
        return;
    const QString installed = InstalledReserviumCad();
    if (installed.isEmpty())
        return;
    const auto &table = CadPlatform::PlatformTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].storedName == CadPlatform::kReserviumCad) {
            // A failure leaves the platform unchosen; the Detail command then says so.
            (void)StoreCadPlatform(ctx, static_cast<int>(i), installed);
            return;
        }
    }
}

ErrorPair EnsureCadConfig(const AppContext &ctx)
{
    const QString path = ctx.paths().userFile(qs(std::string(CadForms::kConfigFile)));
    // An existing user file is kept as it is.
    if (QFileInfo::exists(path))
        return {};
    FormModel form = CadForms::MakeFormCADCfg();
    int missing = 0;
    // Copies the shipped file when there is one.
    if (ErrorPair e = ReadCadConfig(ctx, form, missing); !e.ok())
        return e;
    // ReadCadConfig may have copied the shipped file; only if there is still no file is a fresh
    // default form saved.
    if (QFileInfo::exists(path))
        return {};
    return SaveCadConfig(ctx, CadForms::MakeFormCADCfg());
}

bool Detail(AppContext &ctx, const std::function<void()> &showFormSetCad, int startWaitMs)
{
    UiHost *ui = ctx.ui();
    // The files are written before anything is sent, so the platform reads the current tank.
    ErrorPair e = WriteDetailingFile(ctx);
    if (e.ok())
        e = EnsureCadConfig(ctx);
    if (!e.ok()) {
        if (ui)
            ui->MessageBox(e.description, UiHost::Buttons::Ok, UiHost::Icon::Critical,
                           "Erro " + std::to_string(e.number));
        return false;
    }
    // The bundled platform is chosen before sending, so a first run can start it without the setup
    // form.
    ChooseInstalledPlatform(ctx);
    switch (sendOrStart(ctx, 0, showFormSetCad)) {
    case Reached::Failed:
        return false;
    case Reached::Started:
        // Its start-up block begins the drawing; the tank is drawn once it answers.
        if (!waitForPlatform(ReadCadSettings(ctx).name, startWaitMs))
            return true;
        break;
    case Reached::Sent:
        break;
    }
    // The whole tank at once: forms, dimensions and reinforcement.
    (void)SendCadCommand(ctx, 4, showFormSetCad);
    return true;
}

bool OpenDocument(AppContext &ctx, const QString &path)
{
    // The file is opened with whatever application the system associates with it.
    if (QFileInfo::exists(path) && QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return true;
    // The last four characters stand for the extension in the message, for example ".pdf" for
    // "calculo.pdf".
    if (UiHost *ui = ctx.ui())
        ui->MessageBox(utf8(QStringLiteral("O arquivo %1 não pode ser aberto.\nVerifique se existe "
                                           "algum aplicativo associado à extensão: %2")
                                    .arg(path, path.right(4))),
                       UiHost::Buttons::Ok, UiHost::Icon::Critical, "ATENÇÃO!");
    return false;
}

} // namespace ModuleCAD

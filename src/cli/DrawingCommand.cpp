/*
 * Runs `reservium-cli drawing`: it checks the options, runs the detail command into a temporary
 * folder, reads the detailing, legend and drawing settings back from the exchange files there,
 * chooses a sheet and scale, and writes DXF, PDF or SVG according to the output suffix. The order
 * is required, because RunDetailAs must succeed before the exchange files exist, and it also fills
 * the note settings copied into the drawing options. Exit statuses follow CalcCommand: bad usage
 * or any unexpected exception gives 1, unreadable exchange files give 4, and a nonzero status from
 * the detail step passes through unchanged.
 */
#include "cli/DrawingCommand.h"

#include "cad/Detailing.h"
#include "cad/DxfWriter.h"
#include "cad/ExchangeFiles.h"
#include "cad/SheetExport.h"
#include "cli/CalcCommand.h"
#include "cli/ProjectCommands.h"
#include "core/AppContext.h"
#include "core/Numbers.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <iostream>
#include <map>
#include <optional>

namespace DrawingCommand {

namespace {

using CalcCommand::InputProblem;

// Prints the exchange-file read error as one line on standard error and maps it to exit status 4.
int readProblem(const ExchangeFiles::ReadError &e)
{
    std::cerr << "reservium-cli drawing: " << e.message() << "\n";
    return CalcCommand::kFileError;
}

} // namespace

int Run(const std::vector<std::string> &args)
{
    try {
        const CalcCommand::CommandLine line = CalcCommand::ParseCommandLine(
                args, { "--regional", "--sheet", "--scale", "--plot" });
        // Exactly two files are needed, and neither may be "-", because the project is opened and
        // the drawing written by path.
        if (line.files.size() != 2 || line.files[0] == "-" || line.files[1] == "-")
            throw InputProblem{ "drawing pede o arquivo do projeto e o arquivo do desenho" };
        // Without --sheet or --scale, the sheet and the scale are chosen from the tank.
        std::optional<ExchangeFiles::SheetFormat> sheet;
        if (auto it = line.values.find("--sheet"); it != line.values.end()) {
            // The sheet name must match a standard sheet's name exactly, so the comparison is
            // case-sensitive; with no match, `sheet` stays empty and the command fails.
            for (const Detailing::NamedSheet &s : Detailing::StandardSheets())
                if (it->second == s.name)
                    sheet = s.format;
            if (!sheet)
                throw InputProblem{ "--sheet pede A4, A3, A2, A1 ou A0" };
        }
        std::optional<double> scale;
        if (auto it = line.values.find("--scale"); it != line.values.end()) {
            const std::optional<double> v = TryTextToNumber(it->second, 3);
            // The negated range test also rejects NaN, and text that is blank after trimming is
            // refused even if it parsed.
            if (!v || !(*v >= 1 && *v <= 10000) || TrimBlanks(it->second).empty())
                throw InputProblem{ "--scale pede o denominador da escala, de 1 a 10000" };
            scale = *v;
        }
        bool colour = false;
        if (auto it = line.values.find("--plot"); it != line.values.end()) {
            // Only "pb" or "cor" are accepted; without --plot the drawing is black and white.
            if (it->second != "pb" && it->second != "cor")
                throw InputProblem{ "--plot pede pb (preto e branco) ou cor" };
            colour = it->second == "cor";
        }
        const QString out = QString::fromLocal8Bit(line.files[1].c_str());
        // The suffix is lower-cased, so "DESENHO.PDF" is accepted as pdf.
        const QString kind = QFileInfo(out).suffix().toLower();
        if (kind != "dxf" && kind != "pdf" && kind != "svg")
            throw InputProblem{ "o desenho deve terminar em .dxf, .pdf ou .svg" };

        // The exchange files exactly as the Detail command writes them for the platform.
        QTemporaryDir exchange;
        // QTemporaryDir removes the folder when Run returns, so the exchange files last only for
        // this call.
        if (!exchange.isValid())
            return CalcCommand::ReportFileError(
                    "drawing", { 75, "Não foi possível criar uma pasta temporária." });
        std::vector<std::string> detailArgs;
        // --regional is forwarded from the raw arguments because ParseCommandLine already turned
        // it into settings, and the detail command parses its own arguments; only the first
        // occurrence is passed on.
        if (auto it = std::find(args.begin(), args.end(), "--regional");
            it != args.end() && it + 1 != args.end()) {
            detailArgs.push_back(*it);
            detailArgs.push_back(*(it + 1));
        }
        detailArgs.push_back(line.files[0]);
        detailArgs.push_back(exchange.path().toStdString());
        ProjectCommands::NoteSettings noteSettings;
        // A nonzero status is returned as is, since the detail step has already reported its own
        // error.
        if (const int status = ProjectCommands::RunDetailAs("drawing", detailArgs, &noteSettings);
            status != 0)
            return status;

        const std::string folder = exchange.path().toStdString();
        const auto data = ExchangeFiles::ReadDetailing(folder);
        if (!data.ok())
            return readProblem(data.error);
        const auto legend = ExchangeFiles::ReadLegend(folder);
        if (!legend.ok())
            return readProblem(legend.error);
        const auto ctx = CalcCommand::MakeContext(line.regional);
        const std::string programFolder = ctx->paths().programFolder().toStdString();
        ExchangeFiles::Read<ExchangeFiles::DrawingSettings> settings;
        // The settings file in the program folder wins when it exists; otherwise the default lines
        // are joined with CRLF and parsed the same way, so both paths yield one Read result.
        if (QFileInfo::exists(
                    QDir(ctx->paths().programFolder()).filePath(ExchangeFiles::kSettingsFile))) {
            settings = ExchangeFiles::ReadSettings(programFolder);
        } else {
            std::string defaults;
            for (const std::string &l : ExchangeFiles::DefaultSettingsLines())
                defaults += l + "\r\n";
            settings = ExchangeFiles::ParseSettings(defaults);
        }
        if (!settings.ok())
            return readProblem(settings.error);

        Detailing::Options options;
        // A decimal comma is used only when the regional decimal symbol is ",", so en-US settings
        // give points.
        options.decimalComma = ctx->regional().decimalSymbol() == ",";
        options.date = QDate::currentDate().toString("dd/MM/yyyy").toStdString();
        options.crackLimitMm = noteSettings.crackLimitMm;
        options.gammaC = noteSettings.gammaC;
        options.gammaS = noteSettings.gammaS;
        options.fykKgfCm2 = noteSettings.fykKgfCm2;
        // The levels from the file written beside the detailing file, as the platform reads
        // them.
        std::string why;
        // LevelsFor returning none with `why` empty means there are no levels and drawing
        // continues; a nonempty `why` is a file error.
        if (const auto levels = ExchangeFiles::LevelsFor(folder, *data.value, &why))
            Detailing::SetLevels(options, *levels);
        else if (!why.empty()) {
            std::cerr << "reservium-cli drawing: " << why << "\n";
            return CalcCommand::kFileError;
        }
        const Detailing::SheetChoice chosen = Detailing::ChooseSheetAndScale(
                *data.value, *settings.value, *legend.value, options, sheet, scale);
        const draw::Scene &scene = chosen.scene;
        ErrorPair written;
        if (kind == "dxf")
            written = DxfWriter::Write(scene, out.toStdString(), chosen.scale / 10.0);
        else if (kind == "pdf")
            written = SheetExport::WritePdf(scene, out, colour);
        else
            written = SheetExport::WriteSvg(scene, out, colour);
        if (!written.ok())
            return CalcCommand::ReportFileError("drawing", written);
        // The drawing is written either way; a batch user is told what did not fit, since the
        // sheet alone would not show it.
        const std::vector<std::string> &off = chosen.offSheet;
        if (!off.empty()) {
            std::string names;
            for (std::size_t i = 0; i < off.size(); ++i)
                names += (i == 0 ? "" : i + 1 == off.size() ? " e " : ", ") + off[i];
            std::cerr << "reservium-cli drawing: aviso: " << names
                      << (off.size() == 1 ? " não coube" : " não couberam")
                      << " na folha nesta escala e " << (off.size() == 1 ? "ficou" : "ficaram")
                      << " ao lado dela; use uma folha maior (--sheet) ou outra escala "
                         "(--scale).\n";
        }
        // Items placed off the sheet only produce the warning above; the status is still 0.
        return CalcCommand::kCalculated;
    } catch (const InputProblem &p) {
        std::cerr << "reservium-cli drawing: " << p.message << "\n";
        return CalcCommand::kUsage;
    } catch (const std::exception &e) {
        std::cerr << "reservium-cli drawing: erro interno: " << e.what() << "\n";
        return CalcCommand::kUsage;
    }
}

const char *Usage()
{
    return "  drawing [--regional pt-BR|en-US] [--sheet A4|A3|A2|A1|A0] [--scale N]\n"
           "          [--plot pb|cor] PROJETO.rsv DESENHO.dxf|.pdf|.svg\n"
           "              abre o projeto e desenha o detalhamento completo (formas, cotas,\n"
           "              armaduras, relação do aço) numa folha com carimbo, na escala 1:N;\n"
           "              sem --sheet/--scale, a menor folha e a maior escala em que tudo\n"
           "              cabe. PDF e SVG em preto e branco (--plot cor: nas cores das\n"
           "              layers). Saída como calc; 4 erro de arquivo.\n";
}

} // namespace DrawingCommand

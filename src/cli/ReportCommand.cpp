/*
 * Runs the report command: it opens a project file, loads the legend saved in it, prepares the
 * project's report and writes it as a PDF in the page format asked for. The page option is checked
 * before anything is opened. A project that does not open gives its opening outcome as JSON, and
 * file, legend, report or PDF failures go through ReportFileError.
 */
#include "cli/ReportCommand.h"

#include "cli/CalcCommand.h"
#include "cli/JsonWriter.h"
#include "core/AppContext.h"
#include "core/Database.h"
#include "core/InputForms.h"
#include "core/Recordset.h"
#include "settings/ApplySettings.h"
#include "storage/ProjectFlow.h"
#include "storage/ReportPrinting.h"

#include <iostream>

namespace ReportCommand {

namespace {

/// The legend saved with the project. Opening a project keeps the legend window as it was, which
/// in a session is the engineer's; a program just started has an empty one, and the report of a
/// project file must carry the project's own name, client and address.
ErrorPair loadLegend(AppContext &ctx, const std::string &path)
{
    // Reads only the first row of RSVLGD; an empty table leaves the legend as it was and returns
    // success.
    Database db;
    if (ErrorPair e = Database::OpenDatabase(QString::fromLocal8Bit(path.c_str()), db); !e.ok())
        return e;
    Recordset rs;
    if (ErrorPair e = db.OpenRecordset("SELECT * FROM RSVLGD", rs); !e.ok())
        return e;
    if (rs.RecordCount() == 0)
        return {};
    if (ErrorPair e = rs.MoveFirst(); !e.ok())
        return e;
    // Each table column is paired with the legend control that receives its text.
    const std::pair<const char *, const char *> columns[] = {
        { "rsvlgdPRJ", "aeESTPROJ" }, { "rsvlgdCLI", "aeESTCLI" }, { "rsvlgdEND", "aeESTEND" },
        { "rsvlgdRSP", "aeESTRESP" }, { "rsvlgdOBS", "aeESTOBS" },
    };
    for (const auto &[column, control] : columns) {
        std::string text;
        if (ErrorPair e = rs.GetField(column, text); !e.ok())
            return e;
        SetLegendText(ctx.forms.FormLegenda, control, text);
    }
    // The result of closing the database is what the load returns on success.
    return db.Close();
}

} // namespace

int Run(const std::vector<std::string> &args)
{
    using CalcCommand::InputProblem;
    try {
        const CalcCommand::CommandLine line =
                CalcCommand::ParseCommandLine(args, { "--regional", "--page" });
        if (line.files.size() != 2 || line.files[0] == "-" || line.files[1] == "-")
            throw InputProblem{ "report pede o arquivo do projeto e o arquivo PDF" };
        // A default-constructed format is used when --page is absent; the usage text gives A4
        // portrait for that case.
        ReportLayout::PageFormat page;
        if (auto it = line.values.find("--page"); it != line.values.end()) {
            const auto format = ReportLayout::ParsePageFormat(it->second);
            // An empty result means the text was not a known format, and the message quotes it.
            if (!format)
                throw InputProblem{
                    "--page pede A4 ou A3, com -retrato ou -paisagem (A3-paisagem), "
                    "não \""
                    + it->second + "\""
                };
            page = *format;
        }
        const auto ctx = CalcCommand::MakeContext(line.regional);
        ApplySettings(*ctx);
        const ProjectFlow::OpenResult opened = ProjectFlow::OpenProjectFile(*ctx, line.files[0]);
        if (opened.status == ProjectFlow::OpenStatus::FileError)
            return CalcCommand::ReportFileError("report", opened.error);
        if (opened.status != ProjectFlow::OpenStatus::Opened) {
            const CalcCommand::Outcome outcome = CalcCommand::OutcomeOfOpening(*ctx, opened);
            JsonWriter w;
            CalcCommand::WriteOutcome(w, *ctx, outcome);
            CalcCommand::PrintJson(w);
            return outcome.status;
        }
        // The legend is loaded after opening, because opening keeps the legend window's current
        // texts.
        if (ErrorPair e = loadLegend(*ctx, line.files[0]); !e.ok())
            return CalcCommand::ReportFileError("report", e);
        // report is filled by PrepareProjectReport and used only after it succeeds.
        std::unique_ptr<ReportEngine::Report> report;
        if (ErrorPair e = ReportPrinting::PrepareProjectReport(*ctx, report); !e.ok())
            return CalcCommand::ReportFileError("report", e);
        if (ErrorPair e = report->WritePdf(QString::fromLocal8Bit(line.files[1].c_str()), page);
            !e.ok())
            return CalcCommand::ReportFileError("report", e);
        return CalcCommand::kCalculated;
    } catch (const InputProblem &p) {
        std::cerr << "reservium-cli report: " << p.message << "\n";
        return CalcCommand::kUsage;
    } catch (const std::exception &e) {
        std::cerr << "reservium-cli report: erro interno: " << e.what() << "\n";
        return CalcCommand::kUsage;
    }
}

const char *Usage()
{
    return "  report [--regional pt-BR|en-US] [--page A4|A3[-retrato|-paisagem]] PROJETO.rsv\n"
           "         RELATORIO.pdf\n"
           "              abre o projeto, refaz o banco de dados do relatório \"rsv.mdb\" como a\n"
           "              impressão e grava o relatório do modelo do arranjo em PDF, no papel\n"
           "              pedido (A4 retrato sem --page). Saída como calc; 4 erro de arquivo,\n"
           "              de modelo ou de banco de dados.\n";
}

} // namespace ReportCommand

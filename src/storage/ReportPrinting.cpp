/*
 * Builds the printed report of a project: the template name follows the layout window's option,
 * and a user's copy of that template wins over the shipped one. MakeReport loads the template and
 * then the report database, and hands the report engine BuildFigure as its figure source. Each
 * figure request rebuilds a throwaway calculation context from the database's values alone, so the
 * pictures match the file being printed. PrepareProjectReport saves the project as a report first;
 * only when that succeeds is the report made from the rebuilt database.
 */
#include "storage/ReportPrinting.h"

#include "core/AppContext.h"
#include "core/DesignState.h"
#include "core/Numbers.h"
#include "core/RegionalSettings.h"
#include "results/LoadDiagrams.h"
#include "results/MomentDiagrams.h"
#include "storage/ModuleRSVFLS.h"
#include "storage/ProjectFlow.h"

#include <QFileInfo>

namespace ReportPrinting {

std::string TemplateName(const CalcContext &ctx)
{
    const FormModel &f = ctx.forms.FormPosicaoAs;
    // OptionHorizontal is tested first, so it wins if both options are set; with neither set the
    // two-way template is used.
    if (f.state("OptionHorizontal") != 0)
        return "rsvh.rpt";
    if (f.state("OptionVertical") != 0)
        return "rsvv.rpt";
    return "rsvc.rpt";
}

QString TemplateFile(const AppContext &ctx)
{
    const QString name = QString::fromStdString(TemplateName(ctx));
    const QString own = ctx.paths().userFile(name);
    // A template in the user's folder, where present, takes precedence over the one shipped in the
    // data folder.
    if (QFileInfo::exists(own))
        return own;
    return ctx.paths().dataFile(name);
}

namespace {

/// What the pictures' builders read, put together from the report database alone: the saved
/// geometry, thicknesses and buried-tank data, the loads of RSVCGA in their results fields and
/// the moments of RSVMOM in theirs. Nothing of the program's current state goes in, so the
/// figure is the picture of the file being printed.
std::unique_ptr<CalcContext> contextFromData(const ReportEngine::ReportData &data)
{
    // Fixed pt-BR settings make the stored texts read the same way whatever the machine's regional
    // settings are.
    auto ctx = std::make_unique<CalcContext>(
            std::make_unique<FixedRegionalSettings>(FixedRegionalSettings::ptBR()));
    auto number = [&](const char *table, const char *column) {
        // A missing column or a text that is not a number reads as 0, so an absent RSVENT row
        // leaves a tank elevated and without ground water.
        return TryTextToNumber(data.value(table, column), 8).value_or(0.0);
    };
    DesignState &s = ctx->state;
    s.widthA = ToSingle(number("RSVDAT", "rsvdatA"));
    s.lengthB = ToSingle(number("RSVDAT", "rsvdatB"));
    s.heightH = ToSingle(number("RSVDAT", "rsvdatH"));
    s.waterLevelHn = ToSingle(number("RSVDAT", "rsvdatHN"));
    s.thicknessEt = ToSingle(number("RSVDAT", "rsvdatET"));
    s.thicknessEp = ToSingle(number("RSVDAT", "rsvdatEP"));
    s.thicknessEf = ToSingle(number("RSVDAT", "rsvdatEF"));
    const bool buried = number("RSVDAT", "rsvdatent") != 0;
    // Ground water counts only for a buried tank; an elevated tank's stored flag is ignored.
    const bool groundWater = buried && number("RSVENT", "rsventCHKHNA") != 0;
    if (buried) {
        s.buryHeightHt = ToSingle(number("RSVENT", "rsventHT"));
        s.groundSurchargeQt = ToSingle(number("RSVENT", "rsventQT"));
        s.soilUnitWeight = ToSingle(number("RSVENT", "rsventGAMAS"));
        // Without ground water the water table stays 0 rather than taking the stored text.
        s.waterTableHna = groundWater ? ToSingle(number("RSVENT", "rsventTXTHNA")) : 0.0F;
    }
    const std::string layoutCode = data.value("RSVDAT", "rsvdatASPOS");
    // Example: rsvdatASPOS "2" gives 2000; an empty or unknown text falls back to 3000.
    const std::int16_t layout = layoutCode == "1" ? 1000 : layoutCode == "2" ? 2000 : 3000;
    // The tank type and the layout are added into one code: a buried tank with layout "2" gives 20
    // + 2000 = 2020.
    s.calcState = static_cast<std::int16_t>((buried ? 20 : 10) + layout);
    // The tank-type and ground-water states are set on the form models too, for the picture
    // builders that read the windows rather than the state.
    ctx->forms.FormTipoElev.setState("OptionElevada", buried ? 0 : 1);
    ctx->forms.FormTipoElev.setState("OptionEnterrada", buried ? 1 : 0);
    ctx->forms.FormDadosEnterrada.setState("Checkhna", groundWater ? 1 : 0);

    ResultsFields &r = ctx->results;
    const char *loads[] = { "rsvcgaa", "rsvcgab", "rsvcgac", "rsvcgad",
                            "rsvcgae", "rsvcgaf", "rsvcgag" };
    for (std::size_t i = 0; i < std::size(loads); ++i)
        r.Text_a[9 + i] = data.value("RSVCGA", loads[i]);
    // Which RSVMOM columns exist, and which field each fills, depends on the layout.
    for (const ModuleRSVFLS::MomentColumn &m : ModuleRSVFLS::MomentColumns(layout))
        r.Text_a[m.field] = data.value("RSVMOM", m.column);
    return ctx;
}

} // namespace

const std::vector<std::string> &FigureNames()
{
    static const std::vector<std::string> names = {
        "cargas-cheia",   "cargas-vazia",   "cargas-planta-cheia",   "cargas-planta-vazia",
        "momentos-cheia", "momentos-vazia", "momentos-superposicao",
    };
    return names;
}

std::optional<draw::Scene> BuildFigure(const std::string &name,
                                       const ReportEngine::ReportData &data)
{
    using LoadDiagrams::Picture;
    // Every request builds its own context, so figures share no state between calls.
    const std::unique_ptr<CalcContext> ctx = contextFromData(data);
    const LoadDiagrams::TankCase tankCase = LoadDiagrams::TankCaseOf(*ctx);
    if (name == "cargas-cheia")
        return LoadDiagrams::Build(*ctx, Picture::FullVertical, tankCase);
    if (name == "cargas-vazia")
        return LoadDiagrams::Build(*ctx, Picture::EmptyVertical, tankCase);
    if (name == "cargas-planta-cheia")
        return LoadDiagrams::Build(*ctx, Picture::FullHorizontal, tankCase);
    if (name == "cargas-planta-vazia")
        return LoadDiagrams::Build(*ctx, Picture::EmptyHorizontal, tankCase);

    // The layout's pictures in the results window's order: full, empty, and for the vertical
    // layout the superposition of both.
    const std::vector<MomentDiagrams::Picture> pictures =
            MomentDiagrams::PicturesOf(LayoutOf(ctx->state.calcState));
    std::size_t index = 0;
    if (name == "momentos-cheia")
        index = 0;
    else if (name == "momentos-vazia")
        index = 1;
    else if (name == "momentos-superposicao")
        index = 2;
    else
        return std::nullopt;
    // A name the layout lacks, such as the superposition for a non-vertical layout, gives no
    // figure rather than an error.
    if (index >= pictures.size())
        return std::nullopt;
    return MomentDiagrams::Build(*ctx, pictures[index]);
}

ErrorPair MakeReport(const QString &templateFile, const QString &dataFile,
                     const std::string &decimalSymbol, std::unique_ptr<ReportEngine::Report> &out,
                     QDate date)
{
    ReportEngine::Template layout;
    // The template is loaded before the data, and the first failure is returned with nothing made.
    if (ErrorPair e = ReportEngine::LoadTemplate(templateFile, layout); !e.ok())
        return e;
    ReportEngine::ReportData data;
    if (ErrorPair e = ReportEngine::LoadReportData(dataFile, data); !e.ok())
        return e;
    ReportEngine::Options options;
    options.title = QString::fromLatin1(kReportTitle);
    options.date = date;
    options.decimalSymbol = decimalSymbol;
    // The engine calls back into BuildFigure for each figure a template names.
    options.figures = &BuildFigure;
    options.figureNames = FigureNames();
    return ReportEngine::Report::Create(std::move(layout), std::move(data), std::move(options),
                                        out);
}

ErrorPair PrepareProjectReport(AppContext &ctx, std::unique_ptr<ReportEngine::Report> &out)
{
    // The report database is rebuilt by saving first; a failed save returns before any template or
    // data is read.
    if (ErrorPair e = ProjectFlow::SaveProject(ctx, false, true); !e.ok())
        return e;
    return MakeReport(TemplateFile(ctx), ModuleRSVFLS::ReportDatabaseFile(ctx),
                      ctx.regional().decimalSymbol(), out);
}

} // namespace ReportPrinting

#include "results/ReportExtras.h"

#include "core/CalcContext.h"
#include "core/Numbers.h"

#include <array>

namespace ReportExtras {

namespace {

/// kgf/cm² in one MPa.
constexpr double kKgfPerCm2InMPa = 10.1972;

} // namespace

Placement PlacementOf(int i)
{
    // The members and faces as the positions' key pictures show them: the lid's span bars at
    // its underside and its edge bars over the walls at the top; the bottom's span bars at
    // both faces and its edge bars under the walls; each wall's vertical and horizontal bars
    // at its outer, then its inner face.
    static const std::array<Placement, 20> kPlacements{ {
            { "Tampa", "inferior" },          { "Tampa", "inferior" },
            { "Tampa", "superior (bordas)" }, { "Tampa", "superior (bordas)" },
            { "Fundo", "inferior" },          { "Fundo", "inferior" },
            { "Fundo", "superior" },          { "Fundo", "superior" },
            { "Fundo", "inferior (bordas)" }, { "Fundo", "inferior (bordas)" },
            { "Paredes (a)", "externa" },     { "Paredes (a)", "externa" },
            { "Paredes (a)", "interna" },     { "Paredes (a)", "interna" },
            { "Paredes (b)", "externa" },     { "Paredes (b)", "externa" },
            { "Paredes (b)", "interna" },     { "Paredes (b)", "interna" },
            { "Cantos das paredes", "" },     { "Tampa - abertura", "" },
    } };
    if (i < 1 || i > 20)
        return {};
    return kPlacements[static_cast<std::size_t>(i - 1)];
}

std::vector<Table> Tables(const CalcContext &ctx)
{
    const DesignState &s = ctx.state;
    auto number = [&](auto v) { return ctx.text(v); };
    const bool buried = IsBuriedCalc(s.calcState);
    const bool crack = s.crackCheckOn != 0;

    Table parameters{ "RSVPRM",
                      { "rsvprmfck", "rsvprmfckmpa", "rsvprmaco", "rsvprmfyk", "rsvprmgamac",
                        "rsvprmgamas", "rsvprmgamaf", "rsvprmcob", "rsvprmfis", "rsvprmfismax",
                        "rsvprmbitref", "rsvprmpesconc", "rsvprmpesh2o", "rsvprmka", "rsvprmasmin",
                        "rsvprmespmin", "rsvprmespmax", "rsvprmespmel", "rsvprmepmin" },
                      {} };
    parameters.rows.push_back({
            number(s.concreteFck),
            number(TextToNumber(s.concreteFck / kKgfPerCm2InMPa, 1)),
            s.steelFyk >= 6000 ? "CA-60" : "CA-50",
            number(s.steelFyk),
            number(s.gammaConcrete),
            number(s.gammaSteel),
            number(s.gammaLoads),
            number(s.minCover),
            crack ? "1" : "0",
            // The limit is held in cm; engineers read it in mm. Without the check, no limit.
            crack ? number(TextToNumber(s.maxCrackWidth * 10.0, 3)) : std::string(),
            crack ? number(s.crackRefGauge.diameterMm) : std::string(),
            number(TextToNumber(s.concreteUnitWeight / 1000.0, 3)),
            number(TextToNumber(s.waterUnitWeight / 1000.0, 3)),
            buried ? number(s.earthPressureCoef) : std::string(),
            number(s.asMinPercent),
            number(s.minSpacing),
            number(s.maxSpacing),
            number(s.bestSpacing),
            number(TextToNumber(s.minWallThickness * 100.0, 1)),
    });

    Table positions{ "RSVPOS",
                     { "rsvposn", "rsvposelm", "rsvposfac", "rsvposfi", "rsvposc", "rsvposnbr",
                       "rsvposcmp", "rsvposnvz" },
                     {} };
    for (int i = 1; i <= 20; ++i) {
        const RebarPosition &p = ctx.rebarPosition(i);
        if (p.OUTAS != 0)
            continue;
        const Placement where = PlacementOf(i);
        positions.rows.push_back({ p.N, where.member, where.face, number(p.gauge.diameterMm),
                                   number(p.C), Int16Text(p.NBR), number(p.CMP),
                                   Int16Text(p.NVZ) });
    }
    // The crack widths of the walls and the bottom in mm, from the widths the report prints in
    // cm (four decimals), so that both read alike.
    Table cracks{ "RSVFIS", { "rsvfiswpar", "rsvfiswfnd" }, {} };
    auto mm = [&](const CrackCheck &c) {
        return number(TextToNumber(TextToNumber(c.w, "0.0000") * 10.0, 3));
    };
    cracks.rows.push_back({ mm(s.crackResults[0]), mm(s.crackResults[1]) });
    return { std::move(parameters), std::move(positions), std::move(cracks) };
}

std::string CreateStatement(const Table &table)
{
    std::string s = "CREATE TABLE " + table.name + " (";
    for (std::size_t i = 0; i < table.columns.size(); ++i)
        s += (i ? ", " : "") + table.columns[i] + " TEXT";
    return s + ")";
}

} // namespace ReportExtras

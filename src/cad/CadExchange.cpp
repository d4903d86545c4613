/*
 * Builds the lines of the drawing exchange files from the calculation context. DetailingLines and
 * LevelsLines read the results fields, the design state and the settings and lid forms, turn metre
 * fields into centimetres through DimensionText and pass every value through ExchangeLine, so the
 * first decimal comma becomes a point. LegendLines uses FreeTextLine instead and keeps commas. The
 * format and scale functions only reformat the texts they are given, and no function here writes a
 * file: each returns its lines in the order a reader takes them by position.
 */
#include "cad/CadExchange.h"

#include "core/CalcContext.h"
#include "core/FormCFGModel.h"
#include "core/Numbers.h"

#include <array>

namespace CadExchange {

std::string FreeTextLine(std::string_view value)
{
    std::string line(value);
    for (char &c : line) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    // Only the end is trimmed: leading blanks stay, and a value of blanks alone becomes an empty
    // line that still takes its place in the file.
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
        line.pop_back();
    return line;
}

std::string ExchangeLine(std::string_view value)
{
    std::string line = FreeTextLine(value);
    // Only the first comma changes: "1,5" becomes "1.5", while "1,234,5" becomes "1.234,5".
    if (const auto comma = line.find(','); comma != std::string::npos)
        line[comma] = '.';
    return line;
}

std::string DimensionText(std::string_view fieldText)
{
    // For example, 2.35 m gives 235. An empty or unreadable field gives 0 instead of failing, so
    // the line is still written.
    const double metres = TryTextToNumber(fieldText, "0.00").value_or(0.0);
    return DoubleTextC(metres * 100.0);
}

std::vector<std::string> DetailingLines(const CalcContext &ctx)
{
    const FormModel &cfg = ctx.forms.FormCFG;
    const FormModel &lid = ctx.forms.FormPosTampa;
    const auto &a = ctx.results.Text_a;

    std::vector<std::string> values;
    values.reserve(kDetailingLines);
    // Outer a, b, h and the lid, wall and bottom thicknesses; the water level is not drawn.
    for (const std::size_t i : { 0, 1, 2, 4, 5, 6 })
        values.push_back(DimensionText(a[i]));
    values.push_back(cfg.text("RSVCFGCOBMIN"));
    const std::vector<std::string> steels = FormCFGListItems("RSVCFGTIPOACO");
    const int steel = cfg.state("RSVCFGTIPOACO");
    // An out-of-range steel index writes an empty line rather than skipping it, so the position
    // lines that follow keep their places.
    values.push_back(steel >= 0 && steel < static_cast<int>(steels.size())
                             ? steels[static_cast<std::size_t>(steel)]
                             : std::string());
    values.push_back(cfg.text("RSVCHAMFPAR"));
    values.push_back(cfg.text("RSVCHAMFFUND"));
    values.push_back(cfg.text("RSVCFGCONCFCK"));

    // One unit of gauge labels for the whole drawing.
    const bool mm = ctx.state.gaugeUnitIsMm != 0;
    // Each position adds five lines. The file reaches kDetailingLines (6 + 5 + 5×20 + 4 + 1 = 116)
    // only with 20 positions; the reserve above does not enforce that count.
    for (const RebarPosition &p : ctx.rebarPositions) {
        const std::string &gauge = mm ? p.gauge.labelMm : p.gauge.labelInches;
        if (p.OUTAS != 0) {
            values.insert(values.end(), { "0", "0", gauge, "0", "0" });
        } else {
            values.push_back(p.N);
            values.push_back(Int16Text(p.NBR));
            values.push_back(gauge);
            values.push_back(SingleText(p.C, ctx.regional()));
            values.push_back(SingleText(p.CMP, ctx.regional()));
        }
    }

    for (const char *field : { "Text_X", "Text_Y", "Text_Lx", "Text_Ly" })
        values.push_back(DimensionText(lid.text(field)));
    // The corner percentage is written as read, without the times-100 scaling the dimensions get.
    const double corner = TryTextToNumber(cfg.text("RSVPORCTAMASEST"), "0").value_or(0.0);
    values.push_back(DoubleTextC(corner));

    std::vector<std::string> lines;
    lines.reserve(values.size());
    for (const std::string &v : values)
        lines.push_back(ExchangeLine(v));
    return lines;
}

std::vector<std::string> LevelsLines(const CalcContext &ctx)
{
    const auto &a = ctx.results.Text_a;
    const DesignState &st = ctx.state;
    const bool buried = IsBuriedCalc(st.calcState);
    // The ground and water-table heights are held in metres, and times 100 gives centimetres, so
    // 1.2 m gives 120. For an elevated tank both lines are "0".
    const auto cm = [](float metres) { return DoubleTextC(TextToNumber(metres * 100.0, 0)); };
    std::vector<std::string> values = { DimensionText(a[0]), DimensionText(a[1]),
                                        DimensionText(a[2]), DimensionText(a[3]),
                                        buried ? cm(st.buryHeightHt) : "0",
                                        buried ? cm(st.waterTableHna) : "0" };
    std::vector<std::string> lines;
    for (const std::string &v : values)
        lines.push_back(ExchangeLine(v));
    return lines;
}

std::vector<std::string> LegendLines(const CalcContext &ctx)
{
    std::vector<std::string> lines;
    for (const char *field : { "aeESTPROJ", "aeESTCLI", "aeESTEND", "aeESTRESP", "aeESTOBS" })
        lines.push_back(FreeTextLine(ctx.forms.FormLegenda.text(field)));
    return lines;
}

std::vector<std::string> FormatLines(std::string_view widthCm, std::string_view heightCm)
{
    return { ExchangeLine(widthCm), ExchangeLine(heightCm) };
}

std::vector<std::string> ScaleLines(std::string_view denominator)
{
    return { ExchangeLine(denominator) };
}

} // namespace CadExchange

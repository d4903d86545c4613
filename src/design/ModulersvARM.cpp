/*
 * Designs the twenty reinforcement positions and carries out the commands of the positions grid
 * and of the alternatives window on ctx.rebarPositions. ClearRebarPositions has to run before
 * DesignPositions, whose gauge search starts from the spacing mark it leaves. DesignPositions asks
 * ModuleDimFlex for each position's area, bar count, spacing and length. Every arrangement a later
 * command gives a position is built by ArrangementWith, through BuildAlternatives, and
 * ApplyAlternative copies it back. Each command returns a GridUpdate naming the rows to redraw
 * with PositionRow. The flags OUTAS, BADAS and gaugeUnitIsMm are set to 0 or -1 and tested against
 * 0.
 */
#include "design/ModulersvARM.h"

#include "core/CalcContext.h"
#include "core/DesignState.h"
#include "core/Numbers.h"
#include "core/RegionalSettings.h"
#include "design/CheckedArithmetic.h"
#include "design/ModuleDimFlex.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kPositions = 20;
constexpr int kGauges = 12;
constexpr int kLastColumn = 3;
/// Spacing of a position whose gauge search has not adopted anything yet.
constexpr float kNoSpacing = 100000.0f;

bool IsPositionRow(int row)
{
    return row >= 1 && row <= kPositions;
}

/// The selection the grid takes after a command on one row: the row, columns 1 to 3.
ModulersvARM::GridSelection RowSelection(int row)
{
    return { row, 1, row, kLastColumn };
}

std::vector<int> AllRows()
{
    std::vector<int> rows(kPositions);
    for (int i = 0; i < kPositions; ++i)
        rows[static_cast<std::size_t>(i)] = i + 1;
    return rows;
}

/// A label read as the 16-bit number it stands for; nothing when it is not a number.
std::optional<double> LabelValue(const std::string &label)
{
    const auto v = TryTextToNumber(label, 0);
    if (!v)
        return std::nullopt;
    return RoundHalfEven(*v);
}

ModulersvARM::GridUpdate StepGauge(CalcContext &ctx, int position, int step)
{
    RebarPosition &p = ctx.rebarPosition(position);
    // An excluded position keeps its arrangement, so the gauge keys do nothing on it.
    if (p.OUTAS != 0)
        return {};
    // k is the 1-based gauge row of the current diameter. The step is refused at either end of the
    // 12-row table, so NextGauge at row 12 and PreviousGauge at row 1 return an empty update.
    const int k = GaugeIndexOf(p.gauge.diameterMm);
    if (step > 0 ? !(k < kGauges) : !(k > 1))
        return {};
    // All twelve alternatives are built though only one is used. A stepped gauge therefore gets
    // the same bar count, spacing and BADAS the alternatives window shows for that gauge.
    const auto alternatives = ModulersvARM::BuildAlternatives(ctx, p, ctx.state.gaugeUnitIsMm != 0);
    // Gauge rows are 1-based and the list is 0-based. From row 5, "+" takes list[5], which is the
    // arrangement of gauge row 6.
    return ModulersvARM::ApplyAlternative(
            ctx, position, alternatives.list[static_cast<std::size_t>(k + step - 1)]);
}

ModulersvARM::GridUpdate Renumber(CalcContext &ctx, int delta)
{
    // All labels or none: a partial shift would leave two positions with one label.
    std::array<std::int16_t, kPositions> labels{};
    // This first pass only computes. No label is written until every one has been read and
    // checked.
    for (int i = 1; i <= kPositions; ++i) {
        const auto v = LabelValue(ctx.rebarPosition(i).N);
        if (!v)
            return {};
        // The bounds keep each result in 16 bits. Going up, 32747 + 20 = 32767 is the largest
        // label allowed; going down, -32748 - 20 = -32768 is the smallest.
        const bool inRange = delta > 0
                ? (*v >= std::numeric_limits<std::int16_t>::min() && *v < 32748)
                : (*v >= -32748 && *v <= std::numeric_limits<std::int16_t>::max());
        if (!inRange)
            return {};
        labels[static_cast<std::size_t>(i - 1)] = ToInt16(*v + delta);
    }
    for (int i = 1; i <= kPositions; ++i)
        ctx.rebarPosition(i).N = Int16Text(labels[static_cast<std::size_t>(i - 1)]);
    // Every row is redrawn, and the selection stays where it was.
    return { AllRows(), std::nullopt };
}

bool LastLabelAbove20(const CalcContext &ctx)
{
    // Labels come out of LabelValue as whole numbers, so "above 20" is the same test as the popup
    // menu's "21 or more" for N-.
    const auto v = LabelValue(ctx.rebarPosition(kPositions).N);
    return v && *v > 20;
}

} // namespace

namespace ModulersvARM {

DistributionRule DistributionRuleOf(std::int16_t calcState)
{
    // Any layout other than the two-way one gets the one-way rule.
    return LayoutOf(calcState) == kTwoWayLayout ? DistributionRule::TwoWay
                                                : DistributionRule::OneWay;
}

void ClearRebarPositions(CalcContext &ctx)
{
    for (RebarPosition &p : ctx.rebarPositions) {
        // A reset position keeps nothing from an earlier calculation. C takes the kNoSpacing mark,
        // which the gauge search in DesignPositions compares its first spacing against.
        p = RebarPosition{};
        p.BW = 100.0f;
        p.C = kNoSpacing;
    }
}

void DesignPositions(CalcContext &ctx, DistributionRule rule)
{
    const DesignState &s = ctx.state;
    for (int i = 1; i <= kPositions; ++i) {
        RebarPosition &p = ctx.rebarPosition(i);
        if (p.MK != 0.0f) {
            // The area is kept rounded to two decimals, the form the grid shows, and bars are
            // counted for that rounded area.
            p.ARE = ToSingle(TextToNumber(ModuleDimFlex::SteelArea(s, p.MK, p.D), "0.00"));
            // A moment with no steel means the section cannot carry it; the arrangement the
            // search below still produces must not look like a valid one.
            if (p.ARE == 0.0f)
                p.BADAS = -1;
        } else if (rule == DistributionRule::OneWay) {
            p.ARE = ModuleDimFlex::DistributionArea(ctx, i + 1, i);
        } else {
            p.ARE = ModuleDimFlex::DistributionAreaTwoWay(ctx, i + 2, i);
        }
        // The label restarts at the position number, which undoes any earlier renumbering.
        p.N = Int16Text(static_cast<std::int16_t>(i));
        p.NVZ = ModuleDimFlex::Repetitions(i);
        p.CMP = ModuleDimFlex::BarLength(ctx, i);

        // Gauges from the thinnest up, as long as each brings the spacing strictly closer to
        // the preferred one; an equal spacing lets the larger gauge in.
        for (int j = 1; j <= kGauges; ++j) {
            const BarGauge g = GaugeByIndex(j);
            const std::int16_t n = ModuleDimFlex::BarCount(s, p.ARE, p.D, g.diameterMm);
            const float spacing = ModuleDimFlex::BarSpacing(s, n);
            // NBR keeps m, the number of bars along DIST. The per-metre count n only sets the
            // spacing.
            const std::int16_t m = ModuleDimFlex::BarsAlong(s, spacing, n, p.DIST);
            // Worked case with bestSpacing 15: gauge 1 gives 10 and is adopted. Gauge 2 gives 12,
            // which is 3 away against 5, so it is adopted. Gauge 3 gives 17, 2 away against 3,
            // adopted. Gauge 4 gives 20, 5 away against 2, so the search stops with gauge 3.
            if (NoBetterSpacing(s, spacing, p.C))
                break;
            p.gauge = g;
            p.NBR = m;
            p.C = spacing;
        }
    }
}

bool NoBetterSpacing(const DesignState &state, float s, float c)
{
    const float b = state.bestSpacing;
    // The test is false while c is 0 or equal to s. An adopted spacing of 0 therefore never stops
    // the search, and an equal spacing moves on to the larger gauge. Starting from kNoSpacing, the
    // first gauge is adopted unless its spacing is no nearer bestSpacing than 100000 is.
    return !(std::fabs(b - s) < std::fabs(b - c)) && c != 0.0f && c != s;
}

std::string GaugeLabel(const BarGauge &gauge, bool mm, const RegionalSettings &regional)
{
    if (!mm)
        return gauge.labelInches;
    return ReplaceText(regional.decimalSymbol(), ".", gauge.labelMm, false, true);
}

std::string ArrangementText(const RebarPosition &p, bool mm, const RegionalSettings &regional)
{
    // Spacing is rounded to one decimal and length to whole centimetres before DoubleText writes
    // them in the regional format.
    return Int16Text(p.NBR) + "ø" + GaugeLabel(p.gauge, mm, regional) + "c"
            + DoubleText(TextToNumber(p.C, "0.0"), regional) + "-"
            + DoubleText(TextToNumber(p.CMP, "0"), regional);
}

std::vector<GridCell> PositionRow(const CalcContext &ctx, int i)
{
    const RebarPosition &p = ctx.rebarPosition(i);
    const RegionalSettings &regional = ctx.regional();
    std::vector<GridCell> cells(4);
    cells[0].text = p.N;
    cells[1].text = DoubleText(TextToNumber(p.ARE, "0.00"), regional);
    cells[2].text = Int16Text(p.NVZ);
    cells[3].text = ArrangementText(p, ctx.state.gaugeUnitIsMm != 0, regional);
    cells[0].background = GridColour::Fixed;
    // An excluded position is greyed in every cell, and its label cell keeps the fixed background.
    // The red description for BADAS appears only on an included position.
    if (p.OUTAS != 0) {
        for (GridCell &cell : cells)
            cell.foreground = GridColour::InactiveCaptionText;
        for (std::size_t c = 1; c < cells.size(); ++c)
            cells[c].background = GridColour::InactiveTitleBar;
    } else {
        cells[0].foreground = GridColour::TitleBarText;
        if (p.BADAS != 0)
            cells[3].foreground = GridColour::Red;
    }
    return cells;
}

GridContent PositionsGrid(const CalcContext &ctx)
{
    GridContent grid;
    grid.headers = { "N", "As (cm²)", "n vezes", "Descrição" };
    for (int i = 1; i <= kPositions; ++i)
        grid.rows.push_back(PositionRow(ctx, i));
    return grid;
}

RebarPosition ArrangementWith(const CalcContext &ctx, const RebarPosition &p, const BarGauge &gauge,
                              std::int16_t barsPerMetre)
{
    const DesignState &s = ctx.state;
    RebarPosition a = p;
    a.gauge = gauge;
    a.NBR = barsPerMetre;
    a.C = ToSingle(TextToNumber(ModuleDimFlex::BarSpacing(s, a.NBR), "0.0"));
    // BarSpacing gives 0 for a count outside 1 to 100. In that case NBR stays the per-metre count,
    // and the spacing test below sets BADAS.
    if (a.C > 0.0f)
        a.NBR = ModuleDimFlex::BarsAlong(s, a.C, a.NBR, a.DIST);
    // 99 bars per strip is still workable, 100 is not.
    const bool bad = a.NBR < 0 || a.NBR > 99 || a.C < s.minSpacing || a.C > s.maxSpacing;
    // BADAS is recomputed here, so an arrangement takes no flag over from p.
    a.BADAS = bad ? -1 : 0;
    return a;
}

Alternatives BuildAlternatives(const CalcContext &ctx, const RebarPosition &p, bool mm)
{
    // `where` is handed to the checked division and count, naming this step for the error message
    // they raise.
    const char *where = "nas alternativas de bitola";
    const DesignState &s = ctx.state;
    Alternatives out;
    for (int j = 1; j <= kGauges; ++j) {
        RebarPosition &a = out.list[static_cast<std::size_t>(j - 1)];
        const BarGauge gauge = GaugeByIndex(j);
        // Bars for the area alone: unlike the design, no raise to the minimum steel, so that
        // the user sees what each gauge really needs.
        const float barArea = ModuleDimFlex::BarArea(s, gauge.diameterMm);
        // The count is Fix of p.ARE divided by one bar's area, plus one, made a 16-bit number by
        // BarNumber. ArrangementWith then turns it into spacing, bars along the length and BADAS.
        a = ArrangementWith(
                ctx, p, gauge,
                CheckedArithmetic::BarNumber(
                        Fix(CheckedArithmetic::Quotient(p.ARE, barArea, where)) + 1.0, where));
        // Matching is by diameter. With no match, currentRow stays 0 and the caption carries an
        // empty gauge label.
        if (a.gauge.diameterMm == p.gauge.diameterMm)
            out.currentRow = j;
    }
    const std::string current = out.currentRow > 0
            ? GaugeLabel(out.list[static_cast<std::size_t>(out.currentRow - 1)].gauge, mm,
                         ctx.regional())
            : std::string();
    out.caption = "[N" + p.N + "] - Bitola de " + current + (mm ? "mm" : "pol");
    return out;
}

GridContent AlternativesGrid(const Alternatives &alternatives, bool mm,
                             const RegionalSettings &regional)
{
    GridContent grid;
    grid.headers = { std::string("Bitola") + (mm ? " (mm)" : " (pol)"), "Descrição" };
    for (const RebarPosition &a : alternatives.list) {
        const bool bad = a.BADAS != 0;
        std::vector<GridCell> cells(2);
        cells[0] = { GaugeLabel(a.gauge, mm, regional),
                     bad ? GridColour::Red : GridColour::TitleBarText, GridColour::Fixed };
        cells[1] = { ArrangementText(a, mm, regional),
                     bad ? GridColour::Red : GridColour::WindowText, GridColour::WindowBackground };
        grid.rows.push_back(std::move(cells));
    }
    return grid;
}

GridUpdate ApplyAlternative(CalcContext &ctx, int position, const RebarPosition &alternative)
{
    RebarPosition &p = ctx.rebarPosition(position);
    // Only the arrangement is copied. ARE, N, NVZ, DIST and OUTAS of the position stay as they
    // were.
    p.NBR = alternative.NBR;
    p.gauge = alternative.gauge;
    p.C = alternative.C;
    p.CMP = alternative.CMP;
    p.BADAS = alternative.BADAS;
    // Only the changed row is redrawn, and the selection moves onto it.
    return { { position }, RowSelection(position) };
}

GridUpdate NextGauge(CalcContext &ctx, int position)
{
    return StepGauge(ctx, position, +1);
}

GridUpdate PreviousGauge(CalcContext &ctx, int position)
{
    return StepGauge(ctx, position, -1);
}

GridUpdate ToggleExclusion(CalcContext &ctx, int row, int rowSel)
{
    // Both ends are clamped to 1 to 20. For example, row 25 with rowSel 18 toggles 18 to 20 and
    // selects row 20, while row 0 with rowSel 0 gives first 1 and last 0, so nothing happens.
    const int first = std::max(std::min(row, rowSel), 1);
    const int last = std::min(std::max(row, rowSel), kPositions);
    if (first > last)
        return {};
    GridUpdate update;
    for (int i = first; i <= last; ++i) {
        RebarPosition &p = ctx.rebarPosition(i);
        // Each position flips on its own, so a range of mixed rows swaps states rather than all
        // taking one state.
        p.OUTAS = p.OUTAS != 0 ? 0 : -1;
        update.rows.push_back(i);
    }
    update.selection = RowSelection(std::clamp(row, first, last));
    return update;
}

GridUpdate RenumberUp(CalcContext &ctx)
{
    return Renumber(ctx, +20);
}

GridUpdate RenumberDown(CalcContext &ctx)
{
    return Renumber(ctx, -20);
}

GridUpdate SwitchGaugeUnit(CalcContext &ctx, const GridSelection &current)
{
    // Every row is redrawn because every description contains a gauge label.
    ctx.state.gaugeUnitIsMm = ctx.state.gaugeUnitIsMm != 0 ? 0 : -1;
    return { AllRows(), RowSelection(current.row) };
}

bool CanShowAlternatives(const CalcContext &ctx, int row)
{
    return IsPositionRow(row) && ctx.rebarPosition(row).OUTAS == 0;
}

GridUpdate BarGridKeyUp(CalcContext &ctx, int keyCode, int shift, const GridSelection &current)
{
    const int row = current.row;
    switch (keyCode) {
    // Home and End act whatever row is current, even the header row. The remaining keys need a
    // position row.
    case 35: // End
        return LastLabelAbove20(ctx) ? RenumberDown(ctx) : GridUpdate{};
    case 36: // Home
        return RenumberUp(ctx);
    default:
        break;
    }
    if (!IsPositionRow(row))
        return {};
    const bool excluded = ctx.rebarPosition(row).OUTAS != 0;
    // Insert acts only when the current row is excluded, and then it toggles the whole selected
    // range just as Delete does.
    if (keyCode == 45) // Insert
        return excluded ? ToggleExclusion(ctx, current.row, current.rowSel) : GridUpdate{};
    // Delete excludes, and takes an excluded position back: the keyboard alone can undo it.
    if (keyCode == 46)
        return ToggleExclusion(ctx, current.row, current.rowSel);
    // "+" of the keypad, the "+" character, and shift with the "=" key.
    if (keyCode == 107 || keyCode == 43 || (keyCode == 187 && shift == 1))
        return NextGauge(ctx, row);
    // "-" of the keypad, and shift with the "-" key.
    if (keyCode == 109 || (keyCode == 189 && shift == 1))
        return PreviousGauge(ctx, row);
    return {};
}

std::vector<PopupItem> BarGridPopupMenu(const CalcContext &ctx, int row)
{
    if (!IsPositionRow(row))
        return {};
    const RebarPosition &p = ctx.rebarPosition(row);
    const bool excluded = p.OUTAS != 0;
    const bool mm = ctx.state.gaugeUnitIsMm != 0;
    const auto last = LabelValue(ctx.rebarPosition(kPositions).N);
    std::vector<PopupItem> items;
    // "Mais Bitolas ..." and its separator are hidden on an excluded row, matching
    // CanShowAlternatives. The last field of an item enables it.
    items.push_back({ "pupbitnbr", "Mais Bitolas ...", !excluded, true });
    items.push_back({ "-", "-", !excluded, true });
    items.push_back({ "pupinmm", std::string("Bitolas em ") + (mm ? "polegadas" : "milímetros"),
                      true, true });
    items.push_back({ "-", "-", true, true });
    // N- is enabled only when position 20's label is 21 or more, the same condition End checks.
    items.push_back({ "pupndwn", "N-", true, last && *last >= 21 });
    items.push_back({ "pupnup", "N+", true, true });
    items.push_back({ "-", "-", true, true });
    items.push_back(
            { "pupasout", (excluded ? "Habilitar [N" : "Desabilitar [N") + p.N + "]", true, true });
    return items;
}

} // namespace ModulersvARM

/*
 * Proposes bar changes that make failing verifications pass and explains what bars cannot fix.
 * Propose verifies once and takes each position with a failing bar-decided check. It tries that
 * position's arrangements from Candidates in order and keeps the first that makes the position
 * pass. Restore returns the positions and thicknesses to their values when Propose ends. With
 * every change in place the report is verified again, and texts are gathered for unmended
 * positions, shear, flotation, faces without steel and any other failures. Apply hands the chosen
 * changes to ModulersvARM::ApplyAlternative; Message and ChangeText word the result.
 */
#include "checks/ReinforcementAdjust.h"

#include "checks/ChecksTable.h"
#include "checks/SectionChecks.h"
#include "checks/Verifications.h"
#include "core/CalcContext.h"
#include "core/CalcError.h"
#include "core/Numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace ReinforcementAdjust {

namespace {

using Verifications::CheckRow;
using Verifications::Kind;
using Verifications::Report;

constexpr int kPositions = 20;
// Gauge indices run from 1 to kGauges in Candidates.
constexpr int kGauges = 12;
/// A thicker member is looked for up to this much more than it has, m.
constexpr float kLargestRaise = 1.0f;

/// The checks the bars of a position decide: more steel or thinner bars closer together mend
/// them.
bool MendableByBars(Kind kind)
{
    return kind == Kind::Bending || kind == Kind::BendingTension || kind == Kind::Crack
            || kind == Kind::Spacing;
}

/// The worst utilisation of the position's checks that its bars decide.
double WorstOfPosition(const Report &r, int n)
{
    // Starting at 0, a position with no such rows scores 0.
    double worst = 0;
    for (const CheckRow &row : r.rows)
        if (row.position == n && MendableByBars(row.kind))
            worst = std::max(worst, row.utilisation);
    return worst;
}

bool PositionPasses(const Report &r, int n)
{
    for (const CheckRow &row : r.rows)
        if (row.position == n && MendableByBars(row.kind) && !row.ok)
            return false;
    return true;
}

/// Puts back the positions and the thicknesses the proposal tried other values of.
class Restore
{
public:
    // Copies are taken on entry and written back in the destructor, which also runs during
    // unwinding if Verify or another call throws.
    explicit Restore(CalcContext &ctx)
        : m_ctx(ctx),
          m_positions(ctx.rebarPositions),
          m_et(ctx.state.thicknessEt),
          m_ep(ctx.state.thicknessEp),
          m_ef(ctx.state.thicknessEf)
    {
    }
    ~Restore()
    {
        m_ctx.rebarPositions = m_positions;
        m_ctx.state.thicknessEt = m_et;
        m_ctx.state.thicknessEp = m_ep;
        m_ctx.state.thicknessEf = m_ef;
    }
    Restore(const Restore &) = delete;
    Restore &operator=(const Restore &) = delete;

private:
    CalcContext &m_ctx;
    std::array<RebarPosition, 20> m_positions;
    float m_et, m_ep, m_ef;
};

struct Candidate
{
    RebarPosition bars;
    double area = 0; ///< cm² per m
};

/// Every arrangement the grid can give position `n` in its own gauge or a larger one: each such
/// gauge of the table with each count of bars per metre whose spacing stays within the spacing
/// limits, one per gauge and spacing, lightest first; at equal steel the position's own gauge
/// first, then the gauges closest to it. A thinner bar is never offered: the bars are raised or
/// brought closer, as an engineer mends a section.
std::vector<Candidate> Candidates(const CalcContext &ctx, const RebarPosition &p)
{
    std::vector<Candidate> out;
    std::set<std::pair<int, float>> seen;
    // The search starts at the position's own gauge index, or at index 1 when GaugeIndexOf gives
    // less. It tries 1 to 100 bars per metre for each gauge.
    for (int j = std::max<int>(1, GaugeIndexOf(p.gauge.diameterMm)); j <= kGauges; ++j) {
        const BarGauge gauge = GaugeByIndex(j);
        for (int count = 1; count <= 100; ++count) {
            RebarPosition a;
            try {
                a = ModulersvARM::ArrangementWith(ctx, p, gauge, static_cast<std::int16_t>(count));
            } catch (const CalcError &) {
                continue; // a count the arithmetic refuses is not an arrangement
            }
            // An arrangement is skipped when BADAS is flagged, when its spacing is not positive,
            // or when the same gauge index and spacing was already seen; two counts can round to
            // one spacing.
            if (a.BADAS != 0 || !(a.C > 0.0f) || !seen.insert({ j, a.C }).second)
                continue;
            out.push_back({ a, SectionChecks::ProvidedArea(ctx.state, a) });
        }
    }
    const float current = p.gauge.diameterMm;
    // Sorted by area, then by distance from the current diameter. For example, with current 10 mm,
    // a 12.5 mm candidate of equal area comes before a 16 mm one. The stable sort keeps the loop's
    // order for full ties.
    std::stable_sort(out.begin(), out.end(), [current](const Candidate &x, const Candidate &y) {
        const auto key = [current](const Candidate &c) {
            return std::make_tuple(c.area, std::fabs(c.bars.gauge.diameterMm - current));
        };
        return key(x) < key(y);
    });
    return out;
}

std::string Number(const CalcContext &ctx, double value, const char *fmt)
{
    return DoubleText(TextToNumber(value, fmt), ctx.regional());
}

std::string BarsText(const CalcContext &ctx, const RebarPosition &p)
{
    // "ø" + gauge label + " c/" + spacing with one decimal. gaugeUnitIsMm chooses the unit of the
    // label.
    return "ø" + ModulersvARM::GaugeLabel(p.gauge, ctx.state.gaugeUnitIsMm != 0, ctx.regional())
            + " c/" + Number(ctx, p.C, "0.0");
}

/// The thickness of `member`, m, in the design state.
float *ThicknessOf(DesignState &s, const std::string &member)
{
    // Any other member gets nullptr, which ShearNeeds skips.
    if (member == "Tampa")
        return &s.thicknessEt;
    if (member == "Fundo")
        return &s.thicknessEf;
    if (member == "Parede (a)" || member == "Parede (b)")
        return &s.thicknessEp;
    return nullptr;
}

const char *ThicknessName(const std::string &member)
{
    if (member == "Tampa")
        return "da tampa";
    if (member == "Fundo")
        return "do fundo";
    // Any member other than the lid or the bottom is named as the walls.
    return "das paredes";
}

bool ShearPasses(const Report &r, const std::string &member)
{
    for (const CheckRow &row : r.rows)
        if (row.kind == Kind::Shear && row.member == member && !row.ok)
            return false;
    return true;
}

/// Shear: the worst row of each member, and the thickness that carries every shear of that
/// member with the bars it has, raised in the review's steps of 0.01 m.
void ShearNeeds(CalcContext &ctx, const Report &after, std::vector<std::string> &out)
{
    // One entry per member, keeping its failing shear row with the highest utilisation. Texts come
    // out in member-name order, and the row pointers stay valid because `after` outlives the loop.
    std::map<std::string, const CheckRow *> worst;
    for (const CheckRow &row : after.rows)
        if (row.kind == Kind::Shear && !row.ok) {
            const CheckRow *&w = worst[row.member];
            if (!w || row.utilisation > w->utilisation)
                w = &row;
        }
    for (const auto &[member, row] : worst) {
        float *thickness = ThicknessOf(ctx.state, member);
        if (!thickness)
            continue;
        const float start = *thickness;
        std::string text = "Cisalhamento em " + member + " (" + row->caseName + ", " + row->edge
                + "): VSd = " + ChecksTable::Value(ctx, row->acting, row->unit)
                + " > VRd1 = " + ChecksTable::Value(ctx, row->resisting, row->unit)
                + ". Barras não resolvem (a laje não tem estribos): ";
        bool found = false;
        // Each step adds 0.01 m and verifies the whole report again. The search stops at start +
        // 1.0 m; the 0.001 tolerance absorbs float drift. For example, 0.15 m tries 0.16, 0.17 …
        // up to about 1.15 m, so up to about 100 Verify calls per member.
        while (*thickness < start + kLargestRaise - 0.001f) {
            *thickness += 0.01f;
            if (ShearPasses(Verifications::Verify(ctx), member)) {
                found = true;
                break;
            }
        }
        const float reached = *thickness;
        *thickness = start;
        if (found)
            text += std::string("a espessura ") + ThicknessName(member) + " precisa passar de "
                    + Number(ctx, start * 100.0, "0") + " cm para "
                    + Number(ctx, reached * 100.0, "0") + " cm (com as barras atuais).";
        else
            text += std::string("nem a espessura ") + ThicknessName(member) + " de "
                    + Number(ctx, reached * 100.0, "0") + " cm atende; reveja a geometria.";
        out.push_back(text);
    }
}

void FlotationNeeds(const CalcContext &ctx, const Report &after, std::vector<std::string> &out)
{
    if (!after.flotation || after.flotation->ok)
        return;
    const Verifications::Flotation &f = *after.flotation;
    std::string text = "Flutuação: W/U = " + Number(ctx, f.factor, "0.00") + " < "
            + Number(ctx, f.required, "0.00") + ", faltam " + Number(ctx, f.missingWeight, "0")
            + " kgf de peso. Barras não resolvem: ";
    // A non-finite increase means thickening the bottom cannot help. A finite one is rounded up to
    // whole cm: 0.123 m becomes 12.3 and then 13 cm.
    if (std::isfinite(f.bottomIncrease))
        text += "engrossar o fundo para baixo em Δef = "
                + Number(ctx, std::ceil(f.bottomIncrease * 100.0), "0") + " cm.";
    else
        text += "o concreto não pesa o bastante contra a água; é preciso lastro ou ancoragem.";
    out.push_back(text);
}

/// Moments on a face no included position carries, once per member, place and reason, with
/// the largest steel they need over the cases.
void NoSteelNeeds(const CalcContext &ctx, const Report &after, std::vector<std::string> &out)
{
    // Rows are grouped by member, edge, label and note, keeping the largest needed steel over the
    // cases; the map starts each entry at 0. An infinite need means the section cannot resist at
    // all.
    std::map<std::tuple<std::string, std::string, std::string, std::string>, double> needs;
    for (const CheckRow &row : after.rows)
        if (row.kind == Kind::NoSteel) {
            double &need = needs[{ row.member, row.edge, row.label, row.note }];
            need = std::max(need, row.steelNeeded);
        }
    for (const auto &[key, steel] : needs) {
        const auto &[member, edge, label, note] = key;
        // A note containing "excluída" marks a position left out of the grid, and the text then
        // tells the user to include it again.
        const bool excluded = note.find("excluída") != std::string::npos;
        std::string text = member + ", " + edge + " (" + label + "), sem armadura"
                + (excluded ? " (" + note + ")" : std::string()) + ": precisa de As = "
                + (std::isfinite(steel) ? ChecksTable::Value(ctx, steel, "cm²/m")
                                        : std::string("— (a seção não resiste)"))
                + (excluded ? "; inclua a posição de novo na grade (tecla Insert)."
                            : ", e nenhuma posição do arranjo cobre esta face.");
        out.push_back(text);
    }
}

/// Whatever else fails and bars have nothing to do with, by kind.
void OtherNeeds(const Report &after, std::vector<std::string> &out)
{
    std::set<std::string> kinds;
    // Shear and faces without steel have their own texts, and bar-decided rows with a position are
    // covered by the unmended positions. Bar-decided rows with no position (≤ 0) are listed here.
    // The set gives each kind once, in sorted order.
    for (const CheckRow &row : after.rows)
        if (!row.ok && row.kind != Kind::Shear && row.kind != Kind::NoSteel
            && !(MendableByBars(row.kind) && row.position > 0))
            kinds.insert(Verifications::KindName(row.kind));
    for (const Verifications::DurabilityRow &d : after.durability)
        if (!d.ok)
            kinds.insert("Durabilidade");
    if (after.bearing && !after.bearing->ok)
        kinds.insert("Tensão no solo");
    if (kinds.empty())
        return;
    std::string list;
    for (const std::string &k : kinds)
        list += (list.empty() ? "" : ", ") + k;
    out.push_back("Outras verificações não atendidas, que as barras não resolvem: " + list
                  + " (veja a aba Verificações).");
}

} // namespace

Plan Propose(CalcContext &ctx)
{
    Plan plan;
    const Report before = Verifications::Verify(ctx);
    plan.failedBefore = before.failed();
    plan.failedAfter = plan.failedBefore;
    // With no rows or nothing failing there is nothing to try, and failedAfter equals
    // failedBefore.
    if (before.rows.empty() || plan.failedBefore == 0)
        return plan;

    Restore restore(ctx);
    std::set<int> failing;
    // A set, so each position is tried once, in ascending order.
    for (const CheckRow &row : before.rows)
        if (!row.ok && row.position > 0 && MendableByBars(row.kind))
            failing.insert(row.position);

    std::set<int> unmendedPositions;
    for (int n : failing) {
        const RebarPosition original = ctx.rebarPosition(n);
        bool mended = false;
        // Each candidate is tried with every other position at its original bars. The first one
        // that passes is recorded with the worst utilisation before and with it.
        for (const Candidate &c : Candidates(ctx, original)) {
            ctx.rebarPosition(n) = c.bars;
            const Report r = Verifications::Verify(ctx);
            if (PositionPasses(r, n)) {
                plan.changes.push_back(
                        { n, original, c.bars, WorstOfPosition(before, n), WorstOfPosition(r, n) });
                mended = true;
                break;
            }
        }
        ctx.rebarPosition(n) = original;
        if (!mended)
            unmendedPositions.insert(n);
    }

    // All changes together, checked again: the state the user gets.
    for (const Change &c : plan.changes)
        ctx.rebarPosition(c.position) = c.after;
    // The changes stay in ctx until Restore runs. A change that passed when tried alone is listed
    // as unmended if its position fails with all changes in place.
    const Report after = Verifications::Verify(ctx);
    plan.failedAfter = after.failed();
    for (const Change &c : plan.changes)
        if (!PositionPasses(after, c.position))
            unmendedPositions.insert(c.position);

    for (int n : unmendedPositions) {
        // For a changed position that fails, this is its proposed arrangement; the member named is
        // that of the last failing row.
        const RebarPosition &p = ctx.rebarPosition(n);
        std::string kinds;
        std::set<std::string> seen;
        std::string member;
        for (const CheckRow &row : after.rows)
            if (row.position == n && MendableByBars(row.kind) && !row.ok) {
                member = row.member;
                if (seen.insert(Verifications::KindName(row.kind)).second)
                    kinds += (kinds.empty() ? "" : ", ") + Verifications::KindName(row.kind);
            }
        plan.unmended.push_back("N" + p.N + " (" + member + ", " + BarsText(ctx, p)
                                + "): nenhuma bitola da tabela em espaçamento permitido atende ("
                                + kinds + "); a espessura " + ThicknessName(member)
                                + " precisa aumentar.");
    }
    // These run with the proposed bars in place, so the shear search uses the bars the user would
    // get.
    ShearNeeds(ctx, after, plan.unmended);
    FlotationNeeds(ctx, after, plan.unmended);
    NoSteelNeeds(ctx, after, plan.unmended);
    OtherNeeds(after, plan.unmended);
    return plan;
}

// Writes each change into ctx through ApplyAlternative and joins the grid rows in plan order. The
// selection is the first one any change returns.
ModulersvARM::GridUpdate Apply(CalcContext &ctx, const Plan &plan)
{
    ModulersvARM::GridUpdate update;
    for (const Change &c : plan.changes) {
        const ModulersvARM::GridUpdate u = ModulersvARM::ApplyAlternative(ctx, c.position, c.after);
        update.rows.insert(update.rows.end(), u.rows.begin(), u.rows.end());
        if (!update.selection)
            update.selection = u.selection;
    }
    return update;
}

std::string ChangeText(const CalcContext &ctx, const Change &change)
{
    return "N" + change.before.N + ": " + BarsText(ctx, change.before) + " → "
            + BarsText(ctx, change.after);
}

std::string Message(const CalcContext &ctx, const Plan &plan)
{
    // Each section appears only when it has content, and the counts before and after always close
    // the message.
    if (plan.failedBefore == 0)
        return "Todas as verificações atendem: nenhuma armadura foi alterada.";
    std::string text;
    if (plan.changes.empty()) {
        text += "Nenhuma armadura foi alterada: nenhuma posição tem flexão, fissuração ou "
                "espaçamento que barras resolvam.\n";
    } else {
        text += "Armaduras alteradas:\n";
        for (const Change &c : plan.changes)
            text += "• " + ChangeText(ctx, c) + " (utilização "
                    + ChecksTable::Utilisation(ctx, c.utilisationBefore) + " → "
                    + ChecksTable::Utilisation(ctx, c.utilisationAfter) + ")\n";
    }
    if (!plan.unmended.empty()) {
        text += "\nNão resolvido pelas armaduras:\n";
        for (const std::string &u : plan.unmended)
            text += "• " + u + "\n";
    }
    text += "\nVerificações não atendidas: " + std::to_string(plan.failedBefore) + " antes, "
            + std::to_string(plan.failedAfter) + " depois.";
    return text;
}

} // namespace ReinforcementAdjust

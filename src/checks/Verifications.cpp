/*
 * Builds the verification report of the current design: for every load case, the layout's own
 * formulas give the moments and edge reactions, each tied to the positions whose bars carry it,
 * and each becomes a bending, bending-with-tension, missing-steel or shear row. While the cases
 * run, the largest service moment each position carries is kept, and only after all cases are done
 * are the crack, spacing and bar-length rows built from it; then come the tank-wide rows (clear
 * height, load and material factors), flotation and soil bearing or the support reactions, the
 * durability rows and the report's assumptions. Every row's utilisation is acting over resisting,
 * and a row passes at 1.0 or less.
 */
#include "checks/Verifications.h"

#include "analysis/ModuleCalcEsforcos.h"
#include "analysis/ModuleFormulas.h"
#include "checks/SectionChecks.h"
#include "core/CalcContext.h"
#include "core/Numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace Verifications {

namespace {

using ModuleFormulas::MarcusPlateMoments;
using ModuleFormulas::PlateMoments;
using ModuleFormulas::StripSupport;

constexpr const char *kLid = "Tampa";
constexpr const char *kBottom = "Fundo";
constexpr const char *kWallA = "Parede (a)";
constexpr const char *kWallB = "Parede (b)";
constexpr const char *kTank = "Reservatório";

/// One load case: the signed surface loads (kgf/m², water from inside positive) and how the
/// layout's formulas take them.
struct LoadCase
{
    // Case name shown in the report rows.
    const char *name;
    float lid;
    float wall; ///< at the wall's base
    float bottom;
    bool elevatedScheme; ///< members supported as in an elevated tank (the leak test too)
    // Selects the wall sign factors of the empty case in the vertical layout and, in the
    // horizontal layout, keeps a zero wall load as zero.
    bool empty; ///< the layout's empty-case sign factors
};

/// A moment the layout computes in a case: on which member, where, and which position carries
/// it. A positive moment loads the face of `posPositive`, a negative one the face of
/// `posNegative`; a corner or edge position that wraps both faces is named twice. 0: no
/// position on that face.
struct Demand
{
    const char *member;
    const char *edge;
    const char *label;
    double mk; ///< kgf·m per m, characteristic
    int posPositive;
    int posNegative;
    double tension = 0; ///< kgf per m, characteristic axial tension held with this moment
};

/// A supported edge of a member: the reaction of the strip there and the positions whose bars
/// reach it, edge bars first.
struct ShearEdge
{
    const char *member;
    const char *edge;
    // Characteristic reaction; the check applies γf to it.
    double vk; ///< kgf per m
    // Searched in order; the first included position gives the bar gauge and the steel reaching
    // the support.
    int positions[2];
    double tension = 0; ///< kgf per m
};

struct CaseAnalysis
{
    std::vector<Demand> demands;
    std::vector<ShearEdge> shears;
};

/// Outward (water) loads give positive span moments with tension at the outer face.
int FaceSign(float load)
{
    // A zero load counts as outward.
    return load >= 0 ? 1 : -1;
}

double Whole(double v)
{
    // Goes through the "0" number format, so the value matches the whole numbers the layouts give.
    return TextToNumber(v, "0");
}

struct Oriented
{
    float magnitude;
    int sign;
};

Oriented Orient(float load, int sign, int signWhenNegative)
{
    // Splits a signed load into its size and the sign the formulas need: Orient(−300, −1, 1) gives
    // {300, 1}, Orient(500, −1, 1) gives {500, −1}.
    return load < 0 ? Oriented{ -load, signWhenNegative } : Oriented{ load, sign };
}

PlateMoments Plate(const StripSupport &x, const StripSupport &y, double lx, double ly, double p)
{
    return MarcusPlateMoments(x, y, lx, ly, p);
}

// ---- Vertical layout: the closed frame across b, the walls of length b as plates ----------

void VerticalCase(const DesignState &s, const LoadCase &c, bool buried, CaseAnalysis &out)
{
    const float b = s.lengthB;
    const float h = s.heightH;
    const Oriented lid = Orient(c.lid, -1, 1);
    // In the empty case the wall sign stays +1 whatever the load's sign; when full a negative
    // (inward) load flips it.
    const Oriented wall = c.empty ? Orient(c.wall, 1, 1) : Orient(c.wall, 1, -1);
    const Oriented bottom = Orient(c.bottom, -1, 1);

    const double m0t = ModuleFormulas::UniformSpanMoment(lid.magnitude, b);
    const double m0w = ModuleFormulas::TriangularSpanMoment(wall.magnitude, h);
    const ModuleFormulas::FrameCornerMoments x = ModuleFormulas::ClosedFrameCornerMoments(
            s, lid.magnitude, b, wall.magnitude, h, bottom.magnitude, b);
    const double m0f = ModuleFormulas::UniformSpanMoment(bottom.magnitude, b);

    // The wall strip's end reactions under the triangle, corrected for unequal end moments.
    const double correction = std::fabs(x.top - x.bottom) / h;
    // A triangular load gives q·h/6 at the top and q·h/3 at the base; the end-moment difference
    // over the height adds to the end with the larger moment and comes off the other.
    const double vTop =
            std::fabs(wall.magnitude * h / 6.0 + (x.top > x.bottom ? correction : -correction));
    const double vBase =
            std::fabs(wall.magnitude * h / 3.0 + (x.bottom >= x.top ? correction : -correction));
    // Walls pushed outward pull on the lid and the bottom that hold them.
    const double lidTension = c.wall > 0 ? vTop : 0;
    const double bottomTension = c.wall > 0 ? vBase : 0;

    const int face = FaceSign(c.wall);
    const double wallMoment =
            std::fabs(Whole(m0w)) + ModuleFormulas::GoverningMagnitude(x.top, x.bottom);
    // The wall span moment's sign follows the wall load, choosing the outer-face position (11) or
    // the inner one (13).
    out.demands.push_back({ kWallA, "vão", "My", face * wallMoment, 11, 13 });
    out.demands.push_back({ kWallA, "topo", "Xya", x.top, 4, 4 });
    out.demands.push_back({ kWallA, "base", "Xyb", x.bottom, 10, 10 });
    // The lid span moment is the simple span moment of the lid load, reduced by the corner moment
    // it shares with the walls.
    out.demands.push_back(
            { kLid, "vão", "Mt", lid.sign * m0t - wall.sign * x.top, 2, 0, lidTension });
    // Buried, the bottom is a member of the closed frame; elevated, it is a simple span under its
    // own signed load with the two faces' positions swapped.
    if (buried)
        out.demands.push_back({ kBottom, "vão", "Mf", bottom.sign * m0f - wall.sign * x.bottom, 8,
                                6, bottomTension });
    else
        out.demands.push_back({ kBottom, "vão", "Mf",
                                ModuleFormulas::UniformSpanMoment(c.bottom, b), 6, 8,
                                bottomTension });

    // Walls (b) span both ways: the simply supported plate gives the vertical span moment, the
    // fixed plate the horizontal span and the edge moments.
    const PlateMoments ss = Plate(ModuleFormulas::kStripSimplySupported,
                                  ModuleFormulas::kStripSimplySupported, b, h, c.wall);
    const PlateMoments ff =
            Plate(ModuleFormulas::kStripFixed, ModuleFormulas::kStripFixed, b, h, c.wall);
    out.demands.push_back({ kWallB, "vão", "My", ss.My, 15, 17 });
    out.demands.push_back({ kWallB, "vão", "Mx", ff.Mx, 16, 18 });
    out.demands.push_back({ kWallB, "canto", "Xx", ff.Xx, 19, 19 });
    out.demands.push_back({ kWallB, "topo", "Xy", ff.Xy, 3, 3 });
    out.demands.push_back({ kWallB, "base", "Xy", ff.Xy, 9, 9 });

    // The span bars that reach a wall's edges are those of the face in tension.
    const int wallSpanA = face > 0 ? 11 : 13;
    const int wallSpanB = face > 0 ? 15 : 17;
    out.shears.push_back(
            { kLid, "apoio nas paredes (a)", lid.magnitude * b / 2.0, { 4, 2 }, lidTension });
    out.shears.push_back({ kWallA, "topo", vTop, { 4, wallSpanA } });
    out.shears.push_back({ kWallA, "base", vBase, { 10, wallSpanA } });
    out.shears.push_back({ kBottom,
                           "apoio nas paredes (a)",
                           bottom.magnitude * b / 2.0,
                           { 10, buried ? 8 : 6 },
                           bottomTension });
    out.shears.push_back({ kWallB, "cantos", std::fabs(ff.Rx), { 19, face > 0 ? 16 : 18 } });
    out.shears.push_back({ kWallB, "topo", std::fabs(ff.Ry), { 3, wallSpanB } });
    out.shears.push_back({ kWallB, "base", std::fabs(ff.Ry), { 9, wallSpanB } });
}

// ---- Horizontal layout: the ring at the walls' base, lid and bottom as plates --------------

void HorizontalCase(const DesignState &s, const LoadCase &c, CaseAnalysis &out)
{
    const float a = s.widthA;
    const float b = s.lengthB;
    float q = std::fabs(c.wall);
    int face = FaceSign(c.wall);
    // The layout designs a full tank whose water and earth balance for the water alone.
    if (c.wall == 0 && !c.empty) {
        q = s.wallWaterLoad;
        face = 1;
    }
    if (q > 0) {
        const double x = Whole(ModuleFormulas::RingCornerMoment(q, a, b));
        const double ma = Whole(ModuleFormulas::SpanMomentBetweenEnds(q, a, ToSingle(x)));
        const double mb = Whole(ModuleFormulas::SpanMomentBetweenEnds(q, b, ToSingle(x)));
        // Pushed outward, each pair of walls hangs on the other pair as a tie.
        const double tensionA = face > 0 ? q * b / 2.0 : 0;
        const double tensionB = face > 0 ? q * a / 2.0 : 0;
        out.demands.push_back({ kWallA, "vão", "Mx", face * ma, 12, 14, tensionA });
        out.demands.push_back({ kWallB, "vão", "My", face * mb, 16, 18, tensionB });
        // The corner moment bends the span bars opposite to the span moment, so its sign is
        // reversed on the same face pair.
        out.demands.push_back({ kWallA, "canto", "Xx", -face * x, 12, 14, tensionA });
        out.demands.push_back({ kWallB, "canto", "Xy", -face * x, 16, 18, tensionB });
        // The corner position 19 takes the corner moment with the larger of the two tensions.
        out.demands.push_back({ kWallA, "canto", "X", x, 19, 19, std::max(tensionA, tensionB) });
        out.shears.push_back(
                { kWallA, "cantos", q * a / 2.0, { 19, face > 0 ? 14 : 12 }, tensionA });
        out.shears.push_back(
                { kWallB, "cantos", q * b / 2.0, { 19, face > 0 ? 18 : 16 }, tensionB });
    }

    const PlateMoments lid = Plate(ModuleFormulas::kStripSimplySupported,
                                   ModuleFormulas::kStripSimplySupported, a, b, c.lid);
    out.demands.push_back({ kLid, "vão", "Mx", lid.Mx, 0, 1 });
    out.demands.push_back({ kLid, "vão", "My", lid.My, 0, 2 });
    out.shears.push_back({ kLid, "apoio nas paredes (b)", std::fabs(lid.Rx), { 3, 1 } });
    out.shears.push_back({ kLid, "apoio nas paredes (a)", std::fabs(lid.Ry), { 4, 2 } });

    const PlateMoments bottom =
            Plate(ModuleFormulas::kStripFixed, ModuleFormulas::kStripFixed, a, b, c.bottom);
    out.demands.push_back({ kBottom, "vão", "Mx", bottom.Mx, 5, 7 });
    out.demands.push_back({ kBottom, "vão", "My", bottom.My, 6, 8 });
    out.demands.push_back({ kBottom, "borda (paredes b)", "Xx", bottom.Xx, 9, 9 });
    out.demands.push_back({ kBottom, "borda (paredes a)", "Xy", bottom.Xy, 10, 10 });
    // The bottom span bars on the tension face reach its supports, so the face follows the bottom
    // load's sign.
    const int bf = FaceSign(c.bottom);
    out.shears.push_back(
            { kBottom, "apoio nas paredes (b)", std::fabs(bottom.Rx), { 9, bf > 0 ? 7 : 5 } });
    out.shears.push_back(
            { kBottom, "apoio nas paredes (a)", std::fabs(bottom.Ry), { 10, bf > 0 ? 8 : 6 } });
}

// ---- Two-way layout: every member a plate ---------------------------------------------------

/// One wall pair of the two-way layout: plate `len` × h under the mean pressure.
void TwoWayWall(const LoadCase &c, bool leak, const char *member, const PlateMoments &w,
                double tension, int outerH, int innerH, int outerV, int innerV, int bottomEdge,
                double h, CaseAnalysis &out)
{
    // The horizontal moments carry the tie tension from the other wall pair; the vertical ones do
    // not.
    out.demands.push_back({ member, "vão", "Mx", w.Mx, outerH, innerH, tension });
    out.demands.push_back({ member, "vão", "My", w.My, outerV, innerV });
    out.demands.push_back({ member, "canto", "Xx", w.Xx, 19, 19, tension });
    const int face = FaceSign(c.wall);
    const int spanV = face > 0 ? outerV : innerV;
    // Under the elevated scheme (both elevated cases and the buried leak test) the wall is fixed
    // at the base and simply supported at the top.
    if (c.elevatedScheme) {
        // Fixed at the base only. In the leak test the bottom that rests on the ground takes the
        // walls' base moment with its edge bars; otherwise no position is detailed for it.
        const int pos = leak ? bottomEdge : 0;
        out.demands.push_back({ member, "base", "Xy", w.Xy, pos, pos });
        // The vertical strip's load share back from its reaction; the fixed–simply-supported
        // strip's coefficient c then gives the end-moment correction to add at the base and take
        // off at the top.
        const double py = 2.0 * w.Ry / h; // the vertical strip's share of the load
        const double correction = ModuleFormulas::kStripFixedSimplySupported.c * py * h;
        out.shears.push_back(
                { member, "base", std::fabs(w.Ry) + std::fabs(correction), { pos, spanV } });
        out.shears.push_back({ member,
                               "topo",
                               std::fabs(std::fabs(w.Ry) - std::fabs(correction)),
                               { 0, spanV } });
    } else {
        // With both edges fixed, the top and base moments have no position (0, 0) and report as
        // missing steel when they are not zero.
        out.demands.push_back({ member, "topo", "Xy", w.Xy, 0, 0 });
        out.demands.push_back({ member, "base", "Xy", w.Xy, 0, 0 });
        out.shears.push_back({ member, "topo", std::fabs(w.Ry), { 0, spanV } });
        out.shears.push_back({ member, "base", std::fabs(w.Ry), { 0, spanV } });
    }
    out.shears.push_back(
            { member, "cantos", std::fabs(w.Rx), { 19, face > 0 ? innerH : outerH }, tension });
}

void TwoWayCase(const DesignState &s, const LoadCase &c, bool leak, CaseAnalysis &out)
{
    const float a = s.widthA;
    const float b = s.lengthB;
    const float h = s.heightH;
    const auto &SS = ModuleFormulas::kStripSimplySupported;
    const auto &FF = ModuleFormulas::kStripFixed;
    const auto &FS = ModuleFormulas::kStripFixedSimplySupported;

    const PlateMoments lid = Plate(SS, SS, a, b, c.lid);
    out.demands.push_back({ kLid, "vão", "Mx", lid.Mx, 0, 1 });
    out.demands.push_back({ kLid, "vão", "My", lid.My, 0, 2 });
    const PlateMoments bottom = Plate(SS, SS, a, b, c.bottom);
    out.demands.push_back({ kBottom, "vão", "Mx", bottom.Mx, 5, 7 });
    out.demands.push_back({ kBottom, "vão", "My", bottom.My, 6, 8 });
    const int bf = FaceSign(c.bottom);
    // With the elevated scheme lid and bottom rest freely on the walls, so edge moments exist only
    // when the walls fix them.
    if (!c.elevatedScheme) {
        const PlateMoments lidEdge = Plate(FF, FF, a, b, c.lid);
        out.demands.push_back({ kLid, "borda (paredes b)", "Xx", lidEdge.Xx, 3, 3 });
        out.demands.push_back({ kLid, "borda (paredes a)", "Xy", lidEdge.Xy, 4, 4 });
        const PlateMoments bottomEdge = Plate(FF, FF, a, b, c.bottom);
        out.demands.push_back({ kBottom, "borda (paredes b)", "Xx", bottomEdge.Xx, 9, 9 });
        out.demands.push_back({ kBottom, "borda (paredes a)", "Xy", bottomEdge.Xy, 10, 10 });
    }
    out.shears.push_back({ kLid, "apoio nas paredes (b)", std::fabs(lid.Rx), { 3, 1 } });
    out.shears.push_back({ kLid, "apoio nas paredes (a)", std::fabs(lid.Ry), { 4, 2 } });
    out.shears.push_back(
            { kBottom, "apoio nas paredes (b)", std::fabs(bottom.Rx), { 9, bf > 0 ? 7 : 5 } });
    out.shears.push_back(
            { kBottom, "apoio nas paredes (a)", std::fabs(bottom.Ry), { 10, bf > 0 ? 8 : 6 } });

    // Half the base pressure: the mean of the triangular wall load.
    const float p = c.wall / 2.0f;
    const StripSupport &vertical = c.elevatedScheme ? FS : FF;
    const PlateMoments wallA = Plate(FF, vertical, a, h, p);
    const PlateMoments wallB = Plate(FF, vertical, b, h, p);
    // Pushed outward, each pair of walls holds the horizontal share of the other pair.
    const double tensionA = p > 0 ? std::fabs(wallB.Rx) : 0;
    const double tensionB = p > 0 ? std::fabs(wallA.Rx) : 0;
    // Positions per wall pair: horizontal outer/inner, vertical outer/inner, and the bottom edge
    // position used in the leak test.
    TwoWayWall(c, leak, kWallA, wallA, tensionA, 12, 14, 11, 13, 10, h, out);
    TwoWayWall(c, leak, kWallB, wallB, tensionB, 16, 18, 15, 17, 9, h, out);
}

// ---- Rows ------------------------------------------------------------------------------------

struct Context
{
    const CalcContext &ctx;
    const DesignState &s;
    // Computed once in Verify and shared by every row.
    SectionChecks::Materials mat;
    Report &report;
};

float MemberThickness(const DesignState &s, const std::string &member)
{
    // Thicknesses are stored in metres and returned in cm; any member other than lid and bottom
    // counts as a wall, the tank row too.
    if (member == kLid)
        return s.thicknessEt * 100.0f;
    if (member == kBottom)
        return s.thicknessEf * 100.0f;
    return s.thicknessEp * 100.0f;
}

const RebarPosition *Included(const CalcContext &ctx, int n)
{
    if (n < 1 || n > 20)
        return nullptr;
    const RebarPosition &p = ctx.rebarPosition(n);
    // A nonzero OUTAS takes the position out of the checks, as does a number outside 1 to 20, such
    // as the 0 of a face with no position.
    return p.OUTAS != 0 ? nullptr : &p;
}

double Utilisation(double acting, double resisting)
{
    if (resisting > 0)
        return acting / resisting;
    // Zero resistance fails any positive action as infinite use; with no action the row counts as
    // unused.
    return acting > 0 ? std::numeric_limits<double>::infinity() : 0;
}

void Push(Report &r, CheckRow row)
{
    row.utilisation = Utilisation(row.acting, row.resisting);
    // A missing position always fails, whatever its numbers.
    if (row.kind == Kind::NoSteel)
        row.ok = false;
    else
        row.ok = row.utilisation <= 1.0;
    r.rows.push_back(std::move(row));
}

/// The largest service moment each position carries over the cases, for the crack check.
struct Carried
{
    double mk = 0;
    const char *member = nullptr;
};

void BendingRows(Context &c, const char *caseName, const Demand &d,
                 std::array<Carried, 20> &carried)
{
    // Moments below 0.5 round to zero in the layouts and make no row.
    if (std::fabs(d.mk) < 0.5)
        return; // nothing to carry: a whole-number zero, as the layouts round
    // The moment's sign picks the face, so a negative moment goes to the position of the other
    // face.
    const int n = d.mk >= 0 ? d.posPositive : d.posNegative;
    const RebarPosition *p = Included(c.ctx, n);
    const double md = c.s.gammaLoads * std::fabs(d.mk);
    CheckRow row;
    row.member = d.member;
    row.caseName = caseName;
    row.edge = d.edge;
    row.label = d.label;
    if (!p) {
        const float thickness = MemberThickness(c.s, d.member);
        row.kind = Kind::NoSteel;
        row.acting = md;
        row.unit = "kgf·m/m";
        // With no bars, the depth uses the crack reference gauge so the row can still show the
        // steel the moment would need.
        row.steelNeeded = SectionChecks::SteelForMoment(
                c.mat, md,
                SectionChecks::EffectiveDepth(c.mat, thickness, c.s.crackRefGauge.diameterMm));
        row.note =
                n > 0 ? "posição " + std::to_string(n) + " excluída" : "nenhuma posição nesta face";
        Push(c.report, std::move(row));
        return;
    }
    row.position = n;
    // The position's service moment for the crack check is updated before its own section is
    // checked, so it is kept whether or not the row passes; excluded positions never record one.
    Carried &k = carried[static_cast<std::size_t>(n - 1)];
    if (std::fabs(d.mk) > k.mk)
        k = { std::fabs(d.mk), d.member };
    const float dep = SectionChecks::EffectiveDepth(c.mat, p->D, p->gauge.diameterMm);
    const double as = SectionChecks::ProvidedArea(c.s, *p);
    if (d.tension > 0) {
        // With tension, acting and resisting are both steel areas, so utilisation is needed over
        // provided steel.
        row.kind = Kind::BendingTension;
        row.acting = SectionChecks::SteelForBendingWithTension(
                c.mat, md, c.s.gammaLoads * d.tension, p->D, dep);
        row.resisting = as;
        row.unit = "cm²/m";
        row.note =
                "Nd = " + std::to_string(static_cast<long>(std::lround(c.s.gammaLoads * d.tension)))
                + " kgf/m";
    } else {
        row.kind = Kind::Bending;
        row.acting = md;
        // Without tension, the check compares moments: γf·Mk against MRd of the bars in place.
        row.resisting = SectionChecks::ResistingMoment(c.mat, as, dep);
        row.unit = "kgf·m/m";
    }
    Push(c.report, std::move(row));
}

void ShearRow(Context &c, const char *caseName, const ShearEdge &e)
{
    if (e.vk < 0.5)
        return;
    const float thickness = MemberThickness(c.s, e.member);
    const RebarPosition *p = nullptr;
    for (int n : e.positions)
        if ((p = Included(c.ctx, n)))
            break;
    const float phi = p ? p->gauge.diameterMm : c.s.crackRefGauge.diameterMm;
    const float dep = SectionChecks::EffectiveDepth(c.mat, thickness, phi);
    // No bars at the support give as = 0, so the resistance rests on the concrete alone.
    const double as = p ? SectionChecks::ProvidedArea(c.s, *p) : 0;
    CheckRow row;
    row.kind = Kind::Shear;
    row.member = e.member;
    row.caseName = caseName;
    row.edge = e.edge;
    row.label = "V";
    row.acting = c.s.gammaLoads * e.vk;
    row.resisting =
            SectionChecks::ShearResistance(c.mat, as, dep, thickness, c.s.gammaLoads * e.tension);
    row.unit = "kgf/m";
    if (e.tension > 0)
        row.note = "com tração Nd = "
                + std::to_string(static_cast<long>(std::lround(c.s.gammaLoads * e.tension)))
                + " kgf/m";
    Push(c.report, std::move(row));
}

std::vector<LoadCase> CasesOf(const DesignState &s)
{
    const ModuleCalcEsforcos::CaseLoads l = ModuleCalcEsforcos::ComputeCaseLoads(s);
    if (IsBuriedCalc(s.calcState))
        return { { "Cheio", l.lidLoad, l.wallLoadFull, l.bottomLoadFull, false, false },
                 { "Vazio", l.lidLoad, l.wallLoadEmpty, l.bottomLoadEmpty, false, true },
                 // Filled for the leak test before the soil is placed: the walls hold the water
                 // alone; the bottom already rests on the ground.
                 { "Cheio sem aterro", l.lidLoad, s.wallWaterLoad, l.bottomLoadFull, true,
                   false } };
    // An elevated tank is checked full and empty; the empty case has no wall or bottom load, only
    // the lid's.
    return { { "Cheio", l.lidLoad, l.wallLoadFull, l.bottomLoadFull, true, false },
             { "Vazio", l.lidLoad, 0, 0, true, true } };
}

void DetailingRows(Context &c, const std::array<Carried, 20> &carried)
{
    const DesignState &s = c.s;
    const double wLimit = SectionChecks::ClassCrackLimit(s.exposureClass);
    for (int n = 1; n <= 20; ++n) {
        const RebarPosition *p = Included(c.ctx, n);
        const Carried &k = carried[static_cast<std::size_t>(n - 1)];
        if (!p)
            continue;
        // Crack and spacing rows are made only for positions that carried a moment in some case;
        // the member shown is the one of the largest moment.
        if (k.member) {
            CheckRow w;
            w.kind = Kind::Crack;
            w.member = k.member;
            w.position = n;
            w.label = "wk";
            w.acting = SectionChecks::CrackWidth(
                    c.mat, k.mk, SectionChecks::ProvidedArea(s, *p), p->D,
                    SectionChecks::EffectiveDepth(c.mat, p->D, p->gauge.diameterMm),
                    p->gauge.diameterMm);
            w.resisting = wLimit;
            w.unit = "cm";
            Push(c.report, std::move(w));
            // The same real-spacing range as ProvidedArea; bars given by count over a length have
            // no spacing row.
            if (p->C > 0 && p->C < 100000) {
                CheckRow sp;
                sp.kind = Kind::Spacing;
                sp.member = k.member;
                sp.position = n;
                sp.label = "s";
                sp.acting = p->C;
                // Spacing limit: the smaller of 20 cm and twice the thickness, so a 8 cm thick
                // position is held to 16 cm.
                sp.resisting = std::min(20.0, 2.0 * p->D);
                sp.unit = "cm";
                Push(c.report, std::move(sp));
            }
        }
        // Bars over 1200 cm fail the length row and note the lap splice they need.
        if (p->CMP > 1200) {
            CheckRow len;
            len.kind = Kind::BarLength;
            len.member = k.member ? k.member : "";
            len.position = n;
            len.label = "comprimento";
            len.acting = p->CMP;
            len.resisting = 1200;
            len.unit = "cm";
            len.note = "emenda por traspasse de "
                    + std::to_string(static_cast<long>(
                            std::ceil(SectionChecks::LapLength(c.mat, p->gauge.diameterMm))))
                    + " cm";
            Push(c.report, std::move(len));
        }
    }

    CheckRow clear;
    clear.kind = Kind::ClearHeight;
    clear.member = kTank;
    clear.label = "hn";
    clear.edge = "altura livre";
    clear.acting = s.waterLevelHn;
    // Clear height in metres: total height less lid and bottom thicknesses.
    clear.resisting = s.heightH - s.thicknessEt - s.thicknessEf;
    clear.unit = "m";
    Push(c.report, std::move(clear));

    const struct
    {
        const char *label;
        double code;
        float used;
    } factors[] = { { "γf", 1.4, s.gammaLoads },
                    { "γc", 1.4, s.gammaConcrete },
                    { "γs", 1.15, s.gammaSteel } };
    for (const auto &f : factors) {
        CheckRow row;
        row.kind = Kind::Factor;
        row.member = kTank;
        row.label = f.label;
        // The code's value as the single the settings hold, so 1.4 in the settings meets 1.4.
        row.acting = static_cast<float>(f.code);
        // The setting is the resistance, so a factor passes when it is at least the code's: γs =
        // 1.10 against 1.15 gives 1.045 and fails.
        row.resisting = f.used;
        row.unit = "";
        Push(c.report, std::move(row));
    }
}

void TankRows(const DesignState &s, Report &r)
{
    const double a = s.widthA, b = s.lengthB, h = s.heightH;
    const double ep = s.thicknessEp;
    // Inner plan area between the walls.
    const double inner = (a - 2 * ep) * (b - 2 * ep);
    // Concrete weight: the outer box volume less the inner cavity over the clear height.
    const double concrete =
            s.concreteUnitWeight * (a * b * h - inner * (h - s.thicknessEt - s.thicknessEf));
    const double water = s.waterUnitWeight * inner * s.waterLevelHn;
    const double live = std::fabs(s.lidLiveLoad) * a * b;
    if (IsBuriedCalc(s.calcState)) {
        // Flotation is checked only with a water table and a nonzero uplift.
        if (s.waterTableHna > 0 && s.upliftPressure != 0) {
            Flotation f;
            f.uplift = std::fabs(s.upliftPressure) * a * b;
            f.weight = concrete;
            f.factor = f.weight / f.uplift;
            f.required = s.flotationSafetyFactor;
            f.ok = f.factor >= f.required;
            if (!f.ok) {
                f.missingWeight = f.required * f.uplift - f.weight;
                // Each metre added to the bottom adds γc·a·b of weight but also raises the needed
                // weight by the factor times γw·a·b, so the net gain per metre is (γc − F·γw)·a·b.
                const double perMetre =
                        (s.concreteUnitWeight - f.required * s.waterUnitWeight) * a * b;
                // When that net gain is not positive, thickening the bottom cannot reach the
                // factor, and the increase is infinite.
                f.bottomIncrease = perMetre > 0 ? f.missingWeight / perMetre
                                                : std::numeric_limits<double>::infinity();
            }
            r.flotation = f;
        }
        Bearing g;
        g.concrete = concrete;
        g.water = water;
        g.liveLoad = live;
        g.area = a * b;
        // kgf over m² divided by 10000 gives kgf/cm².
        g.pressure = (concrete + water + live) / g.area / 10000.0;
        g.allowable = s.allowableSoilPressure;
        g.ok = g.pressure <= g.allowable;
        r.bearing = g;
    } else {
        Supports sp;
        sp.weightEmpty = concrete + live;
        sp.weightFull = sp.weightEmpty + water;
        // The elevated tank rests on four corner supports sharing the weight equally.
        sp.cornerEmpty = sp.weightEmpty / 4.0;
        sp.cornerFull = sp.weightFull / 4.0;
        r.supports = sp;
    }
}

void DurabilityRows(const DesignState &s, Report &r)
{
    const SectionChecks::ClassValues v =
            SectionChecks::ClassRequirements(s.exposureClass, s.chemicallyAggressive != 0);
    auto add = [&r](const char *item, double required, double provided, const char *unit,
                    bool minimum) {
        DurabilityRow d{ item, required, provided, unit, minimum, true };
        // Minimum items pass at or above the requirement, maximum items at or below, each with a
        // small tolerance for float rounding.
        d.ok = minimum ? provided >= required - 1e-6 : provided <= required + 1e-9;
        r.durability.push_back(d);
    };
    add("fck mínimo", v.fckKgf, s.concreteFck, "kgf/cm²", true);
    add("Cobrimento nominal das lajes", v.coverSlab, s.minCover, "cm", true);
    add("Cobrimento nominal das paredes", v.coverWall, s.minCover, "cm", true);
    if (IsBuriedCalc(s.calcState))
        add("Cobrimento nominal das peças em contato com o solo", v.coverSoil, s.minCover, "cm",
            true);
    add("Abertura máxima de fissuras", v.crackLimit, s.maxCrackWidth, "cm", false);
}

} // namespace

std::string KindName(Kind kind)
{
    switch (kind) {
    case Kind::Bending:
        return "Flexão";
    case Kind::BendingTension:
        return "Flexo-tração";
    case Kind::NoSteel:
        return "Sem armadura";
    case Kind::Shear:
        return "Cisalhamento";
    case Kind::Crack:
        return "Fissuração";
    case Kind::Spacing:
        return "Espaçamento";
    case Kind::BarLength:
        return "Comprimento de barra";
    case Kind::ClearHeight:
        return "Altura livre";
    case Kind::Factor:
        return "Coeficiente";
    }
    // Reached only for a value outside the enumeration; it gives an empty name.
    return {};
}

int Report::count() const
{
    // Flotation and bearing count once each when present; the support reactions are information
    // and are not counted.
    return static_cast<int>(rows.size() + durability.size()) + (flotation ? 1 : 0)
            + (bearing ? 1 : 0);
}

int Report::failed() const
{
    int n = 0;
    for (const CheckRow &r : rows)
        n += r.ok ? 0 : 1;
    for (const DurabilityRow &d : durability)
        n += d.ok ? 0 : 1;
    n += flotation && !flotation->ok ? 1 : 0;
    n += bearing && !bearing->ok ? 1 : 0;
    return n;
}

double Report::worstOfPosition(int n) const
{
    // A position with no rows returns 0, and any infinite use makes it infinite.
    double worst = 0;
    for (const CheckRow &r : rows)
        if (r.position == n)
            worst = std::max(worst, r.utilisation);
    return worst;
}

double Report::worstOfMember(const std::string &member) const
{
    double worst = 0;
    for (const CheckRow &r : rows)
        if (r.member == member)
            worst = std::max(worst, r.utilisation);
    return worst;
}

Report Verify(const CalcContext &ctx)
{
    Report report;
    const DesignState &s = ctx.state;
    const std::int16_t layout = LayoutOf(s.calcState);
    // Layout 0 means no calculation has been made, and the report stays empty.
    if (layout == 0)
        return report;
    Context c{ ctx, s, SectionChecks::MaterialsOf(s), report };
    const bool buried = IsBuriedCalc(s.calcState);

    std::array<Carried, 20> carried{};
    for (const LoadCase &lc : CasesOf(s)) {
        CaseAnalysis a;
        // Only the buried leak test, the one buried case under the elevated scheme.
        const bool leak = buried && lc.elevatedScheme;
        if (layout == kVerticalLayout)
            VerticalCase(s, lc, buried, a);
        else if (layout == kHorizontalLayout)
            HorizontalCase(s, lc, a);
        else
            TwoWayCase(s, lc, leak, a);
        for (const Demand &d : a.demands)
            BendingRows(c, lc.name, d, carried);
        for (const ShearEdge &e : a.shears)
            ShearRow(c, lc.name, e);
    }
    // Must follow the loop: it reads the moments recorded over every case.
    DetailingRows(c, carried);
    TankRows(s, report);
    DurabilityRows(s, report);
    report.hypotheses = SectionChecks::Hypotheses(buried);
    return report;
}

} // namespace Verifications

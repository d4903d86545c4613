#include "analysis/ModuleCalcEsforcos.h"
#include "analysis/ModuleCalcEsforcos_AsC.h"
#include "core/CalcContext.h"
#include "core/CalcError.h"
#include "core/Numbers.h"
#include "core/RegionalSettings.h"
#include "design/ModuleDimFlex.h"
#include "design/ModulersvARM.h"
#include "settings/ApplySettings.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

using namespace ModuleCalcEsforcos_AsC;

namespace {

/// The default project (every input window at its load-time values, the factory parameters)
/// as the input chain leaves it for a two-way calculation: thicknesses at the minimum, the
/// tank kind in the kind window and in calcState.
struct TwoWayProject
{
    explicit TwoWayProject(bool buried,
                           FixedRegionalSettings regional = FixedRegionalSettings::enUS())
        : ctx(std::make_unique<FixedRegionalSettings>(regional)), buried(buried)
    {
        ctx.forms.FormTipoElev.setState("OptionElevada", buried ? 0 : 1);
        ctx.forms.FormTipoElev.setState("OptionEnterrada", buried ? 1 : 0);
        ctx.state.calcState = static_cast<std::int16_t>(3000 + (buried ? 20 : 10));
        enter();
    }

    /// Copies the windows into the design state, as their forward buttons do (the buried-tank
    /// window is passed only for a buried tank).
    void enter()
    {
        DesignState &s = ctx.state;
        const FormModel &geo = ctx.forms.FormDadosGeometricos;
        const FormModel &lid = ctx.forms.FormPosTampa;
        const FormModel &soil = ctx.forms.FormDadosEnterrada;
        ApplySettings(ctx);
        CopyGeometry(s, geo.text("Text_a"), geo.text("Text_b"), geo.text("Text_h"),
                     geo.text("Text_hn"));
        CopyLidData(s, lid.text("Text_Lx"), lid.text("Text_Ly"), lid.text("Text_X"),
                    lid.text("Text_Y"), lid.text("TextqA"));
        if (buried) {
            const auto value = [&soil](const char *name) {
                return ToSingle(TextToNumber(soil.text(name), "0.00"));
            };
            CopyBuriedData(s, "", value("TextGama"), value("TextAngSolo"), value("Textht"),
                           value("Textqt"), value("Texthna"), value("TextAngTerreno"));
        }
        ResetThicknesses(s);
    }

    /// Header, loads and the moment step alone, without the review.
    void moments()
    {
        ModuleCalcEsforcos::WriteResultsHeader(ctx);
        ModuleCalcEsforcos::ComputeLoads(ctx);
        TwoWayMoments(ctx);
    }

    const std::string &field(int i) const
    {
        return ctx.results.Text_a[static_cast<std::size_t>(i)];
    }

    CalcContext ctx;
    bool buried;
};

struct ExpectedPosition
{
    int n;
    const char *ARE;
    int NVZ;
    const char *MK;
    const char *D;
    const char *DIST;
    const char *description;
};

struct ExpectedProject
{
    bool buried;
    std::array<const char *, 3> thicknesses; // et, ep, ef
    std::vector<std::pair<int, const char *>> fields; // every field the calculation writes
    std::array<ExpectedPosition, 20> positions;
};

// Copied from tests/reference/default-elevated-two-way.json and default-buried-two-way.json
// (computed independently of this program). Hand checks of a few: elevated walls under
// 2410/2 = 1205 on the FS panel 2.79 × 2.61 give Xxp1 = 472.89; the lid SS plate under
// −50 − 0.10·2500 = −300 gives Mxt = −71.37; position 1's DIST = 256 − 2·1.5; position 19's MK
// is the larger wall edge moment, 472.89 → 473 (elevated) and −240.22 → 240 (buried: the empty
// walls under (Ep + G)/2 = (−944 − 750)/2 = −847, the pressures at the base, where the thrusts
// E + F gave −513.5 and −145.64); buried D = −300 − 2·0.11·2.37·(2.57 + 2.34)·2500 /
// (2.57·2.34) = −1364. The review raises walls and bottom at least once and the lid not at all.
// Positions 11 to 18 count for the two walls of each length (NVZ 2).
const ExpectedProject kElevated{
    false,
    { "0.1", "0.12", "0.14" },
    { { 0, "2.79" },    { 1, "2.56" },    { 2, "2.61" },    { 3, "2.41" },    { 4, "0.1" },
      { 5, "0.12" },    { 6, "0.14" },    { 7, "18.64" },   { 8, "14.02" },   { 9, "-50" },
      { 10, "2410" },   { 11, "2410" },   { 25, "449.87" }, { 28, "472.89" }, { 45, "191.05" },
      { 46, "191.06" }, { 49, "183.85" }, { 50, "154.47" }, { 52, "573.34" }, { 53, "680.98" },
      { 56, "0" },      { 57, "0" },      { 60, "0" },      { 61, "0" },      { 64, "-84.77" },
      { 65, "-71.37" } },
    { { { 1, "1.5", 1, "71.37", "10", "253", "13ø6.3c20-293" },
        { 2, "1.5", 1, "84.77", "10", "276", "14ø6.3c20-270" },
        { 3, "1.5", 2, "0", "10", "232", "12ø6.3c20-177" },
        { 4, "1.5", 2, "0", "10", "255", "13ø6.3c20-177" },
        { 5, "2.1", 1, "573.34", "14", "253", "13ø8c20-304" },
        { 6, "2.1", 1, "680.98", "14", "276", "14ø8c20-281" },
        { 7, "2.1", 1, "0", "14", "232", "12ø8c20-301" },
        { 8, "2.1", 1, "0", "14", "255", "13ø8c20-278" },
        { 9, "2.1", 2, "0", "14", "232", "12ø8c20-181" },
        { 10, "2.1", 2, "0", "14", "255", "13ø8c20-181" },
        { 11, "1.8", 2, "191.06", "12", "276", "19ø6.3c15-279" },
        { 12, "1.8", 2, "191.05", "12", "248", "17ø6.3c15-297" },
        { 13, "1.8", 2, "0", "12", "255", "17ø6.3c15-279" },
        { 14, "1.8", 2, "0", "12", "237", "16ø6.3c15-297" },
        { 15, "1.8", 2, "154.47", "12", "253", "17ø6.3c15-279" },
        { 16, "1.8", 2, "183.85", "12", "248", "17ø6.3c15-274" },
        { 17, "1.8", 2, "0", "12", "232", "16ø6.3c15-279" },
        { 18, "1.8", 2, "0", "12", "237", "16ø6.3c15-274" },
        { 19, "1.8", 4, "473", "12", "248", "17ø6.3c15-179" },
        { 20, "1.8", 4, "0", "10", "100", "7ø6.3c15-150" } } },
};

const ExpectedProject
        kBuried{
            true,
            { "0.1", "0.11", "0.14" },
            { { 0, "2.79" },     { 1, "2.56" },     { 2, "2.61" },     { 3, "2.41" },
              { 4, "0.1" },      { 5, "0.11" },     { 6, "0.14" },     { 7, "18.64" },
              { 8, "14.25" },    { 9, "-50" },      { 10, "2410" },    { 11, "2410" },
              { 12, "-1364" },   { 13, "-746" },    { 14, "-281" },    { 15, "-750" },
              { 25, "-240.22" }, { 28, "-238.28" }, { 45, "-102.74" }, { 46, "-117.4" },
              { 49, "-103.45" }, { 50, "-99.52" },  { 52, "-502.92" }, { 53, "-597.35" },
              { 56, "-568.8" },  { 57, "-675.6" },  { 60, "-95.87" },  { 61, "-80.72" },
              { 64, "-84.77" },  { 65, "-71.37" } },
            { { { 1, "1.5", 1, "71.37", "10", "253", "13ø6.3c20-293" },
                { 2, "1.5", 1, "84.77", "10", "276", "14ø6.3c20-270" },
                { 3, "1.5", 2, "80.72", "10", "234", "12ø6.3c20-176" },
                { 4, "1.5", 2, "95.87", "10", "257", "13ø6.3c20-176" },
                { 5, "2.1", 1, "0", "14", "253", "13ø8c20-304" },
                { 6, "2.1", 1, "0", "14", "276", "14ø8c20-281" },
                { 7, "2.1", 1, "502.92", "14", "234", "12ø8c20-301" },
                { 8, "2.1", 1, "597.35", "14", "257", "13ø8c20-278" },
                { 9, "2.1", 2, "568.8", "14", "234", "12ø8c20-180" },
                { 10, "2.1", 2, "675.6", "14", "257", "13ø8c20-180" },
                { 11, "1.65", 2, "0", "11", "276", "19ø6.3c15-277" },
                { 12, "1.65", 2, "0", "11", "248", "17ø6.3c15-295" },
                { 13, "1.65", 2, "117.4", "11", "257", "18ø6.3c15-277" },
                { 14, "1.65", 2, "102.74", "11", "237", "16ø6.3c15-295" },
                { 15, "1.65", 2, "0", "11", "253", "17ø6.3c15-277" },
                { 16, "1.65", 2, "0", "11", "248", "17ø6.3c15-272" },
                { 17, "1.65", 2, "99.52", "11", "234", "16ø6.3c15-277" },
                { 18, "1.65", 2, "103.45", "11", "237", "16ø6.3c15-272" },
                { 19, "1.65", 4, "240", "11", "248", "17ø6.3c15-177" },
                { 20, "1.65", 4, "0", "10", "100", "7ø6.3c15-150" } } },
        };

void ExpectProject(const ExpectedProject &expected)
{
    SCOPED_TRACE(expected.buried ? "buried" : "elevated");
    TwoWayProject p(expected.buried);
    CalculateTwoWayTank(p.ctx);
    const CalcContext &ctx = p.ctx;

    EXPECT_EQ(ctx.text(ctx.state.thicknessEt), expected.thicknesses[0]);
    EXPECT_EQ(ctx.text(ctx.state.thicknessEp), expected.thicknesses[1]);
    EXPECT_EQ(ctx.text(ctx.state.thicknessEf), expected.thicknesses[2]);

    std::array<std::string, 66> fields{};
    for (const auto &[i, text] : expected.fields)
        fields[static_cast<std::size_t>(i)] = text;
    for (std::size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(ctx.results.Text_a[i], fields[i]) << "Text_a(" << i << ")";
    EXPECT_EQ(ctx.results.Text_hn[0], expected.buried ? "1.52" : "0");
    EXPECT_EQ(ctx.results.Text_hn[1], expected.buried ? "0.75" : "0");
    EXPECT_EQ(ctx.results.frame1Visible, expected.buried);

    for (const ExpectedPosition &e : expected.positions) {
        SCOPED_TRACE("position " + std::to_string(e.n));
        const RebarPosition &pos = ctx.rebarPosition(e.n);
        EXPECT_EQ(pos.N, std::to_string(e.n));
        EXPECT_EQ(ctx.text(pos.ARE), e.ARE);
        EXPECT_EQ(pos.NVZ, e.NVZ);
        EXPECT_EQ(ctx.text(pos.MK), e.MK);
        EXPECT_EQ(ctx.text(pos.D), e.D);
        EXPECT_EQ(pos.BW, 100.0f);
        EXPECT_EQ(ctx.text(pos.DIST), e.DIST);
        EXPECT_EQ(ModulersvARM::ArrangementText(pos, true, ctx.regional()), e.description);
        EXPECT_EQ(pos.BADAS, 0);
        EXPECT_EQ(pos.OUTAS, 0);
    }
}

TEST(TwoWayLayout, DefaultProjectsAgreeWithTheIndependentReference)
{
    ExpectProject(kElevated);
    ExpectProject(kBuried);
}

TEST(TwoWayLayout, BrazilianSettingsWriteAndReadTheFieldsWithTheirComma)
{
    TwoWayProject p(false, FixedRegionalSettings::ptBR());
    CalculateTwoWayTank(p.ctx);
    // The review and the positions read the fields back whatever the decimal symbol: the same
    // thicknesses and design moments as with ".".
    EXPECT_EQ(p.field(5), "0,12");
    EXPECT_EQ(p.field(6), "0,14");
    EXPECT_EQ(p.field(65), "-71,37");
    EXPECT_EQ(p.field(28), "472,89");
    EXPECT_EQ(p.ctx.rebarPosition(1).MK, 71.37f);
    EXPECT_EQ(p.ctx.rebarPosition(19).MK, 473.0f);
    EXPECT_EQ(ModulersvARM::ArrangementText(p.ctx.rebarPosition(1), true, p.ctx.regional()),
              "13ø6,3c20-293");
}

TEST(TwoWayLayout, WallPanelsTakeHalfTheBasePressureWithTheirOwnDivisors)
{
    // A square wall panel a = h = 2.50 m (b = 2.00 m). Elevated: fixed at the vertical edges and
    // the bottom, simply supported at the top (αx 1, αy 2: kx = 2/3, ky = 1/3), under half the
    // water pressure at the base. By hand, p = B/2:
    //   Mx = (2/3)·p·a²/24 · (1 − 20/72 · 2/3); My = (1/3)·p·a²/14.22 · (1 − 20/42.66 · 1/3);
    //   Xx = 0.08333 · (2/3) · p · a².
    // γw 1.1 tf/m³ makes B = 1100 × 2.41 = 2651 odd: the half stays 1325.5 (not 1325 or 1326,
    // which would give Xxp1 460.05 or 460.40).
    struct Case
    {
        const char *waterUnitWeight;
        const char *Mx, *My, *Xx;
    };
    const Case cases[] = {
        { "1.0", "170.46", "148.95", "418.39" }, // B = 2410, p = 1205
        { "1.1", "187.51", "163.85", "460.22" }, // B = 2651, p = 1325.5
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.waterUnitWeight);
        TwoWayProject p(false);
        p.ctx.forms.FormDadosGeometricos.setText("Text_a", "2.50");
        p.ctx.forms.FormDadosGeometricos.setText("Text_b", "2.00");
        p.ctx.forms.FormDadosGeometricos.setText("Text_h", "2.50");
        p.ctx.forms.FormCFG.setText("RSVH20PESESP", c.waterUnitWeight);
        p.enter();
        p.moments();
        EXPECT_EQ(p.field(45), c.Mx); // Mxp1
        EXPECT_EQ(p.field(46), c.My); // Myp1
        EXPECT_EQ(p.field(28), c.Xx); // Xxp1
        // Simply supported lid and bottom have no edge moment: a plain 0, not "-0" from the
        // negative lid load.
        for (int i : { 60, 61, 56, 57 })
            EXPECT_EQ(p.field(i), "0") << "Text_a(" << i << ")";
    }
}

TEST(TwoWayLayout, BuriedWallsAreDesignedEmptyWithEarthAndGroundWaterOutside)
{
    // The same square panel buried, fixed on all four edges (kx = ky = 1/2) under the empty
    // case's pressures at the base (Ep + G)/2 = (−944 − 750)/2 = −847, whatever the water
    // inside: Xx = 0.08333 · 0.5 · (−847) · 2.5² = −220.56;
    // Mx = 0.5·(−847)·2.5²/24·(1 − 20/72·0.5) = −94.97. The full case (2410 − 944 − 750)/2 =
    // 358 would give positive moments.
    TwoWayProject p(true);
    p.ctx.forms.FormDadosGeometricos.setText("Text_a", "2.50");
    p.ctx.forms.FormDadosGeometricos.setText("Text_b", "2.00");
    p.ctx.forms.FormDadosGeometricos.setText("Text_h", "2.50");
    p.enter();
    p.moments();
    EXPECT_EQ(p.field(28), "-220.56"); // Xxp1
    EXPECT_EQ(p.field(45), "-94.97"); // Mxp1
    EXPECT_EQ(p.field(46), "-94.97"); // Myp1, square panel
    // Lid and bottom act from outside too: every moment is negative.
    for (int i : { 65, 64, 61, 60, 52, 53, 56, 57, 25, 49, 50 })
        EXPECT_EQ(p.field(i).front(), '-') << "Text_a(" << i << ") = " << p.field(i);
}

TEST(TwoWayLayout, ReviewStoresTheWallAndBottomCrackChecksInThatOrder)
{
    TwoWayProject p(false);
    CalculateTwoWayTank(p.ctx);
    const DesignState &s = p.ctx.state;
    // The design moments are the largest whole magnitudes shown: walls 472.89 → 473, bottom
    // 680.98 → 681; each check is made at its member's final thickness.
    const auto check = [&s](float moment, float thickness) {
        const float d = thickness * 100.0f;
        return ModuleDimFlex::CrackWidth(100.0f, d, s.concreteFck, s.gammaConcrete, moment,
                                         ModuleDimFlex::SteelArea(s, moment, d),
                                         s.crackRefGauge.diameterMm, s.maxCrackWidth);
    };
    const CrackCheck wall = check(473.0f, s.thicknessEp);
    const CrackCheck bottom = check(681.0f, s.thicknessEf);
    EXPECT_EQ(s.crackResults[0].w, wall.w);
    EXPECT_EQ(s.crackResults[0].sigma, wall.sigma);
    EXPECT_EQ(s.crackResults[0].ok, -1);
    EXPECT_EQ(s.crackResults[1].w, bottom.w);
    EXPECT_EQ(s.crackResults[1].sigma, bottom.sigma);
    EXPECT_EQ(s.crackResults[1].ok, -1);
}

TEST(TwoWayLayout, ReviewRaisesWallsAndBottomAtLeastOnceAndTheLidOnlyWhenShort)
{
    // Buried default, crack check off. Requirements for the moments shown at the start: lid
    // GoverningMagnitude(−71.37, −84.77, −80.72, −95.87) = 96 → 5.71 cm, walls 146 → 6.23 cm,
    // bottom 676 → 13.37 cm. The lid is left at 10 cm; the raise-first loops lift the walls once
    // although 10 cm would do, and the bottom to the first step at or above 13.37.
    TwoWayProject p(true);
    p.ctx.forms.FormCFG.setState("RSVFissOK", 0);
    p.ctx.forms.FormCFG.setState("RSVFissNOK", 1);
    p.enter();
    CalculateTwoWayTank(p.ctx);
    EXPECT_EQ(p.field(4), "0.1");
    EXPECT_EQ(p.field(5), "0.11");
    EXPECT_EQ(p.field(6), "0.14");
    // With the check off the crack results are the empty records.
    EXPECT_EQ(p.ctx.state.crackResults[0].w, 0.0f);
    EXPECT_EQ(p.ctx.state.crackResults[1].w, 0.0f);
    EXPECT_EQ(p.ctx.state.crackResults[1].ok, 0);
}

TEST(TwoWayLayout, LidReviewUsesTheMomentShownAtTheStartAndReRunsAfterEachRaise)
{
    // Elevated, live load 1800: lid −1800 − 0.10·2500 = −2050, Myt −579 → 12.93 cm, three
    // raises to 13 cm. After each raise the fields are recomputed: at 13 cm the lid carries
    // −1800 − 0.13·2500 = −2125, Mxt = −505.53 and Myt = −600.45 (Marcus SS by hand), whose
    // requirement, 13.03 cm, is not taken up: the moment is the one of the start.
    TwoWayProject p(false);
    p.ctx.forms.FormPosTampa.setText("TextqA", "1800");
    p.enter();
    CalculateTwoWayTank(p.ctx);
    EXPECT_EQ(p.field(4), "0.13");
    EXPECT_EQ(p.field(65), "-505.53");
    EXPECT_EQ(p.field(64), "-600.45");
    EXPECT_EQ(p.ctx.rebarPosition(2).MK, 600.45f);
    EXPECT_EQ(p.ctx.rebarPosition(2).D, 13.0f);
}

TEST(TwoWayLayout, AFailedCrackCheckRaisesTheWallTwice)
{
    // Elevated walls (473, requirement 11.41 cm) with a crack width allowed between the widths
    // at 12 and at 11 cm: the check fails at 11 cm, the wall goes at once to 12 cm without a
    // check, and the next pass checks at 13 cm, which passes. Without the double step the
    // wall would end at 12 cm.
    TwoWayProject p(false);
    DesignState &s = p.ctx.state;
    const auto width = [&s](float thickness) {
        const float d = thickness * 100.0f;
        const float As = ModuleDimFlex::SteelArea(s, 473.0f, d);
        return ModuleDimFlex::CrackWidth(100.0f, d, s.concreteFck, s.gammaConcrete, 473.0f, As,
                                         s.crackRefGauge.diameterMm, 1.0f);
    };
    const float at11 = 0.1f + 0.01f;
    const float at13 = at11 + 0.01f + 0.01f;
    ASSERT_GT(width(at11).w, width(at11 + 0.01f).w);
    s.maxCrackWidth = (width(at11).w + width(at11 + 0.01f).w) / 2;
    CalculateTwoWayTank(p.ctx);
    EXPECT_EQ(p.field(5), "0.13");
    EXPECT_EQ(s.thicknessEp, at13);
    EXPECT_EQ(s.crackResults[0].w, width(at13).w);
    EXPECT_EQ(s.crackResults[0].ok, -1);
}

TEST(TwoWayLayout, AFailedCalculationLeavesEverythingAsItWas)
{
    // A crack width of 0 can never be met: the wall loop climbs until the walls would fill half
    // the plan and the review gives up. Nothing of the run survives.
    TwoWayProject p(true);
    p.ctx.results.Text_a[45] = "antes";
    p.ctx.rebarPosition(3).ARE = 9.99f;
    p.ctx.state.crackResults[0].w = 1.0f;
    p.ctx.state.maxCrackWidth = 0;
    const ResultsFields results = p.ctx.results;
    const auto positions = p.ctx.rebarPositions;

    try {
        CalculateTwoWayTank(p.ctx);
        FAIL() << "the review should have given up";
    } catch (const CalcError &e) {
        // The thickness it would reach is shown to the centimetre (the single sum of the raises
        // is 1.289999): half of b = 2.56 m is 1.28 m.
        EXPECT_NE(std::string(e.what()).find("paredes a 1.29 m"), std::string::npos) << e.what();
    }
    EXPECT_EQ(p.ctx.state.thicknessEt, 0.1f);
    EXPECT_EQ(p.ctx.state.thicknessEp, 0.1f);
    EXPECT_EQ(p.ctx.state.thicknessEf, 0.1f);
    EXPECT_EQ(p.ctx.state.bottomReaction, 0.0f);
    EXPECT_EQ(p.ctx.state.crackResults[0].w, 1.0f);
    EXPECT_EQ(p.ctx.results.Text_a, results.Text_a);
    EXPECT_EQ(p.ctx.rebarPositions, positions);
}

TEST(TwoWayLayout, RefusesACalcStateThatIsNotThisLayoutAndKind)
{
    struct Case
    {
        std::int16_t calcState;
        bool elevatedOption;
        const char *why;
    };
    const Case cases[] = {
        { 3020, true, "buried code, elevated window" },
        { 3010, false, "elevated code, buried window" },
        { 20, false, "layout not launched" },
        { 2020, false, "vertical layout" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        TwoWayProject p(!c.elevatedOption);
        p.ctx.state.calcState = c.calcState;
        EXPECT_THROW(CalculateTwoWayTank(p.ctx), CalcError);
        EXPECT_EQ(p.ctx.results.Text_a[0], "");
    }
}

} // namespace

#include "analysis/ModuleCalcEsforcos.h"
#include "analysis/ModuleCalcEsforcos_AsH.h"
#include "core/CalcContext.h"
#include "core/CalcError.h"
#include "core/Numbers.h"
#include "core/RegionalSettings.h"
#include "design/ModuleDimFlex.h"
#include "design/ModulersvARM.h"
#include "settings/ApplySettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

using namespace ModuleCalcEsforcos_AsH;

namespace {

/// The default project as the input chain leaves it: every window at its load-time values,
/// the factory parameters applied, the thicknesses at the minimum, the horizontal layout
/// launched. An elevated tank skips the buried-tank window, so its ht and hna stay 0.
struct HorizontalProject
{
    explicit HorizontalProject(bool buried,
                               FixedRegionalSettings regional = FixedRegionalSettings::enUS())
        : ctx(std::make_unique<FixedRegionalSettings>(regional))
    {
        ApplySettings(ctx);
        DesignState &s = ctx.state;
        const FormModel &g = ctx.forms.FormDadosGeometricos;
        CopyGeometry(s, g.text("Text_a"), g.text("Text_b"), g.text("Text_h"), g.text("Text_hn"));
        const FormModel &l = ctx.forms.FormPosTampa;
        CopyLidData(s, l.text("Text_Lx"), l.text("Text_Ly"), l.text("Text_X"), l.text("Text_Y"),
                    l.text("TextqA"));
        if (buried) {
            const FormModel &e = ctx.forms.FormDadosEnterrada;
            const auto single = [&e](const char *name) {
                return ToSingle(TextToNumber(e.text(name), "0.00"));
            };
            CopyBuriedData(s, e.text("ComboSolo"), single("TextGama"), single("TextAngSolo"),
                           single("Textht"), single("Textqt"), single("Texthna"),
                           single("TextAngTerreno"));
        }
        ResetThicknesses(s);
        ctx.forms.FormTipoElev.setState("OptionElevada", buried ? 0 : 1);
        ctx.forms.FormTipoElev.setState("OptionEnterrada", buried ? 1 : 0);
        s.calcState = (buried ? kBuriedTank : kElevatedTank) + kHorizontalLayout;
    }

    /// Header, loads and moments, as the driver runs them before the review.
    void analyse()
    {
        ModuleCalcEsforcos::WriteResultsHeader(ctx);
        ModuleCalcEsforcos::ComputeLoads(ctx);
        HorizontalWallMoments(ctx);
    }

    void setThicknesses(float et, float ep, float ef)
    {
        ctx.state.thicknessEt = et;
        ctx.state.thicknessEp = ep;
        ctx.state.thicknessEf = ef;
    }

    std::string &field(int i) { return ctx.results.Text_a[static_cast<std::size_t>(i)]; }

    CalcContext ctx;
};

std::string Text(float v)
{
    return SingleTextC(v);
}

/// The crack check of a section `depth` cm thick carrying `moment` kgf·m/m with its steel.
CrackCheck CrackAt(const DesignState &s, float moment, float depth)
{
    const float As = ModuleDimFlex::SteelArea(s, moment, depth);
    return ModuleDimFlex::CrackWidth(100, depth, s.concreteFck, s.gammaConcrete, moment, As,
                                     s.crackRefGauge.diameterMm, s.maxCrackWidth);
}

// ---- The default project against the independent reference ---------------------------------

struct ReferencePosition
{
    const char *ARE;
    const char *MK;
    const char *D;
    const char *DIST;
    std::int16_t NVZ;
    const char *description;
};

struct ReferenceCase
{
    const char *file;
    bool buried;
    std::array<const char *, 3> thicknesses; // e(t), e(p), e(f)
    std::array<const char *, 24> Text_a; // 0 to 23; 24 to 65 stay empty in this layout
    std::array<const char *, 2> Text_hn;
    std::array<ReferencePosition, 20> positions;
};

// Copied from tests/reference/default-elevated-horizontal.json and
// default-buried-horizontal.json (computed independently of this program): every value agrees.
// The lid carries its live load and its own weight, 0.10 m × 2500 = 250 kgf/m² (Marcus, simply
// supported, 2.79 × 2.56 under 300 kgf/m²: Mx = 124.44·2.79²/8·(1 − 20/24·(2.79/2.56)²·0.4148)
// = 71.37); the walls' positions 11 to 18 count for the two walls of each length (NVZ 2).
const ReferenceCase kReference[] = {
    { "default-elevated-horizontal.json",
      false,
      { "0.1", "0.21", "0.15" },
      { "2.79",  "2.56", "2.61", "2.41", "0.1", "0.21", "0.15", "18.64",
        "11.97", "-50",  "2410", "2410", "",    "",     "",     "",
        "900",   "1445", "529",  "1445", "0",   "0",    "0",    "0" },
      { "0", "0" },
      { {
              { "1.5", "71.36956", "10", "253", 1, "13ø6.3c20-293" },
              { "1.5", "84.76987", "10", "276", 1, "14ø6.3c20-270" },
              { "1.5", "0", "10", "214", 2, "11ø6.3c20-186" },
              { "1.5", "0", "10", "237", 2, "12ø6.3c20-186" },
              { "2.25", "279.8596", "15", "253", 1, "13ø8c20-306" },
              { "2.25", "332.4059", "15", "276", 1, "14ø8c20-283" },
              { "2.25", "0", "15", "214", 1, "11ø8c20-303" },
              { "2.25", "0", "15", "237", 1, "12ø8c20-280" },
              { "2.25", "648.4412", "15", "214", 2, "11ø8c20-191" },
              { "2.25", "770.1921", "15", "237", 2, "12ø8c20-191" },
              { "3.150001", "0", "21", "276", 2, "14ø10c20-297" },
              { "3.15", "900", "21", "248", 2, "13ø10c20-315" },
              { "3.150001", "0", "21", "237", 2, "12ø10c20-297" },
              { "3.15", "1445", "21", "236", 2, "12ø10c20-315" },
              { "3.150001", "0", "21", "253", 2, "13ø10c20-297" },
              { "3.15", "529", "21", "248", 2, "13ø10c20-292" },
              { "3.150001", "0", "21", "214", 2, "11ø10c20-297" },
              { "3.15", "1445", "21", "236", 2, "12ø10c20-292" },
              { "3.15", "1445", "21", "248", 4, "13ø10c20-197" },
              { "3.150001", "0", "10", "100", 4, "5ø10c20-150" },
      } } },
    { "default-buried-horizontal.json",
      true,
      { "0.1", "0.17", "0.15" },
      { "2.79",  "2.56", "2.61", "2.41", "0.1",   "0.17", "0.15", "18.64",
        "12.84", "-50",  "2410", "2410", "-2022", "-746", "-281", "-750",
        "268",   "429",  "158",  "429",  "632",   "1016", "372",  "1016" },
      { "1.52", "0.75" },
      { {
              { "1.5", "71.36956", "10", "253", 1, "13ø6.3c20-293" },
              { "1.5", "84.76987", "10", "276", 1, "14ø6.3c20-270" },
              { "1.5", "0", "10", "222", 2, "12ø6.3c20-182" },
              { "1.5", "0", "10", "245", 2, "13ø6.3c20-182" },
              { "2.25", "279.8596", "15", "253", 1, "13ø8c20-306" },
              { "2.25", "332.4059", "15", "276", 1, "14ø8c20-283" },
              { "2.25", "321.8967", "15", "222", 1, "12ø8c20-303" },
              { "2.25", "382.3358", "15", "245", 1, "13ø8c20-280" },
              { "2.25", "745.8419", "15", "222", 2, "12ø8c20-187" },
              { "2.27", "885.8807", "15", "245", 2, "13ø8c20-187" },
              { "2.55", "0", "17", "276", 2, "19ø8c15-289" },
              { "2.55", "268", "17", "248", 2, "17ø8c15-307" },
              { "2.55", "0", "17", "245", 2, "17ø8c15-289" },
              { "2.55", "632", "17", "236", 2, "16ø8c15-307" },
              { "2.55", "0", "17", "253", 2, "17ø8c15-289" },
              { "2.55", "158", "17", "248", 2, "17ø8c15-284" },
              { "2.55", "0", "17", "222", 2, "15ø8c15-289" },
              { "2.55", "372", "17", "236", 2, "16ø8c15-284" },
              { "2.55", "1016", "17", "248", 4, "17ø8c15-189" },
              { "2.55", "0", "10", "100", 4, "7ø8c15-150" },
      } } },
};

/// The reference's text as the given regional settings show it.
std::string Regional(const char *text, bool comma)
{
    std::string t(text);
    if (comma) {
        for (char &c : t)
            if (c == '.')
                c = ',';
    }
    return t;
}

// Run in both regional settings: the fields written with "," must read back to the same design.
TEST(HorizontalDefaultProject, MatchesTheIndependentReference)
{
    for (const ReferenceCase &ref : kReference) {
        for (const bool comma : { false, true }) {
            SCOPED_TRACE(std::string(ref.file) + (comma ? ", pt-BR" : ", en-US"));
            HorizontalProject p(ref.buried,
                                comma ? FixedRegionalSettings::ptBR()
                                      : FixedRegionalSettings::enUS());
            CalculateHorizontalTank(p.ctx);

            const DesignState &s = p.ctx.state;
            EXPECT_EQ(Text(s.thicknessEt), ref.thicknesses[0]);
            EXPECT_EQ(Text(s.thicknessEp), ref.thicknesses[1]);
            EXPECT_EQ(Text(s.thicknessEf), ref.thicknesses[2]);
            for (int i = 0; i < 66; ++i) {
                const std::string expected = i < 24 ? Regional(ref.Text_a[i], comma) : "";
                EXPECT_EQ(p.field(i), expected) << "Text_a(" << i << ")";
            }
            EXPECT_EQ(p.ctx.results.Text_hn[0], Regional(ref.Text_hn[0], comma));
            EXPECT_EQ(p.ctx.results.Text_hn[1], Regional(ref.Text_hn[1], comma));

            for (int n = 1; n <= 20; ++n) {
                const RebarPosition &pos = p.ctx.rebarPosition(n);
                const ReferencePosition &e = ref.positions[static_cast<std::size_t>(n - 1)];
                SCOPED_TRACE("position " + std::to_string(n));
                EXPECT_EQ(pos.N, std::to_string(n));
                EXPECT_EQ(Text(pos.ARE), e.ARE);
                EXPECT_EQ(Text(pos.MK), e.MK);
                EXPECT_EQ(Text(pos.D), e.D);
                EXPECT_EQ(Text(pos.BW), "100");
                EXPECT_EQ(Text(pos.DIST), e.DIST);
                EXPECT_EQ(pos.NVZ, e.NVZ);
                EXPECT_EQ(ModulersvARM::ArrangementText(pos, true, p.ctx.regional()),
                          Regional(e.description, comma));
                EXPECT_EQ(pos.BADAS, 0);
            }
            // The crack check is on by default and both members pass it at their final
            // thickness.
            EXPECT_EQ(s.crackResults[0].ok, -1);
            EXPECT_EQ(s.crackResults[1].ok, -1);
            EXPECT_GT(s.crackResults[0].w, 0.0f);
            EXPECT_GT(s.crackResults[1].w, 0.0f);
        }
    }
}

// ---- The ring moments ------------------------------------------------------------------------

struct RingCase
{
    const char *source;
    bool buried;
    float a, b;
    float B, Ep, G; // water, earth and ground-water pressures at the wall base, kgf/m²
    std::array<const char *, 8> fields; // Text_a(16) to Text_a(23)
};

TEST(HorizontalWallMoments, SignsAndCasesOfTheRing)
{
    // clang-format off
    const RingCase cases[] = {
        // X = r(1000·2²/12) = r(333.3) = 333; Ma = Mb = r(1000·2²/8 − 333) = 167 (≈ q·a²/24);
        // nothing pushes inwards, so the empty tank shows zeros.
        { "square elevated tank, q = 1000", false, 2, 2, 1000, 0, 0,
          { "167", "333", "167", "333", "0", "0", "0", "0" } },
        // Long plan: X = r(1000·(64 + 1)/(12·5)) = r(1083.3) = 1083; Ma = r(2000 − 1083) = 917;
        // Mb = r(125 − 1083) = −958 (the short wall hogs between its corners).
        { "elevated tank, a = 4, b = 1", false, 4, 1, 1000, 0, 0,
          { "917", "1083", "-958", "1083", "0", "0", "0", "0" } },
        // B + Ep + G = 1000 − 1500 − 300 = −800: full-tank moments negative, X = r(800·4/12) =
        // 267, M = r(400 − 267) = 133; empty tank 1800 inwards: X = 600, M = r(900 − 600) = 300.
        { "buried tank whose earth outweighs the water", true, 2, 2, 1000, -1500, -300,
          { "-133", "-267", "-133", "-267", "300", "600", "300", "600" } },
        // B + Ep + G = 0: the full tank is designed for the water load B = 1000 alone.
        { "buried tank whose full wall load is exactly 0", true, 2, 2, 1000, -700, -300,
          { "167", "333", "167", "333", "167", "333", "167", "333" } },
    };
    // clang-format on
    for (const RingCase &c : cases) {
        SCOPED_TRACE(c.source);
        HorizontalProject p(c.buried);
        DesignState &s = p.ctx.state;
        s.widthA = c.a;
        s.lengthB = c.b;
        s.wallWaterLoad = c.B;
        s.soilPressureEp = c.Ep;
        s.upliftPressure = c.G;
        HorizontalWallMoments(p.ctx);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(p.field(16 + i), c.fields[static_cast<std::size_t>(i)])
                    << "Text_a(" << 16 + i << ")";
    }
}

// ---- The thickness review ----------------------------------------------------------------------

TEST(ReviewThicknessesHorizontal, SufficientSectionsStillRaiseWallAndBottomOnce)
{
    HorizontalProject p(false);
    DesignState &s = p.ctx.state;
    s.crackCheckOn = 0;
    p.setThicknesses(0.30f, 0.30f, 0.30f);
    s.crackResults[0].w = s.crackResults[1].w = 9; // left over from an earlier calculation
    p.analyse();

    ReviewThicknessesHorizontal(p.ctx);

    EXPECT_EQ(Text(s.thicknessEt), "0.3");
    EXPECT_EQ(Text(s.thicknessEp), "0.31");
    EXPECT_EQ(Text(s.thicknessEf), "0.31");
    EXPECT_EQ(p.field(4), "0.3");
    EXPECT_EQ(p.field(5), "0.31");
    EXPECT_EQ(p.field(6), "0.31");
    // With the check off the review stores empty crack results.
    EXPECT_EQ(s.crackResults[0].w, 0.0f);
    EXPECT_EQ(s.crackResults[1].w, 0.0f);
    EXPECT_EQ(s.crackResults[0].ok, 0);
}

// The wall takes the largest shown moment, never a negative one: "-5000" read as a magnitude
// would need about 36.5 cm; as a value it governs nothing and the wall is raised once.
TEST(ReviewThicknessesHorizontal, NegativeWallMomentsNeverGovern)
{
    HorizontalProject p(true);
    DesignState &s = p.ctx.state;
    s.crackCheckOn = 0;
    p.analyse();
    for (int i = 16; i <= 23; ++i)
        p.field(i) = "-5000";

    ReviewThicknessesHorizontal(p.ctx);
    EXPECT_EQ(Text(s.thicknessEp), "0.11");
    // The fields hold the moments recomputed for the final thicknesses again: the corner
    // under the full case's pressures at the base, 2410 − 944 − 750 = 716 kgf/m².
    EXPECT_EQ(p.field(17), "429");
}

// Hand calculation with fck 150, γc 1.4, CA-50, γs 1.15, γf 1.4, cover 1.5 and 0.15 %: the
// requirement for 1445 kgf·m/m (the elevated default's "Xx-") is 10.08 cm plus ten whole
// centimetres, 20.08 cm; the wall stops at the first raise reaching it. The bottom's
// requirement for the fixed plate's edge moment 770 is 14.77 cm. From 0.11 the bottom loop of
// this layout checks the crack width at 12 and 14 cm, each time raising once more without
// re-running because the section is still short of 14.77 cm, and so ends at 0.15 with the
// check made at 14 cm. The results must still show 0.15, and the crack check kept for the report
// is that of the final 15 cm bottom (what a reopening of the project, which reaches 0.15 by one
// raise, shows too).
TEST(ReviewThicknessesHorizontal, BottomEndingOnARaiseWithoutRerunStillShowsIt)
{
    HorizontalProject p(false);
    DesignState &s = p.ctx.state;
    p.setThicknesses(0.11f, 0.11f, 0.11f);
    p.analyse();

    ReviewThicknessesHorizontal(p.ctx);

    EXPECT_EQ(Text(s.thicknessEt), "0.11");
    EXPECT_EQ(Text(s.thicknessEp), "0.21");
    EXPECT_EQ(Text(s.thicknessEf), "0.15");
    EXPECT_EQ(p.field(6), "0.15");
    // (2.79 − 0.42)·(2.56 − 0.42)·(2.61 − 0.11 − 0.15) = 11.918
    EXPECT_EQ(p.field(8), "11.92");

    const CrackCheck expected = CrackAt(s, 770, s.thicknessEf * 100.0f);
    EXPECT_EQ(s.crackResults[1].w, expected.w);
    EXPECT_EQ(s.crackResults[1].sigma, expected.sigma);
    EXPECT_EQ(s.crackResults[1].ok, -1);
}

// A 6 × 6 m lid 7 cm thick under 50 kgf/m² of live load and 0.07·2500 = 175 of its own
// weight: Marcus, simply supported, square, Mx = My = 36.458·6²·0.225 = 295.3 → 295 kgf·m/m,
// whose requirement is 5.38 + 4 = 9.38 cm, 2.4 cm above the lid. The lid loop raises three
// times, to 10 cm, and stops there. The live load alone (65.6 kgf·m/m, 4.33 cm) would have
// left the lid at 7 cm.
TEST(ReviewThicknessesHorizontal, LidShortOfItsRequirementIsRaisedUntilItSuffices)
{
    HorizontalProject p(false);
    DesignState &s = p.ctx.state;
    s.crackCheckOn = 0;
    s.widthA = s.lengthB = 6;
    p.setThicknesses(0.07f, 0.10f, 0.10f);
    p.analyse();

    ReviewThicknessesHorizontal(p.ctx);

    // Three single-precision raises, which drift below 0.1; the field shows two decimals.
    EXPECT_EQ(s.thicknessEt, ((0.07f + 0.01f) + 0.01f) + 0.01f);
    EXPECT_EQ(p.field(4), "0.1");
}

// A failed crack check raises at once, without a check at the thickness in between: with the
// limit set between the crack widths at 11 and 12 cm, the wall fails at 11, skips 12 and stops
// at 13. The check kept is that of the 13 cm wall under the largest moment the final fields
// show (the re-runs replaced the 300 written here).
TEST(ReviewThicknessesHorizontal, FailedCrackCheckStepsTwoCentimetres)
{
    HorizontalProject p(false);
    DesignState &s = p.ctx.state;
    p.analyse();
    for (int i = 16; i <= 23; ++i)
        p.field(i) = "0";
    const float moment = 300; // needs 9.41 cm: flexure never stops the wall here
    p.field(16) = "300";

    const float w11 = CrackAt(s, moment, 11).w;
    const float w12 = CrackAt(s, moment, 12).w;
    ASSERT_LT(w12, w11);
    s.maxCrackWidth = (w11 + w12) / 2;

    ReviewThicknessesHorizontal(p.ctx);

    EXPECT_EQ(Text(s.thicknessEp), "0.13");
    float shown = 0;
    for (int i = 16; i <= 23; ++i)
        shown = std::max(shown, ToSingle(TextToNumber(p.field(i), "0")));
    const CrackCheck expected = CrackAt(s, shown, s.thicknessEp * 100.0f);
    EXPECT_EQ(s.crackResults[0].w, expected.w);
    EXPECT_EQ(s.crackResults[0].ok, expected.ok);
}

// A crack limit no section can meet: the walls would close the box, and the calculation
// ends with the engine's error instead of running on.
TEST(ReviewThicknessesHorizontal, CrackCheckThatNeverPassesEndsWithAnError)
{
    HorizontalProject p(false);
    p.ctx.state.maxCrackWidth = 0;
    EXPECT_THROW(CalculateHorizontalTank(p.ctx), CalcError);
}

// ---- The positions ---------------------------------------------------------------------------

// The positions read the moment fields as they stand after the review, with two decimals;
// distinct values per field show which field each position takes.
TEST(HorizontalPositions, WallPositionsTakeTheirFields)
{
    struct Case
    {
        const char *source;
        bool buried;
        std::array<const char *, 5> MK; // positions 12, 14, 16, 18, 19
    };
    const Case cases[] = {
        // Elevated: 14 and 18 take the full tank's corners "Xx-" and "Xy-", 19 the larger.
        { "elevated tank", false, { "101.01", "102.02", "103.03", "104.04", "104" } },
        // Buried: 14 and 18 take the empty tank's spans "Mx-" and "My-", 19 the larger of its
        // corners "Xx+" and "Xy+" brought to whole numbers.
        { "buried tank", true, { "101.01", "105.05", "103.03", "107.07", "108" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.source);
        HorizontalProject p(c.buried);
        p.analyse();
        const char *fields[] = { "101.01", "102.02", "103.03", "104.04",
                                 "105.05", "106.06", "107.07", "108.08" };
        for (int i = 0; i < 8; ++i)
            p.field(16 + i) = fields[i];
        HorizontalPositions(p.ctx);
        const int numbers[] = { 12, 14, 16, 18, 19 };
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(Text(p.ctx.rebarPosition(numbers[k]).MK), c.MK[static_cast<std::size_t>(k)])
                    << "position " << numbers[k];
        // An elevated tank's bottom has no span moment from the ground (7 and 8).
        if (!c.buried) {
            EXPECT_EQ(p.ctx.rebarPosition(7).MK, 0.0f);
            EXPECT_EQ(p.ctx.rebarPosition(8).MK, 0.0f);
        }
    }
}

// Position 20 spreads its bars over the smaller coordinate of the hatch's base point, whatever
// the hatch's own size.
TEST(HorizontalPositions, HatchBarsSpreadOverTheSmallerBasePointCoordinate)
{
    HorizontalProject p(false);
    DesignState &s = p.ctx.state;
    s.hatchLx = 0.60f;
    s.hatchLy = 0.80f;
    s.hatchX = 0.70f;
    s.hatchY = 0.50f;
    p.analyse();
    HorizontalPositions(p.ctx);
    EXPECT_EQ(Text(p.ctx.rebarPosition(20).DIST), "60");
    // 1.5 × the larger hatch dimension, 70 cm.
    EXPECT_EQ(Text(p.ctx.rebarPosition(20).CMP), "105");
}

} // namespace

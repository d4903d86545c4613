// Hand-worked verifications of small tanks, one per layout and kind. The state is set by hand
// (loads as the loads step stores them, every position a 10 mm bar every 15 cm), so each number
// below follows from the figures in the comments alone.
//
// Common data: a = 2.00, b = 3.00, h = 2.00, hn = 1.50 m; e(t) = 0.10, e(p) = e(f) = 0.15 m;
// live load on the lid 100 kgf/m²; γw 1000, γc 2500 kgf/m³; fck 200 kgf/cm² (19.613 MPa),
// fyk 5000; γc 1.4, γs 1.15, γf 1.4; cover 2.5 cm; class II.
// fcd = 142.857, fyd = 4347.83 kgf/cm². As of ø10 c15 = 0.7854·100/15 = 5.2360 cm²/m;
// d = 15 − 2.5 − 0.5 = 12 cm in walls and bottom.
// Shear: fctd = 0.21·19.613^(2/3)/1.4 = 1.0909 MPa, τRd = 0.25·fctd = 2.7810 kgf/cm²;
// k = 1.6 − 0.12 = 1.48; ρ1 = 5.236/1200 = 0.004363, 1.2 + 40ρ1 = 1.3745:
// VRd1 = 2.7810·1.48·1.3745·100·12 = 6789.1 kgf/m without axial force.
#include "checks/ChecksTable.h"
#include "checks/Verifications.h"
#include "core/BarGauge.h"
#include "core/CalcContext.h"
#include "core/RegionalSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using Verifications::CheckRow;
using Verifications::Kind;

std::unique_ptr<CalcContext> Tank(std::int16_t calcState)
{
    auto ctx = std::make_unique<CalcContext>(
            std::make_unique<FixedRegionalSettings>(FixedRegionalSettings::enUS()));
    DesignState &s = ctx->state;
    s.pi = 4.0 * std::atan(1.0);
    s.calcState = calcState;
    s.widthA = 2.0f;
    s.lengthB = 3.0f;
    s.heightH = 2.0f;
    s.waterLevelHn = 1.5f;
    s.thicknessEt = 0.10f;
    s.thicknessEp = 0.15f;
    s.thicknessEf = 0.15f;
    s.lidLiveLoad = -100;
    s.waterUnitWeight = 1000;
    s.concreteUnitWeight = 2500;
    s.wallWaterLoad = 1500;
    s.bottomWaterLoad = 1500;
    s.concreteFck = 200;
    s.gammaConcrete = 1.4f;
    s.steelFyk = 5000;
    s.gammaSteel = 1.15f;
    s.gammaLoads = 1.4f;
    s.minCover = 2.5f;
    s.maxCrackWidth = 0.03f;
    s.crackRefGauge = GaugeByIndex(5);
    for (int n = 1; n <= 20; ++n) {
        RebarPosition &p = ctx->rebarPosition(n);
        p.N = std::to_string(n);
        p.gauge = GaugeByIndex(5); // 10 mm
        p.C = 15;
        p.NBR = 10;
        p.DIST = 150;
        p.CMP = 300;
        p.MK = 100;
        p.D = n <= 4 ? 10.0f : 15.0f;
    }
    return ctx;
}

const CheckRow &Row(const Verifications::Report &r, Kind kind, const std::string &member,
                    const std::string &caseName, const std::string &edge, int position = -1)
{
    for (const CheckRow &row : r.rows)
        if (row.kind == kind && row.member == member && row.caseName == caseName && row.edge == edge
            && (position < 0 || row.position == position))
            return row;
    ADD_FAILURE() << "no row " << Verifications::KindName(kind) << " " << member << " " << caseName
                  << " " << edge;
    static const CheckRow none;
    return none;
}

void ExpectNear(double actual, double expected, const char *what)
{
    EXPECT_NEAR(actual, expected, 0.005 * std::fabs(expected)) << what;
}

struct Worked
{
    const char *name;
    std::int16_t calcState;
    Kind kind;
    const char *member;
    const char *caseName;
    const char *edge;
    int position;
    double acting;
    double resisting;
};

// clang-format off
const Worked kElevated[] = {
    // Ring, full: q = 1500, a = 2, b = 3. The walls (a) hold the walls (b): N = q·b/2 = 2250,
    // Nd = 3150. Corner X = q(a³ + b³)/(12(a + b)) = 1500·35/60 = 875, Md = 1225 kgf·m/m.
    // e = 122500/3150 = 38.9 cm > h/2 − d' = 4.5: Msd = 122500 − 3150·4.5 = 108325 kgf·cm,
    // r = 1 − 108325/(0.425·142.857·100·144) = 0.87610, βx = 0.08000, z = 11.616 cm,
    // As = 108325/(11.616·4347.83) + 3150/4347.83 = 2.1449 + 0.7245 = 2.8694 cm²/m.
    { "ring tension, wall (a) corner", 1010, Kind::BendingTension, "Parede (a)", "Cheio",
      "canto", 14, 2.8694, 5.2360 },
    // Walls (b) at the corners: V = q·b/2 = 2250, VSd = 3150; they hang on the walls (a) with
    // N = q·a/2 = 1500, Nd = 2100, σcp = −2100/1500 = −1.4 kgf/cm²:
    // VRd1 = (2.7810·1.48·1.3745 − 0.15·1.4)·1200 = 6537.1 kgf/m.
    { "ring shear, walls (b)", 1010, Kind::Shear, "Parede (b)", "Cheio", "cantos", -1, 3150,
      6537.1 },
    // Frame across b: lid 100 + 0.1·2500 = 350, walls 1500, bottom 1500. L'p = 2·(0.1/0.15)³ =
    // 0.59259, L'f = 0.88889; k1 = 17.1875, k2 = 6.5; R1 = 787.5·5.0625 + 6000/8.56 = 4687.65,
    // R2 = 3375·1.5 + 800 = 5862.5; X1 = 222.25, X2 = 867.73.
    // Wall base: V = p·h/3 + |X1 − X2|/h = 1000 + 322.74 = 1322.74, VSd = 1851.8.
    { "frame shear, wall (a) base", 2010, Kind::Shear, "Parede (a)", "Cheio", "base", -1, 1851.8,
      6789.1 },
    // The bottom holds the walls' base: Nd = 1851.8 with Md = 1.4·1500·3²/8 = 2362.5 kgf·m/m;
    // Msd = 236250 − 1851.8·4.5 = 227917, r = 0.73931, βx = 0.17521, z = 11.159,
    // As = 227917/(11.159·4347.83) + 1851.8/4347.83 = 4.6976 + 0.4259 = 5.1236 cm²/m.
    { "frame tension, bottom span", 2010, Kind::BendingTension, "Fundo", "Cheio", "vão", 6,
      5.1236, 5.2360 },
    // Two-way walls under B/2 = 750, fixed at the sides and the base (FS). Wall (a) 2 × 2:
    // kx = 2·16/(16 + 32) = 2/3, py = 250; base: Ry + 0.125·py·h = 250 + 62.5 = 312.5, VSd = 437.5.
    { "plate shear, wall (a) base", 3010, Kind::Shear, "Parede (a)", "Cheio", "base", -1, 437.5,
      6789.1 },
    // Wall (b) 3 × 2: kx = 32/113 = 0.28319, Rx = 0.28319·750·1.5 = 318.58 = the tension of the
    // walls (a), Nd = 446.02. Their Mx = 500·4/24·(1 − 20/72·2/3) = 67.901, Md = 95.062:
    // Msd = 9506.2 − 446.02·4.5 = 7499.1, r = 0.991423, βx = 0.005372, z = 11.974,
    // As = 7499.1/(11.974·4347.83) + 446.02/4347.83 = 0.14404 + 0.10258 = 0.24663 cm²/m.
    { "plate tension, wall (a) span", 3010, Kind::BendingTension, "Parede (a)", "Cheio", "vão",
      12, 0.24663, 5.2360 },
};
// clang-format on

TEST(ChecksWorked, ElevatedTanks)
{
    for (const Worked &w : kElevated) {
        SCOPED_TRACE(w.name);
        const auto ctx = Tank(w.calcState);
        const Verifications::Report r = Verifications::Verify(*ctx);
        const CheckRow &row = Row(r, w.kind, w.member, w.caseName, w.edge, w.position);
        ExpectNear(row.acting, w.acting, "acting");
        ExpectNear(row.resisting, w.resisting, "resisting");

        // Supports: concrete 2500·(2·3·2 − 1.7·2.7·1.75) = 9918.75 kgf, live load 100·6 = 600,
        // water 1000·1.7·2.7·1.5 = 6885: 10518.75 empty, 17403.75 full, a quarter at each corner.
        ASSERT_TRUE(r.supports.has_value());
        ExpectNear(r.supports->weightEmpty, 10518.75, "weight empty");
        ExpectNear(r.supports->weightFull, 17403.75, "weight full");
        ExpectNear(r.supports->cornerFull, 4350.94, "corner full");
        EXPECT_FALSE(r.flotation.has_value());
        EXPECT_FALSE(r.bearing.has_value());

        // Class II: C25 = 254.93 kgf/cm² against 200; covers 2.5 (slabs) and 3.0 (walls)
        // against 2.5; crack limit 0.3 mm against 0.3 mm.
        ASSERT_EQ(r.durability.size(), 4u);
        ExpectNear(r.durability[0].required, 254.93, "fck");
        EXPECT_FALSE(r.durability[0].ok);
        EXPECT_TRUE(r.durability[1].ok);
        EXPECT_FALSE(r.durability[2].ok);
        EXPECT_TRUE(r.durability[3].ok);
    }
}

/// The same tank buried, with the loads the loads step would store: earth pressure at the wall
/// base Ep = −1200, ground water 2.0 m: G = −2000, ground reaction D = −800 kgf/m². Wall loads:
/// full 1500 − 1200 − 2000 = −1700, empty −3200; bottom D + G = −2800. The leak test ("Cheio sem
/// aterro") loads the walls with the water alone, B = 1500, as the elevated tank above.
std::unique_ptr<CalcContext> Buried(std::int16_t layout)
{
    auto ctx = Tank(static_cast<std::int16_t>(layout + kBuriedTank));
    DesignState &s = ctx->state;
    s.soilPressureEp = -1200;
    s.upliftPressure = -2000;
    s.bottomReaction = -800;
    s.waterTableHna = 2.0f;
    return ctx;
}

// clang-format off
const Worked kBuried[] = {
    // Ring, empty: q = 3200 from outside, walls (b) at the corners V = q·b/2 = 4800, VSd = 6720,
    // no tension (the walls are pressed together): util 6720/6789.1 = 0.9898.
    { "ring shear, walls (b), empty", 1000, Kind::Shear, "Parede (b)", "Vazio", "cantos", -1,
      6720, 6789.1 },
    // Leak test: the ring under the water alone, as the elevated tank: As 2.8694 against 5.2360.
    { "ring tension, leak test", 1000, Kind::BendingTension, "Parede (a)", "Cheio sem aterro",
      "canto", 14, 2.8694, 5.2360 },
    // Frame, empty: lid 350, walls 3200, bottom 2800: R1 = 3986.72 + 12800/8.56 = 5482.04,
    // R2 = 6300·1.5 + 1706.67 = 11156.67; X1 = 221.07, X2 = 1682.40. Wall base:
    // V = 3200·2/3 + (1682.40 − 221.07)/2 = 2864.0, VSd = 4009.6.
    { "frame shear, wall (a) base, empty", 2000, Kind::Shear, "Parede (a)", "Vazio", "base", -1,
      4009.6, 6789.1 },
    // Plate walls, empty, fixed all round under 3200/2 = 1600; wall (a) 2 × 2: kx = ky = 0.5,
    // Ry = 800·2/2 = 800 at the base (equal end moments), VSd = 1120.
    { "plate shear, wall (a) base, empty", 3000, Kind::Shear, "Parede (a)", "Vazio", "base", -1,
      1120, 6789.1 },
    // Leak test: the walls as the elevated tank's (FS under 750): As 0.24663 against 5.2360.
    { "plate tension, leak test", 3000, Kind::BendingTension, "Parede (a)", "Cheio sem aterro",
      "vão", 12, 0.24663, 5.2360 },
};
// clang-format on

TEST(ChecksWorked, BuriedTanks)
{
    for (const Worked &w : kBuried) {
        SCOPED_TRACE(w.name);
        const auto ctx = Buried(w.calcState);
        const Verifications::Report r = Verifications::Verify(*ctx);
        const CheckRow &row = Row(r, w.kind, w.member, w.caseName, w.edge, w.position);
        ExpectNear(row.acting, w.acting, "acting");
        ExpectNear(row.resisting, w.resisting, "resisting");

        // Flotation: U = 2000·2·3 = 12000 kgf, W = 9918.75: 0.8266 < 1.10. Missing
        // 1.1·12000 − 9918.75 = 3281.25 kgf; the bottom thickened downward by
        // 3281.25/((2500 − 1.1·1000)·6) = 0.3906 m.
        ASSERT_TRUE(r.flotation.has_value());
        ExpectNear(r.flotation->factor, 0.82656, "W/U");
        EXPECT_FALSE(r.flotation->ok);
        ExpectNear(r.flotation->missingWeight, 3281.25, "missing weight");
        ExpectNear(r.flotation->bottomIncrease, 0.390625, "bottom thickening");
        // Bearing: (9918.75 + 6885 + 600)/6 m² = 2900.6 kgf/m² = 0.29006 kgf/cm² ≤ 1.5.
        ASSERT_TRUE(r.bearing.has_value());
        ExpectNear(r.bearing->pressure, 0.29006, "soil pressure");
        EXPECT_TRUE(r.bearing->ok);
        EXPECT_FALSE(r.supports.has_value());

        // Class II in contact with the soil: 3.0 cm against 2.5.
        ASSERT_EQ(r.durability.size(), 5u);
        ExpectNear(r.durability[3].required, 3.0, "cover against soil");
        EXPECT_FALSE(r.durability[3].ok);
    }
}

TEST(ChecksWorked, TheChemicallyAggressiveOptionTakesTheCoversOfClassIV)
{
    const auto ctx = Buried(kTwoWayLayout);
    ctx->state.chemicallyAggressive = -1;
    const Verifications::Report r = Verifications::Verify(*ctx);
    ExpectNear(r.durability[0].required, 254.93, "fck stays the class's own");
    ExpectNear(r.durability[1].required, 4.5, "slabs");
    ExpectNear(r.durability[2].required, 5.0, "walls");
    ExpectNear(r.durability[3].required, 5.0, "against soil");
}

TEST(ChecksWorked, NoFlotationWithoutGroundWater)
{
    const auto ctx = Buried(kHorizontalLayout);
    ctx->state.waterTableHna = 0;
    ctx->state.upliftPressure = 0;
    EXPECT_FALSE(Verifications::Verify(*ctx).flotation.has_value());
}

TEST(ChecksWorked, NothingIsCheckedBeforeACalculation)
{
    const auto ctx = Tank(10);
    EXPECT_EQ(Verifications::Verify(*ctx).count(), 0);
}

TEST(ChecksWorked, AnExcludedPositionLeavesItsMomentWithoutSteel)
{
    // The ring's span of the walls (b) under water: Mb = 1500·9/8 − 875 = 812.5, whole 813,
    // on the outer horizontal bars 16. Excluded, the moment has no steel.
    const auto ctx = Tank(1010);
    ctx->rebarPosition(16).OUTAS = -1;
    const Verifications::Report r = Verifications::Verify(*ctx);
    const CheckRow &row = Row(r, Kind::NoSteel, "Parede (b)", "Cheio", "vão");
    EXPECT_EQ(row.position, 0);
    ExpectNear(row.acting, 1.4 * 813, "Md");
    EXPECT_FALSE(row.ok);
    EXPECT_GT(row.steelNeeded, 0);
}

TEST(ChecksWorked, TheTableShowsCrackWidthsInMillimetres)
{
    // Crack widths are computed in cm; the table (window and report) reads them in mm, as the
    // class limit is given: 0.03 cm is "0.30 mm".
    const auto ctx = Buried(kTwoWayLayout);
    const Verifications::Report r = Verifications::Verify(*ctx);
    int cracks = 0;
    for (const ChecksTable::Line &l : ChecksTable::Lines(*ctx, r)) {
        if (l.kind != "Fissuração" && l.where.find("fissura") == std::string::npos)
            continue;
        ++cracks;
        EXPECT_NE(l.acting.find(" mm"), std::string::npos) << l.acting;
        EXPECT_EQ(l.resisting, "0.30 mm") << l.where;
    }
    EXPECT_GT(cracks, 1);
}

} // namespace

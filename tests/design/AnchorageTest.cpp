#include "design/Anchorage.h"

#include <gtest/gtest.h>

// Worked by hand: fck to MPa (÷ 10.1972), fctd = 0.7·0.3·fck^(2/3)/γc, fbd = η1·η2·η3·fctd,
// lb = (ø/4)·fyd/fbd ≥ 25 ø, l0t = α0t·lb ≥ max(0.3·α0t·lb, 15 ø, 20 cm), up to the cm.
// ø10, C25 (250 kgf/cm²), CA-50: fctd = 1.2659, fbd = 2.8483, fyd = 426.37 MPa,
// lb = 0.25 · 426.37 / 2.8483 = 37.42 cm → 38; l0t = 2 · 37.42 = 74.85 → 75.
TEST(Anchorage, LengthsByDiameterSteelAndBond)
{
    const struct
    {
        double diameter, fck, fyk;
        bool ribbed, good;
        double anchorage, lap;
    } cases[] = {
        { 10, 250, 5000, true, true, 38, 75 },     { 6.3, 150, 5000, true, true, 34, 67 },
        { 12.5, 300, 6000, false, true, 80, 160 }, // CA-60 indented: η1 = 1.4
        { 32, 250, 5000, true, true, 120, 240 }, // η3 = (132 − 32)/100
        { 8, 250, 5000, true, false, 43, 86 }, // poor bond: η2 = 0.7
        { 10, 500, 5000, true, true, 25, 50 }, // lb held at 25 ø
    };
    for (const auto &c : cases) {
        Anchorage::Materials m;
        m.fckKgfCm2 = c.fck;
        m.fykKgfCm2 = c.fyk;
        m.ribbed = c.ribbed;
        m.goodBond = c.good;
        const Anchorage::Lengths l = Anchorage::For(c.diameter, m, 2.0);
        EXPECT_EQ(l.anchorageCm, c.anchorage) << "ø" << c.diameter << " fck " << c.fck;
        EXPECT_EQ(l.lapCm, c.lap) << "ø" << c.diameter << " fck " << c.fck;
    }
    // Nothing to compute without a strength or a diameter.
    EXPECT_EQ(Anchorage::For(0, Anchorage::Materials{ 250, 5000 }, 2.0).lapCm, 0);
    EXPECT_EQ(Anchorage::For(10, Anchorage::Materials{ 0, 5000 }, 2.0).lapCm, 0);
}

TEST(Anchorage, LapFactorBySplicedShare)
{
    const std::pair<double, double> cases[] = { { 20, 1.2 }, { 25, 1.4 }, { 33, 1.6 },
                                                { 50, 1.8 }, { 51, 2.0 }, { 100, 2.0 } };
    for (const auto &[share, factor] : cases)
        EXPECT_DOUBLE_EQ(Anchorage::LapFactor(share), factor) << share;
}

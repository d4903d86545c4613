/*
 * Computes anchorage and lap lengths of a bar. LapFactor picks alpha0t from the spliced share. For
 * turns the kgf/cm² strengths into MPa through KgfCm2ToMPa and derives the design bond strength
 * fbd from fctd and the eta factors. From fbd it gets lb, then lb,nec and l0t, each rounded up to
 * the whole centimetre. SteelFykKgfCm2 maps a steel name to its yield strength.
 */
#include "design/Anchorage.h"

#include "core/Numbers.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Anchorage {

double LapFactor(double percentSpliced)
{
    // Each bound is inclusive: 25 gives 1.4, 30 gives 1.6, 50 gives 1.8, and 50.1 gives 2.0.
    if (percentSpliced <= 20)
        return 1.2;
    if (percentSpliced <= 25)
        return 1.4;
    if (percentSpliced <= 33.5)
        return 1.6;
    if (percentSpliced <= 50)
        return 1.8;
    return 2.0;
}

Lengths For(double diameterMm, const Materials &m, double lapFactor)
{
    Lengths out;
    // Written as a negation so that a NaN input also returns zero lengths.
    if (!(diameterMm > 0 && m.fckKgfCm2 > 0 && m.fykKgfCm2 > 0 && m.gammaC > 0 && m.gammaS > 0))
        return out;
    const double fck = KgfCm2ToMPa(m.fckKgfCm2);
    const double fyd = KgfCm2ToMPa(m.fykKgfCm2) / m.gammaS;
    // 8.2.5: mean tensile strength up to C50, its lower characteristic value 0.7 of it.
    const double fctm = 0.3 * std::cbrt(fck * fck);
    const double fctd = 0.7 * fctm / m.gammaC;
    const double eta1 = m.ribbed ? 2.25 : 1.4;
    const double eta2 = m.goodBond ? 1.0 : 0.7;
    // For a 40 mm bar, eta3 = (132 − 40) / 100 = 0.92.
    const double eta3 = diameterMm < 32 ? 1.0 : (132.0 - diameterMm) / 100.0;
    const double fbd = eta1 * eta2 * eta3 * fctd;
    const double phi = diameterMm / 10.0; // cm
    // fyd/fbd is a ratio of two MPa values, so lb takes the unit of phi, centimetres.
    const double lb = std::max(phi / 4.0 * fyd / fbd, 25.0 * phi);
    const double lbMin = std::max({ 0.3 * lb, 10.0 * phi, 10.0 });
    const double lbNec = std::max(lb, lbMin);
    const double l0tMin = std::max({ 0.3 * lapFactor * lb, 15.0 * phi, 20.0 });
    const double l0t = std::max(lapFactor * lbNec, l0tMin);
    // Up to the whole centimetre; a hair over a whole number is that number.
    const auto up = [](double cm) { return std::ceil(cm - 1e-6); };
    out.basicCm = up(lb);
    out.anchorageCm = up(lbNec);
    out.lapCm = up(l0t);
    return out;
}

double SteelFykKgfCm2(const char *steel)
{
    // steel must not be null, since strcmp reads it.
    if (std::strcmp(steel, "CA-50") == 0)
        return 5000;
    if (std::strcmp(steel, "CA-60") == 0)
        return 6000;
    if (std::strcmp(steel, "CA-25") == 0)
        return 2500;
    return 0;
}

} // namespace Anchorage

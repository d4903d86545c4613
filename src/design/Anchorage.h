#pragma once

/// Anchorage and lap lengths of straight ribbed or indented bars in tension, by NBR 6118:2014
/// (bond strength 9.3.2.1, basic anchorage length 9.4.2.4, required anchorage 9.4.2.5, laps in
/// tension 9.5.2.2). Strengths enter in kgf/cm², as the program holds them; lengths come out in
/// centimetres, rounded up to the whole centimetre as a detailer writes them.
namespace Anchorage {

struct Materials
{
    double fckKgfCm2 = 0; ///< concrete characteristic strength
    double fykKgfCm2 = 0; ///< steel yield strength
    double gammaC = 1.4;
    double gammaS = 1.15;
    bool ribbed = true; ///< CA-50 (ribbed, eta1 = 2.25); CA-60 is indented (1.4)
    bool goodBond = true; ///< eta2 = 1.0 in good bond, 0.7 in poor bond
};

/// The share of a layer's bars spliced in one section sets the lap's factor (alpha0t, NBR 6118
/// table 9.4): up to 20 % 1.2, 25 % 1.4, 33 % 1.6, 50 % 1.8, more 2.0.
double LapFactor(double percentSpliced);

struct Lengths
{
    double basicCm = 0; ///< lb = (ø/4)·fyd/fbd, at least 25 ø
    double anchorageCm = 0; ///< lb,nec of a straight bar fully used: lb, at least lb,min
    double lapCm = 0; ///< l0t = alpha0t·lb,nec, at least l0t,min
};

/// The lengths of a bar of diameter `diameterMm` with these materials, `lapFactor` being
/// alpha0t. Zero lengths when a strength or the diameter is not positive.
Lengths For(double diameterMm, const Materials &m, double lapFactor);

/// The yield strength of a steel named as in the settings ("CA-50" 5000, "CA-60" 6000,
/// "CA-25" 2500 kgf/cm²); 0 for an unknown name.
double SteelFykKgfCm2(const char *steel);

} // namespace Anchorage

/*
 * One-metre-strip section formulas for the checks: material values from the design state, steel
 * given by a position's bars, resisting moment and steel needed in bending (with and without axial
 * tension), shear resistance without stirrups, crack width, lap length, and the values an exposure
 * class asks for. Each function works on its own inputs; `Materials` is built once by
 * `MaterialsOf` and passed to the rest. Moments in kgf·m per metre work with the 100 cm strip
 * because the width of 100 cm and the factor of 100 from cm to m cancel.
 */
#include "checks/SectionChecks.h"

#include "core/DesignState.h"
#include "core/RebarPosition.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace SectionChecks {

namespace {

constexpr double kInfinite = std::numeric_limits<double>::infinity();
constexpr double kSteelModulusMPa = 210000;
constexpr double kRibbedBond = 2.25; // η1 of ribbed bars
constexpr double kModularRatio = 15; // αe of the cracked section for the crack check

double BarArea(double phiMm)
{
    // Radius in cm from a diameter in mm: ø10 gives r = 0.5 cm and an area of 0.785 cm².
    const double r = phiMm / 20.0;
    return 4.0 * std::atan(1.0) * r * r;
}

/// fctd, MPa.
double TensileDesign(const Materials &m)
{
    // fctd = 0.21·fck^(2/3)/γc, with fck in MPa.
    return 0.21 * std::cbrt(m.fckMPa * m.fckMPa) / m.gammaC;
}

int ClampClass(int c)
{
    // Out-of-range classes take the nearest end: 0 reads as class 1, 7 as class 4.
    return std::clamp(c, 1, 4);
}

} // namespace

Materials MaterialsOf(const DesignState &s)
{
    Materials m;
    m.fcd = s.concreteFck / s.gammaConcrete;
    m.fyd = s.steelFyk / s.gammaSteel;
    m.fckMPa = s.concreteFck / kMPa;
    m.gammaC = s.gammaConcrete;
    m.cover = s.minCover;
    return m;
}

float EffectiveDepth(const Materials &m, float thickness, float phiMm)
{
    // ø is in mm, so ø/2 in cm is ø/20: thickness 15, cover 2.5 and ø10 give d = 15 − 2.5 − 0.5 =
    // 12.0 cm.
    return static_cast<float>(thickness - m.cover - phiMm / 20.0);
}

double ProvidedArea(const DesignState &s, const RebarPosition &p)
{
    (void)s;
    const double bar = BarArea(p.gauge.diameterMm);
    // A spacing below 100000 counts as real: ø10 c/15 gives 0.785·100/15 = 5.24 cm²/m.
    if (p.C > 0 && p.C < 100000)
        return bar * 100.0 / p.C;
    // DIST is in cm and divided by 100 to give metres, so the bars are spread over that length.
    if (p.NBR > 0 && p.DIST > 0)
        return bar * p.NBR / (p.DIST / 100.0);
    return 0;
}

double ResistingMoment(const Materials &m, double as, double d)
{
    if (!(as > 0) || !(d > 0) || !(m.fcd > 0))
        return 0;
    // βx = x/d from As·fyd = 0.68·fcd·bw·d·βx (0.68 = 0.85·0.8), with bw = 100 cm.
    const double betaX = std::min(as * m.fyd / (0.68 * m.fcd * 100.0 * d), 1.25);
    // The 100 of bw and the 100 from kgf·cm to kgf·m cancel, so the result is kgf·m per metre.
    return 0.68 * betaX * (1.0 - 0.4 * betaX) * m.fcd * d * d;
}

double SteelForMoment(const Materials &m, double md, double d)
{
    if (!(d > 0))
        return kInfinite;
    // From md = 0.68·βx·(1 − 0.4·βx)·fcd·d², solved for βx; r ≤ 0 means the moment exceeds what
    // any block depth can give.
    const double r = 1.0 - md / (m.fcd * d * d * 0.425);
    if (!(r > 0))
        return kInfinite;
    const double betaX = (1.0 - std::sqrt(r)) / 0.8;
    return 0.68 * betaX * 100.0 * d * m.fcd / m.fyd;
}

double SteelForBendingWithTension(const Materials &m, double md, double nd, double h, double d)
{
    if (!(d > 0))
        return kInfinite;
    // The axial force is in kgf, so the moment goes to kgf·cm to share units with the lever arms.
    const double mdCm = md * 100.0; // kgf·cm per metre
    const double arm = d - h / 2.0; // centre to the tension steel
    // Called with a positive nd; e is the eccentricity of the tension about the section centre.
    const double e = mdCm / nd;
    if (e > arm) {
        // Large eccentricity: bending about the tension steel, then the tension added.
        const double msd = mdCm - nd * arm;
        const double r = 1.0 - msd / (0.425 * m.fcd * 100.0 * d * d);
        if (!(r > 0))
            return kInfinite;
        const double betaX = (1.0 - std::sqrt(r)) / 0.8;
        const double z = d * (1.0 - 0.4 * betaX);
        // Steel for the reduced moment over the lever arm z, plus the tension carried by the same
        // steel.
        return msd / (z * m.fyd) + nd / m.fyd;
    }
    // Small eccentricity: the whole section in tension, shared by the two faces in proportion
    // to their distances from the force.
    return nd * (arm + e) / (2.0 * arm * m.fyd);
}

double ShearResistance(const Materials &m, double as, double d, double h, double nd)
{
    if (!(d > 0))
        return 0;
    // τRd = 0.25·fctd, changed from MPa to kgf/cm².
    const double tauRd = 0.25 * TensileDesign(m) * kMPa; // kgf/cm²
    // d/100 is d in metres; k is never below 1.
    const double k = std::max(std::fabs(1.6 - d / 100.0), 1.0);
    // The steel ratio over the 100 cm strip is capped at 2 %.
    const double rho = std::min(as / (100.0 * d), 0.02);
    const double sigmaCp = -nd / (100.0 * h); // tension negative
    // The 100·d converts the stress to a force per metre; a large tension can drive the sum
    // negative, and the result then stays at 0.
    return std::max(0.0, (tauRd * k * (1.2 + 40.0 * rho) + 0.15 * sigmaCp) * 100.0 * d);
}

double CrackWidth(const Materials &m, double mk, double as, double h, double d, double phiMm)
{
    if (!(as > 0) || !(d > 0))
        return kInfinite;
    // Cracked section (stage II) with αe = 15.
    const double ae = kModularRatio * as / 100.0;
    // Depth of the neutral axis of the cracked rectangular strip from the quadratic of the
    // transformed section, bw = 100 cm.
    const double x = ae * (-1.0 + std::sqrt(1.0 + 2.0 * 100.0 * d / (kModularRatio * as)));
    // Steel stress under the service moment with lever arm d − x/3, kgf·m to kgf·cm, then kgf/cm²
    // to MPa.
    const double sigma = std::fabs(mk) * 100.0 / (as * (d - x / 3.0)) / kMPa; // MPa
    const double fctm = 0.3 * std::cbrt(m.fckMPa * m.fckMPa);
    const double phiCm = phiMm / 10.0;
    // Concrete around the bars: cover plus half a bar plus 7.5 diameters, never beyond half the
    // thickness.
    const double envelope = std::min(m.cover + phiCm / 2.0 + 7.5 * phiCm, h / 2.0);
    const double rho = as / (100.0 * envelope);
    // Common factor of both expressions, in mm because ø is in mm and σ/Es is a strain.
    const double base = phiMm / (12.5 * kRibbedBond) * sigma / kSteelModulusMPa;
    const double w1 = base * 3.0 * sigma / fctm;
    const double w2 = base * (4.0 / rho + 45.0);
    return std::min(w1, w2) / 10.0; // mm to cm
}

double LapLength(const Materials &m, double phiMm)
{
    const double fbd = kRibbedBond * TensileDesign(m);
    // Basic anchorage length lb = (ø/4)·(fyd/fbd), in mm with fyd changed back to MPa.
    const double lb = phiMm / 4.0 * (m.fyd / kMPa) / fbd; // mm
    const double alpha = 2.0; // every bar spliced in the same section
    // The lap is at least 15·ø and 200 mm; the result is divided by 10 to give cm.
    const double lap = std::max({ alpha * lb, 0.3 * alpha * lb, 15.0 * phiMm, 200.0 });
    return lap / 10.0;
}

ClassValues ClassRequirements(int exposureClass, bool chemicallyAggressive)
{
    static constexpr double fck[] = { 20, 25, 30, 40 };
    static constexpr double slab[] = { 2.0, 2.5, 3.5, 4.5 };
    static constexpr double wall[] = { 2.5, 3.0, 4.0, 5.0 };
    static constexpr double soil[] = { 3.0, 3.0, 4.0, 5.0 };
    const int i = ClampClass(exposureClass) - 1;
    // With aggressive service the covers take the class IV column (index 3) while fck stays that
    // of the class: class 2 gives fck 25 and slab cover 2.5, or 4.5 when aggressive.
    const int cover = chemicallyAggressive ? 3 : i;
    ClassValues v;
    v.fckMPa = fck[i];
    v.fckKgf = fck[i] * kMPa;
    v.coverSlab = slab[cover];
    v.coverWall = wall[cover];
    v.coverSoil = soil[cover];
    v.crackLimit = ClassCrackLimit(exposureClass);
    return v;
}

double ClassCrackLimit(int exposureClass)
{
    // Limits in cm, so 0.04 is 0.4 mm.
    static constexpr double limit[] = { 0.04, 0.03, 0.03, 0.02 };
    return limit[ClampClass(exposureClass) - 1];
}

std::vector<std::string> Hypotheses(bool buried)
{
    std::vector<std::string> h{
        "Momentos de cada caso recalculados com as espessuras finais e as fórmulas do arranjo "
        "de armaduras; Md = γf·Mk.",
        "Resistência das barras adotadas em faixas de 100 cm: d = espessura − cobrimento − ø/2, "
        "bloco retangular de profundidade 0,8·x e tensão 0,85·fcd.",
        "Barras de canto e de borda (posições 3, 4, 9, 10 e 19) envolvem o canto e atendem às "
        "duas faces; a face tracionada de um vão segue o sinal da carga do caso.",
        "Cisalhamento em lajes sem armadura transversal (NBR 6118:2014, 19.4.1); a tração axial "
        "reduz a resistência.",
        "Abertura de fissuras por 17.3.3.2 no estádio II (αe = 15, η1 = 2,25, Es = 210 GPa), sob "
        "o maior momento de serviço da posição.",
    };
    // The leak-test case and the flotation check exist only for buried tanks, so only their
    // reports state these two assumptions.
    if (buried) {
        h.push_back(
                "Caso \"Cheio sem aterro\": ensaio de estanqueidade antes do reaterro; paredes e "
                "tampa sob a água apenas, fundo apoiado no terreno.");
        h.push_back("Flutuação: peso do concreto da caixa vazia contra a subpressão no fundo.");
    }
    return h;
}

} // namespace SectionChecks

#pragma once

#include <string>
#include <vector>

struct DesignState;
struct RebarPosition;

/// The section verifications of NBR 6118:2014 on one-metre strips (bw = 100 cm), in the
/// program's units: moments kgf·m per metre, forces kgf per metre, depths and thicknesses cm,
/// stresses kgf/cm², steel areas cm² per metre, bar diameters mm. The stress block and the
/// material factors are those of the section design: depth 0.8·x at 0.85·fcd.
namespace SectionChecks {

/// 1 MPa in kgf/cm².
inline constexpr double kMPa = 10.1972;

struct Materials
{
    double fcd = 0; ///< kgf/cm²
    double fyd = 0; ///< kgf/cm²
    double fckMPa = 0;
    double gammaC = 0;
    double cover = 0; ///< cm
};
Materials MaterialsOf(const DesignState &s);

/// d = thickness − cover − ø/2 (cm), ø in mm.
float EffectiveDepth(const Materials &m, float thickness, float phiMm);

/// Steel the position's bars give per metre: one bar's area every spacing, or the bars over the
/// length they are spread on when there is no spacing.
double ProvidedArea(const DesignState &s, const RebarPosition &p);

/// MRd of the steel `as` at depth `d`: the stress block balances As·fyd, limited to the
/// deepest block the section design allows (x = 1.25·d).
double ResistingMoment(const Materials &m, double as, double d);

/// Steel that carries the design moment `md` at depth `d` without minimum; infinite when the
/// section cannot carry it.
double SteelForMoment(const Materials &m, double md, double d);

/// Steel of the tension face for the design moment `md` with the axial tension `nd` (kgf per
/// m) in a section of thickness `h` and depth `d`; infinite when the concrete cannot carry it.
double SteelForBendingWithTension(const Materials &m, double md, double nd, double h, double d);

/// VRd1 of a slab without stirrups (kgf per m): the tension steel `as` at depth `d` reaching
/// the support, thickness `h`, axial tension `nd` (kgf per m) lowering the resistance.
double ShearResistance(const Materials &m, double as, double d, double h, double nd);

/// Characteristic crack width (cm) under the service moment `mk` with the steel `as` of bars of
/// `phiMm`, thickness `h` and depth `d`: the smaller of the two expressions.
double CrackWidth(const Materials &m, double mk, double as, double h, double d, double phiMm);

/// Lap length (cm) of tension bars of `phiMm` all spliced in the same section.
double LapLength(const Materials &m, double phiMm);

/// What an environment class asks for.
struct ClassValues
{
    double fckMPa = 0;
    double fckKgf = 0; ///< kgf/cm²
    double coverSlab = 0; ///< cm, nominal
    double coverWall = 0; ///< cm
    double coverSoil = 0; ///< cm
    double crackLimit = 0; ///< cm
};
/// Class 1 (I) to 4 (IV); surfaces in chemically aggressive service take the covers of IV.
ClassValues ClassRequirements(int exposureClass, bool chemicallyAggressive);
/// Crack-width limit of the class, cm.
double ClassCrackLimit(int exposureClass);

/// The assumptions the verifications rest on, as sentences for the report.
std::vector<std::string> Hypotheses(bool buried);

} // namespace SectionChecks

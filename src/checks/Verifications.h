#pragma once

#include <optional>
#include <string>
#include <vector>

class CalcContext;

/// The verifications a designer makes after the design: every position in every load case at
/// the final thicknesses, shear without stirrups, tension with bending, flotation, soil bearing
/// or support reactions, crack width and detailing rules, and durability for the environment
/// class. They read the design (thicknesses, loads, the bars the positions have) and change
/// nothing. Units as everywhere in the program: kgf, m, cm; moments kgf·m per metre, shear
/// and axial forces kgf per metre, steel areas cm² per metre, stresses kgf/cm².
namespace Verifications {

/// What a row checks.
enum class Kind {
    Bending, ///< design moment against the resisting moment of the bars provided
    BendingTension, ///< steel needed in bending with axial tension against the steel provided
    NoSteel, ///< a moment on a face that no included position carries
    Shear, ///< shear force against the resistance of a slab without stirrups
    Crack, ///< crack width under the service moment against the class limit
    Spacing, ///< main-bar spacing against the largest allowed
    BarLength, ///< bar length against the commercial length (a lap is needed beyond it)
    ClearHeight, ///< water level against the clear inner height
    Factor, ///< a load or material factor against the code's value
};

/// One verification.
struct CheckRow
{
    Kind kind = Kind::Bending;
    std::string member; ///< "Tampa", "Fundo", "Parede (a)", "Parede (b)", "Reservatório"
    int position = 0; ///< 1 to 20; 0 when the row belongs to no position
    std::string caseName; ///< "Cheio", "Vazio", "Cheio sem aterro"; empty when not per case
    std::string edge; ///< where on the member: "vão", "borda", "canto", "topo", "base", …
    std::string label; ///< the moment or quantity checked ("Mx", "Xy", "w", …)
    double acting = 0; ///< in `unit`
    double resisting = 0; ///< in `unit`; 0 for a moment that no steel carries
    double utilisation = 0; ///< acting ÷ resisting; infinite when resisting is 0
    std::string unit;
    bool ok = true;
    double steelNeeded = 0; ///< NoSteel rows: the steel the moment needs, cm² per m
    std::string note; ///< what the row needs to be understood (lap length, thickening)
};

/// The uplift of the empty buried tank by the ground water against its own weight.
struct Flotation
{
    double uplift = 0; ///< U = |G|·a·b, kgf
    double weight = 0; ///< W, the concrete of the box, kgf
    double factor = 0; ///< W ÷ U
    double required = 0; ///< the safety factor of the settings
    bool ok = true;
    double missingWeight = 0; ///< kgf, 0 when it passes
    double bottomIncrease = 0; ///< m of bottom thickness that supplies the missing weight
};

/// The pressure of the full buried tank on the soil.
struct Bearing
{
    double concrete = 0; ///< kgf
    double water = 0; ///< kgf
    double liveLoad = 0; ///< kgf, on the lid
    double area = 0; ///< m², outer plan
    double pressure = 0; ///< kgf/cm²
    double allowable = 0; ///< kgf/cm²
    bool ok = true;
};

/// The loads an elevated tank hands to the building.
struct Supports
{
    double weightEmpty = 0; ///< kgf: concrete plus the lid live load
    double weightFull = 0; ///< kgf: the same plus the water
    double cornerEmpty = 0; ///< kgf at each of the four corner supports
    double cornerFull = 0; ///< kgf
};

/// One durability requirement of the environment class against the settings in force.
struct DurabilityRow
{
    std::string item; ///< "fck mínimo", "Cobrimento das lajes", …
    double required = 0;
    double provided = 0;
    std::string unit;
    bool minimum = true; ///< true: provided must reach required; false: must not exceed it
    bool ok = true;
};

struct Report
{
    std::vector<CheckRow> rows;
    std::optional<Flotation> flotation; ///< buried tank with ground water only
    std::optional<Bearing> bearing; ///< buried tank
    std::optional<Supports> supports; ///< elevated tank
    std::vector<DurabilityRow> durability;
    std::vector<std::string> hypotheses; ///< the assumptions the checks rest on, for the report

    /// Checks with a verdict (rows, flotation, bearing, durability) and those not met.
    int count() const;
    int failed() const;
    /// The largest utilisation of the rows of position `n` (0 when it has none).
    double worstOfPosition(int n) const;
    /// The largest utilisation of the rows of `member` (0 when it has none).
    double worstOfMember(const std::string &member) const;
};

/// Verdict texts.
inline constexpr const char *kMet = "Atende";
inline constexpr const char *kNotMet = "NÃO ATENDE";

/// Caption of a kind of check ("Flexão", "Cisalhamento", …).
std::string KindName(Kind kind);

/// Every verification of the current design. Needs a completed calculation (calcState with a
/// layout); returns an empty report otherwise. Never changes the context.
Report Verify(const CalcContext &ctx);

} // namespace Verifications

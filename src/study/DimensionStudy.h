#pragma once

#include "core/ErrorPair.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CalcContext;
class ParameterFile;

/// The dimension study: every tank on a grid of plan dimensions and layouts that holds a
/// required useful volume, each designed in full by the engine (thickness review, positions,
/// quantities), ranked by the cost of its materials.
///
/// The project the study starts from (tank kind, lid, buried-tank data, calculation
/// parameters) is a context filled as the input windows leave it; each candidate changes only
/// the geometry and the layout, so a candidate's design is exactly what the calculation of that
/// project with the candidate's a, b, h, hn and layout gives.
namespace DimensionStudy {

/// Prices of the materials, in the user's currency.
struct UnitPrices
{
    double concrete = 0; ///< per m³
    double steel = 0; ///< per kg
    double formwork = 0; ///< per m²
    double waterproofing = 0; ///< per m²
};

/// Example prices (reais, late 2020s), kept until the user sets the real ones.
UnitPrices ExamplePrices();

/// The parameter-file keys of the four prices.
inline constexpr std::array<const char *, 4> kPriceKeys = { "RSVPRECOCONCRETO", "RSVPRECOACO",
                                                            "RSVPRECOFORMAS", "RSVPRECOIMPERMEAB" };

/// The prices kept in the parameter file; a missing or unreadable value takes its example.
UnitPrices LoadUnitPrices(const ParameterFile &file);
/// Writes the four prices to the parameter file in one rewrite ("." as decimal symbol).
[[nodiscard]] ErrorPair SaveUnitPrices(const ParameterFile &file, const UnitPrices &prices);

/// A range of one dimension, m.
struct Range
{
    double min = 0;
    double max = 0;
};

/// What the engineer asks: the volume, the limits, the grid and the prices.
struct StudyInput
{
    double usefulVolume = 0; ///< required useful volume, m³
    double freeboard = 0.2; ///< h − hn, m
    Range a{ 1.0, 5.0 };
    Range b{ 1.0, 5.0 };
    Range h{ 1.0, 3.0 };
    Range ratio{ 0.0, 1.0 }; ///< limits of b/a (b ≤ a always)
    double step = 0.05; ///< grid step of a, b and h, m
    bool horizontal = true;
    bool vertical = true;
    bool twoWay = true;
    int best = 10; ///< how many candidates to keep
    UnitPrices prices;
};

/// One designed tank.
struct Candidate
{
    double a = 0, b = 0, h = 0, hn = 0; ///< m, on the grid
    std::int16_t layout = 0; ///< 1000, 2000 or 3000
    float thicknessEt = 0, thicknessEp = 0, thicknessEf = 0; ///< m, after the review
    double usefulVolume = 0; ///< m³, as the results show it
    /// Totals of the whole tank: steel kg, concrete m³, formwork m², waterproofing m².
    std::array<float, 4> quantities{};
    /// Cost of each material in the order above, and their sum.
    std::array<double, 4> costSplit{};
    double cost = 0;
    /// The verifications of the design (ranked candidates only): how many, how many not met,
    /// and the largest utilisation of the member checks.
    int checks = 0;
    int checksFailed = 0;
    double worstUtilisation = 0;
};

/// Orders candidates by cost, then a, b, h and layout: the ranking is one total order, so
/// that the same study always gives the same list.
bool RanksBefore(const Candidate &x, const Candidate &y);

/// Progress and cancellation, shared with the thread that watches the study. Plan sizes are
/// counted, not calculations: one plan size is one (a, b) with every layout allowed.
struct Control
{
    std::atomic<bool> cancel{ false };
    std::atomic<std::size_t> done{ 0 };
    std::atomic<std::size_t> total{ 0 };
};

/// A check run on each designed candidate in the worker's own context, right after its
/// quantities; false drops the candidate. It must only read the context and the candidate.
using CandidateCheck = std::function<bool(const CalcContext &ctx, const Candidate &candidate)>;

struct StudyResult
{
    /// Empty when the study ran; otherwise why it could not (input limits, volume out of
    /// reach), in Portuguese.
    std::string error;
    bool cancelled = false;
    std::vector<Candidate> best; ///< ranked, at most StudyInput::best
    std::vector<Candidate> all; ///< every designed candidate, ranked (the chart's points)
    std::size_t planSizes = 0; ///< (a, b) pairs on the grid within the limits
    std::size_t designed = 0; ///< candidates that reached the volume and were designed
    std::size_t calculations = 0; ///< full calculations run, heights searched included
    std::size_t failed = 0; ///< calculations the engine refused (no thickness carries a section)
};

/// The first broken limit of the input, as the message of the field the limit stands for;
/// empty when the input is sound. `project` gives the lid and buried-tank data the limits of
/// a, b and h also bind.
std::string CheckInput(const CalcContext &project, const StudyInput &input);

/// A context of its own holding the project as the input windows leave it (the windows'
/// values, the applied parameters, the lid and buried-tank data): what each worker starts from.
/// A study run on another thread starts from such a copy, made while the project is not
/// changing.
std::unique_ptr<CalcContext> CopyProject(const CalcContext &project);

/// Runs the study on `threads` workers (0: every core), each with its own copy of the
/// project's context; the answer does not depend on the number of threads.
StudyResult Run(const CalcContext &project, const StudyInput &input, unsigned threads = 0,
                Control *control = nullptr, const CandidateCheck &check = {});

/// The texts of a candidate's geometry fields ("2.35"), as the geometry window would hold them.
std::array<std::string, 4> GeometryTexts(const Candidate &candidate);

} // namespace DimensionStudy

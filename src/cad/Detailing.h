#pragma once

#include "cad/ExchangeFiles.h"
#include "draw/Scene.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

/// The detailing drawings of a tank as scenes, built from the exchange files alone: the forms
/// (plans of the lid and the bottom, sections A-A and B-B), their dimensions, the reinforcement
/// with its labels, the bar schedule, and the sheet with its title block.
///
/// Units: the views are drawn in centimetres of the tank; the schedule and the sheet in
/// millimetres of paper. A drawing's own coordinates are millimetres of paper: a view is placed
/// at 10 / scale (1 cm of tank is 10/50 mm of paper at 1 : 50), so that texts, ticks and dots,
/// which the settings give on paper, are sized once for the view's scale.
namespace Detailing {

/// How much of the tank the views show; each level adds to the one before.
enum class Content { Forms = 0, Dimensions = 1, Reinforcement = 2 };

/// Group names of the drawing's elements.
inline constexpr const char *kLidPlan = "PLANTA DA TAMPA";
inline constexpr const char *kBottomPlan = "PLANTA DO FUNDO";
inline constexpr const char *kSectionA = "CORTE A-A";
inline constexpr const char *kSectionB = "CORTE B-B";
inline constexpr const char *kSchedule = "RELAÇÃO DO AÇO";
inline constexpr const char *kSheet = "FORMATO";
inline constexpr const char *kNotes = "NOTAS";
inline constexpr const char *kBarShapes = "DESENHO DAS BARRAS";
/// The drawing's title in the title block.
inline constexpr const char *kDrawingTitle = "RESERVATÓRIO - FORMAS E ARMADURAS";

struct Options
{
    double scale = 50; ///< denominator of the views' scale
    bool decimalComma = true; ///< the schedule's numbers with "," (Brazil) or "."
    std::string date; ///< the title block's date, as shown ("11/12/2026")
    std::string revision = "0"; ///< the title block's revision
    int sheetNumber = 1; ///< this sheet, of sheetCount
    int sheetCount = 1;
    /// The settings in force for the notes: partial factors of concrete and steel, and the
    /// crack-width limit in mm (0: not shown, as when cracks are not checked).
    double gammaC = 1.4;
    double gammaS = 1.15;
    double crackLimitMm = 0;
    /// Share of a layer's bars spliced in one section, %: sets the lap factor of the notes.
    double percentSpliced = 100;
    /// Yield strength of the steel, kgf/cm² (0: from the steel's name).
    double fykKgfCm2 = 0;
    /// Levels drawn in the sections, cm (0: not drawn): the water inside above the bottom slab,
    /// and for a buried tank the ground and the water table above the tank's base.
    double waterLevelCm = 0;
    double groundCm = 0;
    double waterTableCm = 0;
    /// How the sheet is filled: the schedule in this many columns side by side, and the bar
    /// shapes with their longest bar at most this long on paper (mm), in this many columns
    /// (0: two when there are more than ten positions). Chosen with the sheet.
    int scheduleColumns = 1;
    double shapeLengthMm = 160;
    int shapeColumns = 0;
};

/// The levels of the levels file into the options.
void SetLevels(Options &options, const ExchangeFiles::Levels &levels);

/// An empty drawing with the ten layers in their colours and the five text styles.
draw::Scene NewDrawing(const ExchangeFiles::DrawingSettings &settings);

/// The label of a position as detailers write it: "N1 13 ø6.3 c/20 C=293".
std::string PositionLabel(const ExchangeFiles::PositionBars &p);

/// Adds (or rebuilds) the four views, placed at the options' scale in free space of the
/// drawing (inside the sheet when there is one).
void AddViews(draw::Scene &scene, const ExchangeFiles::DetailingData &data,
              const ExchangeFiles::DrawingSettings &settings, Content content,
              const Options &options);

/// Rebuilds one view (by its group name) at a scale, keeping where its lower-left corner lies
/// on the drawing.
void RebuildView(draw::Scene &scene, const std::string &view,
                 const ExchangeFiles::DetailingData &data,
                 const ExchangeFiles::DrawingSettings &settings, Content content, double scale,
                 const Options &options = {});

/// True for the names of the four views.
bool IsView(const std::string &group);

/// The length of the commercial bar, cm: a longer bar is made of pieces lapped together.
inline constexpr double kCommercialBarCm = 1200;

/// A bar cut into commercial pieces: the pieces in order (cm, each at most a commercial bar,
/// the last the shortest) and the lap between two of them. One piece and no lap for a bar that
/// fits in a commercial bar, or when the lap cannot be worked out (no strengths).
struct Splicing
{
    std::vector<double> pieces;
    double lapCm = 0;
    bool spliced() const { return pieces.size() > 1; }
    /// Steel added by the laps, cm per bar.
    double lapsCm() const { return lapCm * static_cast<double>(pieces.empty() ? 0 : pieces.size() - 1); }
};
/// The pieces of a bar of `lengthCm` lapped by `lapCm`: as few as can be, of equal whole
/// centimetres but the last, which takes what is left; together they are the bar plus its laps.
Splicing SpliceBar(double lengthCm, double lapCm);

/// The lap in tension of a diameter with the drawing's materials and settings (the notes'
/// l0t), cm; 0 when the strengths are not known.
double LapLengthCm(const ExchangeFiles::DetailingData &data, float diameterMm,
                   const Options &options);

/// A position's bar as it is built: SpliceBar of its length by the lap of its diameter.
Splicing SplicingOf(const ExchangeFiles::DetailingData &data,
                    const ExchangeFiles::PositionBars &p, const Options &options);

/// One row of "RELAÇÃO DO AÇO".
struct ScheduleRow
{
    std::string N; ///< "5", or "5-1", "5-2" for the pieces of a spliced bar
    std::string gauge;
    int quantity = 0; ///< bars × occurrences in the tank
    double unitLength = 0; ///< cm
    double totalLength = 0; ///< cm, quantity × unit length
};

/// One row of "RESUMO DO AÇO": a steel and a gauge.
struct SummaryRow
{
    std::string steel;
    std::string gauge;
    float diameterMm = 0;
    double lengthM = 0; ///< metres weighed
    double weightKg = 0;
};

struct Schedule
{
    std::vector<ScheduleRow> rows;
    std::vector<SummaryRow> summary; ///< the bars' own lengths, as the quantities weigh them
    std::vector<SummaryRow> laps; ///< "TRASPASSES": the steel the laps of long bars add
    double quantitiesWeightKg = 0; ///< the summary's weight: the quantities' steel
    double totalWeightKg = 0; ///< summary and laps: the steel to buy
    bool inches = false; ///< gauges labelled in inches
};

/// The schedule of the included positions. A bar longer than a commercial bar is listed as its
/// pieces ("5-1", "5-2"). The summary weighs the bars as the material quantities do: mass per
/// centimetre × bars × bar length, so that its weight is the steel of the quantities; the laps
/// are weighed on lines of their own, and the total is the two together.
Schedule BuildSchedule(const ExchangeFiles::DetailingData &data, const Options &options = {});

/// The shape of a position's bar: its straight parts in order, cm, summing to its length.
/// Slab and wall bars are a straight run between covers with a leg at each end (three parts),
/// corner bars an L (two parts), the opening's bars straight (one part).
struct BarShape
{
    std::vector<double> parts;
};
BarShape ShapeOf(const ExchangeFiles::DetailingData &data, const ExchangeFiles::PositionBars &p);

/// Adds (or rebuilds) the bar shapes: every included position drawn once as its bar, to a
/// standard scale at which the longest fits, with its partial lengths and its label.
void AddBarShapes(draw::Scene &scene, const ExchangeFiles::DetailingData &data,
                  const ExchangeFiles::DrawingSettings &settings, const Options &options);

/// Adds (or rebuilds) the schedule element, placed in free space.
void AddSchedule(draw::Scene &scene, const ExchangeFiles::DetailingData &data,
                 const ExchangeFiles::DrawingSettings &settings, const Options &options);

/// The lines of the notes block: units, concrete (fck in kgf/cm² and MPa, class), steel,
/// cover, crack-width limit, the scale of each view, the anchorage and lap lengths of every
/// diameter in the schedule, and the legend's remarks.
struct NotesTable
{
    std::vector<std::string> lines;
    struct Row
    {
        std::string gauge;
        double anchorageCm = 0;
        double lapCm = 0;
    };
    std::vector<Row> lengths;
    std::string remarks; ///< the legend's remarks, last
};
NotesTable BuildNotes(const draw::Scene &scene, const ExchangeFiles::DetailingData &data,
                      const std::string &remarks, const Options &options);

/// Adds (or rebuilds) the notes block, placed in free space.
void AddNotes(draw::Scene &scene, const ExchangeFiles::DetailingData &data,
              const ExchangeFiles::DrawingSettings &settings, const std::string &remarks,
              const Options &options);

/// The sheet's name: "A4" to "A0" for the standard sizes (either way round), else
/// "W × H mm".
std::string SheetName(const ExchangeFiles::SheetFormat &sheet);

/// Adds (or replaces) the sheet at the drawing's origin: the paper's edge, the border and the
/// title block with the program's title, the drawing's title, the legend's project, client,
/// address and responsible, fields for the engineer's CREA, the ART and the signature, the
/// date, the scale, the sheet's size, the sheet's number and the revision.
void AddSheet(draw::Scene &scene, const ExchangeFiles::SheetFormat &sheet,
              const std::array<std::string, 5> &legend,
              const ExchangeFiles::DrawingSettings &settings, const Options &options);

/// Where an element of this size (paper mm) fits without touching the others: inside the
/// sheet's drawing area when there is a sheet, else beside what is drawn. The lower-left
/// corner of the free place.
draw::Point FreePlace(const draw::Scene &scene, const std::string &exceptGroup, double width,
                      double height);

/// Places every element of a drawing with a sheet anew, packed into the sheet's drawing area
/// around the title block, 8 mm apart; true when all found room (else nothing is moved).
bool PackElements(draw::Scene &scene);

/// The elements (views, the schedule) that lie outside the sheet's drawing area, in drawing
/// order: those that found no room at the chosen sheet and scale and were put beside it.
std::vector<std::string> ElementsOffSheet(const draw::Scene &scene);

/// Places a group at a new scale (views) in free space; `scale` is the scale denominator, or
/// 0 for the schedule, which is drawn on paper.
void PlaceGroup(draw::Scene &scene, const std::string &group, double scale);

/// Adds the reinforcement editor's position request as a labelled position in a view: a bar
/// across the view (longitudinal) or a row of dots (transverse) with its label, and with
/// "Cotagem Automática" the dimension of the bar (or of the row). Returns the position as drawn
/// (a longitudinal bar's length is the drawn one), for the schedule.
ExchangeFiles::PositionBars AddPositionRequest(draw::Scene &scene, const std::string &view,
                                               const ExchangeFiles::PositionRequest &request,
                                               const ExchangeFiles::DrawingSettings &settings,
                                               double scale);

/// The whole detailing of a project: views with dimensions and reinforcement, the schedule and
/// the sheet with its title block.
draw::Scene WholeDetailing(const ExchangeFiles::DetailingData &data,
                           const ExchangeFiles::DrawingSettings &settings,
                           const ExchangeFiles::SheetFormat &sheet,
                           const std::array<std::string, 5> &legend, const Options &options);

/// The standard sheets, smallest first, landscape: A4, A3, A2, A1, A0.
struct NamedSheet
{
    const char *name;
    ExchangeFiles::SheetFormat format;
};
const std::vector<NamedSheet> &StandardSheets();
/// The standard scales of the views, largest first: 1:20, 1:25, 1:50, 1:75, 1:100.
const std::vector<double> &StandardScales();

/// A whole detailing on the sheet and at the scale chosen for it.
struct SheetChoice
{
    draw::Scene scene;
    ExchangeFiles::SheetFormat sheet;
    double scale = 0;
    std::vector<std::string> offSheet; ///< elements that found no room (empty when all fit)
};

/// The whole detailing on the smallest standard sheet, at the largest standard scale, where
/// every element fits; a given sheet or scale is kept and only the other is chosen (both given:
/// drawn as given). When nothing fits, the largest sheet and smallest scale allowed, with the
/// elements that found no room.
SheetChoice ChooseSheetAndScale(const ExchangeFiles::DetailingData &data,
                                const ExchangeFiles::DrawingSettings &settings,
                                const std::array<std::string, 5> &legend, Options options,
                                std::optional<ExchangeFiles::SheetFormat> sheet,
                                std::optional<double> scale);

} // namespace Detailing

/*
 * Tests for the detailing, which turns the fixture's exchange data and the drawing settings into a
 * draw::Scene of named groups, each with an insert point and a scale onto the paper. The helpers
 * parse the fixture, optionally with some of its lines replaced, and build the whole detailing at
 * 1:50 on an A1 or A4 sheet. Most tests take a scene from WholeDetailing, ChooseSheetAndScale or
 * NewDrawing plus AddViews, and check it in paper coordinates: insert plus local point times group
 * scale. The others check the schedule, bar splicing, sheet names and bar shapes. Fixture position
 * i has 10+i bars, is 100+10i cm long and is ø6.3 when i is odd, ø8 when even.
 */
#include "DetailingFixture.h"

#include "cad/Detailing.h"
#include "design/ModuleDimFlex.h"
#include "draw/TextBoxes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <regex>
#include <set>

using namespace ExchangeFiles;

namespace {

// Parses the fixture after replacing the lines keyed in changes (key 1 is the tank's a, 16 is
// position 1's length). A parse failure is recorded as a test failure, and a default DetailingData
// is returned so the test goes on rather than stopping here.
DetailingData data(const std::map<int, std::string> &changes = {})
{
    const Read<DetailingData> r = ParseDetailing(DetailingFixture(changes));
    EXPECT_TRUE(r.ok()) << r.error.message();
    return r.value.value_or(DetailingData{});
}

DrawingSettings settings()
{
    // The default settings must parse: std::optional::value throws bad_optional_access otherwise,
    // which aborts the calling test.
    return ParseSettings(JoinLines(DefaultSettingsLines())).value.value();
}

/// The texts of one layer over the whole scene.
std::vector<std::string> textsOn(const draw::Scene &scene, const std::string &layer)
{
    // Only draw::Text items are collected, group by group in scene order, so dimension texts on
    // the same layer are left out.
    std::vector<std::string> out;
    for (const draw::Group &g : scene.groups)
        for (const draw::Item &item : g.items)
            if (const auto *t = std::get_if<draw::Text>(&item.shape);
                t && item.stroke.layer == layer)
                out.push_back(t->text);
    return out;
}

int count(const draw::Group &g, auto predicate)
{
    // Counts only the group's own items; the predicate gets each item once.
    int n = 0;
    for (const draw::Item &item : g.items)
        n += predicate(item) ? 1 : 0;
    return n;
}

draw::Scene whole(const DetailingData &d, const char *sheet = "A1")
{
    // Only "A1" and "A4" are known; any other name makes map::at throw std::out_of_range. Sizes
    // are in centimetres, width first.
    const std::map<std::string, SheetFormat> sizes = { { "A1", { 84.1, 59.4 } },
                                                       { "A4", { 21, 29.7 } } };
    Detailing::Options o;
    // The fixed scale and date make the title texts predictable, e.g. "ESCALA: 1:50" and "DATA:
    // 11/12/2026".
    o.scale = 50;
    o.date = "11/12/2026";
    return Detailing::WholeDetailing(d, settings(), sizes.at(sheet),
                                     { "Caixa 1", "Prefeitura", "Rua A", "Eng. Ana", "" }, o);
}

} // namespace

TEST(Detailing, LabelsEveryIncludedPositionOnceAndNoExcludedOne)
{
    const draw::Scene scene = whole(data(ExcludeThree()));
    // A label reads, e.g., "N1 11 ø6.3 c/15 C=110" for position 1: 10+1 bars, ø6.3 because 1 is
    // odd, and 100+10·1 = 110 cm.
    const std::vector<std::string> labels = textsOn(scene, "Texto das Armaduras");
    // Captures number, bar count, gauge, spacing and length; the gauge class also admits dots,
    // slashes and apostrophes.
    const std::regex label(R"(N(\d+) (\d+) ø([0-9./']+) c/([0-9.]+) C=(\d+))");
    // A multiset rather than a set, so a position labelled twice counts 2 and fails the once-only
    // check below.
    std::multiset<int> seen;
    for (const std::string &t : labels) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(t, m, label)) << t;
        seen.insert(std::stoi(m[1]));
    }
    for (int i = 1; i <= 20; ++i)
        EXPECT_EQ(seen.count(i), i == 3 ? 0u : 1u) << "N" << i;
    EXPECT_NE(std::find(labels.begin(), labels.end(), "N1 11 ø6.3 c/15 C=110"), labels.end());
}

TEST(Detailing, TheDrawingHasTheTenLayersAndItsElements)
{
    const draw::Scene scene = whole(data());
    // The ten layers must come in LayerNames() order, not merely all be present.
    ASSERT_EQ(scene.layers.size(), 10u);
    for (std::size_t k = 0; k < 10; ++k)
        EXPECT_EQ(scene.layers[k].name, LayerNames()[k]);
    EXPECT_EQ(scene.findLayer("Armaduras")->color, 1);
    EXPECT_EQ(scene.styles.size(), 5u);
    for (const char *name : { Detailing::kSheet, Detailing::kLidPlan, Detailing::kBottomPlan,
                              Detailing::kSectionA, Detailing::kSectionB, Detailing::kSchedule })
        EXPECT_NE(scene.findGroup(name), nullptr) << name;
    // Views at 1 : 50 on a paper drawn in millimetres.
    EXPECT_DOUBLE_EQ(scene.findGroup(Detailing::kSectionA)->scale, 0.2);
    const std::vector<std::string> general = textsOn(scene, "Texto Geral");
    for (const char *t :
         { "PLANTA DA TAMPA", "PLANTA DO FUNDO", "CORTE A-A", "CORTE B-B", "Caixa 1", "Prefeitura",
           "Eng. Ana", "ESCALA: 1:50", "FORMATO: A1", "DATA: 11/12/2026" })
        EXPECT_NE(std::find(general.begin(), general.end(), t), general.end()) << t;
}

TEST(Detailing, ElementsLieInsideTheSheetWithoutOverlapping)
{
    // The sheet group's bounds are the paper every other group must fit inside.
    const draw::Scene scene = whole(data());
    const draw::Bounds paper = draw::groupBounds(*scene.findGroup(Detailing::kSheet));
    std::vector<draw::Bounds> placed;
    for (const draw::Group &g : scene.groups) {
        // The sheet itself is skipped: it would trivially contain every other group and overlap
        // them all.
        if (g.name == Detailing::kSheet)
            continue;
        const draw::Bounds own = draw::groupBounds(g);
        draw::Bounds b;
        // Only the two corners are mapped, which keeps min below max as long as the group scale is
        // positive.
        b.include({ g.insert.x + own.min.x * g.scale, g.insert.y + own.min.y * g.scale });
        b.include({ g.insert.x + own.max.x * g.scale, g.insert.y + own.max.y * g.scale });
        EXPECT_GE(b.min.x, paper.min.x) << g.name;
        EXPECT_LE(b.max.x, paper.max.x) << g.name;
        EXPECT_GE(b.min.y, paper.min.y) << g.name;
        EXPECT_LE(b.max.y, paper.max.y) << g.name;
        for (const draw::Bounds &o : placed)
            EXPECT_FALSE(b.min.x < o.max.x && o.min.x < b.max.x && b.min.y < o.max.y
                         && o.min.y < b.max.y)
                    << g.name << " overlaps";
        placed.push_back(b);
    }
}

TEST(Detailing, ElementsWithoutRoomOnTheSheetAreNamed)
{
    // At 1:50 an A1 sheet holds the whole detailing; an A4 sheet cannot hold all four views
    // and the schedule, and what is left beside it is reported.
    EXPECT_TRUE(Detailing::ElementsOffSheet(whole(data())).empty());
    const draw::Scene small = whole(data(), "A4");
    const std::vector<std::string> off = Detailing::ElementsOffSheet(small);
    ASSERT_FALSE(off.empty());
    // Elements without room are placed beyond the sheet's right edge; each one named must start at
    // or past paper.max.x.
    const draw::Bounds paper = draw::groupBounds(*small.findGroup(Detailing::kSheet));
    for (const std::string &name : off) {
        const draw::Group &g = *small.findGroup(name);
        EXPECT_GE(g.insert.x + draw::groupBounds(g).min.x * g.scale, paper.max.x) << name;
    }
}

TEST(Detailing, EachLevelAddsToTheViews)
{
    const DetailingData d = data();
    // Each call starts from a fresh drawing, so the three content levels are compared on
    // independent copies of section A-A.
    const auto view = [&](Detailing::Content content) {
        draw::Scene scene = Detailing::NewDrawing(settings());
        Detailing::AddViews(scene, d, settings(), content, {});
        return *scene.findGroup(Detailing::kSectionA);
    };
    const auto dims = [](const draw::Item &i) {
        return std::holds_alternative<draw::Dimension>(i.shape);
    };
    const auto bars = [](const draw::Item &i) { return i.stroke.layer == "Armaduras"; };
    const draw::Group forms = view(Detailing::Content::Forms);
    const draw::Group dimensioned = view(Detailing::Content::Dimensions);
    const draw::Group reinforced = view(Detailing::Content::Reinforcement);
    EXPECT_EQ(count(forms, dims), 0);
    EXPECT_EQ(count(forms, bars), 0);
    EXPECT_GT(count(dimensioned, dims), 5);
    EXPECT_EQ(count(dimensioned, bars), 0);
    // The reinforcement level keeps exactly the dimensions of the dimension level and only adds
    // bars.
    EXPECT_EQ(count(reinforced, dims), count(dimensioned, dims));
    EXPECT_GT(count(reinforced, bars), 10);
    // The section cuts through the opening: the lid is interrupted over 60 cm.
    const auto texts = [](const draw::Group &g) {
        std::vector<std::string> out;
        for (const draw::Item &i : g.items)
            if (const auto *dd = std::get_if<draw::Dimension>(&i.shape))
                out.push_back(dd->text);
        return out;
    };
    const std::vector<std::string> measured = texts(dimensioned);
    // 279 and 261 are the fixture's a and h; each listed value must appear among the dimension
    // texts at least once.
    for (const char *t : { "279", "261", "15", "249", "231", "60", "40", "179" })
        EXPECT_NE(std::find(measured.begin(), measured.end(), t), measured.end()) << t;
}

TEST(Detailing, ScheduleCountsRepetitionsAndWeighsAsTheQuantitiesPlusTheLaps)
{
    // N1 (ø6.3, lap 48) 12.30 m long: two pieces of 6.39 m; N12 (ø8, lap 60) 25 m long: three
    // pieces, 8.74, 8.74 and 8.72 m. Commercial bars are 12 m.
    std::map<int, std::string> lines = ExcludeThree();
    lines[16] = "1230";
    lines[12 + 5 * 11 + 4] = "2500";
    const DetailingData d = data(lines);
    const Detailing::Schedule s = Detailing::BuildSchedule(d);
    // 19 included positions, plus one extra row for N1 in two pieces and two extra for N12 in
    // three: 19 + 1 + 2 = 22.
    ASSERT_EQ(s.rows.size(), 22u);
    EXPECT_EQ(s.rows[0].N, "1-1");
    EXPECT_EQ(s.rows[0].quantity, 11);
    // 1230 + 48 lap = 1278, halved to two pieces of 639.
    EXPECT_EQ(s.rows[0].unitLength, 639);
    EXPECT_EQ(s.rows[1].N, "1-2");
    EXPECT_EQ(s.rows[1].unitLength, 639);
    // Position 19 occurs four times in the tank, position 4 twice.
    const auto row = [&](const std::string &n) {
        return *std::find_if(s.rows.begin(), s.rows.end(), [&](auto &r) { return r.N == n; });
    };
    // N19 has 10+19 = 29 bars; four occurrences give the 116 looked for in the schedule texts
    // below.
    EXPECT_EQ(row("19").quantity, 29 * 4);
    EXPECT_EQ(row("4").quantity, 14 * 2);
    EXPECT_EQ(row("12-1").quantity, 22 * 2); // the two walls of length a
    // N12: 2500 + 2 · 60 laps = 2620 over three pieces, 874 + 874 + 872.
    EXPECT_EQ(row("12-1").unitLength, 874);
    EXPECT_EQ(row("12-3").unitLength, 872);
    // N4: 14 bars × 2 occurrences = 28 bars, each 100 + 40 = 140 cm.
    EXPECT_EQ(row("4").totalLength, 28 * 140);
    // The summary weighs as the material quantities do: mass per cm × bars × length ×
    // occurrences of every included position, laps left out.
    double quantities = 0;
    for (int i = 1; i <= 20; ++i) {
        if (i == 3)
            continue;
        // Mirrors the fixture: odd positions ø6.3 at 0.0025 kg/cm, even ones ø8 at 0.004, weighed
        // over every occurrence.
        const double mass = i % 2 ? 0.0025 : 0.004;
        const double length = i == 1 ? 1230 : i == 12 ? 2500 : 100 + 10 * i;
        quantities += mass * (10 + i) * length * ModuleDimFlex::Repetitions(i);
    }
    EXPECT_NEAR(s.quantitiesWeightKg, quantities, 1e-6);
    // The laps on lines of their own; the total is the quantities plus the laps, and it is
    // what the listed pieces weigh.
    ASSERT_EQ(s.laps.size(), 2u);
    EXPECT_EQ(s.laps[0].steel, "TRASPASSES");
    // N1: one splice of 48 cm on each of its 11 bars.
    EXPECT_NEAR(s.laps[0].weightKg, 0.0025 * 11 * 48, 1e-9);
    // N12: 22 bars × 2 walls × 2 splices × 60 cm, at ø8's mass.
    EXPECT_NEAR(s.laps[1].weightKg, 0.004 * 22 * 2 * 2 * 60, 1e-9);
    EXPECT_NEAR(s.totalWeightKg, quantities + s.laps[0].weightKg + s.laps[1].weightKg, 1e-6);
    double pieces = 0;
    // The listed pieces already include their laps, so their weight must equal the total, laps
    // included.
    for (const Detailing::ScheduleRow &r : s.rows)
        pieces += (r.gauge == "6.3" ? 0.0025 : 0.004) * r.totalLength;
    EXPECT_NEAR(pieces, s.totalWeightKg, 1e-6);
    ASSERT_EQ(s.summary.size(), 2u);
    EXPECT_EQ(s.summary[0].gauge, "6.3");
    EXPECT_EQ(s.summary[0].steel, "CA-50");
    EXPECT_FALSE(s.inches);
    // Bars within a commercial bar: no laps, the total is the quantities'.
    const Detailing::Schedule plain = Detailing::BuildSchedule(data(ExcludeThree()));
    EXPECT_TRUE(plain.laps.empty());
    // Without long bars no position is split, so the rows are just the 19 included positions.
    EXPECT_EQ(plain.rows.size(), 19u);
    EXPECT_DOUBLE_EQ(plain.totalWeightKg, plain.quantitiesWeightKg);

    const draw::Scene scene = whole(d);
    const std::vector<std::string> texts = textsOn(scene, "Relação de Aço");
    for (const char *t :
         { "RELAÇÃO DO AÇO", "RESUMO DO AÇO", "PESO TOTAL (kg)", "N19", "116", "N1-2", "TRASPASSES" })
        EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
    // The bar shape marks the splice and names the pieces.
    std::vector<std::string> shapes;
    // The bar shapes group must exist here; it is dereferenced without a check.
    for (const draw::Item &i : scene.findGroup(Detailing::kBarShapes)->items)
        if (const auto *t = std::get_if<draw::Text>(&i.shape))
            shapes.push_back(t->text);
    for (const char *t : { "TRASP. 48", "EMENDA: N1-1 639 + N1-2 639",
                           "EMENDA: N12-1 874 + N12-2 874 + N12-3 872" })
        EXPECT_NE(std::find(shapes.begin(), shapes.end(), t), shapes.end()) << t;
}

TEST(Detailing, LongBarsSplitIntoCommercialPieces)
{
    // Each case lists the expected pieces in cm for a bar length and lap. Commercial bars are 12
    // m.
    const struct
    {
        double length, lap;
        std::vector<double> pieces;
    } cases[] = {
        { 1200, 48, { 1200 } }, // a commercial bar
        { 1201, 48, { 625, 624 } },
        { 1230, 48, { 639, 639 } },
        { 2352, 48, { 1200, 1200 } }, // two whole bars
        { 2353, 48, { 817, 817, 815 } },
        { 1500, 0, { 1500 } }, // no lap known: left whole
        { 1500, 700, { 1500 } }, // a lap longer than half a bar: not a ribbed bar's
    };
    for (const auto &c : cases) {
        const Detailing::Splicing sp = Detailing::SpliceBar(c.length, c.lap);
        EXPECT_EQ(sp.pieces, c.pieces) << c.length << " " << c.lap;
        double sum = 0;
        for (double p : sp.pieces) {
            sum += p;
            // Pieces of a bar left whole may exceed a commercial bar, so the bound applies to
            // spliced bars only.
            if (sp.spliced()) {
                EXPECT_LE(p, Detailing::kCommercialBarCm);
            }
        }
        if (sp.spliced()) {
            // Every splice adds one lap, so the pieces sum to the bar's length plus all its laps.
            EXPECT_DOUBLE_EQ(sum, c.length + sp.lapsCm());
        }
    }
}

TEST(Detailing, SheetNames)
{
    const struct
    {
        SheetFormat sheet;
        const char *name;
    } cases[] = { { { 21, 29.7 }, "A4" },        { { 29.7, 21 }, "A4" },
                  { { 42, 29.7 }, "A3" },        { { 59.4, 42 }, "A2" },
                  { { 84.1, 59.4 }, "A1" },      { { 118.9, 84.1 }, "A0" },
                  { { 50, 35 }, "500 × 350 mm" } };
    for (const auto &c : cases)
        EXPECT_EQ(Detailing::SheetName(c.sheet), c.name);
}

TEST(Detailing, APositionRequestIsDrawnLabelledInTheView)
{
    draw::Scene scene = Detailing::NewDrawing(settings());
    // Only the forms are drawn, so the request's label and five bar dots are the only ones in the
    // scene.
    Detailing::AddViews(scene, data(), settings(), Detailing::Content::Forms, {});
    PositionRequest r;
    r.number = "21";
    r.bars = "5";
    r.gauge = "10";
    // Spacing "0" with five bars still draws five dots, one per bar.
    r.spacing = "0";
    r.length = "120";
    r.withDescription = true;
    r.autoDimension = true;
    const auto dims = [](const draw::Item &i) {
        return std::holds_alternative<draw::Dimension>(i.shape);
    };
    // Taken before the request, so exactly one added dimension can be told apart.
    const int before = count(*scene.findGroup(Detailing::kSectionA), dims);
    const PositionBars drawn =
            Detailing::AddPositionRequest(scene, Detailing::kSectionA, r, settings(), 50);
    const std::vector<std::string> labels = textsOn(scene, "Texto das Armaduras");
    ASSERT_EQ(labels.size(), 1u);
    // Checks only the label's prefix; the rest depends on spacing and length formatting.
    EXPECT_EQ(labels[0].rfind("N21 5 ø10", 0), 0u) << labels[0];
    const auto dots = [](const draw::Item &i) {
        return std::holds_alternative<draw::Circle>(i.shape);
    };
    EXPECT_EQ(count(*scene.findGroup(Detailing::kSectionA), dots), 5);
    // "Cotagem Automática": the row's dimension is drawn.
    EXPECT_EQ(count(*scene.findGroup(Detailing::kSectionA), dims), before + 1);

    // "Adiciona ao Banco de Dados": the position joins the drawing's schedule, once per bar.
    DetailingData d = data();
    const double total = Detailing::BuildSchedule(d).totalWeightKg;
    // The drawn position joins the data the schedule is built from.
    d.added.push_back(drawn);
    const Detailing::Schedule s = Detailing::BuildSchedule(d);
    ASSERT_EQ(s.rows.back().N, "21");
    EXPECT_EQ(s.rows.back().quantity, 5);
    EXPECT_EQ(s.rows.back().unitLength, 120);
    // The weight grows by 5 bars × 120 cm × 0.0063 kg/cm, the test's per-cm mass for this gauge.
    EXPECT_NEAR(s.totalWeightKg - total, 5 * 120 * 0.0063, 1e-9);
}

TEST(Detailing, SheetAndScaleChosenAsTheSmallestSheetAtTheLargestScaleThatHoldsAll)
{
    const DetailingData d = data();
    const std::array<std::string, 5> legend = { "Caixa 1", "", "", "", "" };
    // Neither sheet nor scale given: both are chosen, and the returned scene must hold every
    // element.
    const Detailing::SheetChoice c =
            Detailing::ChooseSheetAndScale(d, settings(), legend, {}, std::nullopt, std::nullopt);
    EXPECT_TRUE(c.offSheet.empty());
    EXPECT_TRUE(Detailing::ElementsOffSheet(c.scene).empty());
    // Nothing smaller holds it, and on its own sheet no larger scale does.
    for (const Detailing::NamedSheet &s : Detailing::StandardSheets()) {
        if (s.format.widthCm >= c.sheet.widthCm)
            break;
        for (double scale : Detailing::StandardScales()) {
            Detailing::Options o;
            o.scale = scale;
            EXPECT_FALSE(Detailing::ElementsOffSheet(
                                 Detailing::WholeDetailing(d, settings(), s.format, legend, o))
                                 .empty())
                    << s.name << " 1:" << scale;
        }
    }
    // Relies on StandardScales rising; every smaller denominator (a larger drawing) must fail on
    // the chosen sheet.
    for (double scale : Detailing::StandardScales()) {
        if (scale >= c.scale)
            break;
        Detailing::Options o;
        o.scale = scale;
        EXPECT_FALSE(Detailing::ElementsOffSheet(
                             Detailing::WholeDetailing(d, settings(), c.sheet, legend, o))
                             .empty())
                << "1:" << scale;
    }
    // A given sheet keeps it and chooses the scale; a sheet and scale too small for the tank
    // are drawn as given and name what found no room.
    const SheetFormat a1{ 84.1, 59.4 };
    const Detailing::SheetChoice onA1 =
            Detailing::ChooseSheetAndScale(d, settings(), legend, {}, a1, std::nullopt);
    EXPECT_EQ(Detailing::SheetName(onA1.sheet), "A1");
    // A1 is given: on a sheet at least that large the scale denominator may only be the same or
    // smaller.
    EXPECT_LE(onA1.scale, c.scale);
    // A4 landscape at 1:20 is forced: both are kept and what finds no room is named.
    const Detailing::SheetChoice forced =
            Detailing::ChooseSheetAndScale(d, settings(), legend, {}, SheetFormat{ 29.7, 21 }, 20);
    EXPECT_EQ(forced.scale, 20);
    EXPECT_FALSE(forced.offSheet.empty());
}

TEST(Detailing, SmallTanksTakeASmallSheetAtALargeScale)
{
    // The sheet and scale chosen for tanks from 2 × 2 × 1.5 m to 12 × 3 × 3 m (the fixture's
    // members, opening and bars): the elements packed together, the schedule in columns and
    // the bar shapes at a scale of their own when that lets a smaller sheet or a larger scale
    // hold everything.
    const struct
    {
        const char *a, *b, *h;
        const char *sheet;
        double scale;
    } cases[] = {
        { "200", "200", "150", "A2", 25 },
        { "280", "260", "200", "A2", 50 },
        { "279", "256", "261", "A2", 50 },
        { "1200", "300", "300", "A2", 75 },
    };
    for (const auto &c : cases) {
        const DetailingData d = data({ { 1, c.a }, { 2, c.b }, { 3, c.h } });
        const Detailing::SheetChoice choice = Detailing::ChooseSheetAndScale(
                d, settings(), { "Caixa", "", "Rua das Águas, 10", "", "" }, {}, std::nullopt,
                std::nullopt);
        EXPECT_TRUE(choice.offSheet.empty()) << c.a << " × " << c.b << " × " << c.h;
        EXPECT_EQ(Detailing::SheetName(choice.sheet), c.sheet) << c.a << " × " << c.b;
        EXPECT_EQ(choice.scale, c.scale) << c.a << " × " << c.b << " × " << c.h;
        const std::vector<draw::PlacedText> texts = draw::PlacedTexts(choice.scene);
        // Texts may share at most 0.05 mm on paper.
        EXPECT_TRUE(draw::OverlappingTexts(texts, 0.05).empty()) << c.a << " × " << c.b;
    }
}

TEST(Detailing, TitleBlockAndNotesCarryWhatTheSiteNeeds)
{
    const DetailingData d = data();
    Detailing::Options o;
    o.scale = 50;
    // With the decimal comma the notes read "24,5 MPa", "2,5 cm" and "0,30 mm".
    o.decimalComma = true;
    o.crackLimitMm = 0.3;
    const draw::Scene scene =
            Detailing::WholeDetailing(d, settings(), { 84.1, 59.4 },
                                      { "Caixa 1", "Prefeitura", "Rua das Águas, 10", "Eng. Ana",
                                        "Impermeabilizar por dentro." },
                                      o);
    const std::vector<std::string> general = textsOn(scene, "Texto Geral");
    for (const char *t :
         { Detailing::kDrawingTitle, "Rua das Águas, 10",
           "CREA:", "ART:", "ASSINATURA:", "FOLHA: 1/1", "REVISÃO: 0", "NOTAS", "1. Medidas em cm.",
           "2. Concreto: fck = 250 kgf/cm² (24,5 MPa), classe C25.", "3. Aço: CA-50.",
           "4. Cobrimento: 2,5 cm.", "5. Abertura máxima das fissuras: 0,30 mm.",
           "6. PLANTA DA TAMPA: escala 1:50.", "11. Impermeabilizar por dentro." })
        EXPECT_NE(std::find(general.begin(), general.end(), t), general.end()) << t;
    // Anchorage and lap of the two diameters (C25, CA-50, good bond, all bars spliced):
    // ø6.3 lb = 23.6 → 24 cm, l0t = 47.2 → 48 cm; ø8 lb = 29.9 → 30 cm, l0t = 59.9 → 60 cm.
    const Detailing::NotesTable notes = Detailing::BuildNotes(scene, d, "", o);
    ASSERT_EQ(notes.lengths.size(), 2u);
    EXPECT_EQ(notes.lengths[0].gauge, "6.3");
    EXPECT_EQ(notes.lengths[0].anchorageCm, 24);
    EXPECT_EQ(notes.lengths[0].lapCm, 48);
    EXPECT_EQ(notes.lengths[1].anchorageCm, 30);
    EXPECT_EQ(notes.lengths[1].lapCm, 60);
}

TEST(Detailing, EveryTextIsLegibleOnPaper)
{
    // At least 2.5 mm; 3.5 mm where lower-case letters are mixed in (their body is 2.5 mm).
    for (double scale : { 20.0, 50.0, 100.0 }) {
        Detailing::Options o;
        o.scale = scale;
        const draw::Scene scene = Detailing::WholeDetailing(
                data(), settings(), { 118.9, 84.1 }, { "Caixa", "Cliente", "Rua", "Eng.", "" }, o);
        for (const draw::Group &g : scene.groups) {
            for (const draw::Item &item : g.items) {
                double h = 0;
                std::string text;
                if (const auto *t = std::get_if<draw::Text>(&item.shape)) {
                    // On-paper height is the item's height times the group's scale, in mm.
                    h = t->height * g.scale;
                    text = t->text;
                } else if (const auto *dim = std::get_if<draw::Dimension>(&item.shape)) {
                    h = dim->textHeight * g.scale;
                    text = dim->text;
                } else {
                    continue;
                }
                // "ø" is several bytes in UTF-8, so it is found as a substring; a byte-by-byte
                // letter check would miss it.
                const bool lower = std::any_of(text.begin(), text.end(),
                                               [](char ch) { return ch >= 'a' && ch <= 'z'; })
                        || text.find("ø") != std::string::npos;
                // 1e-9 allows for rounding in the scaled height.
                EXPECT_GE(h, (lower ? 3.5 : 2.5) - 1e-9) << g.name << ": " << text;
            }
        }
    }
}

/// The concrete outlines of the views (lines and polylines of "Formas"), placed on paper.
std::map<std::string, std::vector<std::pair<draw::Point, draw::Point>>>
outlinesOnPaper(const draw::Scene &scene)
{
    // Segments are keyed by view group name; groups that are not views are ignored.
    std::map<std::string, std::vector<std::pair<draw::Point, draw::Point>>> out;
    for (const draw::Group &g : scene.groups) {
        if (!Detailing::IsView(g.name))
            continue;
        const auto at = [&](draw::Point p) {
            return draw::Point{ g.insert.x + p.x * g.scale, g.insert.y + p.y * g.scale };
        };
        for (const draw::Item &item : g.items) {
            if (item.stroke.layer != "Formas")
                continue;
            if (const auto *l = std::get_if<draw::Line>(&item.shape))
                out[g.name].push_back({ at(l->a), at(l->b) });
            if (const auto *p = std::get_if<draw::Polyline>(&item.shape)) {
                const std::size_t n = p->points.size();
                // A closed polyline gets one more segment, from its last point back to the first
                // through the modulo: 4 points give 4 segments closed, 3 open.
                for (std::size_t i = 0; i + 1 < n + (p->closed ? 1 : 0); ++i)
                    out[g.name].push_back({ at(p->points[i]), at(p->points[(i + 1) % n]) });
            }
        }
    }
    return out;
}

TEST(Detailing, NoTwoTextsOverlapOnPaperForRandomTanks)
{
    // Forty tanks from a 1.5 m cube to 15 × 8 × 5 m, with random members, opening, bars and
    // levels, each drawn on the sheet and at the scale chosen for it; every text's box is
    // computed on paper (millimetres): no two may share more than 0.05 mm, and none may cross
    // a concrete outline of its view by more than that (a label's leader may).
    std::mt19937 random(20);
    const auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    const auto whole = [](double v) { return std::to_string(static_cast<int>(std::lround(v))); };
    for (int k = 0; k < 40; ++k) {
        // Tank 0 is the smallest and tank 1 the largest; the rest are drawn between them.
        const double a = k == 0 ? 150 : k == 1 ? 1500 : uniform(150, 1500);
        // b never exceeds a by more than 1 cm nor 801 cm.
        const double b = k == 0 ? 150 : k == 1 ? 800 : uniform(150, std::min(a, 800.0) + 1);
        const double h = k == 0 ? 150 : k == 1 ? 500 : uniform(150, 500);
        const double ep = uniform(10, 30), et = uniform(8, 20), ef = uniform(10, 35);
        const double ox = uniform(40, 80), oy = uniform(40, 80);
        std::map<int, std::string> lines = { { 1, whole(a) },  { 2, whole(b) },  { 3, whole(h) },
                                             { 4, whole(et) }, { 5, whole(ep) }, { 6, whole(ef) } };
        const char *gauges[] = { "6.3", "8", "10", "12.5", "16" };
        for (int i = 1; i <= 20; ++i) {
            const int first = 12 + 5 * (i - 1);
            lines[first + 1] = std::to_string(5 + static_cast<int>(uniform(0, 60)));
            // Truncating a uniform value below 4.99 gives an index from 0 to 4 into the gauges.
            lines[first + 2] = gauges[static_cast<int>(uniform(0, 4.99))];
            lines[first + 3] = k % 3 ? "15" : "12.5";
            // Lengths range from 100 cm up to the longer side.
            lines[first + 4] = whole(uniform(100, std::max(a, b)));
        }
        lines[112] = whole(ox);
        lines[113] = whole(oy);
        lines[114] = whole(uniform(ep, a - ep - ox));
        lines[115] = whole(uniform(ep, b - ep - oy));
        const DetailingData d = data(lines);
        Detailing::Options o;
        // The water level stays below the height less lid and bottom thickness.
        o.waterLevelCm = std::floor(uniform(0, h - et - ef));
        // Only odd-numbered tanks are buried; the water table is then kept below ground.
        o.groundCm = k % 2 ? std::floor(uniform(0, h)) : 0;
        o.waterTableCm = o.groundCm > 0 ? std::floor(uniform(0, o.groundCm)) : 0;
        const Detailing::SheetChoice c = Detailing::ChooseSheetAndScale(
                d, settings(), { "Caixa", "Cliente", "Rua das Águas, 10", "Eng. Ana", "" }, o,
                std::nullopt, std::nullopt);
        const std::string tank = "tanque " + std::to_string(k) + " (" + whole(a) + " × "
                + whole(b) + " × " + whole(h) + ", " + Detailing::SheetName(c.sheet) + " 1:"
                + whole(c.scale) + ")";
        const std::vector<draw::PlacedText> texts = draw::PlacedTexts(c.scene);
        // ADD_FAILURE lets every overlap of every tank be reported instead of stopping at the
        // first.
        for (const auto &[i, j] : draw::OverlappingTexts(texts, 0.05))
            ADD_FAILURE() << tank << ": \"" << texts[i].text << "\" (" << texts[i].group
                          << ") sobre \"" << texts[j].text << "\" (" << texts[j].group << ")";
        const auto outlines = outlinesOnPaper(c.scene);
        for (const draw::PlacedText &t : texts) {
            // Texts outside the views, e.g. in the title block or schedule, have no outlines to
            // cross.
            const auto view = outlines.find(t.group);
            if (view == outlines.end())
                continue;
            for (const auto &[p, q] : view->second)
                if (draw::Crosses(t.box, p, q, 0.05)) {
                    ADD_FAILURE() << tank << ": \"" << t.text << "\" (" << t.group
                                  << ") cruza o contorno do concreto";
                    // One crossing per text is enough to report it.
                    break;
                }
        }
    }
}

TEST(Detailing, BarShapesSplitEachLengthIntoItsParts)
{
    // a = 279, h = 261, cover 2.5: slab bar N1 290 long runs 274 between covers with two legs
    // of 8; wall bar N11 300 long runs 256 with legs of 22; corner bar N3 131 long is an L of
    // 65 and 66; the opening's N20 is straight.
    const DetailingData d = data({ { 16, "290" }, { 66, "300" }, { 26, "131" }, { 111, "300" } });
    const struct
    {
        int position;
        std::vector<double> parts;
    } cases[] = {
        { 1, { 8, 274, 8 } },
        { 11, { 22, 256, 22 } },
        { 3, { 65, 66 } },
        { 20, { 300 } },
    };
    for (const auto &c : cases)
        EXPECT_EQ(
                Detailing::ShapeOf(d, d.positions[static_cast<std::size_t>(c.position - 1)]).parts,
                c.parts)
                << "N" << c.position;
}

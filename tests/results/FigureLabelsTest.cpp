// The labels of the load and moment pictures stand clear of every arrow, curve, outline,
// hatched area and other label, for tanks of several shapes, kinds and layouts.
#include "CalculatedProject.h"

#include "core/Numbers.h"
#include "draw/LabelPlacement.h"
#include "results/LoadDiagrams.h"
#include "results/MomentDiagrams.h"

#include <gtest/gtest.h>

namespace {

using draw::LabelPlacement::Box;
using draw::LabelPlacement::Obstacles;

/// Texts of the scene whose box crosses a stroke or another text, named.
std::vector<std::string> crowdedLabels(const draw::Scene &scene)
{
    // Strokes of every group, with texts left out, collect here as obstacles. Each text's box is
    // gathered separately, so a text is tested against the strokes and against the other texts.
    Obstacles strokes;
    struct Placed
    {
        std::string text;
        Box box;
    };
    std::vector<Placed> texts;
    for (const draw::Group &g : scene.groups) {
        draw::Group withoutTexts = g;
        withoutTexts.items.clear();
        for (const draw::Item &item : g.items) {
            if (const auto *t = std::get_if<draw::Text>(&item.shape)) {
                draw::Text inScene = *t;
                // Texts are placed in group coordinates, and the group's insert point and scale
                // move them into the scene. For example, insert (10, 0) with scale 2 puts at (1,
                // 1) at (12, 2) and doubles the height.
                inScene.at = { g.insert.x + t->at.x * g.scale, g.insert.y + t->at.y * g.scale };
                inScene.height *= g.scale;
                texts.push_back({ t->text, draw::LabelPlacement::TextBox(inScene) });
            } else {
                withoutTexts.items.push_back(item);
            }
        }
        // The group goes in with its texts removed, so a label never counts as an obstacle to
        // itself.
        strokes.addGroup(withoutTexts);
    }
    std::vector<std::string> crowded;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // A text is clear only if no stroke overlaps its box and its box meets no other text's
        // box; the i == j term skips the text itself.
        bool clear = strokes.overlap(texts[i].box) == 0;
        for (std::size_t j = 0; j < texts.size(); ++j)
            clear = clear && (i == j || !texts[i].box.intersects(texts[j].box));
        // Crowded texts are named by their content, so a failure lists which labels collide.
        if (!clear)
            crowded.push_back(texts[i].text);
    }
    return crowded;
}

TEST(FigureLabels, ClearOfArrowsCurvesAndEachOther)
{
    // The shapes range from a small low tank to long narrow plans both ways round, and each is
    // tried with both kinds and all three layouts.
    const struct
    {
        const char *a, *b, *h, *hn;
    } shapes[] = { { "2", "2", "1.5", "1.2" },
                   { "5", "4", "2.5", "2.2" },
                   { "1.5", "6", "3", "2.7" },
                   { "12", "3", "3", "2.5" } };
    for (const auto &shape : shapes) {
        for (bool elevated : { true, false }) {
            for (std::int16_t layout : { 1000, 2000, 3000 }) {
                SCOPED_TRACE(std::string(shape.a) + " × " + shape.b + " × " + shape.h
                             + (elevated ? " elevado " : " enterrado ") + std::to_string(layout));
                ShapedProject p(elevated, layout, shape.a, shape.b, shape.h, shape.hn);
                // A shape the calculation refuses for some kind or layout is skipped instead of
                // failing the test.
                if (!p.calculated)
                    continue;
                // Every load picture is checked, while the moment pictures depend on the layout.
                for (LoadDiagrams::Picture picture : LoadDiagrams::kPictures)
                    EXPECT_EQ(crowdedLabels(LoadDiagrams::Build(*p.ctx, picture)),
                              std::vector<std::string>{})
                            << LoadDiagrams::PictureName(picture);
                for (MomentDiagrams::Picture picture : MomentDiagrams::PicturesOf(layout))
                    EXPECT_EQ(crowdedLabels(MomentDiagrams::Build(*p.ctx, picture)),
                              std::vector<std::string>{})
                            << MomentDiagrams::PictureName(picture);
            }
        }
    }
}

TEST(FigureLabels, PlacementTakesTheFirstClearSpotOrMovesOn)
{
    draw::Scene scene;
    draw::Group &g = scene.group("G");
    // A single horizontal line from (0, 0) to (10, 0) is the only obstacle.
    g.add(draw::Line{ { 0, 0 }, { 10, 0 } }, {});
    draw::LabelPlacement::Obstacles obstacles;
    obstacles.addGroup(g);
    draw::Text onTheLine;
    onTheLine.text = "X = 1";
    onTheLine.height = 1;
    onTheLine.vAlign = draw::VAlign::Middle;
    draw::Text above = onTheLine;
    above.at = { 0, 3 };
    // The second spot is clear.
    EXPECT_EQ(draw::LabelPlacement::Place(g, {}, { onTheLine, above }, { 0, 1 }, obstacles).at,
              (draw::Point{ 0, 3 }));
    // Only a spot on the line: moved up one step, clear of the line and of the first label.
    EXPECT_EQ(draw::LabelPlacement::Place(g, {}, { onTheLine }, { 0, 1 }, obstacles).at,
              (draw::Point{ 0, 1 }));
    // Nothing clear within reach: the spot that crosses least.
    draw::Text wide = onTheLine;
    wide.text = std::string(40, 'x');
    // Here the step is (0, 0), and the result stays at the candidate's own point even though it
    // crosses the line.
    const draw::Text crowded = draw::LabelPlacement::Place(g, {}, { wide }, { 0, 0 }, obstacles);
    EXPECT_EQ(crowded.at, (draw::Point{ 0, 0 }));
    // Place adds each text it places to g, so the line plus the three placed labels make four
    // items.
    EXPECT_EQ(g.items.size(), 4u);
}

} // namespace

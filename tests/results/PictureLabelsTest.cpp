// Every text of every picture of the windows (the input windows', the results window's sections,
// loads, moments and verifications) keeps clear of every other text and of its own dimension line or arrows,
// for random tanks of both kinds and every layout from 1 m to 15 m. A text's box is the ink
// the painter lays down: the window's font at the text's size, aligned and turned as the
// painter sets it.
#include "CalculatedProject.h"

#include "checks/ChecksPicture.h"
#include "checks/Verifications.h"
#include "core/Numbers.h"
#include "draw/TextBoxes.h"
#include "input/TankSketches.h"
#include "results/LoadDiagrams.h"
#include "results/MomentDiagrams.h"
#include "results/TankSections.h"

#include <QFont>
#include <QFontMetricsF>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <sstream>

namespace {

using draw::Point;

/// The font size the boxes are measured at: large, so that whole pixels do not matter.
constexpr double kEm = 200.0;

/// The ink box of a text with its anchor at the origin, unturned, y up, in ems.
struct Ink
{
    // Corners of the ink in ems, y up, relative to the anchor: (x0, y0) is the lower left and (x1,
    // y1) the upper right, as inkOf fills them from the device rectangle.
    double x0, y0, x1, y1;
};

// Splits the text at newlines and sets each line as the painter does for the given alignment. It
// unites the lines' tight bounding rectangles, then turns the result from device pixels (y down)
// into ems with y up.
Ink inkOf(const std::string &utf8, draw::HAlign h, draw::VAlign v)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // Every box is measured in this one family at kEm pixels; 200 is whole, so the cast to int
    // loses nothing.
    font.setPixelSize(static_cast<int>(kEm));
    const QFontMetricsF m(font);
    const QStringList lines = QString::fromStdString(utf8).split('\n');
    // As the painter sets it: device y downwards, the first baseline at y0.
    const double step = m.lineSpacing();
    // Distance from the first baseline to the last. It is zero for a single line, so then every
    // case below places that one line alone.
    const double total = step * static_cast<double>(lines.size() - 1);
    double y0 = 0;
    // Where the first baseline goes, so that the anchor (y = 0) lands as the alignment asks.
    // Baseline puts the last baseline on the anchor; Bottom puts the descent under the last line
    // there. Middle centres the span from the first line's cap top to the last baseline: for one
    // line with capHeight 140, y0 = 70, so the cap top is at -70 and the baseline at +70. Top puts
    // the first cap top on the anchor.
    switch (v) {
    case draw::VAlign::Baseline:
        y0 = -total;
        break;
    case draw::VAlign::Bottom:
        y0 = -total - m.descent();
        break;
    case draw::VAlign::Middle:
        y0 = -total / 2 + m.capHeight() / 2;
        break;
    case draw::VAlign::Top:
        y0 = m.capHeight();
        break;
    }
    // Starts null; the first line's rectangle replaces it and later lines are united into it.
    QRectF ink;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const double w = m.horizontalAdvance(lines[i]);
        // Left alignment keeps the line at x = 0. Center shifts it by half its advance and Right
        // by all of it, so a 100-pixel line centred runs from -50 to 50.
        const double x = h == draw::HAlign::Center ? -w / 2 : h == draw::HAlign::Right ? -w : 0;
        // tightBoundingRect is relative to the line's baseline start, so it is moved to this
        // line's baseline, one lineSpacing below the previous one.
        const QRectF r = m.tightBoundingRect(lines[i]).translated(x, y0 + step * i);
        ink = ink.isNull() ? r : ink.united(r);
    }
    // Negating y turns device bottom into the lowest y-up value and device top into the highest;
    // dividing by kEm gives ems.
    return { ink.left() / kEm, -ink.bottom() / kEm, ink.right() / kEm, -ink.top() / kEm };
}

/// The box on the scene of a text drawn `height` high (capitals; the em is 1/0.72 of it) at
/// `at`, turned by `deg`, in a group placed by its insertion and scale.
draw::Box placedBox(const draw::Group &g, Point at, double height, double deg, const Ink &ink)
{
    // The height given is the capitals' height, so a text 0.72 high has an em of 1 and one 0.18
    // high has an em of 0.25.
    const double em = height / 0.72;
    const double a = deg * std::numbers::pi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    // Turns an ink corner by the text's angle and scales it by the em, about the text's anchor. It
    // then maps the point from group coordinates to the scene through the group's insertion and
    // scale, the same mapping addSegment uses, so boxes and strokes compare in one frame.
    auto corner = [&](double x, double y) {
        const Point local{ at.x + (x * c - y * s) * em, at.y + (x * s + y * c) * em };
        return Point{ g.insert.x + local.x * g.scale, g.insert.y + local.y * g.scale };
    };
    // Corners in order around the box: lower left, lower right, upper right and upper left of the
    // unturned ink.
    return draw::Box{ { corner(ink.x0, ink.y0), corner(ink.x1, ink.y0), corner(ink.x1, ink.y1),
                        corner(ink.x0, ink.y1) } };
}

// A painted text as faults checks it: its box on the scene, the text for the failure message, and
// the index of its group in scene.groups.
struct Label
{
    draw::Box box;
    std::string text;
    // Pairs the label with the strokes of the same group; only those are tested for crossing.
    std::size_t group;
};

/// A stroke of a group that its own texts must not cross.
struct Segment
{
    Point a, b;
    std::size_t group;
};

// Stores a stroke in scene coordinates, mapped through the group's insertion and scale, tagged
// with the group's index.
void addSegment(std::vector<Segment> &out, const draw::Group &g, std::size_t gi, Point a, Point b)
{
    auto map = [&](Point p) {
        return Point{ g.insert.x + p.x * g.scale, g.insert.y + p.y * g.scale };
    };
    out.push_back({ map(a), map(b), gi });
}

/// The painted texts and the strokes of a scene (hidden layers and window-sized texts left
/// out), dimensions' texts placed as the painter places them.
void collect(const draw::Scene &scene, std::vector<Label> &labels, std::vector<Segment> &strokes)
{
    // Counts every group, even one whose items are all skipped, so the indices match the groups'
    // positions in scene.groups.
    std::size_t gi = 0;
    for (const draw::Group &g : scene.groups) {
        for (const draw::Item &item : g.items) {
            // Skips an item only when its layer is found and hidden; an item whose layer findLayer
            // does not find is kept.
            if (const draw::Layer *l = scene.findLayer(item.stroke.layer); l && !l->visible)
                continue;
            if (const auto *t = std::get_if<draw::Text>(&item.shape)) {
                // Texts drawn at a fixed size, and empty texts, give no label.
                if (!t->fixedSize && !t->text.empty())
                    labels.push_back({ placedBox(g, t->at, t->height, t->rotationDeg,
                                                 inkOf(t->text, t->hAlign, t->vAlign)),
                                       t->text, gi });
            } else if (const auto *l = std::get_if<draw::Line>(&item.shape)) {
                addSegment(strokes, g, gi, l->a, l->b);
            } else if (const auto *a = std::get_if<draw::Arrow>(&item.shape)) {
                addSegment(strokes, g, gi, a->from, a->to);
            } else if (const auto *p = std::get_if<draw::Polyline>(&item.shape)) {
                // A polyline gives one segment per pair of neighbouring points. The closing edge
                // is added only for more than two points, since with two it would repeat the one
                // edge.
                for (std::size_t k = 1; k < p->points.size(); ++k)
                    addSegment(strokes, g, gi, p->points[k - 1], p->points[k]);
                if (p->closed && p->points.size() > 2)
                    addSegment(strokes, g, gi, p->points.back(), p->points.front());
            } else if (const auto *d = std::get_if<draw::Dimension>(&item.shape)) {
                const double len = std::hypot(d->b.x - d->a.x, d->b.y - d->a.y);
                // A dimension of zero length, or with a non-number length (which `!(len > 0)` also
                // catches), adds neither strokes nor text, and neither does a fixed-size one.
                // Dividing by the length below needs it to be positive.
                if (!(len > 0) || d->fixedSize)
                    continue;
                // u is the unit vector from a to b and n its left-hand normal; the offset moves
                // the dimension line along n.
                const Point u{ (d->b.x - d->a.x) / len, (d->b.y - d->a.y) / len };
                const Point n{ -u.y, u.x };
                // Which side the dimension line lies on; a zero offset counts as the positive
                // side.
                const double sign = d->offset >= 0 ? 1.0 : -1.0;
                auto off = [&](Point p, double o) { return Point{ p.x + n.x * o, p.y + n.y * o }; };
                const Point a2 = off(d->a, d->offset), b2 = off(d->b, d->offset);
                // The extension lines run from the measured points past the dimension line by 0.6
                // of a tick: offset 2 with tick 0.5 gives a reach of 2.3, and offset -2 gives
                // -2.3.
                const double reach = d->offset + sign * d->tickSize * 0.6;
                addSegment(strokes, g, gi, a2, b2);
                addSegment(strokes, g, gi, d->a, off(d->a, reach));
                addSegment(strokes, g, gi, d->b, off(d->b, reach));
                if (d->text.empty())
                    continue;
                // Folds the text angle into (-90, 90] so it never reads upside down. A line along
                // -x (180°) becomes 360°, which reads as 0°, and one at -90° becomes 90°.
                double deg = std::atan2(u.y, u.x) * 180.0 / std::numbers::pi;
                if (deg > 90.0 || deg <= -90.0)
                    deg += 180.0;
                const double r = deg * std::numbers::pi / 180.0;
                const Point out{ n.x * sign, n.y * sign };
                // True when the outward side points the same way as the turned text's up direction
                // (-sin, cos). The text then sits on its bottom edge; otherwise it hangs from its
                // top, so in both cases it grows away from the dimension line.
                const bool above = out.x * -std::sin(r) + out.y * std::cos(r) >= 0;
                // The gap from the dimension line is a quarter em: a text 0.18 high has an em of
                // 0.25, so the gap is 0.0625.
                const double shift = 0.25 * d->textHeight / 0.72;
                const Point at{ (a2.x + b2.x) / 2 + out.x * shift,
                                (a2.y + b2.y) / 2 + out.y * shift };
                labels.push_back(
                        { placedBox(g, at, d->textHeight, deg,
                                    inkOf(d->text, draw::HAlign::Center,
                                          above ? draw::VAlign::Bottom : draw::VAlign::Top)),
                          d->text, gi });
            }
        }
        ++gi;
    }
}

/// What is wrong with a picture's texts: pairs that overlap, texts across their own strokes.
std::vector<std::string> faults(const draw::Scene &scene)
{
    std::vector<Label> labels;
    std::vector<Segment> strokes;
    // Only labels and strokes that collect keeps are checked: those on hidden layers and
    // fixed-size texts are out.
    collect(scene, labels, strokes);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // Each unordered pair is tested once (j > i), so one overlap gives one message.
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            if (draw::Overlap(labels[i].box, labels[j].box))
                out.push_back("\"" + labels[i].text + "\" over \"" + labels[j].text + "\"");
        // Strokes of other groups are not tested against this label.
        for (const Segment &s : strokes)
            if (s.group == labels[i].group && draw::Crosses(labels[i].box, s.a, s.b))
                out.push_back("\"" + labels[i].text + "\" across its own line");
    }
    return out;
}

/// The heights of a picture's texts, dimensions' included.
std::vector<double> textHeights(const draw::Scene &scene)
{
    // Unlike collect, this takes every text, including those on hidden layers, fixed-size and
    // empty ones, scaled by the group. Dimensions count only when they have text.
    std::vector<double> out;
    for (const draw::Group &g : scene.groups)
        for (const draw::Item &item : g.items) {
            if (const auto *t = std::get_if<draw::Text>(&item.shape))
                out.push_back(t->height * g.scale);
            else if (const auto *d = std::get_if<draw::Dimension>(&item.shape);
                     d && !d->text.empty())
                out.push_back(d->textHeight * g.scale);
        }
    return out;
}

std::string fixed2(double v)
{
    // Rounds to two decimals and turns the value back into text; this is the text the test types
    // into the windows' fields.
    return DoubleTextC(TextToNumber(v, 2));
}

} // namespace

TEST(PictureLabels, NoTextOverlapsAnotherOrCrossesItsOwnLinesInRandomTanks)
{
    // A fixed seed, so every run builds the same tanks and a failure can be repeated.
    std::mt19937 random(20261213);
    auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    int calculated = 0, projects = 0;
    // 20 rounds, 2 kinds and 3 layouts: 120 projects.
    for (int round = 0; round < 20; ++round) {
        for (bool elevated : { true, false }) {
            for (std::int16_t layout : { kHorizontalLayout, kVerticalLayout, kTwoWayLayout }) {
                // Sides from 1 m to 15 m (b no longer than a), the height within its limit.
                const double a = TextToNumber(uniform(1, 15), 2);
                // The bounds keep each value inside the one before it. For a = 10: b lies in [1,
                // 10], X in [0.3, 5] and Lx in [0, 10 - X], so the lid fits on its side. hna never
                // passes ht, and ht never passes h.
                const double b = TextToNumber(uniform(1, a), 2);
                const double h = TextToNumber(uniform(1, 10), 2);
                const double hn = TextToNumber(h * uniform(0.3, 0.95), 2);
                const double X = TextToNumber(uniform(0.3, std::max(0.3, a * 0.5)), 2);
                const double Y = TextToNumber(uniform(0.3, std::max(0.3, b * 0.5)), 2);
                const double Lx = TextToNumber(uniform(0, a - X), 2);
                const double Ly = TextToNumber(uniform(0, b - Y), 2);
                const double ht = TextToNumber(h * uniform(0.3, 1.0), 2);
                const double hna = TextToNumber(ht * uniform(0, 1.0), 2);
                // A whole number from 0 to 27.
                const double slope = std::floor(uniform(0, 28));
                std::ostringstream name;
                // The trace prints every value of the tank, so a failing case can be rebuilt by
                // hand.
                name << (elevated ? "elevado " : "enterrado ") << layout << ": a " << a << " b "
                     << b << " h " << h << " hn " << hn << " X " << X << " Y " << Y << " Lx " << Lx
                     << " Ly " << Ly << " ht " << ht << " hna " << hna << " i " << slope;
                SCOPED_TRACE(name.str());
                ++projects;
                // The callback types the lid's position and the buried-tank data into their
                // windows, all as two-decimal text.
                ShapedProject p(elevated, layout, fixed2(a).c_str(), fixed2(b).c_str(),
                                fixed2(h).c_str(), fixed2(hn).c_str(), [&](FlowTestContext &t) {
                                    // A tank the calculation refuses says so once.
                                    t.host.answers.push_back(UiHost::Ok);
                                    FormModels &f = t.ctx->forms;
                                    f.FormPosTampa.setText("Text_X", fixed2(X));
                                    f.FormPosTampa.setText("Text_Y", fixed2(Y));
                                    f.FormPosTampa.setText("Text_Lx", fixed2(Lx));
                                    f.FormPosTampa.setText("Text_Ly", fixed2(Ly));
                                    f.FormDadosEnterrada.setText("Textht", fixed2(ht));
                                    f.FormDadosEnterrada.setText("Texthna", fixed2(hna));
                                    f.FormDadosEnterrada.setText("TextAngTerreno", fixed2(slope));
                                });
                std::vector<std::pair<std::string, draw::Scene>> scenes;
                const FormModels &f = p.ctx->forms;
                const RegionalSettings &regional = p.ctx->regional();
                // Both kind pictures are drawn for every tank, each told whether its kind is the
                // chosen one.
                scenes.push_back({ "tipo elevado", TankSketches::ElevatedTankSketch(elevated) });
                scenes.push_back({ "tipo enterrado", TankSketches::BuriedTankSketch(!elevated) });
                // When a reader gives nothing, the failure is recorded and the test goes on with
                // the pictures it has.
                if (const auto v = TankSketches::ReadGeometry(f.FormDadosGeometricos))
                    scenes.push_back({ "geometria", TankSketches::GeometrySketch(*v, regional) });
                else
                    ADD_FAILURE() << "no geometry picture";
                if (const auto v = TankSketches::ReadLid(f.FormDadosGeometricos, f.FormPosTampa))
                    scenes.push_back({ "tampa", TankSketches::LidSketch(*v, regional) });
                else
                    ADD_FAILURE() << "no lid picture";
                // The buried picture exists only for buried tanks.
                if (!elevated) {
                    if (const auto v = TankSketches::ReadBuried(f.FormDadosGeometricos,
                                                                f.FormDadosEnterrada))
                        scenes.push_back({ "enterrada", TankSketches::BuriedSketch(*v, regional) });
                    else
                        ADD_FAILURE() << "no buried picture";
                }
                // Every text of an input picture is of one height.
                for (const auto &[title, scene] : scenes) {
                    // The tolerance is relative to the first height. A picture with no texts gives
                    // an empty list, and the loop then never calls front.
                    const std::vector<double> heights = textHeights(scene);
                    for (double th : heights)
                        EXPECT_NEAR(th, heights.front(), 1e-9 * heights.front()) << title;
                }
                // Results pictures exist only for a tank the calculation accepted; the count is
                // checked at the end.
                if (p.calculated) {
                    ++calculated;
                    for (auto view :
                         { TankSections::View::Horizontal, TankSections::View::Vertical })
                        scenes.push_back({ view == TankSections::View::Horizontal
                                                   ? "corte horizontal"
                                                   : "corte vertical",
                                           TankSections::Build(*p.ctx, view) });
                    for (LoadDiagrams::Picture picture : LoadDiagrams::kPictures)
                        scenes.push_back({ LoadDiagrams::PictureName(picture),
                                           LoadDiagrams::Build(*p.ctx, picture) });
                    // The moment pictures depend on the layout.
                    for (MomentDiagrams::Picture picture : MomentDiagrams::PicturesOf(layout))
                        scenes.push_back({ MomentDiagrams::PictureName(picture),
                                           MomentDiagrams::Build(*p.ctx, picture) });
                    scenes.push_back(
                            { "verificações",
                              ChecksPicture::Build(*p.ctx, Verifications::Verify(*p.ctx)) });
                }
                // Comparing with an empty list makes a failure print every fault found.
                for (const auto &[title, scene] : scenes)
                    EXPECT_EQ(faults(scene), std::vector<std::string>{}) << title;
            }
        }
    }
    // Most random tanks calculate; those refused still had their input pictures checked.
    EXPECT_GE(calculated, projects * 2 / 3);
}

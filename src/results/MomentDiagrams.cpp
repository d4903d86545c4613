/*
 * Draws bending-moment diagrams for three layouts: the horizontal ring of walls, the vertical
 * frame across b, and the two-way plates. The moments are parsed from the results texts by field
 * index; unreadable ones count as zero. Each member is an axis with an inward normal. Its
 * MemberMoments curve is sampled at 25 points and scaled so that the largest value reaches a fixed
 * fraction of the smaller dimension. Labels are collected as requests and placed by
 * LabelPlacement::PlaceAll after every curve exists, so they can avoid the curves. Build registers
 * the layers, picks the layout by picture and adds the margin last.
 */
#include "results/MomentDiagrams.h"

#include "core/CalcContext.h"
#include "core/Numbers.h"
#include "draw/LabelPlacement.h"
#include "draw/TextBoxes.h"
#include "results/PictureFrame.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace MomentDiagrams {

namespace {

using draw::Point;

// 24 intervals give 25 points, with one exactly at mid length. peak() uses the same points, so it
// equals the largest ordinate drawn.
constexpr int kSamples = 24;

// Empty or unreadable text gives 0.0, so a missing result draws as a zero moment.
double value(const CalcContext &ctx, int field)
{
    return TryTextToNumber(ctx.results.Text_a[static_cast<std::size_t>(field)], 8).value_or(0.0);
}

void addLayers(draw::Scene &scene)
{
    scene.layer(kAxisLayer, 7, draw::LineType::Continuous, 0.35);
    scene.layer(kFullLayer, 1, draw::LineType::Continuous, 0.3);
    scene.layer(kEmptyLayer, 5, draw::LineType::Continuous, 0.3);
    scene.layer(kTextLayer, 7, draw::LineType::Continuous, 0.18);
}

/// One member's moments: at its start and end, and the parabola's rise at mid length over the
/// straight line between them.
struct MemberMoments
{
    double start = 0;
    double end = 0;
    double rise = 0;

    // A straight line from start to end, plus a parabola 4t(1 − t) that is 1 at mid length.
    // Example: start −2, end −2 and rise 5 give at(0.5) = 3.
    double at(double t) const { return start + (end - start) * t + rise * 4 * t * (1 - t); }
    // The largest absolute sampled value; it is never below zero.
    double peak() const
    {
        double m = 0;
        for (int i = 0; i <= kSamples; ++i)
            m = std::max(m, std::abs(at(static_cast<double>(i) / kSamples)));
        return m;
    }
};

/// A member from p0 to p1 whose positive values lie on the side of `inward` (a unit normal).
struct Member
{
    Point p0;
    Point p1;
    Point inward;
};

// The point at fraction t along the axis, moved by `offset` along the inward normal, so positive
// moments are drawn inside the member.
Point along(const Member &m, double t, double offset)
{
    return { m.p0.x + (m.p1.x - m.p0.x) * t + m.inward.x * offset,
             m.p0.y + (m.p1.y - m.p0.y) * t + m.inward.y * offset };
}

/// The diagram of one member: its curve, closed to the axis at both ends, with a few ordinates.
void curve(draw::Group &g, const Member &member, const MemberMoments &mm, double scale,
           const char *layer, draw::LineType type = draw::LineType::ByLayer)
{
    // The polyline starts and ends on the axis, closing the diagram. Five ordinates follow, at t =
    // 1/6 … 5/6.
    draw::Polyline line;
    line.points.push_back(along(member, 0, 0));
    for (int i = 0; i <= kSamples; ++i) {
        const double t = static_cast<double>(i) / kSamples;
        line.points.push_back(along(member, t, mm.at(t) * scale));
    }
    line.points.push_back(along(member, 1, 0));
    g.add(line, { layer, draw::kByLayer, type });
    for (int i = 1; i < 6; ++i) {
        const double t = i / 6.0;
        g.add(draw::Line{ along(member, t, 0), along(member, t, mm.at(t) * scale) },
              { layer, draw::kByLayer, type, 0.13 });
    }
}

void label(draw::Group &g, Point at, const std::string &s, double height, draw::HAlign h,
           draw::VAlign v, const char *layer = kTextLayer)
{
    draw::Text t;
    t.at = at;
    t.text = s;
    t.height = height;
    t.hAlign = h;
    t.vAlign = v;
    g.add(t, { layer });
}

using Labels = std::vector<draw::LabelPlacement::Request>;

/// A moment's label, placed after every curve is drawn: at the first of its spots that crosses
/// no curve, ordinate, axis or other label, else moved by `step` until one does.
void pending(Labels &labels, const std::string &group, std::vector<draw::Text> spots, Point step)
{
    labels.push_back({ group, std::move(spots), step, { kTextLayer } });
}

void axis(draw::Group &g, const Member &m)
{
    g.add(draw::Line{ m.p0, m.p1 }, { kAxisLayer });
}

/// The scale that draws the largest value at `reach` model units.
double scaleFor(double peak, double reach)
{
    return peak > 0 ? reach / peak : 0.0;
}

// ---- Vertical layout: the closed frame across the length b ------------------------------

struct FrameCase
{
    // Indices into the results texts, one per moment of the frame case.
    int lid, bottom, wall, topCorner, bottomCorner; // fields
    const char *lidCaption, *bottomCaption, *wallCaption, *topCaption, *bottomCornerCaption;
};

constexpr FrameCase kFrameFull{ 27, 26, 24, 29, 30, "Mt1-", "Mf1-", "My1+", "Xy1+", "Xy2+" };
constexpr FrameCase kFrameEmpty{ 37, 35, 33, 32, 31, "Mt2-", "Mf2-", "My2+", "Xy3+", "Xy4+" };

struct FrameMembers
{
    Member lid, right, bottom, left;
};

// The frame is walked clockwise from the top-left corner: lid rightward, right wall down, bottom
// leftward, left wall up. Each inward normal points into the frame, and each corner ends one
// member and starts the next.
FrameMembers frameMembers(double b, double h)
{
    return { { { 0, h }, { b, h }, { 0, -1 } },
             { { b, h }, { b, 0 }, { -1, 0 } },
             { { b, 0 }, { 0, 0 }, { 0, 1 } },
             { { 0, 0 }, { 0, h }, { 1, 0 } } };
}

struct FrameMoments
{
    MemberMoments lid, right, bottom, left;
    double peak() const
    {
        return std::max({ lid.peak(), right.peak(), bottom.peak(), left.peak() });
    }
};

/// The simple-span moments hung from the corner moments, as the frame's analysis combines them
/// (the lid's "Mt-" is its span moment less the lid corner moment).
FrameMoments frameMoments(const CalcContext &ctx, const FrameCase &c)
{
    // Each end takes the negated corner moment, and the span field is the rise above them.
    // Example: top corner 3 and lid field 5 give −3 at the lid's ends and 2 at its middle. The
    // left wall runs from the bottom corner to the top one, as its member does.
    const double x1 = value(ctx, c.topCorner), x2 = value(ctx, c.bottomCorner);
    FrameMoments f;
    f.lid = { -x1, -x1, value(ctx, c.lid) };
    f.right = { -x1, -x2, value(ctx, c.wall) };
    f.bottom = { -x2, -x2, value(ctx, c.bottom) };
    f.left = { -x2, -x1, value(ctx, c.wall) };
    return f;
}

void frameCurves(draw::Scene &scene, const FrameMembers &m, const FrameMoments &f, double scale,
                 const char *layer, draw::LineType type)
{
    curve(scene.group("Tampa"), m.lid, f.lid, scale, layer, type);
    curve(scene.group("ParedeDireita"), m.right, f.right, scale, layer, type);
    curve(scene.group("Fundo"), m.bottom, f.bottom, scale, layer, type);
    curve(scene.group("ParedeEsquerda"), m.left, f.left, scale, layer, type);
}

void frameAxes(draw::Scene &scene, const FrameMembers &m)
{
    axis(scene.group("Tampa"), m.lid);
    axis(scene.group("ParedeDireita"), m.right);
    axis(scene.group("Fundo"), m.bottom);
    axis(scene.group("ParedeEsquerda"), m.left);
}

/// Labels of a frame case around the frame: spans at mid member, corners outside the corners.
void frameLabels(Labels &labels, const CalcContext &ctx, const FrameCase &c, double b, double h,
                 double th, double reach)
{
    // Clear of the curves, which reach out of the frame at the corners.
    const auto C = draw::HAlign::Center;
    const auto L = draw::HAlign::Left;
    // Half a text height plus the curves' largest reach from the axis.
    const double gap = th * 0.5 + reach;
    pending(labels, "Tampa",
            { draw::TextAt({ b / 2, h + gap }, MomentLabel(ctx, c.lidCaption, c.lid), th, C,
                           draw::VAlign::Bottom) },
            { 0, th * 0.6 });
    pending(labels, "Fundo",
            { draw::TextAt({ b / 2, -gap }, MomentLabel(ctx, c.bottomCaption, c.bottom), th, C,
                           draw::VAlign::Top) },
            { 0, -th * 0.6 });
    // The wall and both corner labels stand on the right side; each step moves its label further
    // out.
    pending(labels, "ParedeDireita",
            { draw::TextAt({ b + gap, h / 2 }, MomentLabel(ctx, c.wallCaption, c.wall), th, L,
                           draw::VAlign::Middle) },
            { th * 0.6, 0 });
    pending(labels, "ParedeDireita",
            { draw::TextAt({ b + gap, h + gap }, MomentLabel(ctx, c.topCaption, c.topCorner), th, L,
                           draw::VAlign::Bottom) },
            { th * 0.4, th * 0.4 });
    pending(labels, "ParedeDireita",
            { draw::TextAt({ b + gap, -gap },
                           MomentLabel(ctx, c.bottomCornerCaption, c.bottomCorner), th, L,
                           draw::VAlign::Top) },
            { th * 0.4, -th * 0.4 });
}

void verticalFrame(draw::Scene &scene, const CalcContext &ctx, Picture picture)
{
    const double b = ctx.state.lengthB, h = ctx.state.heightH;
    const double size = std::max({ b, h, 0.5 });
    // The text height scales with the section, as in the load pictures.
    const double th = 0.055 * size;
    const FrameMembers m = frameMembers(b, h);
    frameAxes(scene, m);
    const FrameMoments full = frameMoments(ctx, kFrameFull);
    const FrameMoments empty = frameMoments(ctx, kFrameEmpty);
    // The largest ordinate reaches 20% of the smaller of b and h.
    const double reach = 0.2 * std::min(b, h);

    // A single case gets its own scale and its own layer.
    if (picture == Picture::VerticalFull || picture == Picture::VerticalEmpty) {
        const bool isFull = picture == Picture::VerticalFull;
        const FrameMoments &f = isFull ? full : empty;
        frameCurves(scene, m, f, scaleFor(f.peak(), reach), isFull ? kFullLayer : kEmptyLayer,
                    draw::LineType::ByLayer);
        Labels labels;
        frameLabels(labels, ctx, isFull ? kFrameFull : kFrameEmpty, b, h, th, reach);
        draw::LabelPlacement::PlaceAll(scene, labels);
        return;
    }
    // Both cases at one scale, so that the governing one stands out, and the combination.
    const double scale = scaleFor(std::max(full.peak(), empty.peak()), reach);
    frameCurves(scene, m, full, scale, kFullLayer, draw::LineType::ByLayer);
    frameCurves(scene, m, empty, scale, kEmptyLayer, draw::LineType::Dashed);
    // The combination's labels, as the single cases place theirs.
    const FrameCase combination{ 44, 42, 40, 39, 38, "Mt-", "Mf-", "My+", "Xya+", "Xyb+" };
    const double gap = th * 0.5 + reach;
    draw::Group &legend = scene.group("Legenda");
    // The legend sits below the bottom label's spot, 2.2 text heights lower.
    const double y = -gap - th * 2.2;
    legend.add(draw::Line{ { 0, y }, { th * 3, y } }, { kFullLayer });
    label(legend, { th * 3.5, y }, "Cheio", th, draw::HAlign::Left, draw::VAlign::Middle,
          kFullLayer);
    // The second entry after the first one's text, however narrow the frame.
    const double x2 = std::max(b / 2, th * 5.0 + draw::TextWidth("Cheio", th));
    // The second sample is drawn dashed, matching the empty case's curves.
    legend.add(draw::Line{ { x2, y }, { x2 + th * 3, y } },
               { kEmptyLayer, draw::kByLayer, draw::LineType::Dashed });
    label(legend, { x2 + th * 3.5, y }, "Vazio", th, draw::HAlign::Left, draw::VAlign::Middle,
          kEmptyLayer);
    Labels labels;
    frameLabels(labels, ctx, combination, b, h, th, reach);
    draw::LabelPlacement::PlaceAll(scene, labels);
}

// ---- Horizontal layout: the ring of walls at the base ---------------------------------------

struct RingCase
{
    int spanA, cornerA, spanB, cornerB;
    const char *spanACaption, *cornerACaption, *spanBCaption, *cornerBCaption;
};

constexpr RingCase kRingFull{ 16, 17, 18, 19, "Mx+", "Xx-", "My+", "Xy-" };
constexpr RingCase kRingEmpty{ 20, 21, 22, 23, "Mx-", "Xx+", "My-", "Xy+" };

// Walls along a (bottom and top) share one set of moments, and walls along b (right and left) the
// other.
void horizontalRing(draw::Scene &scene, const CalcContext &ctx, Picture picture)
{
    const double a = ctx.state.widthA, b = ctx.state.lengthB;
    const double size = std::max({ a, b, 0.5 });
    const double th = 0.055 * size;
    const bool isFull = picture == Picture::HorizontalFull;
    const RingCase &c = isFull ? kRingFull : kRingEmpty;
    const char *layer = isFull ? kFullLayer : kEmptyLayer;
    // The span fields are net span moments between the corner moments.
    const double xa = value(ctx, c.cornerA), xb = value(ctx, c.cornerB);
    // The rise is the span plus the corner, so the middle shows the span field. Example: corner 2
    // and span 3 give −2 at the ends and 3 at mid length.
    const MemberMoments alongA{ -xa, -xa, value(ctx, c.spanA) + xa };
    const MemberMoments alongB{ -xb, -xb, value(ctx, c.spanB) + xb };
    // The ring is walked counter-clockwise from the origin, with each inward normal pointing into
    // the ring.
    const Member bottom{ { 0, 0 }, { a, 0 }, { 0, 1 } };
    const Member top{ { a, b }, { 0, b }, { 0, -1 } };
    const Member right{ { a, 0 }, { a, b }, { -1, 0 } };
    const Member left{ { 0, b }, { 0, 0 }, { 1, 0 } };
    const double reach = 0.2 * std::min(a, b);
    const double scale = scaleFor(std::max(alongA.peak(), alongB.peak()), reach);
    struct Wall
    {
        const char *group;
        const Member &member;
        const MemberMoments &moments;
    };
    for (const Wall &w : { Wall{ "ParedeA1", bottom, alongA }, Wall{ "ParedeA2", top, alongA },
                           Wall{ "ParedeB1", right, alongB }, Wall{ "ParedeB2", left, alongB } }) {
        draw::Group &g = scene.group(w.group);
        axis(g, w.member);
        // With zero moments only the axes are drawn, the labels close in to the ring, and the
        // scene gets a note.
        if (scale > 0)
            curve(g, w.member, w.moments, scale, layer);
    }
    // The labels stand clear of the curves, which reach out of the ring at the corners.
    const double gap = th * 0.5 + (scale > 0 ? reach : 0.0);
    Labels labels;
    pending(labels, "ParedeA1",
            { draw::TextAt({ a / 2, -gap }, MomentLabel(ctx, c.spanACaption, c.spanA), th,
                           draw::HAlign::Center, draw::VAlign::Top) },
            { 0, -th * 0.6 });
    pending(labels, "ParedeA1",
            { draw::TextAt({ -gap, -gap }, MomentLabel(ctx, c.cornerACaption, c.cornerA), th,
                           draw::HAlign::Right, draw::VAlign::Top) },
            { -th * 0.4, -th * 0.4 });
    pending(labels, "ParedeB1",
            { draw::TextAt({ a + gap, b / 2 }, MomentLabel(ctx, c.spanBCaption, c.spanB), th,
                           draw::HAlign::Left, draw::VAlign::Middle) },
            { th * 0.6, 0 });
    pending(labels, "ParedeB1",
            { draw::TextAt({ a + gap, b + gap }, MomentLabel(ctx, c.cornerBCaption, c.cornerB), th,
                           draw::HAlign::Left, draw::VAlign::Bottom) },
            { th * 0.4, th * 0.4 });
    draw::LabelPlacement::PlaceAll(scene, labels);
    if (scale == 0)
        scene.note = "Momentos nulos nas paredes";
}

// ---- Two-way layout: the plates ---------------------------------------------------------------

struct Plate
{
    const char *group;
    const char *title;
    double w, h; ///< plate dimensions, m: lx across, ly up
    // A negative field means the plate has no such moment: its label is not requested and its
    // value counts as zero.
    int mx, my, xx, xy; ///< fields; -1 for none
    const char *mxCaption, *myCaption, *xxCaption, *xyCaption;
};

/// The spots from `first` on, which stand outside a plate, once more and twice more as far
/// out (away from the plate by their alignment), for a plate crowded by its neighbours.
std::vector<draw::Text> withOuterRings(std::vector<draw::Text> spots, std::size_t first, double th)
{
    // Only the spots from `first` up to the original end are copied, each moved 1.5 and then 3
    // text heights outward. With 9 spots and first 4, the list grows to 9 + 5 × 2 = 19. Spots
    // aligned Middle move sideways: leftward when Right-aligned, rightward otherwise.
    const std::size_t n = spots.size();
    for (int ring = 1; ring <= 2; ++ring) {
        for (std::size_t k = first; k < n; ++k) {
            draw::Text t = spots[k];
            const double d = 1.5 * th * ring;
            if (t.vAlign == draw::VAlign::Top)
                t.at.y -= d;
            else if (t.vAlign == draw::VAlign::Bottom)
                t.at.y += d;
            else
                t.at.x += t.hAlign == draw::HAlign::Right ? -d : d;
            spots.push_back(t);
        }
    }
    return spots;
}

void plate(draw::Scene &scene, Labels &labels, const CalcContext &ctx, const Plate &p, Point origin,
           bool loaded, const char *unloadedText, double scale, double th, const char *layer)
{
    // The plate is drawn in its own coordinates, from its lower-left corner, and `origin` places
    // it in the scene.
    draw::Group &g = scene.group(p.group);
    g.insert = origin;
    const std::vector<Point> outline{ { 0, 0 }, { p.w, 0 }, { p.w, p.h }, { 0, p.h } };
    g.add(draw::Polyline{ outline, true }, { kAxisLayer });
    label(g, { p.w / 2, p.h + th * 0.5 }, p.title, th * 1.1, draw::HAlign::Center,
          draw::VAlign::Bottom);
    if (!loaded) {
        // Within the plate, however narrow it is beside the others.
        const double fit = 0.9 * p.w / (draw::TextWidth(unloadedText, 1.0) + 1e-9);
        label(g, { p.w / 2, p.h / 2 }, unloadedText, std::min({ th, fit, 0.8 * p.h }),
              draw::HAlign::Center, draw::VAlign::Middle);
        return;
    }
    // Absent fields (−1) read as zero.
    auto v = [&ctx](int field) { return field < 0 ? 0.0 : value(ctx, field); };
    // The strip across (x) and the strip up (y) through the plate's centre, each with its span
    // moment between its edge moments.
    const Member acrossStrip{ { 0, p.h / 2 }, { p.w, p.h / 2 }, { 0, 1 } };
    const Member upStrip{ { p.w / 2, 0 }, { p.w / 2, p.h }, { -1, 0 } };
    const double xx = v(p.xx), xy = v(p.xy);
    // As in the ring, the middle of each strip shows its span field.
    const MemberMoments across{ -xx, -xx, v(p.mx) + xx };
    const MemberMoments up{ -xy, -xy, v(p.my) + xy };
    g.add(draw::Line{ acrossStrip.p0, acrossStrip.p1 },
          { kAxisLayer, draw::kByLayer, draw::LineType::DashDot, 0.13 });
    g.add(draw::Line{ upStrip.p0, upStrip.p1 },
          { kAxisLayer, draw::kByLayer, draw::LineType::DashDot, 0.13 });
    if (scale > 0) {
        curve(g, acrossStrip, across, scale, layer);
        curve(g, upStrip, up, scale, layer);
    }
    // Each moment beside its strip, in a quarter of the plate clear of the strips' curves, or
    // else just outside the plate at the strip's end.
    const double gap = th * 0.4;
    const auto L = draw::HAlign::Left, R = draw::HAlign::Right, C = draw::HAlign::Center;
    const auto M = draw::VAlign::Middle, T = draw::VAlign::Top, B = draw::VAlign::Bottom;
    // The centres of the four quarters of the plate.
    const Point tr{ p.w * 0.75, p.h * 0.75 }, tl{ p.w * 0.25, p.h * 0.75 };
    const Point bl{ p.w * 0.25, p.h * 0.25 }, br{ p.w * 0.75, p.h * 0.25 };
    const std::string mx = MomentLabel(ctx, p.mxCaption, p.mx);
    // Each list tries the spots beside the strip first, then the quarters, then just outside the
    // plate. Only the spots after the first four get outer rings.
    pending(labels, p.group,
            withOuterRings({ draw::TextAt({ p.w * 0.75, p.h / 2 - gap }, mx, th, C, T),
                             draw::TextAt({ p.w * 0.75, p.h / 2 + gap }, mx, th, C, B),
                             draw::TextAt(br, mx, th, C, M), draw::TextAt(tr, mx, th, C, M),
                             draw::TextAt({ p.w + gap, p.h / 2 }, mx, th, L, M),
                             draw::TextAt({ 0, -gap }, mx, th, L, T),
                             draw::TextAt({ p.w, -gap }, mx, th, R, T),
                             draw::TextAt({ 0, p.h + gap }, mx, th, R, B),
                             draw::TextAt({ p.w, p.h + gap }, mx, th, L, B) },
                           4, th),
            { 0, 0 });
    const std::string my = MomentLabel(ctx, p.myCaption, p.my);
    pending(labels, p.group,
            withOuterRings({ draw::TextAt({ p.w / 2 + gap, p.h * 0.8 }, my, th, L, M),
                             draw::TextAt({ p.w / 2 - gap, p.h * 0.8 }, my, th, R, M),
                             draw::TextAt(tr, my, th, C, M), draw::TextAt(tl, my, th, C, M),
                             draw::TextAt({ p.w / 2, -gap }, my, th, C, T),
                             draw::TextAt({ 0, -gap }, my, th, L, T),
                             draw::TextAt({ p.w, -gap }, my, th, R, T),
                             draw::TextAt({ 0, p.h + gap }, my, th, R, B),
                             draw::TextAt({ p.w, p.h + gap }, my, th, L, B) },
                           4, th),
            { 0, 0 });
    // Edge moments are labelled only where the plate has them; the wall plates have no y edge
    // field.
    if (p.xx >= 0) {
        const std::string xx = MomentLabel(ctx, p.xxCaption, p.xx);
        pending(labels, p.group,
                withOuterRings({ draw::TextAt({ gap, p.h / 2 + gap }, xx, th, L, B),
                                 draw::TextAt({ gap, p.h / 2 - gap }, xx, th, L, T),
                                 draw::TextAt(tl, xx, th, C, M), draw::TextAt(bl, xx, th, C, M),
                                 draw::TextAt({ -gap, p.h / 2 }, xx, th, R, M),
                                 draw::TextAt({ 0, -gap }, xx, th, L, T),
                                 draw::TextAt({ p.w, -gap }, xx, th, R, T),
                                 draw::TextAt({ 0, p.h + gap }, xx, th, R, B),
                                 draw::TextAt({ p.w, p.h + gap }, xx, th, L, B) },
                               4, th),
                { 0, 0 });
    }
    if (p.xy >= 0) {
        const std::string xy = MomentLabel(ctx, p.xyCaption, p.xy);
        pending(labels, p.group,
                withOuterRings({ draw::TextAt({ p.w / 2 + gap, gap }, xy, th, L, B),
                                 draw::TextAt({ p.w / 2 - gap, gap }, xy, th, R, B),
                                 draw::TextAt(bl, xy, th, C, M), draw::TextAt(br, xy, th, C, M),
                                 draw::TextAt({ p.w / 2, -gap }, xy, th, C, T),
                                 draw::TextAt({ 0, -gap }, xy, th, L, T),
                                 draw::TextAt({ p.w, -gap }, xy, th, R, T),
                                 draw::TextAt({ 0, p.h + gap }, xy, th, R, B),
                                 draw::TextAt({ p.w, p.h + gap }, xy, th, L, B) },
                               4, th),
                { 0, 0 });
    }
}

void twoWayPlates(draw::Scene &scene, const CalcContext &ctx, Picture picture)
{
    const DesignState &s = ctx.state;
    // Plate layout: lid at top left, bottom at top right, wall a at bottom left, wall b at bottom
    // right.
    const double a = s.widthA, b = s.lengthB, h = s.heightH;
    const bool buried = IsBuriedCalc(s.calcState);
    const bool isFull = picture == Picture::TwoWayFull;
    const Plate lid{ "Tampa", "Tampa", a, b, 65, 64, 61, 60, "Mxt", "Myt", "Xxt", "Xyt" };
    const Plate bottom{ "Fundo", "Fundo", a, b, 52, 53, 56, 57, "Mxf", "Myf", "Xxf", "Xyf" };
    const Plate wallA{ "ParedeA", "Paredes (a)", a, h, 45, 46, 28, -1, "Mxp1", "Myp1", "Xxp1", "" };
    const Plate wallB{ "ParedeB", "Paredes (b)", b, h, 49, 50, 25, -1, "Mxp2", "Myp2", "Xxp2", "" };
    // Which members each case loads: the lid always; an elevated tank's walls and bottom only
    // when full; a buried tank's walls (earth and ground water) are designed empty, and its
    // bottom carries the ground's reaction in both cases.
    const bool walls = buried ? !isFull : isFull;
    const bool floor = buried || isFull;
    const char *unloaded = buried ? "Ver caixa vazia" : "Sem carga";

    double peak = 0;
    // Only loaded plates count, so an unloaded plate's values never set the scale. The strip peaks
    // are included because a curve can exceed its field values.
    auto consider = [&](const Plate &p, bool loaded) {
        if (!loaded)
            return;
        for (int f : { p.mx, p.my, p.xx, p.xy })
            if (f >= 0)
                peak = std::max(peak, std::abs(value(ctx, f)));
        // The strip's curve reaches beyond either end value by at most their sum.
        const double xx = p.xx >= 0 ? std::abs(value(ctx, p.xx)) : 0.0;
        const double xy = p.xy >= 0 ? std::abs(value(ctx, p.xy)) : 0.0;
        peak = std::max({ peak, MemberMoments{ -xx, -xx, value(ctx, p.mx) + xx }.peak(),
                          MemberMoments{ -xy, -xy, value(ctx, p.my) + xy }.peak() });
    };
    consider(lid, true);
    consider(bottom, floor);
    consider(wallA, walls);
    consider(wallB, walls);
    const double size = std::max({ a, b, h, 0.5 });
    // Texts small enough for four labels to share a plate with its two strips; room between the
    // plates for the labels that stand outside them.
    const double th = std::min(0.05 * size, std::min({ a, b }) / 8.0);
    // The common scale reaches 18% of the smallest of a, b and h.
    const double scale = scaleFor(peak, 0.18 * std::min({ a, b, h }));
    const char *layer = isFull ? kFullLayer : kEmptyLayer;
    // The gaps scale with the largest dimension, leaving room for the outer label rings.
    const double gapX = 0.45 * size, gapY = 0.35 * size;
    Labels labels;
    plate(scene, labels, ctx, lid, { 0, h + gapY }, true, "", scale, th, layer);
    plate(scene, labels, ctx, bottom, { a + gapX, h + gapY }, floor, buried ? "" : "Sem carga",
          scale, th, layer);
    plate(scene, labels, ctx, wallA, { 0, 0 }, walls, unloaded, scale, th, layer);
    plate(scene, labels, ctx, wallB, { a + gapX, 0 }, walls, unloaded, scale, th, layer);
    draw::LabelPlacement::PlaceAll(scene, labels);
}

} // namespace

std::vector<Picture> PicturesOf(std::int16_t layout)
{
    // Any other code gives no pictures.
    switch (layout) {
    case 1000:
        return { Picture::HorizontalFull, Picture::HorizontalEmpty };
    case 2000:
        return { Picture::VerticalFull, Picture::VerticalEmpty, Picture::VerticalSuperposition };
    case 3000:
        return { Picture::TwoWayFull, Picture::TwoWayEmpty };
    default:
        return {};
    }
}

// A value outside the listed cases gives an empty name.
std::string PictureName(Picture picture)
{
    switch (picture) {
    case Picture::HorizontalFull:
        return "imgashche";
    case Picture::HorizontalEmpty:
        return "imgashvaz";
    case Picture::VerticalFull:
        return "imgasvche";
    case Picture::VerticalEmpty:
        return "imgasvvaz";
    case Picture::VerticalSuperposition:
        return "imgasvchevaz";
    case Picture::TwoWayFull:
        return "imgascruzche";
    case Picture::TwoWayEmpty:
        return "imgascruzvaz";
    }
    return {};
}

std::string MomentLabel(const CalcContext &ctx, const char *caption, int field)
{
    // A field outside 0–65, including −1, gives the caption followed by " = " and nothing else.
    const std::string &v = field >= 0 && field < 66
            ? ctx.results.Text_a[static_cast<std::size_t>(field)]
            : std::string();
    return std::string(caption) + " = " + v;
}

draw::Scene Build(const CalcContext &ctx, Picture picture)
{
    draw::Scene scene;
    addLayers(scene);
    // A picture missing from the switch leaves only the layers and the margin.
    switch (picture) {
    case Picture::HorizontalFull:
    case Picture::HorizontalEmpty:
        horizontalRing(scene, ctx, picture);
        break;
    case Picture::VerticalFull:
    case Picture::VerticalEmpty:
    case Picture::VerticalSuperposition:
        verticalFrame(scene, ctx, picture);
        break;
    case Picture::TwoWayFull:
    case Picture::TwoWayEmpty:
        twoWayPlates(scene, ctx, picture);
        break;
    }
    PictureFrame::AddMargin(scene);
    return scene;
}

} // namespace MomentDiagrams

/*
 * Places text labels in a scene of groups so that they cross as little drawn geometry as possible.
 * Obstacles collects, in scene coordinates, the segments of lines, arrows, polylines and
 * dimensions, plus boxes around circles, regions, dimension texts and scalable texts; overlap
 * scores a candidate text box against all of them. Place tries a request's spots, pushed further
 * by its step each round, keeps the lowest score, and adds the winner to its group and to the
 * obstacles. PlaceAll loads every group before placing requests in order, so earlier requests
 * claim space first.
 */
#include "draw/LabelPlacement.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace draw::LabelPlacement {

namespace {

constexpr int kRounds = 10;

/// Whether the segment a→b passes through the box (Liang–Barsky clipping).
bool crosses(Point a, Point b, const Box &box)
{
    // t0..t1 is the part of the segment, as a parameter from 0 at a to 1 at b, that stays inside
    // the box after each edge cuts it.
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = { -dx, dx, -dy, dy };
    const double q[4] = { a.x - box.x0, box.x1 - a.x, a.y - box.y0, box.y1 - a.y };
    for (int i = 0; i < 4; ++i) {
        // A zero p means the segment runs parallel to that edge. If q is below 0 the segment lies
        // outside and misses; otherwise this edge cuts nothing. A segment of a single point
        // therefore crosses exactly when the point is inside.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1)
            return false;
    }
    // Touching counts as crossing: a segment that meets only an edge or a corner, with t0 equal to
    // t1, is reported.
    return true;
}

Point placed(const Group &g, Point p)
{
    // Groups only scale and shift, with no rotation. A point (2, 3) in a group inserted at (10, 0)
    // with scale 0.5 lands at (11, 1.5).
    return { g.insert.x + p.x * g.scale, g.insert.y + p.y * g.scale };
}

} // namespace

Box TextBox(const Text &t)
{
    // The rules of every other picture and drawing: DejaVu Sans widths rounded up, the
    // painter's line spacing and descenders, turned with the text; the upright box around it.
    return Bounding(draw::TextBox(t));
}

Box Bounding(const draw::Box &turned)
{
    // The box starts inverted so that the first corner sets all four sides.
    Box b{ std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
           std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest() };
    for (const Point &p : turned.corner) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

void Obstacles::addSegment(Point a, Point b)
{
    m_segments.push_back({ a, b });
}

void Obstacles::addBox(const Box &box)
{
    m_boxes.push_back(box);
}

void Obstacles::addGroup(const Group &g)
{
    for (const Item &item : g.items) {
        std::visit(
                [&](const auto &s) {
                    using T = std::decay_t<decltype(s)>;
                    if constexpr (std::is_same_v<T, Line>) {
                        addSegment(placed(g, s.a), placed(g, s.b));
                    } else if constexpr (std::is_same_v<T, Arrow>) {
                        addSegment(placed(g, s.from), placed(g, s.to));
                    } else if constexpr (std::is_same_v<T, Polyline>) {
                        for (std::size_t i = 1; i < s.points.size(); ++i)
                            addSegment(placed(g, s.points[i - 1]), placed(g, s.points[i]));
                        // The closing edge is added only with more than two points, because with
                        // two it would repeat the only segment.
                        if (s.closed && s.points.size() > 2)
                            addSegment(placed(g, s.points.back()), placed(g, s.points.front()));
                    } else if constexpr (std::is_same_v<T, Circle>) {
                        const Point c = placed(g, s.centre);
                        const double r = s.radius * g.scale;
                        // A circle blocks its whole bounding square, so a label inside the circle
                        // counts as well as one on its outline.
                        addBox({ c.x - r, c.y - r, c.x + r, c.y + r });
                    } else if constexpr (std::is_same_v<T, Region>) {
                        // A hatched area cannot carry a label; a translucent fill (water) can.
                        if (s.fill != Fill::Solid || s.opacity >= 1.0) {
                            Box b{ std::numeric_limits<double>::max(),
                                   std::numeric_limits<double>::max(),
                                   std::numeric_limits<double>::lowest(),
                                   std::numeric_limits<double>::lowest() };
                            for (Point p : s.outline) {
                                const Point q = placed(g, p);
                                b.x0 = std::min(b.x0, q.x);
                                b.y0 = std::min(b.y0, q.y);
                                b.x1 = std::max(b.x1, q.x);
                                b.y1 = std::max(b.y1, q.y);
                            }
                            if (!s.outline.empty())
                                addBox(b);
                        }
                    } else if constexpr (std::is_same_v<T, Dimension>) {
                        addDimension(g, s);
                    } else if constexpr (std::is_same_v<T, Text>) {
                        // A scalable text is moved and scaled like the group before its box is
                        // measured. Fixed-size texts add nothing.
                        if (!s.fixedSize) {
                            Text t = s;
                            t.at = placed(g, s.at);
                            t.height *= g.scale;
                            addBox(LabelPlacement::TextBox(t));
                        }
                    }
                },
                item.shape);
    }
}

void Obstacles::addDimension(const Group &g, const Dimension &d)
{
    const double dx = d.b.x - d.a.x, dy = d.b.y - d.a.y;
    const double len = std::hypot(dx, dy);
    // A dimension of zero or NaN length fails len > 0 and adds nothing, as does one of fixed size.
    if (!(len > 0) || d.fixedSize)
        return;
    // The dimension line, its extension lines from the measured points, and its text.
    const Point n{ -dy / len, dx / len };
    const double sign = d.offset >= 0 ? 1.0 : -1.0;
    // The extension lines run 0.6 of a tick past the dimension line on the offset's side. Offset 5
    // with tick 1 gives reach 5.6; offset -5 gives -5.6.
    const double reach = d.offset + sign * d.tickSize * 0.6;
    const Point a2{ d.a.x + n.x * d.offset, d.a.y + n.y * d.offset };
    const Point b2{ d.b.x + n.x * d.offset, d.b.y + n.y * d.offset };
    addSegment(placed(g, a2), placed(g, b2));
    // At offset 0 the dimension line lies on the measured points, so no extension lines are
    // needed.
    if (d.offset != 0) {
        addSegment(placed(g, d.a), placed(g, { d.a.x + n.x * reach, d.a.y + n.y * reach }));
        addSegment(placed(g, d.b), placed(g, { d.b.x + n.x * reach, d.b.y + n.y * reach }));
    }
    if (!d.text.empty()) {
        const Box b = Bounding(draw::DimensionTextBox(d));
        const Point p0 = placed(g, { b.x0, b.y0 }), p1 = placed(g, { b.x1, b.y1 });
        // The corners are re-sorted after placing so the box stays ordered even when a negative
        // scale flips an axis.
        addBox({ std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::max(p0.x, p1.x),
                 std::max(p0.y, p1.y) });
    }
}

double Obstacles::overlap(const Box &box) const
{
    double total = 0;
    for (const Segment &s : m_segments) {
        if (crosses(s.a, s.b, box))
            total += 1;
    }
    for (const Box &b : m_boxes) {
        if (b.intersects(box)) {
            const double w = std::min(b.x1, box.x1) - std::max(b.x0, box.x0);
            const double h = std::min(b.y1, box.y1) - std::max(b.y0, box.y0);
            const double area = (box.x1 - box.x0) * (box.y1 - box.y0);
            // Each crossed segment costs 1, and each touched box costs 1 plus the share of the
            // candidate it covers. A 4 × 2 candidate under a 2 × 1 overlap scores 1 + 2/8 = 1.25,
            // so boxes outweigh lines and more cover costs more.
            total += area > 0 ? 1 + w * h / area : 1;
        }
    }
    return total;
}

Text Place(Group &group, const Stroke &stroke, const std::vector<Text> &spots, Point step,
           Obstacles &obstacles)
{
    // Texts are kept a little apart from what they clear, as a draughtsman leaves a gap.
    auto padded = [](Box b, double pad) {
        return Box{ b.x0 - pad, b.y0 - pad, b.x1 + pad, b.y1 + pad };
    };
    Text best;
    double bestOverlap = std::numeric_limits<double>::max();
    // A zero step cannot move a spot, so a single round is enough.
    const int rounds = step.x == 0 && step.y == 0 ? 1 : kRounds;
    // Rounds stop once some spot scores 0. Because a strictly lower score is needed to replace the
    // best, ties go to the earlier round and the earlier spot.
    for (int round = 0; round < rounds && bestOverlap > 0; ++round) {
        for (const Text &spot : spots) {
            Text t = spot;
            // Round r shifts every spot by r steps, so round 0 tries the spots exactly as given.
            t.at = { spot.at.x + step.x * round, spot.at.y + step.y * round };
            // The box in the scene's coordinates.
            Text inScene = t;
            inScene.at = placed(group, t.at);
            inScene.height = t.height * group.scale;
            const double o = obstacles.overlap(
                    padded(LabelPlacement::TextBox(inScene), 0.15 * inScene.height));
            if (o < bestOverlap) {
                bestOverlap = o;
                best = t;
            }
            if (o == 0)
                break;
        }
    }
    // With no spots, a default Text comes back and nothing is drawn or blocked.
    if (spots.empty())
        return best;
    group.add(best, stroke);
    Text inScene = best;
    inScene.at = placed(group, best.at);
    inScene.height = best.height * group.scale;
    // The chosen label is blocked unpadded, so later candidates rely on their own padding to keep
    // clear of it.
    obstacles.addBox(LabelPlacement::TextBox(inScene));
    return best;
}

void PlaceAll(Scene &scene, const std::vector<Request> &requests)
{
    Obstacles obstacles;
    for (const Group &g : scene.groups)
        obstacles.addGroup(g);
    for (const Request &r : requests)
        Place(scene.group(r.group), r.stroke, r.spots, r.step, obstacles);
}

void AddDimension(Scene &s, std::vector<Request> &labels, const std::string &name, Point a, Point b,
                  double offset, const std::string &text, double th, const Stroke &stroke)
{
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    // A dimension shorter than 1e-6 is dropped, and no label request is queued for it.
    if (len < 1e-6)
        return;
    Group &g = s.group(name);
    Dimension d;
    d.a = a;
    d.b = b;
    d.offset = offset;
    d.textHeight = th;
    d.tickSize = th * 0.6;
    g.add(d, stroke);

    const Point u{ (b.x - a.x) / len, (b.y - a.y) / len };
    // n is u turned a quarter-turn anticlockwise. out takes the offset's sign, so it points from
    // the measured points toward the dimension line.
    const Point n{ -u.y, u.x };
    const double sign = offset >= 0 ? 1.0 : -1.0;
    const Point out{ n.x * sign, n.y * sign }; // away from the measured points
    const Point a2{ a.x + n.x * offset, a.y + n.y * offset };
    const Point b2{ b.x + n.x * offset, b.y + n.y * offset };
    const Point mid{ (a2.x + b2.x) / 2, (a2.y + b2.y) / 2 };
    // Read from below or from the right, as the painter sets a dimension's text.
    double angle = std::atan2(u.y, u.x) * 180.0 / std::numbers::pi;
    bool flipped = false;
    // Direction angles beyond ±90° are turned by 180°. A line drawn at 180° gets its text at 360°,
    // which is level. A line pointing at -90° gets 90°, the same as a line pointing at +90°.
    if (angle > 90.0 || angle <= -90.0) {
        angle += 180.0;
        flipped = true;
    }
    const double rad = angle * std::numbers::pi / 180.0;
    const Point up{ -std::sin(rad), std::cos(rad) };
    // up is the text's own upward direction. When it agrees with out the text is anchored by its
    // bottom, otherwise by its top, so it sits on the far side of the gap from the line.
    const bool above = out.x * up.x + out.y * up.y >= 0;
    const VAlign side = above ? VAlign::Bottom : VAlign::Top;
    const double gap = 0.4 * th;
    auto along = [&](Point p, double t, double o) {
        return Point{ p.x + u.x * t + out.x * o, p.y + u.y * t + out.y * o };
    };
    // The line's ends in reading order: the text continues the line past its far end, or
    // ends before its near one.
    const Point readEnd = flipped ? a2 : b2, readStart = flipped ? b2 : a2;
    // readSign turns u into the reading direction. The second spot therefore lies 0.8 text heights
    // past the reading end, and the third the same distance before the reading start.
    const double readSign = flipped ? -1.0 : 1.0;
    std::vector<Text> spots{
        draw::TextAt(along(mid, 0, gap), text, th, HAlign::Center, side, angle),
        draw::TextAt(along(readEnd, readSign * 0.8 * th, 0), text, th, HAlign::Left, VAlign::Middle,
                     angle),
        draw::TextAt(along(readStart, -readSign * 0.8 * th, 0), text, th, HAlign::Right,
                     VAlign::Middle, angle),
    };
    // Level beside the line's middle, on its outer side.
    const HAlign level = out.x > 0.3 ? HAlign::Left : out.x < -0.3 ? HAlign::Right : HAlign::Center;
    const VAlign levelV = out.y > 0.3 ? VAlign::Bottom
            : out.y < -0.3            ? VAlign::Top
                                      : VAlign::Middle;
    spots.push_back(draw::TextAt(along(mid, 0, gap), text, th, level, levelV));
    // The step moves every spot outward by 0.6 text heights per round, so a blocked label drifts
    // away from the line.
    labels.push_back({ name, std::move(spots), { out.x * 0.6 * th, out.y * 0.6 * th }, stroke });
}

} // namespace draw::LabelPlacement

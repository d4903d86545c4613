#include "draw/LabelPlacement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace draw::LabelPlacement {

namespace {

constexpr int kRounds = 10;

/// Whether the segment a→b passes through the box (Liang–Barsky clipping).
bool crosses(Point a, Point b, const Box &box)
{
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = { -dx, dx, -dy, dy };
    const double q[4] = { a.x - box.x0, box.x1 - a.x, a.y - box.y0, box.y1 - a.y };
    for (int i = 0; i < 4; ++i) {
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
    return true;
}

Point placed(const Group &g, Point p)
{
    return { g.insert.x + p.x * g.scale, g.insert.y + p.y * g.scale };
}

} // namespace

Box TextBox(const Text &t)
{
    std::size_t longest = 0, lines = 1, current = 0;
    for (char c : t.text) {
        if (c == '\n') {
            ++lines;
            current = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            longest = std::max(longest, ++current);
        }
    }
    const double w = 0.6 * t.height * static_cast<double>(longest);
    const double h = t.height * 1.4 * static_cast<double>(lines);
    double x0 = t.at.x;
    if (t.hAlign == HAlign::Center)
        x0 -= w / 2;
    else if (t.hAlign == HAlign::Right)
        x0 -= w;
    double y0 = t.at.y;
    if (t.vAlign == VAlign::Middle)
        y0 -= h / 2;
    else if (t.vAlign == VAlign::Top)
        y0 -= h;
    else if (t.vAlign == VAlign::Baseline)
        y0 -= 0.2 * t.height;
    return { x0, y0, x0 + w, y0 + h };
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
                        if (s.closed && s.points.size() > 2)
                            addSegment(placed(g, s.points.back()), placed(g, s.points.front()));
                    } else if constexpr (std::is_same_v<T, Circle>) {
                        const Point c = placed(g, s.centre);
                        const double r = s.radius * g.scale;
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
                    } else if constexpr (std::is_same_v<T, Text>) {
                        if (!s.fixedSize) {
                            Text t = s;
                            t.at = placed(g, s.at);
                            t.height *= g.scale;
                            addBox(TextBox(t));
                        }
                    }
                },
                item.shape);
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
    const int rounds = step.x == 0 && step.y == 0 ? 1 : kRounds;
    for (int round = 0; round < rounds && bestOverlap > 0; ++round) {
        for (const Text &spot : spots) {
            Text t = spot;
            t.at = { spot.at.x + step.x * round, spot.at.y + step.y * round };
            // The box in the scene's coordinates.
            Text inScene = t;
            inScene.at = placed(group, t.at);
            inScene.height = t.height * group.scale;
            const double o = obstacles.overlap(padded(TextBox(inScene), 0.15 * inScene.height));
            if (o < bestOverlap) {
                bestOverlap = o;
                best = t;
            }
            if (o == 0)
                break;
        }
    }
    if (spots.empty())
        return best;
    group.add(best, stroke);
    Text inScene = best;
    inScene.at = placed(group, best.at);
    inScene.height = best.height * group.scale;
    obstacles.addBox(TextBox(inScene));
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

} // namespace draw::LabelPlacement

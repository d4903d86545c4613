/*
 * Answers name lookups on a scene and measures extents. Layers, groups and styles are found by a
 * linear search on their name; `layer()` and `group()` append a missing entry to a deque, so
 * references handed out earlier stay valid. `groupBounds` visits each item's shape and takes in
 * its points, texts by the box the painter draws them in and dimensions up to their text.
 * `Scene::bounds` then moves each group's two corners by its insertion point and scale into scene
 * coordinates.
 */
#include "draw/Scene.h"

#include "draw/TextBoxes.h"

#include <algorithm>
#include <cmath>

namespace draw {

void Bounds::include(Point p)
{
    // Non-finite points are dropped, so one NaN or infinity cannot spoil the whole extent.
    if (!std::isfinite(p.x) || !std::isfinite(p.y))
        return;
    // The first point sets both corners; the `empty` flag stands in for starting values at
    // infinity.
    if (empty) {
        min = max = p;
        empty = false;
        return;
    }
    min.x = std::min(min.x, p.x);
    min.y = std::min(min.y, p.y);
    max.x = std::max(max.x, p.x);
    max.y = std::max(max.y, p.y);
}

void Bounds::merge(const Bounds &other)
{
    // An empty extent adds nothing; otherwise its two corners are enough, because the extent is an
    // upright box.
    if (other.empty)
        return;
    include(other.min);
    include(other.max);
}

Layer &Scene::layer(const std::string &name, ColorIndex color, LineType lineType, double weightMm)
{
    // The first layer of that name wins, and the given properties are then ignored: `layer("A",
    // 1)` followed by `layer("A", 3)` keeps colour 1.
    for (Layer &l : layers) {
        if (l.name == name)
            return l;
    }
    layers.push_back({ name, color, lineType, weightMm, true });
    return layers.back();
}

const Layer *Scene::findLayer(const std::string &name) const
{
    for (const Layer &l : layers) {
        if (l.name == name)
            return &l;
    }
    return nullptr;
}

Group &Scene::group(const std::string &name)
{
    for (Group &g : groups) {
        if (g.name == name)
            return g;
    }
    // A new group sits at the origin at scale 1 with no items.
    groups.push_back({ name, {}, 1.0, {} });
    return groups.back();
}

const Group *Scene::findGroup(const std::string &name) const
{
    for (const Group &g : groups) {
        if (g.name == name)
            return &g;
    }
    return nullptr;
}

const TextStyle *Scene::findStyle(const std::string &name) const
{
    for (const TextStyle &s : styles) {
        if (s.name == name)
            return &s;
    }
    return nullptr;
}

namespace {

/// The extent of a text of model size: its box as it is drawn (TextBoxes), so that elements
/// placed by their extents keep their texts apart.
void includeText(Bounds &b, const Text &t)
{
    // A fixed-size text has its height in points, not model units, so only its anchor counts in
    // model space.
    if (t.fixedSize) {
        b.include(t.at);
        return;
    }
    for (Point corner : TextBox(t).corner)
        b.include(corner);
}

} // namespace

Bounds groupBounds(const Group &group)
{
    Bounds b;
    for (const Item &item : group.items) {
        std::visit(
                [&b](const auto &s) {
                    using T = std::decay_t<decltype(s)>;
                    if constexpr (std::is_same_v<T, Line>) {
                        b.include(s.a);
                        b.include(s.b);
                    } else if constexpr (std::is_same_v<T, Polyline>) {
                        for (Point p : s.points)
                            b.include(p);
                    } else if constexpr (std::is_same_v<T, Region>) {
                        for (Point p : s.outline)
                            b.include(p);
                    } else if constexpr (std::is_same_v<T, Circle> || std::is_same_v<T, Arc>) {
                        b.include({ s.centre.x - s.radius, s.centre.y - s.radius });
                        b.include({ s.centre.x + s.radius, s.centre.y + s.radius });
                    } else if constexpr (std::is_same_v<T, Text>) {
                        includeText(b, s);
                    } else if constexpr (std::is_same_v<T, Dimension>) {
                        // The extent reaches past the dimension line by 1.5 text heights on the
                        // offset's side: for a=(0,0), b=(2,0), offset 0.5 and height 0.1, reach is
                        // 0.65 along the left normal (0,1), taking in (0,0.65) and (2,0.65).
                        const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
                        const double len = std::hypot(dx, dy);
                        b.include(s.a);
                        b.include(s.b);
                        // A dimension of no length adds only its end points; the painter draws
                        // nothing for it.
                        if (len > 0) {
                            const double reach = s.offset
                                    + (s.fixedSize ? 0.0
                                                   : (s.offset >= 0 ? 1.5 : -1.5) * s.textHeight);
                            const double nx = -dy / len * reach, ny = dx / len * reach;
                            b.include({ s.a.x + nx, s.a.y + ny });
                            b.include({ s.b.x + nx, s.b.y + ny });
                            if (!s.fixedSize && !s.text.empty())
                                for (Point corner : DimensionTextBox(s).corner)
                                    b.include(corner);
                        }
                    } else if constexpr (std::is_same_v<T, Arrow>) {
                        b.include(s.from);
                        b.include(s.to);
                    }
                },
                item.shape);
    }
    return b;
}

Bounds Scene::bounds() const
{
    Bounds all;
    for (const Group &g : groups) {
        const Bounds b = groupBounds(g);
        // Empty groups are skipped, so they cannot pull the scene's extent towards their insertion
        // point.
        if (b.empty)
            continue;
        // Only the two corners are mapped, as insert + coordinate × scale.
        all.include({ g.insert.x + b.min.x * g.scale, g.insert.y + b.min.y * g.scale });
        all.include({ g.insert.x + b.max.x * g.scale, g.insert.y + b.max.y * g.scale });
    }
    return all;
}

} // namespace draw

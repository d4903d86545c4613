/*
 * Measures the boxes that texts and dimension labels take on paper and tests them for collisions.
 * Character widths come from a fixed table, and UTF-8 text is decoded and split into lines first;
 * each block is then anchored and rotated into a four-corner box. Overlap and Crosses test those
 * boxes with separating axes. PlacedTexts maps every visible text into scene coordinates for
 * overlap reports. LabelPlacer collects boxes and outline segments in group coordinates, then
 * hands out the first free candidate, keeping it as a new obstacle.
 */
#include "draw/TextBoxes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace draw {

namespace {

/// Advance of one character, in ems of DejaVu Sans, rounded up.
double advance(char32_t c)
{
    // Specific characters are tested before the broad letter ranges, so that 'M', 'w', 'i' and the
    // like get their own width rather than the range's.
    if (c == ' ')
        return 0.32;
    if (c >= '0' && c <= '9')
        return 0.64;
    if (c == 'M')
        return 0.87;
    if (c == 'W')
        return 1.0;
    if (c == 'm')
        return 0.98;
    if (c == 'w')
        return 0.82;
    if (c == 'I' || c == 'i' || c == 'l' || c == 'j' || c == '.' || c == ',' || c == ':' || c == ';'
        || c == '\'' || c == '!' || c == '|')
        return 0.34;
    if (c == '=' || c == '+' || c == '<' || c == '>' || c == '~')
        return 0.84;
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE))
        return 0.78;
    if ((c >= 'a' && c <= 'z') || (c >= 0xDF && c <= 0xFF))
        return 0.64;
    if (c == '%')
        return 0.96;
    return 0.5;
}

std::vector<char32_t> decode(std::string_view s)
{
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte alone sets the sequence length. Bytes below 0xC0, stray continuation bytes
        // included, are taken as one code point of their own value.
        const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 7);
        // A sequence cut short at the end of the string keeps only the bits read so far; `i` may
        // then step past the end, which ends the loop.
        for (int k = 1; k <= extra && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Splits on '\n' only and keeps empty pieces: "a\n" gives "a" and "", and an empty text gives one
// empty line, so a block always has at least one line.
std::vector<std::string_view> linesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return lines;
}

/// The box of a block of `width` × its lines anchored at `at` by its alignment, turned by
/// `rotationDeg` about the anchor, as the painter sets it: heights are cap heights, lines
/// 5/3 of it apart, descenders a third of it below the baseline.
Box anchored(Point at, double width, double capHeight, int lines, HAlign h, VAlign v,
             double rotationDeg)
{
    // With capHeight 3 and 2 lines, total is 5, descent is 1.02, and a Baseline block spans y from
    // -1.02 to 8.
    const double total = capHeight * 5.0 / 3.0 * (lines - 1); // first to last baseline
    const double descent = capHeight * 0.34;
    double x0 = 0;
    if (h == HAlign::Center)
        x0 = -width / 2;
    else if (h == HAlign::Right)
        x0 = -width;
    double y0 = 0, y1 = 0; // lower and upper edge relative to the anchor
    switch (v) {
    case VAlign::Baseline:
        y0 = -descent;
        y1 = total + capHeight;
        break;
    case VAlign::Bottom:
        y0 = 0;
        y1 = total + capHeight + descent;
        break;
    case VAlign::Middle:
        y0 = -total / 2 - capHeight / 2 - descent;
        y1 = total / 2 + capHeight / 2;
        break;
    case VAlign::Top:
        y0 = -capHeight - total - descent;
        y1 = 0;
        break;
    }
    // Each corner is rotated about the anchor, so the alignment offsets turn with the text.
    const double a = rotationDeg * std::numbers::pi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    const auto turn = [&](double x, double y) {
        return Point{ at.x + x * c - y * s, at.y + x * s + y * c };
    };
    // Unrotated with a non-negative width, the corners run lower-left, lower-right, upper-right,
    // upper-left, which is the counter-clockwise order Box promises.
    return Box{ { turn(x0, y0), turn(x0 + width, y0), turn(x0 + width, y1), turn(x0, y1) } };
}

// Applies the group's insertion point and uniform scale; there is no rotation here, so a group
// only shifts and scales its boxes.
Point mapped(const Group &g, Point p)
{
    return { g.insert.x + p.x * g.scale, g.insert.y + p.y * g.scale };
}

Box mapped(const Group &g, const Box &b)
{
    Box out;
    for (std::size_t k = 0; k < 4; ++k)
        out.corner[k] = mapped(g, b.corner[k]);
    return out;
}

/// Projection of a box on an axis: its interval.
std::pair<double, double> project(const Box &b, Point axis)
{
    // The sentinels are replaced by the first corner, since every box has four corners.
    double lo = 1e300, hi = -1e300;
    for (const Point &p : b.corner) {
        const double d = p.x * axis.x + p.y * axis.y;
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
    return { lo, hi };
}

} // namespace

// For "10" at height 3.6: 0.64 + 0.64 = 1.28 ems, and 1.28 × 3.6 / 0.72 = 6.4.
double TextWidth(std::string_view utf8, double height)
{
    double w = 0;
    for (char32_t c : decode(utf8))
        w += advance(c);
    // A text's height is its capitals' height, 0.72 of the em the advances are measured in.
    return w * height / 0.72;
}

Box TextBox(const Text &t)
{
    // The widest line sets the block's width; every line uses the same height.
    const std::vector<std::string_view> lines = linesOf(t.text);
    double width = 0;
    for (std::string_view l : lines)
        width = std::max(width, TextWidth(l, t.height));
    return anchored(t.at, width, t.height, static_cast<int>(lines.size()), t.hAlign, t.vAlign,
                    t.rotationDeg);
}

Box DimensionTextBox(const Dimension &d)
{
    // The text is centred on the dimension line's middle, just beyond it on the offset side,
    // read from below or from the right (as the painter and the DXF writer place it).
    const double dx = d.b.x - d.a.x, dy = d.b.y - d.a.y;
    const double len = std::hypot(dx, dy);
    // A zero-length dimension has no direction; it gets a default Box, which is why the callers
    // skip such dimensions before calling.
    if (!(len > 0))
        return Box{};
    // The unit normal to the left of a→b. The offset moves the line along it, and its sign picks
    // the side the text goes on.
    const Point n{ -dy / len, dx / len };
    const double sign = d.offset >= 0 ? 1.0 : -1.0;
    const Point mid{ (d.a.x + d.b.x) / 2 + n.x * d.offset, (d.a.y + d.b.y) / 2 + n.y * d.offset };
    double angle = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
    // Flips leftward and straight-down directions by half a turn. From a=(10,0) to b=(0,0), atan2
    // gives 180, which becomes 360 and reads left to right.
    if (angle > 90.0 || angle <= -90.0)
        angle += 180.0;
    const double a = angle * std::numbers::pi / 180.0;
    const Point up{ -std::sin(a), std::cos(a) };
    // Decides whether the text's own "up" points toward the offset side. If so it sits on its
    // bottom edge; otherwise it hangs from its top, so it stays clear of the line either way.
    const bool above = (n.x * sign * up.x + n.y * sign * up.y) >= 0;
    const Point at{ mid.x + n.x * sign * d.textHeight * 0.4,
                    mid.y + n.y * sign * d.textHeight * 0.4 };
    return anchored(at, TextWidth(d.text, d.textHeight), d.textHeight, 1, HAlign::Center,
                    above ? VAlign::Bottom : VAlign::Top, angle);
}

bool Overlap(const Box &a, const Box &b, double tolerance)
{
    // Separating axes: the edges' normals of both rectangles.
    for (const Box *box : { &a, &b }) {
        // Only two adjacent edges per box are tested, since a rectangle's other two edges are
        // parallel to them and give the same axes.
        for (std::size_t k = 0; k < 2; ++k) {
            const Point e{ box->corner[k + 1].x - box->corner[k].x,
                           box->corner[k + 1].y - box->corner[k].y };
            const double len = std::hypot(e.x, e.y);
            if (!(len > 0))
                continue;
            const Point axis{ -e.y / len, e.x / len };
            const auto [alo, ahi] = project(a, axis);
            const auto [blo, bhi] = project(b, axis);
            // The boxes count as apart on an axis when their intervals overlap by no more than
            // `tolerance`. With tolerance 0, boxes that only touch do not overlap.
            if (ahi - tolerance <= blo || bhi - tolerance <= alo)
                return false;
        }
    }
    return true;
}

bool Crosses(const Box &box, Point a, Point b, double tolerance)
{
    // The segment as a degenerate box: overlap by the same separating axes, plus its own normal.
    Box seg{ { a, b, b, a } };
    const Point e{ b.x - a.x, b.y - a.y };
    const double len = std::hypot(e.x, e.y);
    // A zero-length segment skips its own normal and is tested as a point on the box's axes only.
    if (len > 0) {
        const Point axis{ -e.y / len, e.x / len };
        const auto [blo, bhi] = project(box, axis);
        const double d = a.x * axis.x + a.y * axis.y;
        // The segment's line lies wholly on or beyond one side of the box, shrunk by `tolerance`,
        // so it cannot pass through.
        if (d <= blo + tolerance || d >= bhi - tolerance)
            return false;
    }
    for (std::size_t k = 0; k < 2; ++k) {
        const Point ed{ box.corner[k + 1].x - box.corner[k].x,
                        box.corner[k + 1].y - box.corner[k].y };
        const double l = std::hypot(ed.x, ed.y);
        if (!(l > 0))
            continue;
        const Point axis{ -ed.y / l, ed.x / l };
        const auto [blo, bhi] = project(box, axis);
        const auto [slo, shi] = project(seg, axis);
        if (shi <= blo + tolerance || bhi - tolerance <= slo)
            return false;
    }
    return true;
}

std::vector<PlacedText> PlacedTexts(const Scene &scene)
{
    std::vector<PlacedText> out;
    for (const Group &g : scene.groups) {
        for (const Item &item : g.items) {
            // An item whose layer is not found in the scene counts as visible.
            if (const Layer *l = scene.findLayer(item.stroke.layer); l && !l->visible)
                continue;
            // Fixed-size texts are left out, and so are empty texts, which would have zero width.
            if (const auto *t = std::get_if<Text>(&item.shape); t && !t->fixedSize) {
                if (!t->text.empty())
                    out.push_back({ mapped(g, TextBox(*t)), g.name, t->text });
            } else if (const auto *d = std::get_if<Dimension>(&item.shape); d && !d->fixedSize) {
                if (!d->text.empty() && std::hypot(d->b.x - d->a.x, d->b.y - d->a.y) > 0)
                    out.push_back({ mapped(g, DimensionTextBox(*d)), g.name, d->text });
            }
        }
    }
    return out;
}

std::vector<std::pair<std::size_t, std::size_t>>
OverlappingTexts(const std::vector<PlacedText> &texts, double tolerance)
{
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    // Every unordered pair is tested once, so the pairs come out with i < j, in ascending order of
    // i and then j.
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            if (Overlap(texts[i].box, texts[j].box, tolerance))
                pairs.push_back({ i, j });
    return pairs;
}

void LabelPlacer::addGroup(const Group &group, const std::vector<std::string> &outlineLayers)
{
    const auto outline = [&](const Item &item) {
        return std::find(outlineLayers.begin(), outlineLayers.end(), item.stroke.layer)
                != outlineLayers.end();
    };
    // Boxes stay in the group's own coordinates, without insertion or scale. Hidden, fixed-size
    // and empty texts are all taken as obstacles here, unlike in PlacedTexts.
    for (const Item &item : group.items) {
        if (const auto *t = std::get_if<Text>(&item.shape)) {
            m_boxes.push_back(TextBox(*t));
        } else if (const auto *d = std::get_if<Dimension>(&item.shape)) {
            if (std::hypot(d->b.x - d->a.x, d->b.y - d->a.y) > 0)
                m_boxes.push_back(DimensionTextBox(*d));
        } else if (const auto *l = std::get_if<Line>(&item.shape); l && outline(item)) {
            m_segments.push_back({ l->a, l->b });
        } else if (const auto *p = std::get_if<Polyline>(&item.shape); p && outline(item)) {
            for (std::size_t k = 0; k + 1 < p->points.size(); ++k)
                m_segments.push_back({ p->points[k], p->points[k + 1] });
            // A closed polyline of only two points already has its single segment, so no closing
            // edge is added.
            if (p->closed && p->points.size() > 2)
                m_segments.push_back({ p->points.back(), p->points.front() });
        }
    }
}

bool LabelPlacer::isFree(const Box &box) const
{
    // Default tolerance of 0: a box that only touches an obstacle or a segment is still free.
    for (const Box &b : m_boxes)
        if (Overlap(box, b))
            return false;
    for (const auto &[a, b] : m_segments)
        if (Crosses(box, a, b))
            return false;
    return true;
}

int LabelPlacer::place(const std::vector<Box> &candidates)
{
    for (std::size_t k = 0; k < candidates.size(); ++k) {
        // Candidates are tried in order, and only a box that is taken becomes an obstacle for
        // later calls; with no candidates the result is -1.
        if (isFree(candidates[k])) {
            m_boxes.push_back(candidates[k]);
            return static_cast<int>(k);
        }
    }
    return -1;
}

} // namespace draw

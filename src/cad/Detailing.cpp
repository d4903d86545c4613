#include "cad/Detailing.h"

#include "core/BarGauge.h"
#include "core/Numbers.h"
#include "design/Anchorage.h"
#include "design/ModuleDimFlex.h"
#include "draw/TextBoxes.h"
#include "results/ModuleCalcConsumo.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace Detailing {

namespace {

using namespace draw;
using ExchangeFiles::DetailingData;
using ExchangeFiles::DrawingSettings;
using ExchangeFiles::PositionBars;

const std::string &layerName(int k)
{
    return ExchangeFiles::LayerNames()[static_cast<std::size_t>(k)];
}
const std::string &styleName(int k)
{
    return ExchangeFiles::StyleNames()[static_cast<std::size_t>(k)];
}

// The layers and styles by their place in the settings file.
enum LayerIndex {
    Aux,
    Forms,
    Bars,
    BarText,
    GeneralText,
    ScheduleLayer,
    Dims,
    CutLines,
    Format,
    Paper
};
enum StyleIndex { Titles, DimText, BarStyle, ScheduleStyle, GeneralStyle };

/// A style's text height on paper, millimetres; a height too small to print takes 2.5 mm.
double styleHeightMm(const DrawingSettings &s, int style)
{
    const double h = s.styles[static_cast<std::size_t>(style)].height;
    return h >= 0.5 ? h : 2.5;
}

/// True when a text has lower-case letters (ASCII or Latin-1 in UTF-8: "ø", "ç", "ã").
bool hasLowerCase(const std::string &t)
{
    for (std::size_t i = 0; i < t.size(); ++i) {
        const auto c = static_cast<unsigned char>(t[i]);
        if (c >= 'a' && c <= 'z')
            return true;
        if (c == 0xC3 && i + 1 < t.size() && static_cast<unsigned char>(t[i + 1]) >= 0x9F)
            return true;
    }
    return false;
}

/// A text's height on paper made legible: at least 2.5 mm, and 3.5 mm when the text mixes in
/// lower-case letters, so that those (seven tenths of the capitals) are 2.5 mm too.
double legibleHeightMm(double mm, const std::string &text)
{
    return std::max(mm, hasLowerCase(text) ? 3.5 : 2.5);
}

/// The distance of the dimensions to the drawing: tenths of a millimetre of paper (50 is 5 mm),
/// the same at every scale as a CAD's dimension style keeps it; kept readable.
double dimensionOffsetMm(const DrawingSettings &s, double /*scale*/)
{
    const double mm = s.dimensionOffset > 0 ? s.dimensionOffset / 10.0 : 6.0;
    return std::clamp(mm, 3.0, 30.0);
}

/// A number with exactly `decimals` decimals (trailing zeros kept, as tables print them).
std::string number(double v, int decimals, bool comma)
{
    std::string t = DoubleTextC(TextToNumber(v, decimals));
    if (decimals > 0) {
        auto dot = t.find('.');
        if (dot == std::string::npos) {
            t += '.';
            dot = t.size() - 1;
        }
        t.append(static_cast<std::size_t>(
                         std::max(0, decimals - static_cast<int>(t.size() - dot - 1))),
                 '0');
    }
    if (comma)
        std::replace(t.begin(), t.end(), '.', ',');
    return t;
}

/// Drawing one view: centimetres of the tank, with paper sizes turned into them.
struct ViewPen
{
    Group &g;
    const DrawingSettings &s;
    double scale;

    double mm(double paperMm) const { return paperMm * scale / 10.0; }
    Stroke on(int layer) const { return Stroke{ layerName(layer) }; }

    void line(int layer, Point a, Point b, LineType t = LineType::ByLayer)
    {
        Stroke st = on(layer);
        st.lineType = t;
        g.add(Line{ a, b }, st);
    }
    void poly(int layer, std::vector<Point> pts, bool closed, LineType t = LineType::ByLayer)
    {
        Stroke st = on(layer);
        st.lineType = t;
        g.add(Polyline{ std::move(pts), closed }, st);
    }
    void rect(int layer, Point a, Point b, LineType t = LineType::ByLayer)
    {
        poly(layer, { a, { b.x, a.y }, b, { a.x, b.y } }, true, t);
    }
    /// A text of a style, `factor` times the style's height; never below the legible height
    /// (a factor of 0 asks for just that).
    Text makeText(int style, Point at, std::string t, HAlign h, VAlign v, double rotation = 0.0,
                  double factor = 1.0) const
    {
        Text x;
        x.at = at;
        x.height = mm(legibleHeightMm(styleHeightMm(s, style) * factor, t));
        x.text = std::move(t);
        x.hAlign = h;
        x.vAlign = v;
        x.rotationDeg = rotation;
        x.style = styleName(style);
        return x;
    }
    void text(int layer, int style, Point at, std::string t, HAlign h, VAlign v,
              double rotation = 0.0, double factor = 1.0)
    {
        g.add(makeText(style, at, std::move(t), h, v, rotation, factor), on(layer));
    }
    void dim(Point a, Point b, double offsetMm, double value)
    {
        if (!(std::hypot(b.x - a.x, b.y - a.y) > 1e-6))
            return;
        Dimension d;
        d.a = a;
        d.b = b;
        d.offset = mm(offsetMm);
        d.text = DoubleTextC(TextToNumber(value, 1));
        d.textHeight = mm(legibleHeightMm(styleHeightMm(s, DimText), d.text));
        d.tick = s.tick == 2  ? Tick::Arrow
                : s.tick == 3 ? Tick::Dot
                              : Tick::Oblique; // 4: architectural, oblique
        d.tickSize = mm(2.0);
        // A text that would touch another (a short dimension beside its neighbour in a chain)
        // takes its line a step further out, or in, as detailers stagger a chain.
        LabelPlacer placer;
        placer.addGroup(g, {});
        const double step = d.textHeight / mm(1.0) + 1.0;
        const double sign = offsetMm >= 0 ? 1.0 : -1.0;
        for (double shift : { 0.0, step, -step, 2 * step, 3 * step }) {
            const double o = std::fabs(offsetMm) + shift;
            if (o < 1.5)
                continue;
            d.offset = mm(sign * o);
            if (placer.isFree(DimensionTextBox(d)))
                break;
            d.offset = mm(offsetMm);
        }
        Stroke st = on(Dims);
        g.add(std::move(d), st);
    }
    /// A chain of dimensions along x at height y (or along y at x when vertical), positive
    /// offsets away from the view on the side `side` (+1 right/top, -1 left/bottom).
    void chain(std::vector<double> stops, double at, bool vertical, int side, double offsetMm)
    {
        for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
            const double u = stops[i], v = stops[i + 1];
            if (!(v - u > 1e-6))
                continue;
            if (!vertical) {
                // Along +x the dimension's left is +y: the top side.
                dim({ u, at }, { v, at }, side * offsetMm, v - u);
            } else {
                // Along +y the left is -x: the left side.
                dim({ at, u }, { at, v }, -side * offsetMm, v - u);
            }
        }
    }
    void dot(Point c, double diameterMm) { g.add(Circle{ c, mm(diameterMm) / 2, true }, on(Bars)); }
    void bar(std::vector<Point> pts)
    {
        Stroke st = on(Bars);
        g.add(Polyline{ std::move(pts), false }, st);
    }
    /// A position's label along the segment a→b, read from below or from the right: at the
    /// settings' fraction of it on the side `side` (+1 left of a→b) when that place is free,
    /// else at the first free place along the bar, on either side, a little further out if
    /// need be; free means touching no other text and crossing no concrete outline.
    void label(const PositionBars &p, Point a, Point b, int side = 1)
    {
        const double pref = s.labelFraction > 0 && s.labelFraction < 1 ? s.labelFraction : 0.5;
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double len = std::hypot(dx, dy);
        const Point n = len > 0 ? Point{ -dy / len, dx / len } : Point{ 0, 1 };
        double rot = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
        const bool flipped = rot > 90.0 || rot <= -90.0;
        if (flipped)
            rot += 180.0;
        const std::string t = PositionLabel(p);
        std::vector<Text> options;
        for (double gapMm : { 1.0, 3.0, 6.0 }) {
            for (double f : { pref, 0.5, 0.3, 0.7, 0.15, 0.85 }) {
                for (int sd : { side, -side }) {
                    Text x;
                    x.at = { a.x + dx * f + n.x * mm(gapMm) * sd,
                             a.y + dy * f + n.y * mm(gapMm) * sd };
                    x.text = t;
                    x.height = mm(legibleHeightMm(styleHeightMm(s, BarStyle), t));
                    x.hAlign = HAlign::Center;
                    x.vAlign = (sd > 0) != flipped ? VAlign::Bottom : VAlign::Top;
                    x.rotationDeg = rot;
                    x.style = styleName(BarStyle);
                    options.push_back(std::move(x));
                }
            }
        }
        // Where the view is too dense: beside it, level with the bar's point, on a leader.
        // Labels (and their leaders) stack in one column beside what the view draws.
        const std::size_t alongBar = options.size();
        Group body;
        for (const Item &item : g.items)
            if (item.stroke.layer != layerName(BarText))
                body.items.push_back(item);
        const Bounds drawn = groupBounds(body);
        const Point from{ a.x + dx * pref, a.y + dy * pref };
        const double step = mm(legibleHeightMm(styleHeightMm(s, BarStyle), t)) * 1.6;
        for (int k = 0; k < 40 && !drawn.empty; ++k) {
            const double shift = (k % 2 ? -1 : 1) * ((k + 1) / 2) * step;
            for (int right : { 1, 0 }) {
                Text x;
                x.at = { right ? drawn.max.x + mm(4) : drawn.min.x - mm(4), from.y + shift };
                x.text = t;
                x.height = mm(legibleHeightMm(styleHeightMm(s, BarStyle), t));
                x.hAlign = right ? HAlign::Left : HAlign::Right;
                x.vAlign = VAlign::Middle;
                x.style = styleName(BarStyle);
                options.push_back(std::move(x));
            }
        }
        LabelPlacer placer;
        placer.addGroup(g, { layerName(Forms) });
        std::vector<Box> boxes;
        for (const Text &x : options)
            boxes.push_back(TextBox(x));
        const int k = placer.place(boxes);
        const std::size_t chosen = static_cast<std::size_t>(std::max(k, 0));
        if (chosen >= alongBar) {
            const Text &x = options[chosen];
            const double end = x.hAlign == HAlign::Left ? x.at.x - mm(1) : x.at.x + mm(1);
            line(BarText, from, { end, x.at.y });
            g.add(Circle{ from, mm(0.5), true }, on(BarText));
        }
        g.add(options[chosen], on(BarText));
    }
};

const PositionBars *position(const DetailingData &d, int i)
{
    const PositionBars &p = d.positions[static_cast<std::size_t>(i - 1)];
    return p.excluded ? nullptr : &p;
}

/// Where the sections cut: through the opening's centre when there is one, else the middle.
Point cutPoint(const DetailingData &d)
{
    if (d.hatchX > 0 && d.hatchY > 0)
        return { d.hatchLx + d.hatchX / 2, d.hatchLy + d.hatchY / 2 };
    return { d.a / 2, d.b / 2 };
}

/// Dots of a transverse position along a line from a to b, one per spacing; at most its bar
/// count and never more than 400 on one line.
void dotsAlong(ViewPen &v, const PositionBars *p, Point a, Point b, double skipFrom = 1,
               double skipTo = 0, bool skipOnX = true, double maxDiameter = 1e9)
{
    if (!p || !(p->spacing > 0))
        return;
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    if (!(len > 0))
        return;
    const int n = std::min<int>(400, static_cast<int>(std::floor(len / p->spacing + 1e-9)) + 1);
    const double start = (len - (n - 1) * p->spacing) / 2;
    // The dot never outgrows the room a bar has in its member.
    const double dot = std::min(v.s.transverseDotMm > 0 ? v.s.transverseDotMm : 1.5,
                                maxDiameter * 10.0 / v.scale);
    for (int k = 0; k < n; ++k) {
        const double t = (start + k * p->spacing) / len;
        const Point c{ a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t };
        const double u = skipOnX ? c.x : c.y;
        if (u >= skipFrom && u <= skipTo)
            continue;
        v.dot(c, dot);
    }
}

/// A section through the tank: `along` is its length (a for A-A), `cutA` / `cutB` the opening
/// as seen in it (empty when the cut misses it).
struct SectionShape
{
    double len = 0;
    double h = 0, et = 0, ep = 0, ef = 0, chamfer = 0, cover = 0;
    double openFrom = 0, openTo = 0; ///< along the section; openTo <= openFrom: none
    bool hasOpening() const { return openTo > openFrom; }
};

/// Concrete cut by a section: a hatch of 45° lines 2.5 mm apart on paper, drawn fine.
void concrete(ViewPen &v, std::vector<Point> outline)
{
    if (outline.size() < 3)
        return;
    Region r;
    r.outline = std::move(outline);
    r.fill = Fill::Hatch;
    r.hatchAngleDeg = 45.0;
    r.hatchSpacing = v.mm(2.5);
    Stroke st = v.on(Forms);
    st.weightMm = 0.18;
    v.g.add(std::move(r), st);
}

/// The section's concrete hatched piece by piece: the two walls, the bottom between them with
/// its chamfers, and the lid on each side of the opening.
void hatchSection(ViewPen &v, const SectionShape &s)
{
    const double L = s.len, h = s.h, top = h - s.et;
    const double ch = std::max(0.0, std::min(s.chamfer, (L - 2 * s.ep) / 2));
    concrete(v, { { 0, 0 }, { s.ep, 0 }, { s.ep, h }, { 0, h } });
    concrete(v, { { L - s.ep, 0 }, { L, 0 }, { L, h }, { L - s.ep, h } });
    std::vector<Point> bottom{ { s.ep, 0 }, { L - s.ep, 0 }, { L - s.ep, s.ef + ch } };
    if (ch > 0)
        bottom.push_back({ L - s.ep - ch, s.ef });
    if (ch > 0)
        bottom.push_back({ s.ep + ch, s.ef });
    bottom.push_back({ s.ep, s.ef + ch });
    concrete(v, bottom);
    if (s.hasOpening()) {
        if (s.openFrom > s.ep)
            concrete(v, { { s.ep, top }, { s.openFrom, top }, { s.openFrom, h }, { s.ep, h } });
        if (s.openTo < L - s.ep)
            concrete(v, { { s.openTo, top }, { L - s.ep, top }, { L - s.ep, h }, { s.openTo, h } });
    } else {
        concrete(v, { { s.ep, top }, { L - s.ep, top }, { L - s.ep, h }, { s.ep, h } });
    }
}

void drawSectionForms(ViewPen &v, const SectionShape &s)
{
    hatchSection(v, s);
    const double L = s.len, h = s.h;
    std::vector<Point> outer{ { 0, 0 }, { L, 0 }, { L, h } };
    if (s.hasOpening()) {
        outer.push_back({ s.openTo, h });
        outer.push_back({ s.openTo, h - s.et });
        outer.push_back({ s.openFrom, h - s.et });
        outer.push_back({ s.openFrom, h });
    }
    outer.push_back({ 0, h });
    v.poly(Forms, outer, true);
    const double ch = std::min(s.chamfer, (L - 2 * s.ep) / 2);
    const double top = h - s.et;
    std::vector<Point> inner;
    if (s.hasOpening())
        inner.push_back({ s.openFrom, top });
    inner.push_back({ s.ep, top });
    inner.push_back({ s.ep, s.ef + ch });
    if (ch > 0)
        inner.push_back({ s.ep + ch, s.ef });
    if (ch > 0)
        inner.push_back({ L - s.ep - ch, s.ef });
    inner.push_back({ L - s.ep, s.ef + ch });
    inner.push_back({ L - s.ep, top });
    if (s.hasOpening())
        inner.push_back({ s.openTo, top });
    v.poly(Forms, inner, !s.hasOpening());
}

void drawSectionDimensions(ViewPen &v, const SectionShape &s, double offsetMm)
{
    const double L = s.len, h = s.h;
    v.chain({ 0, s.ep, L - s.ep, L }, 0, false, -1, offsetMm);
    v.chain({ 0, L }, 0, false, -1, offsetMm * 2);
    v.chain({ 0, s.ef, h - s.et, h }, L, true, 1, offsetMm);
    v.chain({ 0, h }, 0, true, -1, offsetMm);
    if (s.hasOpening())
        v.chain({ 0, s.openFrom, s.openTo, L }, h, false, 1, offsetMm);
}

/// The bars of a section. `slabMain`, `slabCross`: lid bars drawn along and across the
/// section; bottom likewise (lower and upper layers); the walls cut by the section (vertical
/// bars inner and outer, horizontal bars as dots) and the two corner positions.
struct SectionBars
{
    const PositionBars *lidAlong = nullptr, *lidAcross = nullptr;
    const PositionBars *bottomLowAlong = nullptr, *bottomLowAcross = nullptr;
    const PositionBars *bottomHighAlong = nullptr, *bottomHighAcross = nullptr;
    const PositionBars *wallInner = nullptr, *wallOuter = nullptr;
    const PositionBars *wallInnerH = nullptr, *wallOuterH = nullptr;
    const PositionBars *lidCorner = nullptr, *bottomCorner = nullptr;
    std::vector<const PositionBars *> labelled; ///< the positions labelled in this view
};

bool labelledHere(const SectionBars &b, const PositionBars *p)
{
    return p && std::find(b.labelled.begin(), b.labelled.end(), p) != b.labelled.end();
}

void drawSectionBars(ViewPen &v, const SectionShape &s, const SectionBars &b)
{
    const double L = s.len, h = s.h, c = std::max(s.cover, 0.5);
    const double dotMm = v.s.transverseDotMm > 0 ? v.s.transverseDotMm : 1.5;
    const double d = std::min(v.mm(dotMm), std::max(s.ep, 1.0) / 6); // one bar's room
    const double lidLow = h - s.et + c;
    // The lid's lower bars along the section, stopped short of the opening.
    if (b.lidAlong) {
        const double leg = h - c;
        if (s.hasOpening()) {
            v.bar({ { c, leg }, { c, lidLow }, { s.openFrom - c, lidLow } });
            v.bar({ { s.openTo + c, lidLow }, { L - c, lidLow }, { L - c, leg } });
        } else {
            v.bar({ { c, leg }, { c, lidLow }, { L - c, lidLow }, { L - c, leg } });
        }
    }
    dotsAlong(v, b.lidAcross, { c, lidLow + d }, { L - c, lidLow + d },
              s.hasOpening() ? s.openFrom - c : 1, s.hasOpening() ? s.openTo + c : 0, true, d);
    if (b.bottomLowAlong)
        v.bar({ { c, s.ef - c }, { c, c }, { L - c, c }, { L - c, s.ef - c } });
    dotsAlong(v, b.bottomLowAcross, { c, c + d }, { L - c, c + d }, 1, 0, true, d);
    if (b.bottomHighAlong)
        v.bar({ { c + d, c + d * 2 },
                { c + d, s.ef - c },
                { L - c - d, s.ef - c },
                { L - c - d, c + d * 2 } });
    dotsAlong(v, b.bottomHighAcross, { c, s.ef - c - d }, { L - c, s.ef - c - d }, 1, 0, true, d);
    // The walls: both cut walls drawn, the labels on the left one.
    for (int side = 0; side < 2; ++side) {
        const auto X = [&](double x) { return side == 0 ? x : L - x; };
        if (b.wallInner) {
            const double xi = s.ep - c;
            v.bar({ { X(c + d), c }, { X(xi), c }, { X(xi), h - c }, { X(c + d), h - c } });
            if (side == 0 && labelledHere(b, b.wallInner))
                v.label(*b.wallInner, { X(xi), s.ef }, { X(xi), h - s.et }, -1);
        }
        if (b.wallOuter) {
            const double xo = c + d * 0.5;
            v.bar({ { X(s.ep - c - d), c + d },
                    { X(xo), c + d },
                    { X(xo), h - c - d },
                    { X(s.ep - c - d), h - c - d } });
            if (side == 0 && labelledHere(b, b.wallOuter))
                v.label(*b.wallOuter, { X(0), s.ef }, { X(0), h - s.et }, 1);
        }
        dotsAlong(v, b.wallInnerH, { X(s.ep - c - d), s.ef }, { X(s.ep - c - d), h - s.et }, 1, 0,
                  false, d);
        dotsAlong(v, b.wallOuterH, { X(c + d * 1.5), s.ef }, { X(c + d * 1.5), h - s.et }, 1, 0,
                  false, d);
        // Corner bars: an L over the joint, its legs sharing what the bends leave of its length.
        if (b.lidCorner) {
            const double bends = (s.ep - 2 * c) + (s.et - 2 * c);
            const double leg = std::clamp((b.lidCorner->length - bends) / 2, 0.0,
                                          std::min(L / 2 - s.ep, h - s.et - s.ef));
            const double y = h - c - d;
            v.bar({ { X(s.ep + leg), y }, { X(c + d * 2), y }, { X(c + d * 2), h - s.et - leg } });
            if (side == 0 && labelledHere(b, b.lidCorner))
                v.label(*b.lidCorner, { X(s.ep), h }, { X(s.ep + std::max(leg, s.ep)), h }, 1);
        }
        if (b.bottomCorner) {
            const double bends = (s.ep - 2 * c) + (s.ef - 2 * c);
            const double leg = std::clamp((b.bottomCorner->length - bends) / 2, 0.0,
                                          std::min(L / 2 - s.ep, h - s.et - s.ef));
            const double y = c + d * 3;
            v.bar({ { X(s.ep + leg), y }, { X(c + d * 2), y }, { X(c + d * 2), s.ef + leg } });
            if (side == 0 && labelledHere(b, b.bottomCorner))
                v.label(*b.bottomCorner, { X(s.ep), 0 }, { X(s.ep + std::max(leg, s.ep)), 0 }, -1);
        }
    }
}

/// A spread position in a plan: the bar drawn once at `at` (along x when `alongX`), its
/// spread across the member shown by a line with ticks, and its label.
void planBar(ViewPen &v, const PositionBars *p, bool alongX, double at, double from, double to,
             double spreadFrom, double spreadTo, double legMm, int labelSide = 1)
{
    if (!p)
        return;
    const double hook = v.mm(legMm);
    if (alongX) {
        v.bar({ { from, at - hook }, { from, at }, { to, at }, { to, at - hook } });
        const double xs = from + (to - from) * 0.15;
        v.line(Aux, { xs, spreadFrom }, { xs, spreadTo });
        v.line(Aux, { xs - v.mm(1), spreadFrom }, { xs + v.mm(1), spreadFrom });
        v.line(Aux, { xs - v.mm(1), spreadTo }, { xs + v.mm(1), spreadTo });
        v.label(*p, { from, at }, { to, at }, labelSide);
    } else {
        v.bar({ { at - hook, from }, { at, from }, { at, to }, { at - hook, to } });
        const double ys = from + (to - from) * 0.15;
        v.line(Aux, { spreadFrom, ys }, { spreadTo, ys });
        v.line(Aux, { spreadFrom, ys - v.mm(1) }, { spreadFrom, ys + v.mm(1) });
        v.line(Aux, { spreadTo, ys - v.mm(1) }, { spreadTo, ys + v.mm(1) });
        v.label(*p, { at, from }, { at, to }, labelSide);
    }
}

void cutLines(ViewPen &v, const DetailingData &d)
{
    const Point cut = cutPoint(d);
    const double over = v.mm(6);
    v.line(CutLines, { -over, cut.y }, { d.a + over, cut.y });
    v.line(CutLines, { cut.x, -over }, { cut.x, d.b + over });
    // The letters between the line's ends and the concrete, clear of it: 3.5 mm high at most
    // (capitals, legible), so that they fit in the 6 mm the line runs past the outline.
    const double f = std::min(1.0, 3.5 / styleHeightMm(v.s, Titles));
    v.text(CutLines, Titles, { -over, cut.y + v.mm(1) }, "A", HAlign::Left, VAlign::Bottom, 0.0,
           f);
    v.text(CutLines, Titles, { d.a + over, cut.y + v.mm(1) }, "A", HAlign::Right, VAlign::Bottom,
           0.0, f);
    v.text(CutLines, Titles, { cut.x + v.mm(1), -over }, "B", HAlign::Left, VAlign::Bottom, 0.0,
           f);
    v.text(CutLines, Titles, { cut.x + v.mm(1), d.b + over }, "B", HAlign::Left, VAlign::Top, 0.0,
           f);
}

void title(ViewPen &v, double width, const std::string &name, double scale)
{
    // Under everything drawn so far, dimensions included.
    const Bounds drawn = groupBounds(v.g);
    const double below = (drawn.empty ? 0.0 : drawn.min.y) - v.mm(4);
    v.text(GeneralText, Titles, { width / 2, below }, name, HAlign::Center, VAlign::Top);
    v.text(GeneralText, GeneralStyle, { width / 2, below - v.mm(styleHeightMm(v.s, Titles) * 1.8) },
           "ESC. 1:" + DoubleTextC(scale), HAlign::Center, VAlign::Top, 0.0, 0.8);
}

void lidPlan(Group &g, const DetailingData &d, const DrawingSettings &s, Content content,
             double scale)
{
    ViewPen v{ g, s, scale };
    const double off = dimensionOffsetMm(s, scale);
    v.rect(Forms, { 0, 0 }, { d.a, d.b });
    v.rect(Forms, { d.ep, d.ep }, { d.a - d.ep, d.b - d.ep }, LineType::Hidden);
    const bool opening = d.hatchX > 0 && d.hatchY > 0;
    const Point o0{ d.hatchLx, d.hatchLy }, o1{ d.hatchLx + d.hatchX, d.hatchLy + d.hatchY };
    if (opening) {
        v.rect(Forms, o0, o1);
        v.line(Forms, o0, o1);
        v.line(Forms, { o0.x, o1.y }, { o1.x, o0.y });
    }
    cutLines(v, d);
    if (content >= Content::Dimensions) {
        v.chain({ 0, d.a }, 0, false, -1, off);
        v.chain({ 0, d.b }, 0, true, -1, off);
        if (opening) {
            v.chain({ 0, o0.x, o1.x, d.a }, d.b, false, 1, off);
            v.chain({ 0, o0.y, o1.y, d.b }, d.a, true, 1, off);
        }
    }
    if (content >= Content::Reinforcement) {
        const double c = std::max(d.cover, 0.5);
        planBar(v, position(d, 1), true, d.b * 0.22, c, d.a - c, c, d.b - c, 1.5);
        planBar(v, position(d, 2), false, d.a * 0.2, c, d.b - c, c, d.a - c, 1.5, -1);
        if (const PositionBars *p = position(d, 20); p && opening) {
            const double gap = std::max(c * 2, v.mm(2));
            const double half = p->length / 2;
            const Point m{ (o0.x + o1.x) / 2, (o0.y + o1.y) / 2 };
            v.bar({ { m.x - half, o0.y - gap }, { m.x + half, o0.y - gap } });
            v.bar({ { m.x - half, o1.y + gap }, { m.x + half, o1.y + gap } });
            v.bar({ { o0.x - gap, m.y - half }, { o0.x - gap, m.y + half } });
            v.bar({ { o1.x + gap, m.y - half }, { o1.x + gap, m.y + half } });
            v.label(*p, { m.x - half, o1.y + gap }, { m.x + half, o1.y + gap }, 1);
        } else if (p) {
            v.label(*p, { d.a * 0.3, d.b * 0.6 }, { d.a * 0.7, d.b * 0.6 }, 1);
        }
    }
    title(v, d.a, kLidPlan, scale);
}

void bottomPlan(Group &g, const DetailingData &d, const DrawingSettings &s, Content content,
                double scale)
{
    ViewPen v{ g, s, scale };
    const double off = dimensionOffsetMm(s, scale);
    v.rect(Forms, { 0, 0 }, { d.a, d.b });
    // The walls cut just above the bottom, the chamfers between walls at the inner corners.
    const double ch = std::min(d.wallChamfer, (std::min(d.a, d.b) - 2 * d.ep) / 2);
    const double x0 = d.ep, x1 = d.a - d.ep, y0 = d.ep, y1 = d.b - d.ep;
    if (ch > 0)
        v.poly(Forms,
               { { x0 + ch, y0 },
                 { x1 - ch, y0 },
                 { x1, y0 + ch },
                 { x1, y1 - ch },
                 { x1 - ch, y1 },
                 { x0 + ch, y1 },
                 { x0, y1 - ch },
                 { x0, y0 + ch } },
               true);
    else
        v.rect(Forms, { x0, y0 }, { x1, y1 });
    cutLines(v, d);
    if (content >= Content::Dimensions) {
        v.chain({ 0, d.ep, d.a - d.ep, d.a }, 0, false, -1, off);
        v.chain({ 0, d.a }, 0, false, -1, off * 2);
        v.chain({ 0, d.ep, d.b - d.ep, d.b }, 0, true, -1, off);
        v.chain({ 0, d.b }, 0, true, -1, off * 2);
    }
    if (content >= Content::Reinforcement) {
        const double c = std::max(d.cover, 0.5);
        const double dd = std::min(v.mm(1.2), d.ep / 6);
        planBar(v, position(d, 5), true, d.b * 0.3, c, d.a - c, d.ep, d.b - d.ep, 1.5);
        planBar(v, position(d, 7), true, d.b * 0.62, c + dd, d.a - c - dd, d.ep, d.b - d.ep, 1.0);
        planBar(v, position(d, 6), false, d.a * 0.3, c, d.b - c, d.ep, d.a - d.ep, 1.5, -1);
        planBar(v, position(d, 8), false, d.a * 0.62, c + dd, d.b - c - dd, d.ep, d.a - d.ep, 1.0,
                -1);
        // Horizontal wall bars, inner and outer faces, in the lower wall along a and the left
        // wall along b.
        if (const PositionBars *p = position(d, 12)) {
            v.bar({ { c, c + dd }, { c, d.ep - c }, { d.a - c, d.ep - c }, { d.a - c, c + dd } });
            v.label(*p, { d.ep, d.ep }, { d.a - d.ep, d.ep }, 1);
        }
        if (const PositionBars *p = position(d, 14)) {
            v.bar({ { c + dd, d.ep - c - dd },
                    { c + dd, c },
                    { d.a - c - dd, c },
                    { d.a - c - dd, d.ep - c - dd } });
            v.label(*p, { d.ep, 0 }, { d.a - d.ep, 0 }, -1);
        }
        if (const PositionBars *p = position(d, 16)) {
            v.bar({ { c + dd, c }, { d.ep - c, c }, { d.ep - c, d.b - c }, { c + dd, d.b - c } });
            v.label(*p, { d.ep, d.ep }, { d.ep, d.b - d.ep }, -1);
        }
        if (const PositionBars *p = position(d, 18)) {
            v.bar({ { d.ep - c - dd, c + dd },
                    { c, c + dd },
                    { c, d.b - c - dd },
                    { d.ep - c - dd, d.b - c - dd } });
            v.label(*p, { 0, d.ep }, { 0, d.b - d.ep }, 1);
        }
        if (const PositionBars *p = position(d, 19)) {
            const double bends = 2 * (d.ep - 2 * c);
            const double leg =
                    std::clamp((p->length - bends) / 2, 0.0, std::min(d.a, d.b) / 2 - d.ep);
            for (int corner = 0; corner < 4; ++corner) {
                const auto X = [&](double x) { return corner % 2 == 0 ? x : d.a - x; };
                const auto Y = [&](double y) { return corner < 2 ? y : d.b - y; };
                const double k = d.ep - c - dd * 2;
                v.bar({ { X(d.ep + leg), Y(k) },
                        { X(d.ep + leg), Y(c + dd * 2) },
                        { X(c + dd * 2), Y(c + dd * 2) },
                        { X(c + dd * 2), Y(d.ep + leg) },
                        { X(k), Y(d.ep + leg) } });
            }
            v.label(*p, { d.ep, d.b - d.ep }, { d.ep + std::max(leg, d.ep * 2), d.b - d.ep }, -1);
        }
    }
    title(v, d.a, kBottomPlan, scale);
}

/// A level in a section: a line across `from`–`to` at `y` with the open triangle of a level
/// mark above it and its name; for the ground, short strokes under the line.
void level(ViewPen &v, double from, double to, double y, const std::string &name, bool ground)
{
    v.line(Aux, { from, y }, { to, y });
    const double t = v.mm(1.5);
    // The mark and its name where the name touches no other text and crosses no concrete
    // outline: along the line, the name after the mark or before it, above the line or under.
    std::vector<Text> options;
    std::vector<double> marks;
    for (double f : { 0.8, 0.2, 0.5, 0.95, 0.05 }) {
        const double x = from + (to - from) * f;
        for (double below : { 0.0, 1.0 }) {
            const double ty = below > 0 ? y - t * 0.4 : y + t * 0.2;
            const VAlign va = below > 0 ? VAlign::Top : VAlign::Bottom;
            options.push_back(v.makeText(GeneralStyle, { x + t * 1.5, ty }, name, HAlign::Left,
                                         va, 0.0, 0.0));
            marks.push_back(x);
            options.push_back(v.makeText(GeneralStyle, { x - t * 1.5, ty }, name, HAlign::Right,
                                         va, 0.0, 0.0));
            marks.push_back(x);
        }
    }
    LabelPlacer placer;
    placer.addGroup(v.g, { layerName(Forms) });
    std::vector<Box> boxes;
    for (const Text &x : options)
        boxes.push_back(TextBox(x));
    const std::size_t k = static_cast<std::size_t>(std::max(placer.place(boxes), 0));
    const double x = marks[k];
    v.poly(Aux, { { x, y }, { x - t, y + t * 1.4 }, { x + t, y + t * 1.4 } }, true);
    v.g.add(options[k], v.on(GeneralText));
    if (ground) {
        const double step = v.mm(2.0);
        for (double u = from; u + step * 0.5 <= to; u += step)
            v.line(Aux, { u, y }, { u + step * 0.6, y - step * 0.6 });
    }
}

/// The water inside and, for a buried tank, the ground and the water table outside.
void levels(ViewPen &v, const SectionShape &s, const Options &o)
{
    if (o.waterLevelCm > 0 && s.ef + o.waterLevelCm < s.h - s.et)
        level(v, s.ep, s.len - s.ep, s.ef + o.waterLevelCm, "N.A.", false);
    const double out = v.mm(18);
    if (o.groundCm > 0) {
        level(v, -out, 0, o.groundCm, "TERRENO", true);
        level(v, s.len, s.len + out, o.groundCm, "TERRENO", true);
    }
    if (o.waterTableCm > 0)
        level(v, s.len, s.len + out, o.waterTableCm, "N.A. LENÇOL", false);
}

void section(Group &g, const DetailingData &d, const DrawingSettings &s, Content content,
             double scale, bool alongA, const Options &o)
{
    ViewPen v{ g, s, scale };
    const double off = dimensionOffsetMm(s, scale);
    SectionShape sh;
    sh.len = alongA ? d.a : d.b;
    sh.h = d.h;
    sh.et = d.et;
    sh.ep = d.ep;
    sh.ef = d.ef;
    sh.chamfer = d.bottomChamfer;
    sh.cover = d.cover;
    if (d.hatchX > 0 && d.hatchY > 0) {
        sh.openFrom = alongA ? d.hatchLx : d.hatchLy;
        sh.openTo = sh.openFrom + (alongA ? d.hatchX : d.hatchY);
    }
    drawSectionForms(v, sh);
    if (content >= Content::Dimensions)
        drawSectionDimensions(v, sh, off);
    levels(v, sh, o);
    if (content >= Content::Reinforcement) {
        SectionBars b;
        if (alongA) {
            b.lidAlong = position(d, 1);
            b.lidAcross = position(d, 2);
            b.bottomLowAlong = position(d, 5);
            b.bottomLowAcross = position(d, 6);
            b.bottomHighAlong = position(d, 7);
            b.bottomHighAcross = position(d, 8);
            b.wallInner = position(d, 15);
            b.wallOuter = position(d, 17);
            b.wallInnerH = position(d, 16);
            b.wallOuterH = position(d, 18);
            b.lidCorner = position(d, 3);
            b.bottomCorner = position(d, 9);
        } else {
            b.lidAlong = position(d, 2);
            b.lidAcross = position(d, 1);
            b.bottomLowAlong = position(d, 6);
            b.bottomLowAcross = position(d, 5);
            b.bottomHighAlong = position(d, 8);
            b.bottomHighAcross = position(d, 7);
            b.wallInner = position(d, 11);
            b.wallOuter = position(d, 13);
            b.wallInnerH = position(d, 12);
            b.wallOuterH = position(d, 14);
            b.lidCorner = position(d, 4);
            b.bottomCorner = position(d, 10);
        }
        b.labelled = { b.wallInner, b.wallOuter, b.lidCorner, b.bottomCorner };
        drawSectionBars(v, sh, b);
    }
    title(v, sh.len, alongA ? kSectionA : kSectionB, scale);
}

/// The sheet's drawing area in paper mm: inside the border, above the title block.
struct Area
{
    Bounds box;
    Bounds stamp; ///< the title block, kept free
    bool exists = false;
};

// Wide enough for the program's title at 3.5 mm; an A4 landscape's drawing area holds it.
constexpr double kStampWidth = 190.0;
constexpr double kStampRow = 7.0;
constexpr int kStampRows = 8;

Area sheetArea(const Scene &scene)
{
    Area area;
    const Group *sheet = scene.findGroup(kSheet);
    if (!sheet || sheet->items.empty())
        return area;
    // The border is the sheet's second polyline (the first is the paper's edge).
    int seen = 0;
    for (const Item &item : sheet->items) {
        if (const auto *p = std::get_if<Polyline>(&item.shape)) {
            if (++seen == 2) {
                for (Point q : p->points)
                    area.box.include(q);
                break;
            }
        }
    }
    if (area.box.empty)
        return area;
    area.exists = true;
    area.stamp.include({ area.box.max.x - kStampWidth, area.box.min.y });
    area.stamp.include({ area.box.max.x, area.box.min.y + kStampRow * kStampRows });
    return area;
}

bool overlaps(const Bounds &a, const Bounds &b)
{
    return !a.empty && !b.empty && a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y
            && b.min.y < a.max.y;
}

Bounds placedBounds(const Group &g)
{
    const Bounds own = groupBounds(g);
    Bounds out;
    if (own.empty)
        return out;
    out.include({ g.insert.x + own.min.x * g.scale, g.insert.y + own.min.y * g.scale });
    out.include({ g.insert.x + own.max.x * g.scale, g.insert.y + own.max.y * g.scale });
    return out;
}

void rebuildView(Scene &scene, const char *name, const DetailingData &d, const DrawingSettings &s,
                 Content content, double scale, const Options &o = {})
{
    Group &g = scene.group(name);
    g.items.clear();
    if (std::string(name) == kLidPlan)
        lidPlan(g, d, s, content, scale);
    else if (std::string(name) == kBottomPlan)
        bottomPlan(g, d, s, content, scale);
    else
        section(g, d, s, content, scale, std::string(name) == kSectionA, o);
}

} // namespace

Scene NewDrawing(const DrawingSettings &settings)
{
    Scene scene;
    // Plotted line weights (mm): concrete outline heavy, bars medium, dimensions and auxiliary
    // lines fine, texts and the schedule's rules between, the sheet's border heavy.
    const double weights[10] = { 0.18, 0.5, 0.35, 0.25, 0.25, 0.25, 0.18, 0.25, 0.5, 0.18 };
    for (int k = 0; k < 10; ++k) {
        int color = settings.layerColors[static_cast<std::size_t>(k)];
        if (color < 1 || color > 255)
            color = 7; // "by layer" or "by block" mean nothing for a layer itself
        const LineType type = k == CutLines ? LineType::DashDot : LineType::Continuous;
        scene.layer(layerName(k), static_cast<ColorIndex>(color), type, weights[k]);
    }
    for (int k = 0; k < 5; ++k) {
        const ExchangeFiles::TextStyleSetting &st = settings.styles[static_cast<std::size_t>(k)];
        TextStyle style;
        style.name = styleName(k);
        style.fontFile = st.font;
        // SHX fonts are drawn with a plain sans serif of similar proportions.
        if (!st.trueType || st.font.empty())
            style.family = "DejaVu Sans";
        scene.styles.push_back(style);
    }
    return scene;
}

std::string PositionLabel(const PositionBars &p)
{
    return "N" + p.N + " " + std::to_string(p.bars) + " ø" + p.gauge + " c/" + p.spacingText
            + " C=" + p.lengthText;
}

void AddViews(Scene &scene, const DetailingData &data, const DrawingSettings &settings,
              Content content, const Options &options)
{
    for (const char *name : { kLidPlan, kBottomPlan, kSectionA, kSectionB }) {
        const bool placed = scene.findGroup(name) != nullptr;
        rebuildView(scene, name, data, settings, content, options.scale, options);
        Group &g = scene.group(name);
        g.scale = 10.0 / options.scale;
        if (!placed)
            PlaceGroup(scene, name, options.scale);
    }
}

bool IsView(const std::string &group)
{
    return group == kLidPlan || group == kBottomPlan || group == kSectionA || group == kSectionB;
}

void SetLevels(Options &options, const ExchangeFiles::Levels &levels)
{
    options.waterLevelCm = levels.waterCm;
    options.groundCm = levels.groundCm;
    options.waterTableCm = levels.waterTableCm;
}

void RebuildView(Scene &scene, const std::string &view, const DetailingData &data,
                 const DrawingSettings &settings, Content content, double scale,
                 const Options &options)
{
    if (!IsView(view))
        return;
    Group &g = scene.group(view);
    const Bounds before = placedBounds(g);
    rebuildView(scene, view.c_str(), data, settings, content, scale, options);
    g.scale = 10.0 / scale;
    if (!before.empty) {
        const Bounds own = groupBounds(g);
        g.insert = { before.min.x - own.min.x * g.scale, before.min.y - own.min.y * g.scale };
    }
}

Splicing SpliceBar(double lengthCm, double lapCm)
{
    Splicing out;
    out.pieces = { lengthCm };
    // A lap of half a commercial bar or more leaves no useful piece: no ribbed bar needs it.
    if (!(lengthCm > kCommercialBarCm) || !(lapCm > 0) || !(lapCm < kCommercialBarCm / 2)
        || !std::isfinite(lengthCm))
        return out;
    for (int n = 2; n < 1000; ++n) {
        const double total = lengthCm + (n - 1) * lapCm;
        const double piece = std::ceil(total / n - 1e-9);
        if (piece > kCommercialBarCm)
            continue;
        out.pieces.assign(static_cast<std::size_t>(n - 1), piece);
        out.pieces.push_back(total - (n - 1) * piece);
        out.lapCm = lapCm;
        return out;
    }
    return out;
}

namespace {

Anchorage::Materials materialsOf(const DetailingData &data, const Options &options)
{
    Anchorage::Materials mat;
    mat.fckKgfCm2 = TryTextToNumber(data.fck, 0).value_or(0);
    mat.fykKgfCm2 = options.fykKgfCm2 > 0 ? options.fykKgfCm2
                                          : Anchorage::SteelFykKgfCm2(data.steel.c_str());
    mat.gammaC = options.gammaC;
    mat.gammaS = options.gammaS;
    mat.ribbed = data.steel != "CA-60";
    return mat;
}

} // namespace

double LapLengthCm(const DetailingData &data, float diameterMm, const Options &options)
{
    return Anchorage::For(diameterMm, materialsOf(data, options),
                          Anchorage::LapFactor(options.percentSpliced))
            .lapCm;
}

Splicing SplicingOf(const DetailingData &data, const PositionBars &p, const Options &options)
{
    if (!(p.length > kCommercialBarCm))
        return SpliceBar(p.length, 0);
    return SpliceBar(p.length, LapLengthCm(data, p.diameterMm, options));
}

Schedule BuildSchedule(const DetailingData &data, const Options &options)
{
    Schedule s;
    std::map<float, SummaryRow> byGauge, lapsByGauge;
    std::vector<PositionBars> all(data.positions.begin(), data.positions.end());
    all.insert(all.end(), data.added.begin(), data.added.end());
    for (const PositionBars &p : all) {
        if (p.excluded)
            continue;
        const int quantity = p.bars * (p.index >= 1 ? ModuleDimFlex::Repetitions(p.index) : 1);
        const Splicing splicing = SplicingOf(data, p, options);
        for (std::size_t k = 0; k < splicing.pieces.size(); ++k) {
            ScheduleRow row;
            row.N = splicing.spliced() ? p.N + "-" + std::to_string(k + 1) : p.N;
            row.gauge = p.gauge;
            row.quantity = quantity;
            row.unitLength = splicing.pieces[k];
            row.totalLength = row.quantity * row.unitLength;
            s.rows.push_back(row);
        }
        bool mm = false;
        for (const BarGauge &g : BarGaugeTable())
            mm = mm || g.labelMm == p.gauge;
        s.inches = s.inches || !mm;
        const double mass = ModuleCalcConsumo::SteelMassPerCm(p.diameterMm);
        SummaryRow &sum = byGauge[p.diameterMm];
        sum.steel = data.steel;
        sum.gauge = p.gauge;
        sum.diameterMm = p.diameterMm;
        // Weighed as the material quantities weigh a position: its bars as many times as the
        // position occurs in the tank, the schedule's quantity; each bar at its own length.
        sum.lengthM += quantity * p.length / 100.0;
        sum.weightKg += mass * quantity * p.length;
        if (splicing.spliced()) {
            SummaryRow &lap = lapsByGauge[p.diameterMm];
            lap.steel = "TRASPASSES";
            lap.gauge = p.gauge;
            lap.diameterMm = p.diameterMm;
            lap.lengthM += quantity * splicing.lapsCm() / 100.0;
            lap.weightKg += mass * quantity * splicing.lapsCm();
        }
    }
    for (auto &[diameter, row] : byGauge) {
        s.summary.push_back(row);
        s.quantitiesWeightKg += row.weightKg;
    }
    s.totalWeightKg = s.quantitiesWeightKg;
    for (auto &[diameter, row] : lapsByGauge) {
        s.laps.push_back(row);
        s.totalWeightKg += row.weightKg;
    }
    return s;
}

void AddSchedule(Scene &scene, const DetailingData &data, const DrawingSettings &settings,
                 const Options &options)
{
    const bool placed = scene.findGroup(kSchedule) != nullptr;
    Group &g = scene.group(kSchedule);
    g.items.clear();
    g.scale = 1.0;
    ViewPen v{ g, settings, 10.0 }; // paper millimetres
    const Schedule s = BuildSchedule(data, options);
    const double th = styleHeightMm(settings, ScheduleStyle);
    const double row = th * 2.2;
    const std::string unit = s.inches ? "ø (pol)" : "ø (mm)";
    std::vector<double> widths; // of the last table drawn
    double tableWidth = 0;
    const auto table = [&](double x0, double top, const std::string &caption,
                           const std::vector<std::string> &heads, std::vector<double> minWidths,
                           const std::vector<std::vector<std::string>> &rows) {
        // Each column as wide as its widest text needs, with room on both sides.
        widths = std::move(minWidths);
        for (std::size_t c = 0; c < widths.size(); ++c) {
            const auto need = [&](const std::string &t) {
                widths[c] = std::max(widths[c], TextWidth(t, legibleHeightMm(th, t)) + 3.0);
            };
            need(heads[c]);
            for (const auto &r : rows)
                need(r[c]);
        }
        double width = 0;
        for (double w : widths)
            width += w;
        const double nRows = static_cast<double>(rows.size()) + 2;
        const double bottom = top - row * nRows;
        v.rect(ScheduleLayer, { x0, bottom }, { x0 + width, top });
        v.line(ScheduleLayer, { x0, top - row }, { x0 + width, top - row });
        v.text(ScheduleLayer, Titles, { x0 + width / 2, top - row / 2 }, caption, HAlign::Center,
               VAlign::Middle, 0.0, std::min(1.0, th * 1.2 / styleHeightMm(settings, Titles)));
        for (std::size_t r = 0; r + 2 <= static_cast<std::size_t>(nRows); ++r)
            v.line(ScheduleLayer, { x0, top - row * (r + 2) }, { x0 + width, top - row * (r + 2) });
        double x = x0;
        for (std::size_t c = 0; c < widths.size(); ++c) {
            if (c > 0)
                v.line(ScheduleLayer, { x, top - row }, { x, bottom });
            v.text(ScheduleLayer, ScheduleStyle, { x + widths[c] / 2, top - row * 1.5 }, heads[c],
                   HAlign::Center, VAlign::Middle);
            for (std::size_t r = 0; r < rows.size(); ++r)
                v.text(ScheduleLayer, ScheduleStyle,
                       { x + widths[c] / 2, top - row * (static_cast<double>(r) + 2.5) },
                       rows[r][c], HAlign::Center, VAlign::Middle);
            x += widths[c];
        }
        tableWidth = width;
        return bottom;
    };
    const bool comma = options.decimalComma;
    std::vector<std::vector<std::string>> rows;
    for (const ScheduleRow &r : s.rows)
        rows.push_back({ "N" + r.N, r.gauge, std::to_string(r.quantity),
                         number(r.unitLength, 0, comma), number(r.totalLength, 0, comma) });
    const double w = th * 6.5;
    // In columns side by side when asked (a long schedule on a wide sheet), each with its
    // heads; the summary under the first.
    const std::size_t columns =
            std::clamp<std::size_t>(static_cast<std::size_t>(std::max(options.scheduleColumns, 1)),
                                    1, std::max<std::size_t>(rows.size(), 1));
    const std::size_t perColumn = (rows.size() + columns - 1) / std::max<std::size_t>(columns, 1);
    double afterRelation = 0, x0 = 0;
    for (std::size_t c = 0; c < columns; ++c) {
        const std::size_t from = std::min(rows.size(), c * perColumn);
        const std::size_t to = std::min(rows.size(), from + perColumn);
        const std::vector<std::vector<std::string>> part(rows.begin() + static_cast<long>(from),
                                                          rows.begin() + static_cast<long>(to));
        const double bottom = table(
                x0, 0, c == 0 ? std::string(kSchedule) : std::string(kSchedule) + " (CONTINUAÇÃO)",
                { "N", unit, "QUANT.", "C. UNIT. (cm)", "C. TOTAL (cm)" },
                { w * 0.7, w * 1.0, w * 1.0, w * 1.6, w * 1.7 }, part);
        afterRelation = std::min(afterRelation, bottom);
        x0 += tableWidth + 6.0;
    }
    std::vector<std::vector<std::string>> sums;
    // Fixed decimals: lengths to the centimetre, weights to 0.01 kg; the weight with 10 % for
    // cutting losses is what is ordered.
    // The laps of long bars on lines of their own, after the bars as the quantities weigh
    // them: the summary's total is the quantities' steel plus the laps.
    std::vector<SummaryRow> summary = s.summary;
    summary.insert(summary.end(), s.laps.begin(), s.laps.end());
    for (const SummaryRow &r : summary)
        sums.push_back({ r.steel, r.gauge, number(r.lengthM, 2, comma),
                         number(r.weightKg, 2, comma), number(r.weightKg * 1.1, 2, comma) });
    const double afterSummary = table(0, afterRelation - row, "RESUMO DO AÇO",
                                      { "AÇO", unit, "C. TOTAL (m)", "PESO (kg)", "PESO+10% (kg)" },
                                      { w * 1.0, w * 1.0, w * 1.6, w * 1.5, w * 1.5 }, sums);
    // The total closes the summary, under its weight column: its caption and value are the
    // schedule's last texts.
    const double split = widths[0] + widths[1] + widths[2];
    const double summaryWidth = split + widths[3] + widths[4];
    const double totalBottom = afterSummary - row;
    v.rect(ScheduleLayer, { 0, totalBottom }, { summaryWidth, afterSummary });
    v.line(ScheduleLayer, { split, totalBottom }, { split, afterSummary });
    v.text(ScheduleLayer, ScheduleStyle, { split - 1.5, afterSummary - row / 2 }, "PESO TOTAL (kg)",
           HAlign::Right, VAlign::Middle);
    v.text(ScheduleLayer, ScheduleStyle, { split + widths[3] / 2, afterSummary - row / 2 },
           number(s.totalWeightKg, 2, comma), HAlign::Center, VAlign::Middle);
    if (!placed)
        PlaceGroup(scene, kSchedule, 0);
}

BarShape ShapeOf(const DetailingData &d, const PositionBars &p)
{
    BarShape shape;
    const double c = std::max(d.cover, 0.0), C = p.length;
    // The straight run of each position between covers, and its kind.
    double run = 0;
    double bends = -1; // corner bars: the parts across the members
    switch (p.index) {
    case 1:
    case 5:
    case 7:
    case 12:
    case 14:
        run = d.a - 2 * c;
        break;
    case 2:
    case 6:
    case 8:
    case 16:
    case 18:
        run = d.b - 2 * c;
        break;
    case 11:
    case 13:
    case 15:
    case 17:
        run = d.h - 2 * c;
        break;
    case 3:
    case 4:
        bends = (d.ep - 2 * c) + (d.et - 2 * c);
        break;
    case 9:
    case 10:
        bends = (d.ep - 2 * c) + (d.ef - 2 * c);
        break;
    case 19:
        bends = 2 * (d.ep - 2 * c);
        break;
    default:
        break;
    }
    // Parts in whole centimetres: equal legs, the run taking what they leave; an L's arms
    // halves of the length, the second the larger.
    if (run > 0 && C > run) {
        const double leg = std::floor((C - run) / 2);
        shape.parts = { leg, C - 2 * leg, leg };
    } else if (bends >= 0 && C > bends) {
        const double arm = std::floor(C / 2);
        shape.parts = { arm, C - arm };
    } else {
        shape.parts = { C };
    }
    return shape;
}

void AddBarShapes(Scene &scene, const DetailingData &data, const DrawingSettings &settings,
                  const Options &options)
{
    const bool placed = scene.findGroup(kBarShapes) != nullptr;
    Group &g = scene.group(kBarShapes);
    g.items.clear();
    g.scale = 1.0;
    ViewPen v{ g, settings, 10.0 }; // paper millimetres
    std::vector<const PositionBars *> bars;
    double longest = 0;
    for (const PositionBars &p : data.positions) {
        if (!p.excluded && p.length > 0) {
            bars.push_back(&p);
            longest = std::max(longest, p.length);
        }
    }
    if (bars.empty())
        return;
    // The views' scale when the longest bar fits in its length (160 mm unless the sheet
    // needs the shapes smaller), else the next standard one.
    const double room = options.shapeLengthMm > 0 ? options.shapeLengthMm : 160.0;
    double scale = options.scale;
    for (double s : { 20.0, 25.0, 50.0, 75.0, 100.0, 125.0, 150.0, 200.0, 250.0 })
        if (s >= scale && (longest * 10.0 / s <= room || s == 250.0)) {
            scale = s;
            break;
        }
    const double k = 10.0 / scale; // paper mm per cm
    const double label = 3.5, part = 2.5;
    v.text(GeneralText, Titles, { 0, 0 }, kBarShapes, HAlign::Left, VAlign::Top, 0.0,
           std::min(1.0, 4.0 / styleHeightMm(settings, Titles)));
    v.text(GeneralText, GeneralStyle, { 0, -6.5 }, "ESC. 1:" + DoubleTextC(scale), HAlign::Left,
           VAlign::Top, 0.0, 0.0);
    // Two columns when there are many positions, or as many as asked.
    const std::size_t columns = options.shapeColumns > 0
            ? static_cast<std::size_t>(options.shapeColumns)
            : bars.size() > 10 ? 2u
                               : 1u;
    const std::size_t perColumn = (bars.size() + columns - 1) / columns;
    double columnWidth = 0;
    for (const PositionBars *p : bars)
        columnWidth = std::max(
                { columnWidth, p->length * k + 12.0, TextWidth(PositionLabel(*p), label) + 4.0 });
    double top = -12.0;
    const double topStart = top;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        if (i > 0 && i % perColumn == 0)
            top = topStart;
        const double x0 = static_cast<double>(i / perColumn) * (columnWidth + 8.0);
        const PositionBars &p = *bars[i];
        const BarShape shape = ShapeOf(data, p);
        // On the general text layer: the bar-text layer holds each position's one label in
        // the views.
        v.text(GeneralText, BarStyle, { x0, top }, PositionLabel(p), HAlign::Left, VAlign::Top, 0.0,
               0.0);
        const double y = top - label * 1.3 - part * 1.5 - 0.5; // the bar's straight run
        const auto partText = [&](Point at, double cm, double rot, HAlign h, VAlign va) {
            v.text(Dims, DimText, at, DoubleTextC(cm), h, va, rot, 0.0);
        };
        // The bar as drawn, from its first end: its corners on paper, for the splices.
        std::vector<Point> drawnBar;
        double legDepth = 0;
        if (shape.parts.size() == 3) {
            const double l1 = shape.parts[0] * k, r = shape.parts[1] * k, l2 = shape.parts[2] * k;
            const double x1 = x0 + 6.0, x2 = x1 + r;
            drawnBar = { { x1, y - l1 }, { x1, y }, { x2, y }, { x2, y - l2 } };
            v.bar(drawnBar);
            partText({ (x1 + x2) / 2, y + 0.8 }, shape.parts[1], 0.0, HAlign::Center,
                     VAlign::Bottom);
            partText({ x1 - 0.8, y - l1 / 2 }, shape.parts[0], 0.0, HAlign::Right, VAlign::Middle);
            partText({ x2 + 0.8, y - l2 / 2 }, shape.parts[2], 0.0, HAlign::Left, VAlign::Middle);
            legDepth = std::max({ l1, l2, part * 1.4 });
        } else if (shape.parts.size() == 2) {
            const double a1 = shape.parts[0] * k, a2 = shape.parts[1] * k;
            const double x1 = x0 + 6.0;
            drawnBar = { { x1 + a1, y }, { x1, y }, { x1, y - a2 } };
            v.bar(drawnBar);
            partText({ x1 + a1 / 2, y + 0.8 }, shape.parts[0], 0.0, HAlign::Center, VAlign::Bottom);
            partText({ x1 - 0.8, y - a2 / 2 }, shape.parts[1], 0.0, HAlign::Right, VAlign::Middle);
            legDepth = std::max(a2, part * 1.4);
        } else {
            const double x1 = x0 + 6.0;
            drawnBar = { { x1, y }, { x1 + shape.parts[0] * k, y } };
            v.bar(drawnBar);
            partText({ x1 + shape.parts[0] * k / 2, y + 0.8 }, shape.parts[0], 0.0, HAlign::Center,
                     VAlign::Bottom);
        }
        // A bar longer than a commercial bar: each lap drawn as the next piece running beside
        // the bar over the lap's length, with the lap written under it (room made for it), and
        // the pieces named under the shape as the schedule lists them.
        const Splicing splicing = SplicingOf(data, p, options);
        if (splicing.spliced())
            legDepth = std::max(legDepth, part * 2.6);
        top = y - legDepth - 2.5;
        if (splicing.spliced()) {
            double from = 0;
            for (std::size_t j = 0; j + 1 < splicing.pieces.size(); ++j) {
                from += splicing.pieces[j] - splicing.lapCm;
                const double mid = (from + splicing.lapCm / 2) * k;
                // The straight part of the drawn bar that holds the lap's middle.
                double walked = 0;
                for (std::size_t q = 0; q + 1 < drawnBar.size(); ++q) {
                    const Point a = drawnBar[q], b = drawnBar[q + 1];
                    const double len = std::hypot(b.x - a.x, b.y - a.y);
                    if (!(len > 0) || (walked + len < mid && q + 2 < drawnBar.size())) {
                        walked += len;
                        continue;
                    }
                    const Point u{ (b.x - a.x) / len, (b.y - a.y) / len };
                    // Under a run (the label is above it), right of a leg (its length is
                    // written left of it).
                    Point n{ u.y, -u.x };
                    if ((std::fabs(u.x) >= std::fabs(u.y) && n.y > 0)
                        || (std::fabs(u.x) < std::fabs(u.y) && n.x < 0))
                        n = { -n.x, -n.y };
                    const double s0 = std::clamp(from * k - walked, 0.0, len);
                    const double s1 = std::clamp((from + splicing.lapCm) * k - walked, 0.0, len);
                    const double off = 1.0;
                    const Point p0{ a.x + u.x * s0 + n.x * off, a.y + u.y * s0 + n.y * off };
                    const Point p1{ a.x + u.x * s1 + n.x * off, a.y + u.y * s1 + n.y * off };
                    v.bar({ { p0.x - n.x * off, p0.y - n.y * off }, p0, p1 });
                    v.bar({ p1, { p1.x - n.x * off, p1.y - n.y * off } });
                    // Read level: under a run, right of a leg.
                    const bool run = std::fabs(u.x) >= std::fabs(u.y);
                    v.text(Dims, DimText,
                           { (p0.x + p1.x) / 2 + n.x * 0.8, (p0.y + p1.y) / 2 + n.y * 0.8 },
                           "TRASP. " + DoubleTextC(splicing.lapCm),
                           run ? HAlign::Center : HAlign::Left,
                           run ? VAlign::Top : VAlign::Middle, 0.0, 0.0);
                    break;
                }
            }
            std::string pieces = "EMENDA:";
            for (std::size_t j = 0; j < splicing.pieces.size(); ++j)
                pieces += (j ? " + N" : " N") + p.N + "-" + std::to_string(j + 1) + " "
                        + DoubleTextC(splicing.pieces[j]);
            v.text(GeneralText, DimText, { x0 + 6.0, top + 1.0 }, pieces, HAlign::Left,
                   VAlign::Top, 0.0, 0.0);
            top -= part * 2.0;
        }
    }
    if (!placed)
        PlaceGroup(scene, kBarShapes, 0);
}

std::string SheetName(const ExchangeFiles::SheetFormat &sheet)
{
    static const struct
    {
        const char *name;
        double w, h;
    } sizes[] = { { "A4", 21, 29.7 },
                  { "A3", 42, 29.7 },
                  { "A2", 59.4, 42 },
                  { "A1", 84.1, 59.4 },
                  { "A0", 118.9, 84.1 } };
    for (const auto &s : sizes) {
        const auto same = [](double x, double y) { return std::fabs(x - y) < 0.05; };
        if ((same(sheet.widthCm, s.w) && same(sheet.heightCm, s.h))
            || (same(sheet.widthCm, s.h) && same(sheet.heightCm, s.w)))
            return s.name;
    }
    return DoubleTextC(TextToNumber(sheet.widthCm * 10, 0)) + " × "
            + DoubleTextC(TextToNumber(sheet.heightCm * 10, 0)) + " mm";
}

void AddSheet(Scene &scene, const ExchangeFiles::SheetFormat &sheet,
              const std::array<std::string, 5> &legend, const DrawingSettings &settings,
              const Options &options)
{
    Group &g = scene.group(kSheet);
    g.items.clear();
    g.insert = { 0, 0 };
    g.scale = 1.0;
    ViewPen v{ g, settings, 10.0 };
    const double W = sheet.widthCm * 10, H = sheet.heightCm * 10;
    const bool large = std::max(W, H) > 800;
    const double m = large ? 10 : 7, left = 25;
    v.rect(Paper, { 0, 0 }, { W, H });
    v.rect(Format, { left, m }, { W - m, H - m });
    // The title block in the lower right corner, read from
    // the top: program, drawing title, project, client, address, responsible with the CREA,
    // ART with the signature, and the row of date, scale, sheet size, sheet number, revision.
    const double sw = std::min(kStampWidth, W - m - left);
    const double x0 = W - m - sw, y0 = m, x1 = W - m;
    const double top = y0 + kStampRow * kStampRows;
    v.rect(Format, { x0, y0 }, { x1, top });
    const double captionFactor = 2.5 / styleHeightMm(settings, GeneralStyle);
    const auto row = [&](int k) { return top - kStampRow * k; }; // lower edge of row k (1-based)
    const auto cell = [&](double from, int k, const std::string &caption, const std::string &text) {
        if (from > x0)
            v.line(Format, { from, row(k) }, { from, row(k - 1) });
        const double mid = row(k) + kStampRow / 2;
        v.text(GeneralText, GeneralStyle, { from + 1.5, mid }, caption, HAlign::Left,
               VAlign::Middle, 0.0, captionFactor);
        if (!text.empty())
            v.text(GeneralText, GeneralStyle, { from + 3.0 + TextWidth(caption, 2.5), mid }, text,
                   HAlign::Left, VAlign::Middle, 0.0, 0.0);
    };
    for (int k = 1; k < kStampRows; ++k)
        v.line(Format, { x0, row(k) }, { x1, row(k) });
    v.text(GeneralText, Titles, { x0 + sw / 2, row(1) + kStampRow / 2 },
           "Reservium - Software para Projeto de Reservatórios em Concreto Armado", HAlign::Center,
           VAlign::Middle, 0.0, 0.0);
    v.text(GeneralText, Titles, { x0 + sw / 2, row(2) + kStampRow / 2 }, kDrawingTitle,
           HAlign::Center, VAlign::Middle, 0.0,
           std::min(1.0, 4.0 / styleHeightMm(settings, Titles)));
    cell(x0, 3, "PROJETO:", legend[0]);
    cell(x0, 4, "CLIENTE:", legend[1]);
    cell(x0, 5, "ENDEREÇO:", legend[2]);
    const double half = x0 + sw * 0.62;
    cell(x0, 6, "RESPONSÁVEL:", legend[3]);
    cell(half, 6, "CREA:", "");
    cell(x0, 7, "ASSINATURA:", "");
    cell(half, 7, "ART:", "");
    const std::string cells[5] = { "DATA: " + options.date,
                                   "ESCALA: 1:" + DoubleTextC(options.scale),
                                   "FORMATO: " + SheetName(sheet),
                                   "FOLHA: " + std::to_string(options.sheetNumber) + "/"
                                           + std::to_string(options.sheetCount),
                                   "REVISÃO: " + options.revision };
    const double widths[5] = { 0.22, 0.22, 0.2, 0.18, 0.18 };
    double x = x0;
    for (int k = 0; k < 5; ++k) {
        cell(x, 8, cells[k], "");
        x += sw * widths[k];
    }
}

NotesTable BuildNotes(const Scene &scene, const DetailingData &data, const std::string &remarks,
                      const Options &options)
{
    NotesTable notes;
    const bool comma = options.decimalComma;
    const double fck = TryTextToNumber(data.fck, 0).value_or(0);
    notes.lines.push_back("Medidas em cm.");
    if (fck > 0) {
        const double mpa = KgfCm2ToMPa(fck);
        // The class is the standard one nearest to the strength (NBR 8953 steps of 5 MPa).
        const int cls = static_cast<int>(std::lround(mpa / 5.0)) * 5;
        notes.lines.push_back("Concreto: fck = " + number(fck, 0, comma) + " kgf/cm² ("
                              + number(mpa, 1, comma) + " MPa), classe C" + std::to_string(cls)
                              + ".");
    }
    if (!data.steel.empty())
        notes.lines.push_back("Aço: " + data.steel + ".");
    notes.lines.push_back("Cobrimento: " + number(data.cover, 1, comma) + " cm.");
    if (options.crackLimitMm > 0)
        notes.lines.push_back(
                "Abertura máxima das fissuras: " + number(options.crackLimitMm, 2, comma) + " mm.");
    for (const char *view : { kLidPlan, kBottomPlan, kSectionA, kSectionB }) {
        const Group *g = scene.findGroup(view);
        if (g && g->scale > 0 && !g->items.empty())
            notes.lines.push_back(std::string(view) + ": escala 1:"
                                  + DoubleTextC(TextToNumber(10.0 / g->scale, 0)) + ".");
    }
    // Anchorage and laps of every diameter drawn, with the settings in force.
    const Anchorage::Materials mat = materialsOf(data, options);
    const double alpha = Anchorage::LapFactor(options.percentSpliced);
    std::map<float, std::string> gauges;
    for (const PositionBars &p : data.positions)
        if (!p.excluded && p.diameterMm > 0)
            gauges[p.diameterMm] = p.gauge;
    for (const PositionBars &p : data.added)
        if (p.diameterMm > 0)
            gauges[p.diameterMm] = p.gauge;
    if (mat.fykKgfCm2 > 0 && fck > 0) {
        for (const auto &[diameter, gauge] : gauges) {
            const Anchorage::Lengths l = Anchorage::For(diameter, mat, alpha);
            notes.lengths.push_back({ gauge, l.anchorageCm, l.lapCm });
        }
    }
    notes.remarks = std::string(TrimBlanks(remarks));
    return notes;
}

void AddNotes(Scene &scene, const DetailingData &data, const DrawingSettings &settings,
              const std::string &remarks, const Options &options)
{
    const bool placed = scene.findGroup(kNotes) != nullptr;
    Group &g = scene.group(kNotes);
    g.items.clear();
    g.scale = 1.0;
    ViewPen v{ g, settings, 10.0 }; // paper millimetres
    const NotesTable notes = BuildNotes(scene, data, remarks, options);
    const double th = 3.5; // mixed case: lower-case letters of 2.5 mm
    const double step = th * 1.9;
    double y = 0;
    v.text(GeneralText, Titles, { 0, y }, "NOTAS", HAlign::Left, VAlign::Top, 0.0,
           std::min(1.0, 4.0 / styleHeightMm(settings, Titles)));
    y -= step * 1.3;
    int k = 0;
    for (const std::string &line : notes.lines) {
        v.text(GeneralText, GeneralStyle, { 0, y }, std::to_string(++k) + ". " + line, HAlign::Left,
               VAlign::Top, 0.0, 0.0);
        y -= step;
    }
    if (!notes.lengths.empty()) {
        v.text(GeneralText, GeneralStyle, { 0, y },
               std::to_string(++k) + ". Ancoragem e traspasse (NBR 6118:2014, 9.4.2.4 e 9.5.2.2):",
               HAlign::Left, VAlign::Top, 0.0, 0.0);
        y -= step;
        v.text(GeneralText, GeneralStyle, { 6, y },
               "barras retas, boa aderência, "
                       + number(options.percentSpliced, 0, options.decimalComma)
                       + " % emendadas na mesma seção;",
               HAlign::Left, VAlign::Top, 0.0, 0.0);
        y -= step;
        v.text(GeneralText, GeneralStyle, { 6, y },
               std::string("em má aderência, dividir por ")
                       + (options.decimalComma ? "0,7." : "0.7."),
               HAlign::Left, VAlign::Top, 0.0, 0.0);
        y -= step * 1.2;
        // A small table: ø, lb,nec, l0t.
        const double cw[3] = { 22, 30, 30 };
        const double x0 = 6, rowH = step;
        const std::vector<std::string> heads = { "ø", "lb,nec (cm)", "l0t (cm)" };
        const double top = y + rowH * 0.25;
        const double rows = static_cast<double>(notes.lengths.size()) + 1;
        v.rect(GeneralText, { x0, top - rowH * rows }, { x0 + cw[0] + cw[1] + cw[2], top });
        double x = x0;
        for (int c = 0; c < 3; ++c) {
            if (c > 0)
                v.line(GeneralText, { x, top }, { x, top - rowH * rows });
            v.text(GeneralText, GeneralStyle, { x + cw[c] / 2, top - rowH / 2 },
                   heads[static_cast<std::size_t>(c)], HAlign::Center, VAlign::Middle, 0.0, 0.0);
            for (std::size_t r = 0; r < notes.lengths.size(); ++r) {
                const NotesTable::Row &l = notes.lengths[r];
                const std::string t = c == 0 ? l.gauge
                        : c == 1             ? number(l.anchorageCm, 0, options.decimalComma)
                                             : number(l.lapCm, 0, options.decimalComma);
                v.text(GeneralText, GeneralStyle,
                       { x + cw[c] / 2, top - rowH * (static_cast<double>(r) + 1.5) }, t,
                       HAlign::Center, VAlign::Middle, 0.0, 0.0);
            }
            x += cw[c];
        }
        for (double r = 1; r < rows; ++r)
            v.line(GeneralText, { x0, top - rowH * r }, { x, top - rowH * r });
        y = top - rowH * rows - step * 0.3;
    }
    if (!notes.remarks.empty())
        v.text(GeneralText, GeneralStyle, { 0, y }, std::to_string(++k) + ". " + notes.remarks,
               HAlign::Left, VAlign::Top, 0.0, 0.0);
    if (!placed)
        PlaceGroup(scene, kNotes, 0);
}

Point FreePlace(const Scene &scene, const std::string &exceptGroup, double width, double height)
{
    const Area area = sheetArea(scene);
    std::vector<Bounds> taken;
    Bounds all;
    for (const Group &g : scene.groups) {
        if (g.name == exceptGroup || g.name == kSheet)
            continue;
        const Bounds b = placedBounds(g);
        if (b.empty)
            continue;
        taken.push_back(b);
        all.merge(b);
    }
    const double gap = 8;
    if (area.exists) {
        taken.push_back(area.stamp);
        const double step = 4;
        // Rows from the top of the sheet, left to right: the reading order of a drawing.
        for (double y = area.box.max.y - gap - height; y >= area.box.min.y + gap; y -= step) {
            for (double x = area.box.min.x + gap; x + width <= area.box.max.x - gap; x += step) {
                Bounds want;
                want.include({ x - gap / 2, y - gap / 2 });
                want.include({ x + width + gap / 2, y + height + gap / 2 });
                bool free = true;
                for (const Bounds &t : taken)
                    free = free && !overlaps(want, t);
                if (free)
                    return { x, y };
            }
        }
        // No room left: beside the sheet, right of what is already there, where the detailer
        // sees it and can insert it at another scale.
        double right = area.box.max.x;
        for (const Bounds &t : taken)
            right = std::max(right, t.max.x);
        return { right + 20, area.box.max.y - height };
    }
    if (all.empty)
        return { 0, 0 };
    return { all.max.x + gap * 2, all.max.y - height };
}

namespace {

/// A rectangle of paper by its lower-left corner and size, mm.
struct Rect
{
    double x = 0, y = 0, w = 0, h = 0;
    double right() const { return x + w; }
    double top() const { return y + h; }
};

bool intersects(const Rect &a, const Rect &b)
{
    return a.x < b.right() - 1e-9 && b.x < a.right() - 1e-9 && a.y < b.top() - 1e-9
            && b.y < a.top() - 1e-9;
}

bool inside(const Rect &inner, const Rect &outer)
{
    return inner.x >= outer.x - 1e-9 && inner.y >= outer.y - 1e-9
            && inner.right() <= outer.right() + 1e-9 && inner.top() <= outer.top() + 1e-9;
}

/// The free space of a sheet as the maximal free rectangles (the "maximal rectangles" way of
/// packing): every placed rectangle cuts those it meets into the up to four that remain.
class FreeSpace
{
public:
    explicit FreeSpace(const Rect &area) { m_free.push_back(area); }

    void take(const Rect &used)
    {
        std::vector<Rect> next;
        for (const Rect &f : m_free) {
            if (!intersects(f, used)) {
                next.push_back(f);
                continue;
            }
            if (used.x > f.x)
                next.push_back({ f.x, f.y, used.x - f.x, f.h });
            if (used.right() < f.right())
                next.push_back({ used.right(), f.y, f.right() - used.right(), f.h });
            if (used.y > f.y)
                next.push_back({ f.x, f.y, f.w, used.y - f.y });
            if (used.top() < f.top())
                next.push_back({ f.x, used.top(), f.w, f.top() - used.top() });
        }
        // Only the maximal ones.
        m_free.clear();
        for (std::size_t i = 0; i < next.size(); ++i) {
            bool contained = false;
            for (std::size_t j = 0; j < next.size() && !contained; ++j)
                contained = i != j && inside(next[i], next[j])
                        && !(inside(next[j], next[i]) && j > i);
            if (!contained)
                m_free.push_back(next[i]);
        }
    }

    /// Where a w × h rectangle goes: nearest the top, then the left, of the sheet (its reading
    /// order); or, with `tight`, in the free rectangle it fills best (least room left on its
    /// shorter side). Nothing when no free rectangle holds it.
    std::optional<Rect> place(double w, double h, bool tight) const
    {
        std::optional<Rect> best;
        double bestA = 0, bestB = 0;
        for (const Rect &f : m_free) {
            if (f.w < w - 1e-9 || f.h < h - 1e-9)
                continue;
            const Rect r{ f.x, f.top() - h, w, h };
            const double a = tight ? std::min(f.w - w, f.h - h) : -r.top();
            const double b = tight ? std::max(f.w - w, f.h - h) : r.x;
            if (!best || a < bestA - 1e-9 || (a < bestA + 1e-9 && b < bestB)) {
                best = r;
                bestA = a;
                bestB = b;
            }
        }
        return best;
    }

private:
    std::vector<Rect> m_free;
};

/// The elements of a sheet (every group but the sheet itself) with their sizes on paper.
struct Element
{
    Group *group = nullptr;
    Bounds own;
    double w = 0, h = 0;
};

/// Packs the elements into the sheet's drawing area, around the title block, 8 mm apart, in
/// the order given; false (and nothing moved) when one finds no room.
bool packInOrder(Scene &scene, const Area &area, std::vector<Element> elements, bool tight)
{
    const double gap = 8;
    FreeSpace space({ area.box.min.x + gap / 2, area.box.min.y + gap / 2,
                      area.box.width() - gap, area.box.height() - gap });
    space.take({ area.stamp.min.x - gap / 2, area.stamp.min.y - gap / 2,
                 area.stamp.width() + gap, area.stamp.height() + gap });
    std::vector<Point> at;
    for (const Element &e : elements) {
        const std::optional<Rect> r = space.place(e.w + gap, e.h + gap, tight);
        if (!r)
            return false;
        space.take(*r);
        at.push_back({ r->x + gap / 2, r->y + gap / 2 });
    }
    (void)scene;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        Group &g = *elements[i].group;
        g.insert = { at[i].x - elements[i].own.min.x * g.scale,
                     at[i].y - elements[i].own.min.y * g.scale };
    }
    return true;
}

} // namespace

bool PackElements(Scene &scene)
{
    const Area area = sheetArea(scene);
    if (!area.exists)
        return false;
    std::vector<Element> elements;
    for (Group &g : scene.groups) {
        if (g.name == kSheet)
            continue;
        Element e;
        e.group = &g;
        e.own = groupBounds(g);
        if (e.own.empty)
            continue;
        e.w = e.own.width() * g.scale;
        e.h = e.own.height() * g.scale;
        elements.push_back(e);
    }
    // The drawing's reading order first (views, schedule, shapes, notes), then the larger
    // elements first by height, width and area, each placed nearest the top left and then
    // where it fits best: the first arrangement that holds them all.
    std::vector<std::vector<Element>> orders = { elements };
    const auto sorted = [&](auto key, bool viewsFirst) {
        std::vector<Element> v = elements;
        std::stable_sort(v.begin(), v.end(), [&](const Element &x, const Element &y) {
            const bool vx = IsView(x.group->name), vy = IsView(y.group->name);
            if (viewsFirst && vx != vy)
                return vx;
            if (viewsFirst && vx && vy)
                return false; // the views in their reading order
            return key(x) > key(y);
        });
        orders.push_back(std::move(v));
    };
    // The views keep the top left when they can: the others by size after them.
    for (bool viewsFirst : { true, false }) {
        sorted([](const Element &e) { return e.h; }, viewsFirst);
        sorted([](const Element &e) { return e.w; }, viewsFirst);
        sorted([](const Element &e) { return e.w * e.h; }, viewsFirst);
        sorted([](const Element &e) { return std::max(e.w, e.h); }, viewsFirst);
    }
    for (bool tight : { false, true })
        for (const std::vector<Element> &order : orders)
            if (packInOrder(scene, area, order, tight))
                return true;
    return false;
}

std::vector<std::string> ElementsOffSheet(const Scene &scene)
{
    std::vector<std::string> off;
    const Area area = sheetArea(scene);
    if (!area.exists)
        return off;
    for (const Group &g : scene.groups) {
        if (g.name == kSheet)
            continue;
        const Bounds b = placedBounds(g);
        if (b.empty)
            continue;
        if (b.min.x < area.box.min.x || b.max.x > area.box.max.x || b.min.y < area.box.min.y
            || b.max.y > area.box.max.y)
            off.push_back(g.name);
    }
    return off;
}

void PlaceGroup(Scene &scene, const std::string &name, double scale)
{
    Group &g = scene.group(name);
    if (scale > 0)
        g.scale = 10.0 / scale;
    const Bounds own = groupBounds(g);
    if (own.empty)
        return;
    const double w = own.width() * g.scale, h = own.height() * g.scale;
    const Point at = FreePlace(scene, name, w, h);
    g.insert = { at.x - own.min.x * g.scale, at.y - own.min.y * g.scale };
}

PositionBars AddPositionRequest(Scene &scene, const std::string &view,
                                const ExchangeFiles::PositionRequest &request,
                                const DrawingSettings &settings, double scale)
{
    Group &g = scene.group(view);
    const Bounds own = groupBounds(g);
    ViewPen v{ g, settings, scale };
    PositionBars p;
    p.N = request.number;
    p.gauge = request.gauge;
    for (const BarGauge &gauge : BarGaugeTable())
        if (gauge.labelMm == p.gauge || gauge.labelInches == p.gauge)
            p.diameterMm = gauge.diameterMm;
    p.bars = static_cast<int>(TryTextToNumber(request.bars, 0).value_or(0));
    p.spacingText = request.spacing;
    p.spacing = TryTextToNumber(request.spacing, 2).value_or(0);
    p.lengthText = request.length;
    p.length = TryTextToNumber(request.length, 2).value_or(0);
    const double w = own.empty ? 100 : own.width();
    const double y0 = own.empty ? 0 : own.min.y - v.mm(6);
    const double x0 = own.empty ? 0 : own.min.x;
    const Point a{ x0 + w * 0.1, y0 }, b{ x0 + w * 0.9, y0 };
    const bool longitudinal = request.length == "0" || request.length.empty();
    if (longitudinal) {
        v.bar({ a, b }); // longitudinal: its length is what the detailer draws
        p.length = TextToNumber(b.x - a.x, 0);
        p.lengthText = DoubleTextC(p.length);
    } else {
        if (!(p.spacing > 0) && p.bars > 1)
            p.spacing = (b.x - a.x) / (p.bars - 1);
        dotsAlong(v, &p, a, b);
        if (p.bars <= 0 && p.spacing > 0)
            p.bars = static_cast<int>(std::floor((b.x - a.x) / p.spacing + 1e-9)) + 1;
    }
    if (request.autoDimension) {
        // Under the bar (or the row of dots), clear of its label above it.
        v.dim(a, b, -dimensionOffsetMm(settings, scale), b.x - a.x);
    }
    if (request.withDescription || request.withNumber) {
        // Bars given by their count carry no spacing in their label.
        std::string text = "N" + request.number;
        if (request.withDescription) {
            text += " " + request.bars + " ø" + request.gauge;
            if (request.spacing != "0")
                text += " c/" + request.spacing;
            if (request.length != "0")
                text += " C=" + request.length;
        }
        v.text(BarText, BarStyle, { (a.x + b.x) / 2, y0 + v.mm(1) }, text, HAlign::Center,
               VAlign::Bottom);
    }
    return p;
}

Scene WholeDetailing(const DetailingData &data, const DrawingSettings &settings,
                     const ExchangeFiles::SheetFormat &sheet,
                     const std::array<std::string, 5> &legend, const Options &options)
{
    Scene scene = NewDrawing(settings);
    AddSheet(scene, sheet, legend, settings, options);
    AddViews(scene, data, settings, Content::Reinforcement, options);
    AddSchedule(scene, data, settings, options);
    AddBarShapes(scene, data, settings, options);
    AddNotes(scene, data, settings, legend[4], options);
    // Placed one by one, each element took the first free place; packed together they take
    // less of the sheet. When they do not pack, they stay as placed (some beside the sheet).
    PackElements(scene);
    return scene;
}

const std::vector<NamedSheet> &StandardSheets()
{
    static const std::vector<NamedSheet> sheets = { { "A4", { 29.7, 21 } },
                                                    { "A3", { 42, 29.7 } },
                                                    { "A2", { 59.4, 42 } },
                                                    { "A1", { 84.1, 59.4 } },
                                                    { "A0", { 118.9, 84.1 } } };
    return sheets;
}

const std::vector<double> &StandardScales()
{
    static const std::vector<double> scales = { 20, 25, 50, 75, 100 };
    return scales;
}

SheetChoice ChooseSheetAndScale(const DetailingData &data, const DrawingSettings &settings,
                                const std::array<std::string, 5> &legend, Options options,
                                std::optional<ExchangeFiles::SheetFormat> sheet,
                                std::optional<double> scale)
{
    std::vector<ExchangeFiles::SheetFormat> sheets;
    if (sheet)
        sheets.push_back(*sheet);
    else
        for (const NamedSheet &s : StandardSheets())
            sheets.push_back(s.format);
    const std::vector<double> scales = scale ? std::vector<double>{ *scale } : StandardScales();
    SheetChoice choice;
    // How the schedule and the bar shapes may be laid out to fill a sheet: as they come, then
    // the schedule in two columns, the shapes smaller (a scale of their own, written under
    // their title) and in more columns.
    struct Layout
    {
        int scheduleColumns;
        double shapeLengthMm;
        int shapeColumns;
    };
    std::vector<Layout> layouts;
    for (int scheduleColumns : { 1, 2 })
        for (double shapeLength : { 160.0, 100.0, 70.0, 50.0, 40.0 })
            for (int shapeColumns : { 0, 1, 2, 3, 4, 5 })
                layouts.push_back({ scheduleColumns, shapeLength, shapeColumns });
    // Smallest sheet first; on each, the largest scale first: the first that holds everything.
    for (const ExchangeFiles::SheetFormat &format : sheets) {
        for (double denominator : scales) {
            options.scale = denominator;
            for (const Layout &layout : layouts) {
                options.scheduleColumns = layout.scheduleColumns;
                options.shapeLengthMm = layout.shapeLengthMm;
                options.shapeColumns = layout.shapeColumns;
                if (&layout == &layouts.front()) {
                    choice.scene = WholeDetailing(data, settings, format, legend, options);
                } else {
                    // The views stay; only the schedule and the shapes are laid out anew.
                    AddSchedule(choice.scene, data, settings, options);
                    AddBarShapes(choice.scene, data, settings, options);
                    if (!PackElements(choice.scene))
                        continue; // left where the other layout was: no answer
                }
                choice.sheet = format;
                choice.scale = denominator;
                choice.offSheet = ElementsOffSheet(choice.scene);
                if (choice.offSheet.empty())
                    return choice;
            }
        }
    }
    // Nothing holds it all: the largest sheet at the smallest scale, laid out as it comes,
    // with what found no room beside the sheet.
    options.scheduleColumns = 1;
    options.shapeLengthMm = 160;
    options.shapeColumns = 0;
    options.scale = scales.back();
    choice.scene = WholeDetailing(data, settings, sheets.back(), legend, options);
    choice.sheet = sheets.back();
    choice.scale = scales.back();
    choice.offSheet = ElementsOffSheet(choice.scene);
    return choice;
}

} // namespace Detailing

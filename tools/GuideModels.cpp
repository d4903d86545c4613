/*
 * Builds the four theory-chapter drawings as draw::Scene values in drawing units. Each public
 * function starts an empty scene, registers the same six layers through addLayers and adds
 * members, loads, labels and dimensions to one named group, which it returns. The text, arrow and
 * dimension helpers give every picture the same text height, arrowhead and tick size. fixedEdge
 * and simpleEdge draw support symbols on the right-hand side of a directed segment, so the order
 * of its two end points chooses the side. No call keeps state between scenes.
 */
#include "GuideModels.h"

#include <cmath>
#include <string>

namespace GuideModels {

namespace {

using draw::Arrow;
using draw::Dimension;
using draw::Fill;
using draw::Group;
using draw::HAlign;
using draw::Line;
using draw::Point;
using draw::Polyline;
using draw::Region;
using draw::Scene;
using draw::Stroke;
using draw::Text;
using draw::VAlign;

// Default label height, shared by texts and dimension texts; the plate passes 0.13 for its denser
// labels.
constexpr double kText = 0.16;

// Strokes that carry only a layer name; each name must match one registered in addLayers, or the
// stroke points at a layer the scene lacks.
struct Layers
{
    Stroke member{ "ESTRUTURA" };
    Stroke load{ "CARGAS" };
    Stroke moment{ "MOMENTOS" };
    Stroke note{ "TEXTOS" };
    Stroke soil{ "SOLO" };
    Stroke water{ "AGUA" };
};

// Every scene needs these layer entries before its strokes refer to them. The returned Layers is
// default-built, so it only supplies the matching names.
Layers addLayers(Scene &scene)
{
    scene.layer("ESTRUTURA", 7, draw::LineType::Continuous, 0.7);
    scene.layer("CARGAS", 1, draw::LineType::Continuous, 0.25);
    scene.layer("MOMENTOS", 5, draw::LineType::Continuous, 0.35);
    scene.layer("TEXTOS", 7, draw::LineType::Continuous, 0.18);
    scene.layer("SOLO", 32, draw::LineType::Continuous, 0.18);
    scene.layer("AGUA", 150, draw::LineType::Continuous, 0.18);
    return {};
}

// Labels are centred both ways at kText unless the caller asks otherwise.
void text(Group &g, const Stroke &s, Point at, const std::string &t, HAlign h = HAlign::Center,
          VAlign v = VAlign::Middle, double height = kText)
{
    Text x;
    x.at = at;
    x.text = t;
    x.height = height;
    x.hAlign = h;
    x.vAlign = v;
    g.add(x, s);
}

void arrow(Group &g, const Stroke &s, Point from, Point to)
{
    g.add(Arrow{ from, to, 0.07, false }, s);
}

// Ticks share the arrowhead size and the text shares kText, so dimensions match the rest of the
// drawing.
void dimension(Group &g, const Stroke &s, Point a, Point b, double offset, const std::string &t)
{
    Dimension d;
    d.a = a;
    d.b = b;
    d.offset = offset;
    d.text = t;
    d.textHeight = kText;
    d.tickSize = 0.07;
    g.add(d, s);
}

/// A fixed edge: the usual hatched strip on the outer side of the line a→b (to its right).
void fixedEdge(Group &g, const Stroke &s, Point a, Point b, double depth = 0.12)
{
    // (dy, -dx)/len is the unit normal to the right of a→b, scaled by depth. For a = (0, ly) and b
    // = (0, 0): dx = 0, dy = -ly, so n = (-0.12, 0) and the strip lies outside the plate's left
    // edge. a and b must differ, since len divides.
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    const double nx = dy / len * depth, ny = -dx / len * depth;
    Region r;
    // A quadrilateral with one side on the edge and the opposite side shifted by the normal.
    r.outline = { a, b, { b.x + nx, b.y + ny }, { a.x + nx, a.y + ny } };
    r.fill = Fill::Hatch;
    r.hatchSpacing = 0.06;
    g.add(r, s);
}

/// A simply supported edge: a row of small triangles under the line a→b (to its right).
void simpleEdge(Group &g, const Stroke &s, Point a, Point b, int count = 5)
{
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    // u is the unit direction along the edge and n = (uy, -ux) is its right-hand normal, as in
    // fixedEdge.
    const double ux = dx / len, uy = dy / len, nx = uy, ny = -ux;
    for (int i = 0; i < count; ++i) {
        // Triangle centres sit at the middle of count equal slices; with count 7 along 3.2 the
        // first is at 0.229 and the rest follow every 0.457.
        const double t = (i + 0.5) / count * len;
        const Point p{ a.x + ux * t, a.y + uy * t };
        const double w = 0.06, h = 0.1;
        // Apex on the edge, base 0.1 out along n and 0.12 wide across it.
        g.add(Polyline{ { p,
                          { p.x + nx * h + ux * w, p.y + ny * h + uy * w },
                          { p.x + nx * h - ux * w, p.y + ny * h - uy * w } },
                        true },
              s);
    }
}

} // namespace

// The wall is the vertical line at x = 0. Soil is on the right (x > 0), and the water and the
// bottom slab, out to -1.8, are on the left.
Scene BuriedWallLoads()
{
    Scene scene;
    const Layers l = addLayers(scene);
    Group &g = scene.group("CARGAS");
    // A wall of height 3 with the ground 2.4 above the base, water inside up to 2.6 and the
    // ground water 1.2 above the base. Pressures drawn at 1 m per 2000 kgf/m².
    const double h = 3.0, ht = 2.4, hn = 2.6, hna = 1.2;
    g.add(Line{ { 0, 0 }, { 0, h } }, l.member);
    g.add(Line{ { -1.8, 0 }, { 0, 0 } }, l.member);
    // Ground outside (to the right), with the surcharge as an equivalent soil height hs.
    Region ground;
    // A 0.12 band just under the ground level, starting 0.02 off the wall face.
    ground.outline = { { 0.02, ht }, { 3.4, ht }, { 3.4, ht - 0.12 }, { 0.02, ht - 0.12 } };
    ground.fill = Fill::Hatch;
    ground.hatchSpacing = 0.06;
    g.add(ground, l.soil);
    // Six surcharge arrows, x = 0.5 to 3.25, pointing down onto the ground.
    for (double x = 0.5; x < 3.3; x += 0.55)
        arrow(g, l.load, { x, ht + 0.35 }, { x, ht + 0.02 });
    text(g, l.note, { 1.9, ht + 0.5 }, "qt  (hs = qt / γs)");
    // Soil pressure, Ka·γs·(z + hs) from the ground down: a trapezoid on the outer face.
    const double top = 0.25, base = 1.25;
    g.add(Polyline{ { { 0, ht }, { top, ht }, { base, 0 }, { 0, 0 } }, false }, l.soil);
    for (double z = 0.3; z < ht; z += 0.5) {
        // Width grows linearly from top at the ground to base at the bottom; at z = 1.3, w = 0.25
        // + 1.0·1.3/2.4 ≈ 0.79. Each arrow ends 0.03 off the face, so its head stays clear of the
        // wall line.
        const double w = top + (base - top) * (z / ht);
        arrow(g, l.soil, { w, ht - z }, { 0.03, ht - z });
    }
    text(g, l.note, { base + 0.1, 0.15 }, "Ep = Ka·γs·(ht + hs)", HAlign::Left);
    // Ground water, from its level to the base, and the uplift G under the bottom.
    g.add(Polyline{ { { 0, hna }, { 0.7, 0 } }, false }, l.water);
    g.add(Line{ { 0, hna }, { 1.6, hna } },
          Stroke{ "AGUA", draw::kByLayer, draw::LineType::Dashed });
    text(g, l.note, { 1.7, hna }, "hna", HAlign::Left);
    text(g, l.note, { 0.75, -0.25 }, "G = γw·hna", HAlign::Left);
    // Four uplift arrows under the slab, x = -1.6 to -0.4, pointing up.
    for (double x = -1.6; x < -0.1; x += 0.4)
        arrow(g, l.water, { x, -0.55 }, { x, -0.03 });
    // Water inside: triangle from its level to B at the base, on the inner face.
    g.add(Polyline{ { { 0, hn }, { -1.3, 0 } }, false }, l.water);
    for (double z = 0.4; z < hn; z += 0.5) {
        // Triangle of width 1.3 at the base; at z = 2.4, w = 1.3·2.4/2.6 = 1.2, pushed right onto
        // the inner face.
        const double w = 1.3 * (z / hn);
        arrow(g, l.water, { -w, hn - z }, { -0.03, hn - z });
    }
    g.add(Line{ { -1.8, hn }, { -0.02, hn } },
          Stroke{ "AGUA", draw::kByLayer, draw::LineType::Dashed });
    text(g, l.note, { -1.3, -0.25 }, "B = γw·hn", HAlign::Center);
    dimension(g, l.note, { 0, 0 }, { 0, ht }, 2.1, "ht");
    text(g, l.note, { -0.9, h + 0.3 }, "interior (água)");
    text(g, l.note, { 1.7, h + 0.3 }, "exterior (solo)");
    return scene;
}

Scene VerticalFrame()
{
    Scene scene;
    const Layers l = addLayers(scene);
    Group &g = scene.group("QUADRO");
    const double b = 3.0, h = 2.4;
    // Closed rectangle: bottom, right wall, lid, left wall.
    g.add(Polyline{ { { 0, 0 }, { b, 0 }, { b, h }, { 0, h } }, true }, l.member);
    // Lid load (down), bottom load (down on the bottom, water), walls triangular outward.
    for (double x = 0.25; x < b; x += 0.5)
        arrow(g, l.load, { x, h + 0.4 }, { x, h + 0.03 });
    text(g, l.note, { b / 2, h + 0.6 }, "qt (tampa)");
    for (double x = 0.25; x < b; x += 0.5)
        arrow(g, l.load, { x, 0.4 }, { x, 0.03 });
    text(g, l.note, { b / 2, 0.55 }, "qf (fundo)");
    for (double z = 0.4; z < h; z += 0.5) {
        // Both walls are pushed outward, with length 0 at the lid rising to 0.9 at the bottom; the
        // right-wall arrows end at b - 0.03 and the left-wall arrows end at 0.03.
        const double w = 0.9 * (z / h);
        arrow(g, l.load, { b - w - 0.03, h - z }, { b - 0.03, h - z });
        arrow(g, l.load, { w + 0.03, h - z }, { 0.03, h - z });
    }
    text(g, l.note, { 0.75, h * 0.45 }, "p", HAlign::Left);
    text(g, l.note, { b - 0.75, h * 0.45 }, "p", HAlign::Right);
    // Corner moments and mid-span moments.
    text(g, l.moment, { -0.15, h + 0.15 }, "X1", HAlign::Right);
    text(g, l.moment, { b + 0.15, h + 0.15 }, "X1", HAlign::Left);
    text(g, l.moment, { -0.15, -0.15 }, "X2", HAlign::Right);
    text(g, l.moment, { b + 0.15, -0.15 }, "X2", HAlign::Left);
    text(g, l.moment, { -0.15, h / 2 }, "My", HAlign::Right);
    text(g, l.moment, { b / 2, h - 0.2 }, "Mt", HAlign::Center);
    text(g, l.moment, { b / 2, 0.85 }, "Mf", HAlign::Center);
    dimension(g, l.note, { 0, 0 }, { b, 0 }, -0.45, "b");
    dimension(g, l.note, { b, 0 }, { b, h }, -0.6, "h");
    return scene;
}

Scene HorizontalRing()
{
    Scene scene;
    const Layers l = addLayers(scene);
    Group &g = scene.group("ANEL");
    const double a = 3.6, b = 2.2;
    // Plan of the ring, a by b.
    g.add(Polyline{ { { 0, 0 }, { a, 0 }, { a, b }, { 0, b } }, true }, l.member);
    // Equal-length arrows on every side: a uniform pressure pushing each wall outward. Seven fit
    // along a and four along b.
    for (double x = 0.3; x < a; x += 0.5) {
        arrow(g, l.load, { x, b - 0.45 }, { x, b - 0.03 });
        arrow(g, l.load, { x, 0.45 }, { x, 0.03 });
    }
    for (double y = 0.35; y < b; y += 0.5) {
        arrow(g, l.load, { 0.45, y }, { 0.03, y });
        arrow(g, l.load, { a - 0.45, y }, { a - 0.03, y });
    }
    text(g, l.note, { a / 2, b / 2 }, "q = pressão na base da parede");
    // Each corner label is set 0.15 diagonally outside its corner. Right-hand corners are
    // left-aligned so the text grows away from the ring; e.g. (a, b) gets its label at (a + 0.15,
    // b + 0.15).
    for (Point c : { Point{ 0, 0 }, Point{ a, 0 }, Point{ a, b }, Point{ 0, b } })
        text(g, l.moment, { c.x + (c.x > 0 ? 0.15 : -0.15), c.y + (c.y > 0 ? 0.15 : -0.15) }, "X",
             c.x > 0 ? HAlign::Left : HAlign::Right);
    text(g, l.moment, { a / 2, b + 0.15 }, "Ma", HAlign::Center, VAlign::Bottom);
    text(g, l.moment, { a + 0.15, b / 2 }, "Mb", HAlign::Left);
    dimension(g, l.note, { 0, 0 }, { a, 0 }, -0.4, "a");
    dimension(g, l.note, { 0, b }, { 0, 0 }, -0.4, "b");
    return scene;
}

Scene MarcusPlate()
{
    Scene scene;
    const Layers l = addLayers(scene);
    Group &g = scene.group("PLACA");
    const double lx = 3.2, ly = 2.4;
    // The wall of the two-way elevated tank: fixed at both vertical edges and at the base,
    // simply supported at the top.
    g.add(Polyline{ { { 0, 0 }, { lx, 0 }, { lx, ly }, { 0, ly } }, true }, l.member);
    // The end-point order puts each hatch outside the plate: the left edge runs down, the right
    // edge up and the base left to right. The top runs right to left, so its triangles point
    // upward.
    fixedEdge(g, l.member, { 0, ly }, { 0, 0 });
    fixedEdge(g, l.member, { lx, 0 }, { lx, ly });
    fixedEdge(g, l.member, { 0, 0 }, { lx, 0 });
    simpleEdge(g, l.member, { lx, ly }, { 0, ly }, 7);
    // The two crossing strips whose mid-span deflections agree.
    Region sx;
    // Two translucent 0.4-wide bands through the plate centre, one per direction, stroked on the
    // load and moment layers.
    sx.outline = {
        { 0, ly / 2 - 0.2 }, { lx, ly / 2 - 0.2 }, { lx, ly / 2 + 0.2 }, { 0, ly / 2 + 0.2 }
    };
    sx.opacity = 0.25;
    g.add(sx, Stroke{ "CARGAS", 1 });
    Region sy;
    sy.outline = {
        { lx / 2 - 0.2, 0 }, { lx / 2 + 0.2, 0 }, { lx / 2 + 0.2, ly }, { lx / 2 - 0.2, ly }
    };
    sy.opacity = 0.25;
    g.add(sy, Stroke{ "MOMENTOS", 5 });
    text(g, l.load, { 0.2, ly / 2 - 0.35 }, "faixa x: px = kx·p", HAlign::Left, VAlign::Middle, 0.13);
    text(g, l.moment, { lx / 2 + 0.3, ly - 0.35 }, "faixa y: py = ky·p", HAlign::Left,
         VAlign::Middle, 0.13);
    text(g, l.moment, { 0.45, 0.35 }, "Xx", HAlign::Left, VAlign::Middle, 0.13);
    text(g, l.moment, { lx / 2 + 0.3, 0.35 }, "Xy", HAlign::Left, VAlign::Middle, 0.13);
    text(g, l.moment, { lx * 0.78, ly / 2 + 0.35 }, "Mx, My", HAlign::Center, VAlign::Middle, 0.13);
    text(g, l.note, { lx / 2, ly + 0.3 }, "borda apoiada (topo)", HAlign::Center, VAlign::Bottom,
         0.13);
    text(g, l.note, { lx + 0.25, ly / 2 }, "borda\nengastada", HAlign::Left, VAlign::Middle, 0.13);
    dimension(g, l.note, { 0, 0 }, { lx, 0 }, -0.45, "lx");
    dimension(g, l.note, { 0, ly }, { 0, 0 }, -0.45, "ly");
    return scene;
}

} // namespace GuideModels

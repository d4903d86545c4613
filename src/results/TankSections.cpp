/*
 * Builds a drawing scene of a rectangular tank, either the plan (horizontal) or the vertical
 * section, from the design state and the result texts in the calculation context. Build registers
 * the layers first, then one view draws the concrete members as hatched regions into the "Secao"
 * group and adds dimensions and thickness labels. Every label request is collected in one list and
 * handed to a single PlaceAll call at the end of each view. The picture margin is added last,
 * after the labels are placed. Each thickness label offers several candidate positions, listed
 * inside the tank first and outside after.
 */
#include "results/TankSections.h"

#include "core/CalcContext.h"
#include "draw/LabelPlacement.h"
#include "results/PictureFrame.h"

#include <algorithm>

namespace TankSections {

namespace {

// Group shared by every thickness label; each view creates it in the scene before its label
// requests name it.
constexpr const char *kThicknessGroup = "Espessuras";

using draw::Point;

// Corners in order around the rectangle, starting at (x0, y0).
std::vector<Point> rect(double x0, double y0, double x1, double y1)
{
    return { { x0, y0 }, { x1, y0 }, { x1, y1 }, { x0, y1 } };
}

// Skips empty or inverted rectangles, e.g. the side walls when b < 2·ep. Hatch spacing scales with
// the drawing: size 4 m gives 0.1 m.
void concrete(draw::Group &g, double x0, double y0, double x1, double y1, double size)
{
    if (!(x1 > x0) || !(y1 > y0))
        return;
    draw::Region r;
    r.outline = rect(x0, y0, x1, y1);
    r.fill = draw::Fill::Hatch;
    r.hatchSpacing = 0.025 * size;
    r.outlined = true;
    g.add(r, { kConcreteLayer });
}

using Labels = std::vector<draw::LabelPlacement::Request>;

/// A dimension in a group of its own ("Cota b"), its text placed with the labels.
void dimension(draw::Scene &scene, Labels &labels, const char *symbol, Point a, Point b,
               double offset, const std::string &text, double th)
{
    // The dimension's group is "Cota " plus the symbol, e.g. "Cota hn".
    draw::LabelPlacement::AddDimension(scene, labels, std::string("Cota ") + symbol, a, b, offset,
                                       text, th, { kDimensionLayer });
}

/// "0.15 m" from a results field.
std::string metres(const CalcContext &ctx, std::size_t field)
{
    // As the views use them, fields 0 to 6 hold a, b, h, hn, e(t), e(p) and e(f).
    return ctx.results.Text_a[field] + " m";
}

void layers(draw::Scene &scene)
{
    // Four layers; concrete gets the heaviest line weight, 0.35.
    scene.layer(kConcreteLayer, 7, draw::LineType::Continuous, 0.35);
    scene.layer(kDimensionLayer, 7, draw::LineType::Continuous, 0.18);
    scene.layer(kWaterLayer, 5, draw::LineType::Continuous, 0.18);
    scene.layer(kSoilLayer, 32, draw::LineType::Continuous, 0.13);
}

void horizontal(draw::Scene &scene, const CalcContext &ctx)
{
    const DesignState &s = ctx.state;
    const double a = s.widthA, b = s.lengthB, ep = s.thicknessEp;
    // The 0.5 floor keeps the text height at 0.025 or more for a tiny tank. E.g. a = 2, b = 3
    // gives size 3, th 0.15 and a dimension offset of 0.375.
    const double size = std::max({ a, b, 0.5 });
    const double th = 0.05 * size;
    draw::Group &g = scene.group("Secao");
    // The front and back walls span the full width; the side walls fit between them, so no corner
    // is hatched twice.
    concrete(g, 0, 0, a, ep, size);
    concrete(g, 0, b - ep, a, b, size);
    concrete(g, 0, ep, ep, b - ep, size);
    concrete(g, a - ep, ep, a, b - ep, size);
    // a along the bottom, b up the right side, the wall's thickness on the left.
    Labels labels;
    dimension(scene, labels, "a", { a, 0 }, { 0, 0 }, th * 2.5, "a = " + metres(ctx, 0), th);
    dimension(scene, labels, "b", { a, b }, { a, 0 }, th * 2.5, "b = " + metres(ctx, 1), th);
    // The wall's thickness is too thin for a dimension's text: a label inside the ring, or
    // outside it when the ring is too small.
    const std::string wall = "e(p) = " + metres(ctx, 5);
    scene.group(kThicknessGroup);
    // Candidates: inside the ring at its inner top-left corner, or above the ring's top edge.
    labels.push_back({ kThicknessGroup,
                       { draw::TextAt({ ep + th * 0.5, b - ep - th * 0.5 }, wall, th,
                                      draw::HAlign::Left, draw::VAlign::Top),
                         draw::TextAt({ 0, b + th * 0.5 }, wall, th, draw::HAlign::Left,
                                      draw::VAlign::Bottom) },
                       { 0, th * 0.6 },
                       { kDimensionLayer } });
    draw::LabelPlacement::PlaceAll(scene, labels);
}

void vertical(draw::Scene &scene, const CalcContext &ctx)
{
    const DesignState &s = ctx.state;
    const double b = s.lengthB, h = s.heightH;
    const double et = s.thicknessEt, ep = s.thicknessEp, ef = s.thicknessEf;
    const double size = std::max({ b, h, 0.5 });
    const double th = 0.05 * size;
    // Underside of the lid, where the walls end.
    const double top = h - et;
    draw::Group &g = scene.group("Secao");
    const bool buried = IsBuriedCalc(s.calcState);
    if (buried) {
        // Burial height clamped to 0..h. Soil bands 0.2·size wide are drawn on both sides, the
        // left one from −w to 0 and the right one from b.
        const double ht = std::clamp(static_cast<double>(s.buryHeightHt), 0.0, h);
        const double w = 0.2 * size;
        for (double x0 : { -w, b }) {
            draw::Region soil;
            soil.outline = rect(x0, 0, x0 + w, ht);
            soil.fill = draw::Fill::Hatch;
            soil.hatchAngleDeg = -45;
            soil.hatchSpacing = 0.05 * size;
            g.add(soil, { kSoilLayer });
            g.add(draw::Line{ { x0, ht }, { x0 + w, ht } }, { kSoilLayer });
        }
        // The water table is drawn only on the right, dashed, capped at h.
        if (s.waterTableHna > 0) {
            const double hna = std::min(static_cast<double>(s.waterTableHna), h);
            g.add(draw::Line{ { b, hna }, { b + w, hna } },
                  { kWaterLayer, draw::kByLayer, draw::LineType::Dashed });
        }
    }
    // Water surface at ef + hn, held between the top of the bottom slab and the underside of the
    // lid. E.g. ef 0.2, hn 5 and top 3 give 3. The water is drawn only when its depth is positive.
    const double water = std::clamp(ef + static_cast<double>(s.waterLevelHn), ef, top);
    if (water > ef) {
        draw::Region r;
        r.outline = rect(ep, ef, b - ep, water);
        r.opacity = 0.15;
        g.add(r, { kWaterLayer });
        g.add(draw::Line{ { ep, water }, { b - ep, water } }, { kWaterLayer });
    }
    concrete(g, 0, 0, b, ef, size);
    concrete(g, 0, top, b, h, size);
    concrete(g, 0, ef, ep, top, size);
    concrete(g, b - ep, ef, b, top, size);

    const double off = th * 2.5;
    // When buried, the h dimension sits beyond the right soil band: its width 0.2·size plus twice
    // the usual offset.
    const double outside = buried ? 0.2 * size + off * 2 : off;
    Labels labels;
    dimension(scene, labels, "b", { b, 0 }, { 0, 0 }, off, "b = " + metres(ctx, 1), th);
    dimension(scene, labels, "h", { b, h }, { b, 0 }, outside, "h = " + metres(ctx, 2), th);
    // Measured along the inner face of the right wall, from the bottom slab to the water surface.
    dimension(scene, labels, "hn", { b - ep, ef }, { b - ep, water }, th * 1.5,
              "hn = " + metres(ctx, 3), th);
    if (buried) {
        // Recomputed with the same clamp as the soil bands. The texts come from the Text_hn fields
        // 0 and 1.
        const double ht = std::clamp(static_cast<double>(s.buryHeightHt), 0.0, h);
        if (ht > 0)
            dimension(scene, labels, "ht", { -0.2 * size, 0 }, { -0.2 * size, ht }, off,
                      "ht = " + ctx.results.Text_hn[0] + " m", th);
        if (s.waterTableHna > 0)
            dimension(scene, labels, "hna", { -0.08 * size, 0 },
                      { -0.08 * size, std::min<double>(s.waterTableHna, h) }, th * 0.8,
                      "hna = " + ctx.results.Text_hn[1] + " m", th);
    }
    // The members are too thin for a dimension's text: labels inside the tank by each member,
    // or outside it beside the member when the tank is too small.
    const double gap = th * 0.4;
    const auto C = draw::HAlign::Center, L = draw::HAlign::Left, R = draw::HAlign::Right;
    const auto T = draw::VAlign::Top, B = draw::VAlign::Bottom, M = draw::VAlign::Middle;
    const std::string lid = "e(t) = " + metres(ctx, 4);
    const std::string bottom = "e(f) = " + metres(ctx, 6);
    const std::string wall = "e(p) = " + metres(ctx, 5);
    scene.group(kThicknessGroup);
    // Lid candidates: centred under the lid, at its inner left corner, or above the tank.
    labels.push_back({ kThicknessGroup,
                       { draw::TextAt({ b * 0.4, top - gap }, lid, th, C, T),
                         draw::TextAt({ ep + gap, top - gap }, lid, th, L, T),
                         draw::TextAt({ 0, h + gap }, lid, th, L, B) },
                       { 0, th * 0.6 },
                       { kDimensionLayer } });
    // Bottom candidates: centred or at either inner corner above the slab, or below the tank at
    // the middle or the right end.
    labels.push_back({ kThicknessGroup,
                       { draw::TextAt({ b * 0.4, ef + gap }, bottom, th, C, B),
                         draw::TextAt({ ep + gap, ef + gap }, bottom, th, L, B),
                         draw::TextAt({ b * 0.5, -gap }, bottom, th, C, T),
                         draw::TextAt({ b - ep - 2.5 * th, ef + gap }, bottom, th, R, B),
                         draw::TextAt({ b, -gap }, bottom, th, R, T) },
                       { 0, -th * 0.6 },
                       { kDimensionLayer } });
    // Wall candidates: at mid-height of the wall or of the water, shifted 1.6 text heights away
    // from the lid or bottom labels, or outside left of the wall or above the tank.
    labels.push_back({ kThicknessGroup,
                       { draw::TextAt({ ep + gap, (ef + top) * 0.5 }, wall, th, L, M),
                         draw::TextAt({ ep + gap, (ef + water) * 0.5 }, wall, th, L, M),
                         draw::TextAt({ ep + gap, top - gap - 1.6 * th }, wall, th, L, T),
                         draw::TextAt({ ep + gap, ef + gap + 1.6 * th }, wall, th, L, B),
                         draw::TextAt({ -gap, (ef + top) * 0.5 }, wall, th, R, M),
                         draw::TextAt({ 0, h + gap + 1.6 * th }, wall, th, L, B) },
                       { 0, th * 0.6 },
                       { kDimensionLayer } });
    draw::LabelPlacement::PlaceAll(scene, labels);
}

} // namespace

// Any view other than Horizontal draws the vertical section.
draw::Scene Build(const CalcContext &ctx, View view)
{
    draw::Scene scene;
    layers(scene);
    if (view == View::Horizontal)
        horizontal(scene, ctx);
    else
        vertical(scene, ctx);
    PictureFrame::AddMargin(scene);
    return scene;
}

} // namespace TankSections

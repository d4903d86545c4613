/*
 * Draws the dimension study's cost chart as a scene. Each axis scale comes from the extremes of
 * the ranked candidates, widened by a twentieth each way and rounded out to steps of 1, 2 or 5
 * times a power of ten. Grid lines, tick labels, the frame, the axis titles and one circle per
 * candidate all go into a single group. Ordinary candidates are drawn first on their own layer,
 * then the best ones are drawn filled and larger on top.
 */
#include "study/StudyChart.h"

#include "core/Numbers.h"

#include <algorithm>
#include <cmath>

namespace StudyChart {

namespace {

const char *const kAxisLayer = "Eixos";
const char *const kGridLayer = "Grade";
const char *const kPointLayer = "Candidatos";
const char *const kBestLayer = "Melhores";
const char *const kTextLayer = "Textos";

/// Points of the labels, the same at any size of the picture.
constexpr double kLabelPoints = 8.0;

/// A round step for about `count` intervals over `span`: 1, 2 or 5 times a power of ten.
double niceStep(double span, int count)
{
    // A zero, negative or NaN span has no sensible step, so 1 is returned.
    if (!(span > 0))
        return 1.0;
    // Example: span 3.7 and count 5 give raw 0.74 and power 0.1; 0.1, 0.2 and 0.5 are all below
    // 0.74, so the step is 1.0. A raw of 0.15 would stop at 0.2.
    const double raw = span / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : { 1.0, 2.0, 5.0 }) {
        if (m * power >= raw)
            return m * power;
    }
    return 10.0 * power;
}

struct Scale
{
    double min = 0;
    double max = 1;
    double step = 1;

    // Linear: min maps to 0 and max to length; scaleOf makes sure max is above min.
    double map(double v, double length) const { return (v - min) / (max - min) * length; }
};

/// A range with room around the values, starting and ending on round steps.
Scale scaleOf(double lo, double hi)
{
    // A single value, or all values equal, has no width, so it is padded by a tenth of its size,
    // at least 1. Example: 250 becomes 225 to 275, with step 10 and scale 220 to 280.
    if (!(hi > lo)) {
        const double pad = std::max(std::fabs(lo) * 0.1, 1.0);
        lo -= pad;
        hi += pad;
    }
    Scale s;
    s.step = niceStep(hi - lo, 5);
    s.min = std::floor(lo / s.step) * s.step;
    s.max = std::ceil(hi / s.step) * s.step;
    // Guards the case where rounding leaves no width, so that map never divides by zero.
    if (!(s.max > s.min))
        s.max = s.min + s.step;
    return s;
}

draw::Text label(draw::Point at, std::string text, draw::HAlign h, draw::VAlign v,
                 double rotation = 0.0)
{
    draw::Text t;
    t.at = at;
    t.text = std::move(text);
    // With fixedSize the height is in points, not model units, so labels keep their size at any
    // zoom.
    t.height = kLabelPoints;
    t.fixedSize = true;
    t.hAlign = h;
    t.vAlign = v;
    t.rotationDeg = rotation;
    return t;
}

} // namespace

double AxisValue(const DimensionStudy::Candidate &c, Axis axis)
{
    return axis == Axis::PlanArea ? c.a * c.b : c.h;
}

draw::Scene Build(const std::vector<DimensionStudy::Candidate> &ranked, std::size_t bestCount,
                  Axis axis, const RegionalSettings &regional, double aspect)
{
    // A NaN or infinite aspect falls back to 1; the default 5/3 gives a width of 200.
    const double width = kHeight * std::clamp(std::isfinite(aspect) ? aspect : 1.0, 1.0, 4.0);
    draw::Scene scene;
    scene.layer(kGridLayer, 9, draw::LineType::Continuous, 0.09);
    scene.layer(kAxisLayer, 7, draw::LineType::Continuous, 0.25);
    scene.layer(kPointLayer, 8, draw::LineType::Continuous, 0.13);
    scene.layer(kBestLayer, 5, draw::LineType::Continuous, 0.25);
    scene.layer(kTextLayer, 7, draw::LineType::Continuous, 0.18);
    draw::Group &g = scene.group("Grafico");
    const draw::Stroke grid{ kGridLayer };
    const draw::Stroke axes{ kAxisLayer };
    const draw::Stroke text{ kTextLayer };

    // With no candidates the default 0 to 1 scales still give a frame and grid, but no tick
    // labels.
    Scale xs, ys;
    if (!ranked.empty()) {
        double xlo = AxisValue(ranked[0], axis), xhi = xlo;
        double ylo = ranked[0].cost, yhi = ylo;
        for (const auto &c : ranked) {
            xlo = std::min(xlo, AxisValue(c, axis));
            xhi = std::max(xhi, AxisValue(c, axis));
            ylo = std::min(ylo, c.cost);
            yhi = std::max(yhi, c.cost);
        }
        // A margin of a twentieth each way keeps the points off the frame.
        xs = scaleOf(xlo - (xhi - xlo) / 20, xhi + (xhi - xlo) / 20);
        ys = scaleOf(ylo - (yhi - ylo) / 20, yhi + (yhi - ylo) / 20);
    }
    const auto number = [&regional](double v) { return DoubleText(TextToNumber(v, 2), regional); };

    // Grid and tick labels on round values.
    for (double x = xs.min; x <= xs.max + xs.step * 1e-6; x += xs.step) {
        const double px = xs.map(x, width);
        g.add(draw::Line{ { px, 0 }, { px, kHeight } }, grid);
        if (!ranked.empty())
            g.add(label({ px, -2 }, number(x), draw::HAlign::Center, draw::VAlign::Top), text);
    }
    for (double y = ys.min; y <= ys.max + ys.step * 1e-6; y += ys.step) {
        const double py = ys.map(y, kHeight);
        g.add(draw::Line{ { 0, py }, { width, py } }, grid);
        if (!ranked.empty())
            g.add(label({ -2, py }, number(y), draw::HAlign::Right, draw::VAlign::Middle), text);
    }
    g.add(draw::Polyline{ { { 0, 0 }, { width, 0 }, { width, kHeight }, { 0, kHeight } }, true },
          axes);
    g.add(label({ width / 2, -12 },
                axis == Axis::PlanArea ? "Área em planta a·b (m²)" : "Altura h (m)",
                draw::HAlign::Center, draw::VAlign::Top),
          text);
    g.add(label({ -24, kHeight / 2 }, "Custo total", draw::HAlign::Center, draw::VAlign::Bottom,
                90.0),
          text);

    // The others first, so that the best ones are drawn over them; the best one is the largest.
    const double r = 1.1;
    // Counts down from the last candidate to bestCount without wrapping below zero; if bestCount
    // covers the whole list, nothing is drawn here.
    for (std::size_t i = ranked.size(); i-- > bestCount;) {
        const auto &c = ranked[i];
        g.add(draw::Circle{ { xs.map(AxisValue(c, axis), width), ys.map(c.cost, kHeight) },
                            r,
                            false },
              draw::Stroke{ kPointLayer });
    }
    // Goes from the last best candidate to the first, so ranked[0] is drawn last, on top, with
    // radius 2.2 against 1.65 for the others.
    for (std::size_t i = std::min(bestCount, ranked.size()); i-- > 0;) {
        const auto &c = ranked[i];
        g.add(draw::Circle{ { xs.map(AxisValue(c, axis), width), ys.map(c.cost, kHeight) },
                            i == 0 ? 2.0 * r : 1.5 * r,
                            true },
              draw::Stroke{ kBestLayer });
    }
    return scene;
}

} // namespace StudyChart

#include "checks/ChecksPicture.h"

#include "checks/ChecksTable.h"
#include "checks/Verifications.h"
#include "core/CalcContext.h"
#include "core/Numbers.h"
#include "draw/LabelPlacement.h"

#include <algorithm>
#include <cmath>

namespace ChecksPicture {

namespace {

std::vector<draw::Point> Rect(double x0, double y0, double x1, double y1)
{
    return { { x0, y0 }, { x1, y0 }, { x1, y1 }, { x0, y1 } };
}

std::string UtilisationText(const CalcContext &ctx, double u)
{
    if (!std::isfinite(u))
        return "sem armadura";
    return ChecksTable::Utilisation(ctx, u);
}

using Labels = std::vector<draw::LabelPlacement::Request>;

draw::Text Spot(draw::Point at, const std::string &text, double th, draw::VAlign v)
{
    draw::Text t;
    t.at = at;
    t.text = text;
    t.height = th;
    t.hAlign = draw::HAlign::Center;
    t.vAlign = v;
    return t;
}

/// One section: the lid and the bottom of span `span`, the two walls seen cut. The members'
/// labels wait in `labels` for their places: the lid's above it, the bottom's and the caption
/// below, the walls' (one for both) between them or above the lid's.
void Section(draw::Scene &scene, Labels &labels, const CalcContext &ctx,
             const Verifications::Report &r, const char *name, const char *caption, double x0,
             double span, const char *walls, double th)
{
    const DesignState &s = ctx.state;
    const double h = s.heightH, et = s.thicknessEt, ep = s.thicknessEp, ef = s.thicknessEf;
    draw::Group &g = scene.group(name);
    const double mid = x0 + span / 2;
    const auto Middle = draw::VAlign::Middle;
    auto member = [&](const char *m, std::vector<draw::Point> outline) {
        const double u = r.worstOfMember(m);
        g.add(draw::Region{ std::move(outline), draw::Fill::Solid, 0.75, 45, 0.1, true },
              { kMemberLayer, ColorOf(u) });
        return std::string(m) + "\n" + UtilisationText(ctx, u);
    };
    const std::string lid = member("Tampa", Rect(x0, h - et, x0 + span, h));
    const std::string bottom = member("Fundo", Rect(x0, 0, x0 + span, ef));
    const std::string wall = member(walls, Rect(x0, ef, x0 + ep, h - et));
    member(walls, Rect(x0 + span - ep, ef, x0 + span, h - et));
    const draw::Stroke text{ kTextLayer };
    labels.push_back({ name, { Spot({ mid, h + 1.8 * th }, lid, th, Middle) }, { 0, th }, text });
    labels.push_back({ name,
                       { Spot({ mid, h / 2 }, wall, th, Middle),
                         Spot({ mid, h + 5.4 * th }, wall, th, Middle) },
                       { 0, th },
                       text });
    labels.push_back({ name, { Spot({ mid, -1.8 * th }, bottom, th, Middle) }, { 0, -th }, text });
    labels.push_back({ name,
                       { Spot({ mid, -4.0 * th }, caption, th, draw::VAlign::Top) },
                       { 0, -th },
                       text });
}

} // namespace

draw::ColorIndex ColorOf(double utilisation)
{
    if (!(utilisation <= 1.0))
        return 1;
    return utilisation <= 0.8 ? 3 : 2;
}

draw::Scene Build(const CalcContext &ctx, const Verifications::Report &report)
{
    draw::Scene scene;
    scene.layer(kMemberLayer, 8, draw::LineType::Continuous, 0.3);
    scene.layer(kTextLayer, 7, draw::LineType::Continuous, 0.18);
    const DesignState &s = ctx.state;
    if (!(s.widthA > 0) || !(s.lengthB > 0) || !(s.heightH > 0))
        return scene;
    // Across b the walls of length a are cut; across a those of length b. The texts of both
    // sections are of one size, and the sections far enough apart for the widest of them.
    const double th = 0.055 * std::max({ s.widthA, s.lengthB, s.heightH });
    double widest = 0;
    for (const char *t : { "Corte ao longo de b", "Parede (a)", "Tampa", "Fundo" })
        widest = std::max(widest, draw::TextWidth(t, th));
    widest = std::max(widest, draw::TextWidth(UtilisationText(ctx, 1.0) + "00", th));
    const double gap =
            std::max(0.5 * std::max(s.widthA, s.lengthB), widest + th - (s.widthA + s.lengthB) / 2);
    Labels labels;
    Section(scene, labels, ctx, report, "CorteB", "Corte ao longo de b", 0, s.lengthB, "Parede (a)",
            th);
    Section(scene, labels, ctx, report, "CorteA", "Corte ao longo de a", s.lengthB + gap, s.widthA,
            "Parede (b)", th);
    draw::LabelPlacement::PlaceAll(scene, labels);
    return scene;
}

} // namespace ChecksPicture

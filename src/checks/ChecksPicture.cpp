#include "checks/ChecksPicture.h"

#include "checks/ChecksTable.h"
#include "checks/Verifications.h"
#include "core/CalcContext.h"
#include "core/Numbers.h"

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

/// One section: the lid and the bottom of span `span`, the two walls seen cut.
void Section(draw::Scene &scene, const CalcContext &ctx, const Verifications::Report &r,
             const char *name, const char *caption, double x0, double span, const char *walls)
{
    const DesignState &s = ctx.state;
    const double h = s.heightH, et = s.thicknessEt, ep = s.thicknessEp, ef = s.thicknessEf;
    draw::Group &g = scene.group(name);
    const double size = std::max(span, h);
    const double th = 0.045 * size;
    auto member = [&](const char *m, std::vector<draw::Point> outline, draw::Point at) {
        const double u = r.worstOfMember(m);
        g.add(draw::Region{ std::move(outline), draw::Fill::Solid, 0.75, 45, 0.1, true },
              { kMemberLayer, ColorOf(u) });
        draw::Text t;
        t.at = at;
        t.text = std::string(m) + "\n" + UtilisationText(ctx, u);
        t.height = th;
        t.hAlign = draw::HAlign::Center;
        t.vAlign = draw::VAlign::Middle;
        g.add(t, { kTextLayer });
    };
    member("Tampa", Rect(x0, h - et, x0 + span, h), { x0 + span / 2, h + 1.6 * th });
    member("Fundo", Rect(x0, 0, x0 + span, ef), { x0 + span / 2, -1.6 * th });
    member(walls, Rect(x0, ef, x0 + ep, h - et), { x0 + span / 2, h / 2 });
    member(walls, Rect(x0 + span - ep, ef, x0 + span, h - et), { x0 + span / 2, h / 2 });
    draw::Text t;
    t.at = { x0 + span / 2, -4.0 * th };
    t.text = caption;
    t.height = th;
    t.hAlign = draw::HAlign::Center;
    t.vAlign = draw::VAlign::Top;
    g.add(t, { kTextLayer });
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
    // Across b the walls of length a are cut; across a those of length b.
    Section(scene, ctx, report, "CorteB", "Corte ao longo de b", 0, s.lengthB, "Parede (a)");
    Section(scene, ctx, report, "CorteA", "Corte ao longo de a",
            s.lengthB + 0.5 * std::max(s.widthA, s.lengthB), s.widthA, "Parede (b)");
    return scene;
}

} // namespace ChecksPicture

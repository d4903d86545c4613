#include "study/StudyChart.h"
#include "core/RegionalSettings.h"

#include <gtest/gtest.h>

#include <variant>

namespace {

using DimensionStudy::Candidate;

Candidate candidate(double a, double b, double h, double cost)
{
    Candidate c;
    c.a = a;
    c.b = b;
    c.h = h;
    c.cost = cost;
    return c;
}

// Every candidate is a point at its (plan area or height, cost) inside the frame; the best ones
// are filled on their own layer, the cheapest drawn largest.
TEST(StudyChart, PlacesEveryCandidateAndHighlightsTheBest)
{
    const auto pt = FixedRegionalSettings::ptBR();
    const std::vector<Candidate> ranked = { candidate(2, 2, 3, 1000), candidate(3, 2, 2, 1500),
                                            candidate(4, 3, 1.5, 2500) };
    for (const auto axis : { StudyChart::Axis::PlanArea, StudyChart::Axis::Height }) {
        const draw::Scene scene = StudyChart::Build(ranked, 2, axis, pt);
        const draw::Group *g = scene.findGroup("Grafico");
        ASSERT_NE(g, nullptr);
        std::vector<const draw::Circle *> best, others;
        for (const draw::Item &item : g->items) {
            if (const auto *c = std::get_if<draw::Circle>(&item.shape))
                (item.stroke.layer == "Melhores" ? best : others).push_back(c);
        }
        ASSERT_EQ(best.size(), 2u);
        ASSERT_EQ(others.size(), 1u);
        EXPECT_TRUE(best[0]->filled && best[1]->filled);
        EXPECT_FALSE(others[0]->filled);
        // Drawn last, on top: the cheapest, the largest point.
        EXPECT_GT(best[1]->radius, best[0]->radius);
        for (const draw::Circle *c : { best[0], best[1], others[0] }) {
            EXPECT_GE(c->centre.x, 0);
            EXPECT_LE(c->centre.x, StudyChart::kHeight * StudyChart::kDefaultAspect);
            EXPECT_GE(c->centre.y, 0);
            EXPECT_LE(c->centre.y, StudyChart::kHeight);
        }
        // Cost rises upwards; the axis value follows the chosen axis.
        EXPECT_LT(best[1]->centre.y, best[0]->centre.y);
        EXPECT_LT(best[0]->centre.y, others[0]->centre.y);
        if (axis == StudyChart::Axis::PlanArea)
            EXPECT_LT(best[1]->centre.x, others[0]->centre.x);
        else
            EXPECT_GT(best[1]->centre.x, others[0]->centre.x);
    }
    // No candidates: the frame and its titles only.
    const draw::Scene empty = StudyChart::Build({}, 0, StudyChart::Axis::PlanArea, pt);
    EXPECT_FALSE(empty.bounds().empty);
}

} // namespace

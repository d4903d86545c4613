// Properties of the verifications over random projects of both kinds and all three layouts,
// calculated through the input chain as the user would: the design's own cases pass with the
// bars it chose, a smaller bar at the same spacing carries less, and a tank without ground water
// has nothing to float, and "Ajustar armaduras" leaves every position it does not name as
// unmendable passing its bending, crack and spacing checks.
#include "checks/ReinforcementAdjust.h"
#include "checks/Verifications.h"
#include "core/BarGauge.h"
#include "input/CalculationLaunch.h"
#include "input/FlowTestContext.h"
#include "input/InputChain.h"
#include "input/InputFlows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

namespace {

using InputChain::InputWindow;

std::string Text(double v)
{
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", v);
    return b;
}

struct RandomProject : FlowTestContext
{
    bool calculated = false;
    bool buried = false;

    RandomProject(std::mt19937 &rng, bool groundWater)
    {
        auto uni = [&rng](double lo, double hi) {
            return std::uniform_real_distribution<double>(lo, hi)(rng);
        };
        buried = uni(0, 1) < 0.5;
        const std::int16_t layouts[] = { kHorizontalLayout, kVerticalLayout, kTwoWayLayout };
        const std::int16_t layout = layouts[std::uniform_int_distribution<int>(0, 2)(rng)];
        FormModel &kind = ctx->forms.FormTipoElev;
        kind.setState("OptionElevada", buried ? 0 : 1);
        kind.setState("OptionEnterrada", buried ? 1 : 0);
        const double h = uni(1.5, 4.0);
        FormModel &geo = ctx->forms.FormDadosGeometricos;
        geo.setText("Text_a", Text(uni(1.5, 6.0)));
        geo.setText("Text_b", Text(uni(1.5, 6.0)));
        geo.setText("Text_h", Text(h));
        geo.setText("Text_hn", Text(uni(0.5, h - 0.6)));
        FormModel &soil = ctx->forms.FormDadosEnterrada;
        const double ht = uni(0.5, h);
        soil.setText("Textht", Text(ht));
        soil.setText("Textqt", Text(uni(0, 500)));
        soil.setText("TextGama", Text(uni(1.5, 2.0)));
        soil.setText("TextAngSolo", Text(std::round(uni(25, 35))));
        soil.setText("TextAngTerreno", "0");
        InputChain::SetGroundWaterBox(soil, groundWater);
        if (groundWater)
            soil.setText("Texthna", Text(uni(0.2, ht)));

        InputWindow w = InputWindow::FormTipoElev;
        while (w != InputWindow::FormPosicaoAs) {
            const InputWindow next = InputFlows::Forward(*ctx, w);
            if (next == w)
                return; // an input limit refused the draw
            w = next;
        }
        InputChain::ChooseLayout(ctx->forms.FormPosicaoAs, layout);
        calculated = CalculationLaunch::LaunchCalculation(*ctx).status
                == CalculationLaunch::LaunchStatus::Calculated;
    }
};

TEST(ChecksProperties, TheDesignsOwnMomentsPassWithTheBarsItChose)
{
    std::mt19937 rng(19);
    int projects = 0;
    for (int i = 0; i < 160; ++i) {
        RandomProject p(rng, i % 2 == 0);
        if (!p.calculated)
            continue;
        ++projects;
        const Verifications::Report r = Verifications::Verify(*p.ctx);
        const float gammaF = p.ctx->state.gammaLoads;
        for (const Verifications::CheckRow &row : r.rows) {
            if (row.kind != Verifications::Kind::Bending)
                continue;
            const RebarPosition &pos = p.ctx->rebarPosition(row.position);
            // A moment no larger than the one the position was designed for.
            if (row.acting / gammaF > pos.MK + 0.01)
                continue;
            // The design sizes the steel at the depth of the reference bar (d_ref = h − c −
            // ø_ref/2). When the gauge search settles on a thicker bar, its centre sits deeper
            // and the lever arm is d = h − c − ø/2 < d_ref: the same steel resists about
            // d/d_ref of the moment it was sized for, and the honest check shows a utilisation
            // up to d_ref/d above the design's. The design stays as it is; the bound scales by
            // d_ref/d, and "Ajustar armaduras" mends such a position (see the test below).
            const float ref = p.ctx->state.crackRefGauge.diameterMm;
            const double cover = p.ctx->state.minCover;
            const double bound = pos.gauge.diameterMm <= ref ? 1.01
                                                             : 1.01 * (pos.D - cover - ref / 20.0)
                            / (pos.D - cover - pos.gauge.diameterMm / 20.0);
            EXPECT_LE(row.utilisation, bound)
                    << "project " << i << ", position " << row.position << ", " << row.caseName
                    << " " << row.label << ": Mk " << row.acting / gammaF << " of " << pos.MK
                    << ", ARE " << pos.ARE << ", D " << pos.D << ", ø " << pos.gauge.diameterMm
                    << " c " << pos.C << ", As " << row.resisting;
        }
    }
    EXPECT_GT(projects, 40);
}

/// The largest utilisation of the rows of position `n` that depend on its bars' strength.
double WorstStrength(const Verifications::Report &r, int n)
{
    double worst = 0;
    for (const Verifications::CheckRow &row : r.rows)
        if (row.position == n
            && (row.kind == Verifications::Kind::Bending
                || row.kind == Verifications::Kind::BendingTension))
            worst = std::max(worst, row.utilisation);
    return worst;
}

TEST(ChecksProperties, ASmallerBarAtTheSameSpacingRaisesTheUtilisation)
{
    std::mt19937 rng(7);
    int compared = 0;
    for (int i = 0; i < 40; ++i) {
        RandomProject p(rng, true);
        if (!p.calculated)
            continue;
        const Verifications::Report before = Verifications::Verify(*p.ctx);
        for (int n = 1; n <= 20; ++n) {
            RebarPosition &pos = p.ctx->rebarPosition(n);
            const double worst = WorstStrength(before, n);
            const std::int16_t row = GaugeIndexOf(pos.gauge.diameterMm);
            if (!(worst > 0) || !std::isfinite(worst) || row <= 1)
                continue;
            const RebarPosition kept = pos;
            pos.gauge = GaugeByIndex(row - 1);
            const double after = WorstStrength(Verifications::Verify(*p.ctx), n);
            EXPECT_GT(after, worst) << "project " << i << ", position " << n;
            pos = kept;
            ++compared;
        }
    }
    EXPECT_GT(compared, 50);
}

TEST(ChecksProperties, AfterTheAdjustmentEveryPositionPassesOrIsNamed)
{
    std::mt19937 rng(23);
    int mended = 0;
    for (int i = 0; i < 40; ++i) {
        RandomProject p(rng, i % 2 == 0);
        if (!p.calculated)
            continue;
        const auto before = p.ctx->rebarPositions;
        const ReinforcementAdjust::Plan plan = ReinforcementAdjust::Propose(*p.ctx);
        EXPECT_EQ(p.ctx->rebarPositions, before) << "project " << i;
        ReinforcementAdjust::Apply(*p.ctx, plan);
        mended += static_cast<int>(plan.changes.size());
        const Verifications::Report r = Verifications::Verify(*p.ctx);
        EXPECT_EQ(r.failed(), plan.failedAfter) << "project " << i;
        EXPECT_LE(plan.failedAfter, plan.failedBefore) << "project " << i;
        for (const Verifications::CheckRow &row : r.rows) {
            const bool bars = row.kind == Verifications::Kind::Bending
                    || row.kind == Verifications::Kind::BendingTension
                    || row.kind == Verifications::Kind::Crack
                    || row.kind == Verifications::Kind::Spacing;
            if (!bars || row.ok)
                continue;
            const std::string named = "N" + p.ctx->rebarPosition(row.position).N + " (";
            const bool reported =
                    std::any_of(plan.unmended.begin(), plan.unmended.end(),
                                [&named](const std::string &u) { return u.rfind(named, 0) == 0; });
            EXPECT_TRUE(reported) << "project " << i << ", position " << row.position << " "
                                  << Verifications::KindName(row.kind) << " fails unnamed";
        }
    }
    EXPECT_GT(mended, 5);
}

TEST(ChecksProperties, FlotationOnlyWithGroundWater)
{
    std::mt19937 rng(3);
    int buried = 0;
    for (int i = 0; i < 40; ++i) {
        const bool groundWater = i % 2 == 0;
        RandomProject p(rng, groundWater);
        if (!p.calculated || !p.buried)
            continue;
        ++buried;
        const Verifications::Report r = Verifications::Verify(*p.ctx);
        EXPECT_EQ(r.flotation.has_value(), groundWater) << "project " << i;
        EXPECT_TRUE(r.bearing.has_value());
        EXPECT_FALSE(r.supports.has_value());
    }
    EXPECT_GT(buried, 8);
}

} // namespace

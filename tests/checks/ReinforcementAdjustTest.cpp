// "Ajustar armaduras" on the default projects calculated through the input chain: a weakened
// position gets the lightest bars that pass and the checks made again confirm it; a shear
// failure is answered with the thickness that carries it; a design with nothing failing is left
// alone. The proposal never changes the design it looks at.
#include "checks/ReinforcementAdjust.h"
#include "checks/SectionChecks.h"
#include "checks/Verifications.h"
#include "core/BarGauge.h"
#include "design/ModulersvARM.h"
#include "input/CalculationLaunch.h"
#include "input/FlowTestContext.h"
#include "input/InputChain.h"
#include "input/InputFlows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using InputChain::InputWindow;
using Verifications::Kind;

struct Project : FlowTestContext
{
    Project(bool elevated, std::int16_t layout)
    {
        FormModel &kind = ctx->forms.FormTipoElev;
        kind.setState("OptionElevada", elevated ? 1 : 0);
        kind.setState("OptionEnterrada", elevated ? 0 : 1);
        InputWindow w = InputWindow::FormTipoElev;
        while (w != InputWindow::FormPosicaoAs) {
            const InputWindow next = InputFlows::Forward(*ctx, w);
            if (next == w)
                ADD_FAILURE() << ctx->state.inputError.message;
            if (next == w)
                return;
            w = next;
        }
        InputChain::ChooseLayout(ctx->forms.FormPosicaoAs, layout);
        EXPECT_EQ(CalculationLaunch::LaunchCalculation(*ctx).status,
                  CalculationLaunch::LaunchStatus::Calculated);
    }
};

bool PositionPasses(const Verifications::Report &r, int n)
{
    for (const Verifications::CheckRow &row : r.rows)
        if (row.position == n && !row.ok
            && (row.kind == Kind::Bending || row.kind == Kind::BendingTension
                || row.kind == Kind::Crack || row.kind == Kind::Spacing))
            return false;
    return true;
}

/// The first position that carries a moment, given the thinnest gauge at the widest spacing the
/// grid allows: it fails its bending.
int Weaken(CalcContext &ctx)
{
    for (int n = 1; n <= 20; ++n) {
        RebarPosition &p = ctx.rebarPosition(n);
        if (p.MK < 200 || p.OUTAS != 0)
            continue;
        for (int count = 1; count <= 100; ++count) {
            const RebarPosition a = ModulersvARM::ArrangementWith(ctx, p, GaugeByIndex(1),
                                                                  static_cast<std::int16_t>(count));
            if (a.BADAS == 0) {
                p = a;
                break;
            }
        }
        if (!PositionPasses(Verifications::Verify(ctx), n))
            return n;
    }
    return 0;
}

struct Case
{
    const char *name;
    bool elevated;
    std::int16_t layout;
};

class Mends : public ::testing::TestWithParam<Case>
{
};

TEST_P(Mends, AWeakenedPositionGetsTheLightestBarsThatPass)
{
    Project p(GetParam().elevated, GetParam().layout);
    CalcContext &ctx = *p.ctx;
    const int n = Weaken(ctx);
    ASSERT_GT(n, 0);
    const auto positions = ctx.rebarPositions;
    const DesignState state = ctx.state;

    const ReinforcementAdjust::Plan plan = ReinforcementAdjust::Propose(ctx);
    EXPECT_EQ(ctx.rebarPositions, positions) << "the proposal changed the design";
    EXPECT_EQ(ctx.state.thicknessEp, state.thicknessEp);
    ASSERT_FALSE(plan.changes.empty());
    const ReinforcementAdjust::Change *change = nullptr;
    for (const auto &c : plan.changes)
        if (c.position == n)
            change = &c;
    ASSERT_NE(change, nullptr);
    EXPECT_GT(change->utilisationBefore, 1.0);
    EXPECT_LE(change->utilisationAfter, 1.0);
    EXPECT_EQ(change->after.BADAS, 0);
    EXPECT_GE(change->after.C, ctx.state.minSpacing);
    EXPECT_LE(change->after.C, ctx.state.maxSpacing);
    // What the grid's own command makes of that gauge and spacing: counts and length follow.
    EXPECT_EQ(change->after.CMP, positions[n - 1].CMP);
    EXPECT_EQ(change->after.DIST, positions[n - 1].DIST);

    ReinforcementAdjust::Apply(ctx, plan);
    const Verifications::Report after = Verifications::Verify(ctx);
    EXPECT_TRUE(PositionPasses(after, n));
    EXPECT_EQ(after.failed(), plan.failedAfter);
    EXPECT_LT(plan.failedAfter, plan.failedBefore);

    // Nothing lighter in the gauge it had or a larger one passes: the one chosen is the
    // lightest.
    const double chosen = SectionChecks::ProvidedArea(ctx.state, change->after);
    const RebarPosition kept = ctx.rebarPosition(n);
    EXPECT_GE(change->after.gauge.diameterMm, change->before.gauge.diameterMm);
    for (int j = GaugeIndexOf(change->before.gauge.diameterMm); j <= 12; ++j)
        for (int count = 1; count <= 100; ++count) {
            const RebarPosition a = ModulersvARM::ArrangementWith(ctx, kept, GaugeByIndex(j),
                                                                  static_cast<std::int16_t>(count));
            if (a.BADAS != 0 || !(SectionChecks::ProvidedArea(ctx.state, a) < chosen - 1e-9))
                continue;
            ctx.rebarPosition(n) = a;
            EXPECT_FALSE(PositionPasses(Verifications::Verify(ctx), n))
                    << "ø" << a.gauge.diameterMm << " c" << a.C << " is lighter and passes";
        }
    ctx.rebarPosition(n) = kept;

    const std::string text = ReinforcementAdjust::Message(ctx, plan);
    EXPECT_NE(text.find(ReinforcementAdjust::ChangeText(ctx, *change)), std::string::npos) << text;
    EXPECT_NE(text.find("N" + change->before.N + ": ø"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(DefaultProjects, Mends,
                         ::testing::Values(Case{ "ElevatedHorizontal", true, kHorizontalLayout },
                                           Case{ "ElevatedTwoWay", true, kTwoWayLayout },
                                           Case{ "BuriedVertical", false, kVerticalLayout },
                                           Case{ "BuriedHorizontal", false, kHorizontalLayout }),
                         [](const ::testing::TestParamInfo<Case> &info) {
                             return std::string(info.param.name);
                         });

TEST(ReinforcementAdjust, ShearIsAnsweredWithTheThicknessThatCarriesIt)
{
    Project p(true, kHorizontalLayout);
    CalcContext &ctx = *p.ctx;
    // Walls far thinner than designed (the bars keep their own depth): their shear fails.
    ctx.state.thicknessEp = 0.05f;
    const Verifications::Report before = Verifications::Verify(ctx);
    bool shearFails = false;
    for (const auto &row : before.rows)
        shearFails |= row.kind == Kind::Shear && row.member == "Parede (a)" && !row.ok;
    ASSERT_TRUE(shearFails);

    const ReinforcementAdjust::Plan plan = ReinforcementAdjust::Propose(ctx);
    EXPECT_EQ(ctx.state.thicknessEp, 0.05f);
    std::string shear;
    for (const std::string &u : plan.unmended)
        if (u.rfind("Cisalhamento em Parede (a)", 0) == 0)
            shear = u;
    ASSERT_FALSE(shear.empty()) << ReinforcementAdjust::Message(ctx, plan);
    const std::string from = "precisa passar de 5 cm para ";
    const auto at = shear.find(from);
    ASSERT_NE(at, std::string::npos) << shear;
    const int cm = std::stoi(shear.substr(at + from.size()));
    EXPECT_GT(cm, 5);

    // The thickness named carries every shear of the walls with the bars they have; one
    // centimetre less does not.
    auto wallsPass = [&ctx](int thicknessCm) {
        ctx.state.thicknessEp = static_cast<float>(thicknessCm) / 100.0f;
        for (const auto &row : Verifications::Verify(ctx).rows)
            if (row.kind == Kind::Shear && row.member == "Parede (a)" && !row.ok)
                return false;
        return true;
    };
    EXPECT_TRUE(wallsPass(cm));
    EXPECT_FALSE(wallsPass(cm - 1));
}

TEST(ReinforcementAdjust, NothingFailingChangesNothing)
{
    Project p(true, kHorizontalLayout);
    CalcContext &ctx = *p.ctx;
    // Mend whatever the bars can, then ask again: the second run has nothing left to change.
    ReinforcementAdjust::Apply(ctx, ReinforcementAdjust::Propose(ctx));
    const auto positions = ctx.rebarPositions;
    const ReinforcementAdjust::Plan again = ReinforcementAdjust::Propose(ctx);
    EXPECT_TRUE(again.changes.empty());
    EXPECT_EQ(again.failedAfter, again.failedBefore);
    EXPECT_TRUE(ReinforcementAdjust::Apply(ctx, again).empty());
    EXPECT_EQ(ctx.rebarPositions, positions);

    // A design that meets every check says so.
    ReinforcementAdjust::Plan clean;
    EXPECT_EQ(ReinforcementAdjust::Message(ctx, clean),
              "Todas as verificações atendem: nenhuma armadura foi alterada.");
}

TEST(ReinforcementAdjust, NoCalculationNoProposal)
{
    FlowTestContext p;
    const ReinforcementAdjust::Plan plan = ReinforcementAdjust::Propose(*p.ctx);
    EXPECT_TRUE(plan.changes.empty());
    EXPECT_TRUE(plan.unmended.empty());
    EXPECT_EQ(plan.failedBefore, 0);
}

} // namespace

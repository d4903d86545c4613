// The verifications of a calculated project (every position in every case, shear, tension,
// flotation, bearing, durability), alone and after the whole calculation: they run after every
// calculation and every edit of a position, so they must stay far below what the eye notices.
#include "checks/Verifications.h"
#include "core/AppContext.h"
#include "core/RegionalSettings.h"
#include "input/CalculationLaunch.h"
#include "input/InputChain.h"
#include "input/InputFlows.h"
#include "settings/ApplySettings.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using InputChain::InputWindow;

std::unique_ptr<AppContext> makeContext(bool buried)
{
    auto ctx = std::make_unique<AppContext>(
            std::make_unique<FixedRegionalSettings>(FixedRegionalSettings::ptBR()),
            ProgramPaths("/nonexistent/reservium-home", "/nonexistent/reservium-data"));
    ApplySettings(*ctx);
    ctx->forms.FormTipoElev.setState("OptionElevada", buried ? 0 : 1);
    ctx->forms.FormTipoElev.setState("OptionEnterrada", buried ? 1 : 0);
    return ctx;
}

/// The chain from the tank-kind window to the calculation; true when it calculated.
bool calculate(AppContext &ctx, std::int16_t layout)
{
    InputWindow w = InputWindow::FormTipoElev;
    while (w != InputWindow::FormPosicaoAs) {
        const InputWindow next = InputFlows::Forward(ctx, w);
        if (next == w)
            return false;
        w = next;
    }
    InputChain::ChooseLayout(ctx.forms.FormPosicaoAs, layout);
    return CalculationLaunch::LaunchCalculation(ctx).status
            == CalculationLaunch::LaunchStatus::Calculated;
}

void BM_Verifications(benchmark::State &state)
{
    const auto ctx = makeContext(state.range(0) != 0);
    if (!calculate(*ctx, static_cast<std::int16_t>(state.range(1)))) {
        state.SkipWithError("calculation failed");
        return;
    }
    for (auto _ : state) {
        Verifications::Report r = Verifications::Verify(*ctx);
        benchmark::DoNotOptimize(r);
    }
}

void BM_CalculationAndVerifications(benchmark::State &state)
{
    const bool buried = state.range(0) != 0;
    const auto layout = static_cast<std::int16_t>(state.range(1));
    const auto ctx = makeContext(buried);
    for (auto _ : state) {
        if (!calculate(*ctx, layout)) {
            state.SkipWithError("calculation failed");
            break;
        }
        Verifications::Report r = Verifications::Verify(*ctx);
        benchmark::DoNotOptimize(r);
    }
}

BENCHMARK(BM_Verifications)
        ->ArgNames({ "buried", "layout" })
        ->ArgsProduct({ { 0, 1 }, { 1000, 2000, 3000 } })
        ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CalculationAndVerifications)
        ->ArgNames({ "buried", "layout" })
        ->ArgsProduct({ { 0, 1 }, { 1000, 2000, 3000 } })
        ->Unit(benchmark::kMicrosecond);

} // namespace

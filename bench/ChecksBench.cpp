// The verifications of a calculated project (every position in every case, shear, tension,
// flotation, bearing, durability), alone and after the whole calculation: they run after every
// calculation and every edit of a position, so they must stay far below what the eye notices.
#include "checks/Verifications.h"
#include "support/ChainProject.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_Verifications(benchmark::State &state)
{
    const auto ctx = ChainProject::Started(state.range(0) != 0);
    if (!ChainProject::Calculate(*ctx, static_cast<std::int16_t>(state.range(1)))) {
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
    const auto ctx = ChainProject::Started(buried);
    for (auto _ : state) {
        if (!ChainProject::Calculate(*ctx, layout)) {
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

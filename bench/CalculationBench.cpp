// One whole calculation of the default project as the windows run it: the forward buttons of
// the input chain (copies, thickness reset, layout proposal), the calculate button (header,
// loads, moments, thickness review, positions) and the quantities. A parametric study runs
// thousands of these; each should stay well under a millisecond.
#include "support/ChainProject.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_WholeCalculation(benchmark::State &state)
{
    const bool buried = state.range(0) != 0;
    const auto layout = static_cast<std::int16_t>(state.range(1));
    const auto ctx = ChainProject::Started(buried);
    std::string error;
    for (auto _ : state) {
        if (!ChainProject::Calculate(*ctx, layout, &error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(ctx->materialQuantities);
    }
}

BENCHMARK(BM_WholeCalculation)
        ->ArgNames({ "buried", "layout" })
        ->ArgsProduct({ { 0, 1 }, { 1000, 2000, 3000 } })
        ->Unit(benchmark::kMicrosecond);

} // namespace

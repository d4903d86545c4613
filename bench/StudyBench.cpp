// The dimension study on the machine's two cores: a grid of 10,100 candidates (100 widths a,
// every b up to a, the horizontal and vertical layouts), each designed in full at the smallest
// height that holds the volume. Its target is two seconds.
#include "core/AppContext.h"
#include "core/RegionalSettings.h"
#include "settings/ApplySettings.h"
#include "study/DimensionStudy.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_Study10000Candidates(benchmark::State &state)
{
    const auto ctx = std::make_unique<AppContext>(
            std::make_unique<FixedRegionalSettings>(FixedRegionalSettings::ptBR()),
            ProgramPaths("/nonexistent/reservium-home", "/nonexistent/reservium-data"));
    ApplySettings(*ctx);
    ctx->forms.FormTipoElev.setState("OptionElevada", 1);
    ctx->forms.FormTipoElev.setState("OptionEnterrada", 0);
    FormModel &lid = ctx->forms.FormPosTampa;
    lid.setText("Text_X", "0.6");
    lid.setText("Text_Y", "0.6");
    lid.setText("Text_Lx", "0.2");
    lid.setText("Text_Ly", "0.2");

    DimensionStudy::StudyInput in;
    in.usefulVolume = 8;
    in.a = { 1.5, 6.45 };
    in.b = { 1.5, 6.45 };
    in.h = { 1.0, 4.0 };
    in.step = 0.05;
    in.twoWay = false;
    in.prices = DimensionStudy::ExamplePrices();
    const auto threads = static_cast<unsigned>(state.range(0));
    DimensionStudy::StudyResult r;
    for (auto _ : state) {
        r = DimensionStudy::Run(*ctx, in, threads);
        if (!r.error.empty()) {
            state.SkipWithError(r.error.c_str());
            break;
        }
        benchmark::DoNotOptimize(r.best);
    }
    state.counters["candidates"] = static_cast<double>(r.planSizes * 2);
    state.counters["designed"] = static_cast<double>(r.designed);
    state.counters["calculations"] = static_cast<double>(r.calculations);
}

BENCHMARK(BM_Study10000Candidates)
        ->ArgName("threads")
        ->Arg(2)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3);

} // namespace

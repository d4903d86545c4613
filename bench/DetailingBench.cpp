// A project's whole detailing to DXF, as `reservium-cli drawing` makes it: the exchange lines of
// the calculated default project read back as the platform reads them, the scene of the views,
// schedule and sheet, and the DXF file written. Should stay well under 50 ms. And the choice of
// sheet and scale for the largest tank, which lays the detailing out (labels placed) once per
// sheet and scale tried: median at most 50 ms.
#include "cad/CadExchange.h"
#include "cad/Detailing.h"
#include "cad/DxfWriter.h"
#include "cad/ExchangeFiles.h"
#include "support/ChainProject.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

std::unique_ptr<AppContext> calculatedProject()
{
    auto ctx = ChainProject::Started(true); // the default kind: buried
    if (!ChainProject::Calculate(*ctx, 3000))
        return nullptr;
    return ctx;
}

std::string joined(const std::vector<std::string> &lines)
{
    std::string out;
    for (const std::string &l : lines)
        out += l + "\r\n";
    return out;
}

void BM_WholeDetailingToDxf(benchmark::State &state)
{
    const auto ctx = calculatedProject();
    if (!ctx) {
        state.SkipWithError("the default project did not calculate");
        return;
    }
    const std::string det = joined(CadExchange::DetailingLines(*ctx));
    const std::string legend = joined(CadExchange::LegendLines(*ctx));
    const std::string settings = joined(ExchangeFiles::DefaultSettingsLines());
    const std::string path =
            (std::filesystem::temp_directory_path() / "reservium-bench-detailing.dxf").string();
    Detailing::Options options;
    options.date = "11/12/2026";
    for (auto _ : state) {
        const auto data = ExchangeFiles::ParseDetailing(det);
        const auto texts = ExchangeFiles::ParseLegend(legend);
        const auto cfg = ExchangeFiles::ParseSettings(settings);
        if (!data.ok() || !texts.ok() || !cfg.ok()) {
            state.SkipWithError("exchange files did not read back");
            break;
        }
        const draw::Scene scene = Detailing::WholeDetailing(*data.value, *cfg.value, { 84.1, 59.4 },
                                                            *texts.value, options);
        if (!DxfWriter::Write(scene, path).ok()) {
            state.SkipWithError("the DXF could not be written");
            break;
        }
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_WholeDetailingToDxf)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);

/// The sheet and scale chosen for a 15 × 8 × 5 m tank (the default project's bars over that
/// outline): every arrangement tried is laid out in full, labels placed, until one fits.
void BM_ChooseSheetLargestTank(benchmark::State &state)
{
    const auto ctx = calculatedProject();
    if (!ctx) {
        state.SkipWithError("the default project did not calculate");
        return;
    }
    std::vector<std::string> lines = CadExchange::DetailingLines(*ctx);
    lines[0] = "1500";
    lines[1] = "800";
    lines[2] = "500";
    const auto data = ExchangeFiles::ParseDetailing(joined(lines));
    const auto texts = ExchangeFiles::ParseLegend(joined(CadExchange::LegendLines(*ctx)));
    const auto cfg = ExchangeFiles::ParseSettings(joined(ExchangeFiles::DefaultSettingsLines()));
    if (!data.ok() || !texts.ok() || !cfg.ok()) {
        state.SkipWithError("exchange files did not read back");
        return;
    }
    Detailing::Options options;
    options.date = "11/12/2026";
    for (auto _ : state) {
        const Detailing::SheetChoice c = Detailing::ChooseSheetAndScale(
                *data.value, *cfg.value, *texts.value, options, std::nullopt, std::nullopt);
        benchmark::DoNotOptimize(c.scale);
    }
}
BENCHMARK(BM_ChooseSheetLargestTank)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);

} // namespace

// The driver's state dump with many stored settings: its cost must grow in
// step with the number of keys, not with its square.
#include <benchmark/benchmark.h>

#include <string>

#include "app/driver/StateDump.h"
#include "engine/store/Settings.h"

namespace {

void BM_DumpSettings(benchmark::State& state) {
    auto& settings = eng::Settings::get();
    settings.open("");  // in memory only
    for (long i = 0; i < state.range(0); ++i) settings.setFloat("key " + std::to_string(i), float(i));
    for (auto _ : state) benchmark::DoNotOptimize(driver::stateDump().dump(1));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DumpSettings)->RangeMultiplier(10)->Range(2000, 200000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// How close a system made within 10 seconds on 2 threads comes to the built-in catalogue: 20
// parameter sets of the table (rows of 3 to 8 numbers, guarantees 2 to 5, two of them lotto
// guarantees "2 matches whenever 3 or 4 drawn numbers lie in the pool"). Per set the counters
// give the table's rows, the rows made, the seconds and whether the rows keep the guarantee
// (by the independent check). The table's row count is passed as the known count, so a set
// that reaches it ends early. The bar: on average at most 10 % above the table, never invalid;
// BM_Summary reports the average excess and the invalid sets. BM_StopLatency measures how soon
// a stop ends a running search (the promise: within 100 ms, with the best design so far).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stop_token>
#include <thread>
#include <vector>

#include "catalogue/builtin_guarantees.h"
#include "catalogue/builtin_table.h"
#include "catalogue/design_check.h"
#include "catalogue/make_design.h"

namespace {

using namespace kombora;

constexpr int kEntries[] = {19,  28,  44,  48,  104, 59,  64,  119, 270, 287,
                            292, 305, 313, 330, 346, 354, 369, 378, 152, 195};

struct Made {
    double excess = 0;  // made rows / table rows - 1
    bool valid = false;
};
std::vector<Made> made;

void BM_MakeTableEntry(benchmark::State& state) {
    const int entry = static_cast<int>(state.range(0));
    const TSysteme& e = kBuiltinTable[static_cast<std::size_t>(entry)];
    const DrawGuarantee g = BuiltinGuarantees(entry).front();
    DesignRequest request;
    request.pool = e.WZ;
    request.rowSize = e.RG;
    request.matches = g.matches;
    request.drawn = g.drawn;
    request.seconds = 10;
    request.threads = 2;
    request.knownRows = e.TR;
    DesignResult result;
    for (auto _ : state) result = MakeDesign(request);
    std::vector<RowMask> masks;
    for (const auto& row : result.rows) {
        RowMask m = 0;
        for (int d : row) m |= RowMask{1} << (d - 1);
        masks.push_back(m);
    }
    const bool valid = result.ok() && !result.rows.empty() && !FindUnmetDraw(e.WZ, masks, g);
    made.push_back({static_cast<double>(result.rows.size()) / e.TR - 1.0, valid});
    state.SetLabel("v=" + std::to_string(e.WZ) + " k=" + std::to_string(e.RG) +
                   " t=" + std::to_string(g.matches) + " p=" + std::to_string(g.drawn));
    state.counters["table_rows"] = e.TR;
    state.counters["made_rows"] = static_cast<double>(result.rows.size());
    state.counters["seconds"] = result.seconds;
    state.counters["valid"] = valid ? 1 : 0;
}

void BM_Summary(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(made.size());
    double sum = 0;
    int invalid = 0;
    for (const Made& m : made) {
        sum += m.excess;
        invalid += m.valid ? 0 : 1;
    }
    state.counters["sets"] = static_cast<double>(made.size());
    state.counters["average_excess_percent"] = made.empty() ? 0 : 100 * sum / made.size();
    state.counters["invalid"] = invalid;
}

// Stops a search for C(30,7,4) (far from its bound for long) `delay` ms after its first design
// and measures until it returns.
void BM_StopLatency(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    DesignRequest request;
    request.pool = 30;
    request.rowSize = 7;
    request.matches = 4;
    request.seconds = 60;
    double worst = 0;
    int withoutDesign = 0;
    for (auto _ : state) {
        std::stop_source source;
        std::atomic<bool> designed{false};
        Clock::time_point returned;
        DesignResult result;
        std::jthread run([&] {
            result = MakeDesign(request, source.get_token(), [&](const DesignProgress& p) {
                if (p.bestRows > 0) designed = true;
            });
            returned = Clock::now();
        });
        while (!designed) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(state.range(0)));
        const Clock::time_point asked = Clock::now();
        source.request_stop();
        run.join();
        worst =
            std::max(worst, std::chrono::duration<double, std::milli>(returned - asked).count());
        if (result.rows.empty()) ++withoutDesign;
    }
    state.counters["worst_ms"] = worst;
    state.counters["without_design"] = withoutDesign;
}

void Entries(benchmark::internal::Benchmark* b) {
    for (int entry : kEntries) b->Arg(entry);
}

BENCHMARK(BM_MakeTableEntry)
    ->Apply(Entries)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK(BM_Summary)->Iterations(1);
BENCHMARK(BM_StopLatency)
    ->Arg(10)
    ->Arg(300)
    ->Arg(1000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

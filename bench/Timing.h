#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <utility>

/// Runs `prepare` untimed and `work` timed in every iteration. The benchmark must use
/// manual time, so that only `work` counts.
template <typename Prepare, typename Work>
void timeEach(benchmark::State &state, Prepare prepare, Work work)
{
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        prepare();
        const auto start = Clock::now();
        work();
        const auto end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}

/// As timeEach, with nothing to prepare.
template <typename Work> void timeEach(benchmark::State &state, Work work)
{
    timeEach(
        state, [] {}, work);
}

/// Registers `run`, which times with timeEach, as a benchmark on manual time in microseconds.
inline void registerTimed(const char *name, std::function<void(benchmark::State &)> run)
{
    benchmark::RegisterBenchmark(name, std::move(run))
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
}

#pragma once
// A project's step and its anchor's timed in turns, in one benchmark, so that both see the same
// machine and load: figures taken in separate benchmarks, at separate moments, swing with
// whatever else the machine does between them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <type_traits>
#include <vector>

namespace korva::testing {

// Each of the state's iterations runs the untimed preparation, then the project's step and the
// anchor's, the anchor first on every other turn; the iteration's time is the project's. The
// counters: "ratio", the project's median time over the anchor's, and "anchor_ms", the
// anchor's median. A step that answers a bool answers whether it did its work; one that did
// not stops the benchmark. Register with UseManualTime() and a fixed, odd Iterations().
template <class Prepare, class Project, class Anchor>
void TimeInTurns(benchmark::State& state, Prepare&& p_prepare, Project&& p_project,
                 Anchor&& p_anchor) {
    using clock = std::chrono::steady_clock;
    auto seconds = [](auto& step, bool& ok) {
        const auto start = clock::now();
        if constexpr (std::is_void_v<decltype(step())>)
            step();
        else
            ok = step();
        return std::chrono::duration<double>(clock::now() - start).count();
    };
    std::vector<double> project, anchor;
    bool anchorFirst = false;
    for (auto _ : state) {
        p_prepare();
        bool projectOk = true, anchorOk = true;
        double a = 0;
        if (anchorFirst) a = seconds(p_anchor, anchorOk);
        const double p = seconds(p_project, projectOk);
        if (!anchorFirst) a = seconds(p_anchor, anchorOk);
        anchorFirst = !anchorFirst;
        if (!projectOk || !anchorOk) {
            state.SkipWithError(projectOk ? "the anchor's step failed"
                                          : "the project's step failed");
            return;
        }
        project.push_back(p);
        anchor.push_back(a);
        state.SetIterationTime(p);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    state.counters["ratio"] = median(project) / median(anchor);
    state.counters["anchor_ms"] = median(anchor) * 1000;
}

// The same without a preparation.
template <class Project, class Anchor>
void TimeInTurns(benchmark::State& state, Project&& p_project, Anchor&& p_anchor) {
    TimeInTurns(
        state, [] {}, p_project, p_anchor);
}

}  // namespace korva::testing

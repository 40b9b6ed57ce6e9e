// Keyed add, lookup by key and removal from the front of 100,000 items: the keyed collection
// against a hash map with case-folded keys doing the same work. The ratio of the two times
// is reported as the counter "ratio" of the collection's run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/collection.h"
#include "platform/text/text.h"

namespace {

using korva::platform::Collection;
using korva::platform::Variant;
namespace text = korva::platform::text;

constexpr int kItems = 100000;

const std::vector<std::string>& keys() {
    static const std::vector<std::string> k = [] {
        std::vector<std::string> out;
        out.reserve(kItems);
        for (int i = 0; i < kItems; ++i) out.push_back("K_" + std::to_string(i));
        return out;
    }();
    return k;
}

// Lookups use the keys in other letter case, as callers often write them.
const std::vector<std::string>& lookupKeys() {
    static const std::vector<std::string> k = [] {
        std::vector<std::string> out;
        out.reserve(kItems);
        for (const auto& key : keys()) out.push_back(text::LCase(key));
        return out;
    }();
    return k;
}

int64_t collectionRound() {
    Collection c;
    for (int i = 0; i < kItems; ++i) c.Add(Variant(int32_t(i)), keys()[i]);
    int64_t sum = 0;
    for (const auto& k : lookupKeys()) sum += c.Item(k).toLong();
    while (c.Count() > 0) c.Remove(1);
    return sum;
}

int64_t mapRound() {
    std::unordered_map<std::string, Variant> m;
    for (int i = 0; i < kItems; ++i) m.emplace(text::FoldCase(keys()[i]), Variant(int32_t(i)));
    int64_t sum = 0;
    for (const auto& k : lookupKeys()) sum += m.find(text::FoldCase(k))->second.toLong();
    // The map has no front: its items go in the order they were added.
    for (const auto& k : keys()) m.erase(text::FoldCase(k));
    return sum;
}

template <class F>
double secondsOf(F f) {
    auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(f());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_Collection(benchmark::State& state) {
    lookupKeys();  // the keys are made before the clock runs
    for (auto _ : state) benchmark::DoNotOptimize(collectionRound());
    // The same run measures the map, rounds taken in turns so that both see the same
    // machine and load; the ratio is that of the median rounds.
    std::vector<double> coll, map;
    for (int i = 0; i < 7; ++i) {
        coll.push_back(secondsOf(collectionRound));
        map.push_back(secondsOf(mapRound));
    }
    state.counters["ratio"] = median(coll) / median(map);
}

void BM_UnorderedMap(benchmark::State& state) {
    lookupKeys();
    for (auto _ : state) benchmark::DoNotOptimize(mapRound());
}

BENCHMARK(BM_Collection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnorderedMap)->Unit(benchmark::kMillisecond);

}  // namespace

// Cost per item of filing and finding elements by UID in a table of
// dimension 1000, the manager's, from 1,000 to 1,000,000 items: it stays
// flat because the table's index grows with its items, not its dimension.

#include <PyxIdCardModel/model/QelHashTabPyxIdCardElement.h>
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Comparisons made, counted: the table's work per item, apart from what the
// memory costs.
long long g_comparisons = 0;

unsigned int HashByUID(const void* element) {
  return static_cast<const PyxIdCardElement*>(element)->UID().ComputeHashKey();
}

int CompareByUID(const void* first, const void* second) {
  ++g_comparisons;
  return static_cast<const PyxIdCardElement*>(first)->UID() !=
         static_cast<const PyxIdCardElement*>(second)->UID();
}

void InsertThenLocate(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<PyxIdCardElement*> elements;
  std::vector<PyxIdCardElement*> probes;
  for (int i = 0; i < count; ++i) {
    const std::string uid = "FACE-" + std::to_string(i);
    elements.push_back(new PyxIdCardElement(uid.c_str()));
    probes.push_back(new PyxIdCardElement(uid.c_str()));
  }
  g_comparisons = 0;
  for (auto _ : state) {
    QelHashTabPyxIdCardElement table(HashByUID, CompareByUID, 1000);
    for (PyxIdCardElement* e : elements) table.Insert(e);
    for (PyxIdCardElement* probe : probes) {
      benchmark::DoNotOptimize(table.Locate(probe));
    }
  }
  state.counters["ns_per_item"] = benchmark::Counter(
      static_cast<double>(state.iterations() * count),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  // Two table operations per item: one Insert and one Locate.
  state.counters["comparisons_per_item"] =
      static_cast<double>(g_comparisons) /
      static_cast<double>(state.iterations() * count);
  for (PyxIdCardElement* e : elements) e->Release();
  for (PyxIdCardElement* e : probes) e->Release();
}

// The same job with the standard library's hash map, for scale: its cost per
// item grows alike once the items outgrow the processor's caches.
void BaselineUnorderedMap(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<std::string> uids;
  for (int i = 0; i < count; ++i) uids.push_back("FACE-" + std::to_string(i));
  std::vector<int> values(static_cast<std::size_t>(count));
  for (auto _ : state) {
    std::unordered_map<std::string, int*> table;
    for (int i = 0; i < count; ++i) table.emplace(uids[i], &values[i]);
    for (const std::string& uid : uids) {
      benchmark::DoNotOptimize(table.find(uid));
    }
  }
  state.counters["ns_per_item"] = benchmark::Counter(
      static_cast<double>(state.iterations() * count),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(InsertThenLocate)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BaselineUnorderedMap)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

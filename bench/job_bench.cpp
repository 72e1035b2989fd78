// The library's whole job, phase by phase, at 1,000 to 1,000,000 elements,
// beside the same job written by hand with the standard library (the
// baseline), so that every figure is a ratio measured in one run.
//
// Phases: build (make, fill every property, file), lookup (every element in
// a shuffled order: the combined query and one value), reports (ID card,
// area and centroid, console listing to the null device), teardown.
// Counters are nanoseconds per element for each phase, and the heap bytes
// per element held once the model is built (glibc's mallinfo2: the bytes in
// use, allocator overhead included, for both sides alike).

#include <PyxIdCardModel/manager/PyxIdCardManager.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// What one element carries, the same for both sides.
struct Sample {
  std::string uid, name;
  int kind;
  double measure;
};

// Each field follows from the index: i = 7 gives "FACE-7", "Face 7", kind 1 (7 % 6) and measure
// 8.0. The UIDs are distinct, so no element collides with another when filed.
std::vector<Sample> MakeSamples(int count) {
  std::vector<Sample> samples;
  samples.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    samples.push_back({"FACE-" + n, "Face " + n, i % 6, 1.0 + i});
  }
  return samples;
}

// The result points into samples, which must outlive it and must not be resized meanwhile. The
// fixed seed repeats the same order on each call for a given size, so both sides meet the same
// pattern of cache misses.
std::vector<const Sample*> Shuffled(const std::vector<Sample>& samples) {
  std::vector<const Sample*> order;
  for (const Sample& s : samples) order.push_back(&s);
  std::shuffle(order.begin(), order.end(), std::mt19937(42));
  return order;
}

// Adds the bytes in use in malloc's arenas and those in blocks mapped directly from the system.
// Large arrays, such as a big table's buckets, can land in the second figure alone.
std::size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// Standard output goes to the null device while the console listing runs.
class StdoutToNull {
 public:
  StdoutToNull() {
    // Text already buffered must leave for the real output before descriptor 1 changes hands.
    std::fflush(stdout);
    _Saved = dup(1);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    // Descriptor 1 now refers to the null device by itself, so the extra descriptor can go.
    close(null);
  }
  ~StdoutToNull() {
    // The tail of the listing is still in the buffer. Without this flush before the switch back,
    // it would appear on the real output.
    std::fflush(stdout);
    dup2(_Saved, 1);
    close(_Saved);
  }

 private:
  int _Saved;
};

// Times are in nanoseconds for a whole phase, not per element; Job does the division. bytes is the
// heap's growth over the build.
struct Phases {
  double build = 0, lookup = 0, reports = 0, teardown = 0;
  std::size_t bytes = 0;
};

double Since(Clock::time_point start) {
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

// --- The library ---

Phases RunLibrary(const std::vector<Sample>& samples,
                  const std::vector<const Sample*>& order) {
  Phases phases;
  // Only the address of owner matters: it is handed to GetInstance and again to DeleteInstance, so
  // it must be the same variable in both.
  int owner = 0;
  // Read before the clock starts, so that the cost of the heap query stays out of the build time.
  const std::size_t heapBefore = HeapInUse();
  auto start = Clock::now();
  PyxIdCardManager& card = *PyxIdCardManager::GetInstance(&owner);
  card.PutToRootName("Bench");
  card.PutToRootUID("PART-1");
  double position[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {5, 6, 7}};
  for (const Sample& s : samples) {
    // Create_element opens each pass and AddCurrentInElementList closes it; the PutToCurrent calls
    // between them carry one sample's data. RunBaseline must store the same values, or the ratio
    // no longer compares equal work.
    card.Create_element();
    card.PutToCurrentName(s.name.c_str());
    card.PutToCurrentUID(s.uid.c_str());
    card.PutToCurrentTypeOfElement(static_cast<TypeOfElement>(s.kind));
    card.PutToCurrentVolume(s.measure);
    card.PutToCurrentArea(s.measure * 2);
    card.PutToCurrentLength(s.measure * 3);
    double centroid[3] = {s.measure, 2.5, -1.25};
    card.PutToCurrentCentroid(centroid);
    card.PutToCurrentPosition(position);
    card.PutToCurrentColor(160, 162, 166);
    card.PutToCurrentVisible(1);
    card.PutToCurrentEdgeTypeDesign("solid");
    card.PutToCurrentChildrenList("EDGE-1");
    card.PutToCurrentChildrenList("EDGE-2");
    card.PutToCurrentValue("Name", s.name.c_str());
    card.PutToCurrentValue("Material", "Steel S235");
    card.PutToCurrentValue("Units", "mm");
    card.PutToCurrentValue("Source", "bench");
    card.AddCurrentInElementList();
  }
  phases.build = Since(start);
  // Taken after the build time is stored and before the lookups, so it covers what the model holds
  // and none of the query strings.
  phases.bytes = HeapInUse() - heapBefore;

  start = Clock::now();
  for (const Sample* s : order) {
    // Converting the key is timed too, as part of what a caller holding a plain string pays for a
    // lookup.
    const QelUnicodeString uid(s->uid.c_str());
    double volume, area, length, centroid[3];
    unsigned char visible;
    int red, green, blue;
    QelUnicodeString name, kind, value;
    card.GetPropertiesOfElemInElementList(uid, volume, area, length, centroid,
                                          visible, red, green, blue, name,
                                          kind);
    card.GetValue(uid, "Material", value);
    // Keeps the compiler from discarding results that nothing else reads.
    benchmark::DoNotOptimize(volume);
    benchmark::DoNotOptimize(value);
  }
  phases.lookup = Since(start);

  start = Clock::now();
  card.CreateIdCard();
  card.FlushAllElementsAreaAndCentroid();
  {
    // The inner block ends before the clock is read, so the final flush counts as part of the
    // reports and standard output is back by then.
    StdoutToNull quiet;
    card.FlushAllElements();
  }
  phases.reports = Since(start);

  start = Clock::now();
  PyxIdCardManager::DeleteInstance(&owner);
  phases.teardown = Since(start);
  return phases;
}

// --- The same job by hand ---

struct Record {
  // Fields start from the never-set constants that the library's header supplies. position, design
  // and children weigh on the build time and the heap bytes; the lookup and the reports do not
  // read them.
  std::string name, design;
  int kind = 0;
  double volume = kPyxNeverSetMeasure, area = kPyxNeverSetMeasure,
         length = kPyxNeverSetMeasure;
  double centroid[3] = {kPyxNeverSetMeasure, kPyxNeverSetMeasure,
                        kPyxNeverSetMeasure};
  double position[4][3] = {};
  int red = kPyxNeverSetColor, green = kPyxNeverSetColor,
      blue = kPyxNeverSetColor;
  unsigned char visible = 0;
  std::vector<std::string> children;
  std::vector<std::pair<std::string, std::string>> pairs;
};

Phases RunBaseline(const std::vector<Sample>& samples,
                   const std::vector<const Sample*>& order) {
  Phases phases;
  const std::size_t heapBefore = HeapInUse();
  auto start = Clock::now();
  // Allocated with new so that its destruction is one explicit step, which the teardown phase can
  // time.
  auto* table = new std::unordered_map<std::string, Record>();
  // An unordered_map has no filing order, so this list keeps it. Its pointers stay valid while the
  // table grows, because rehashing does not move the elements.
  std::vector<std::pair<const std::string, Record>*> filed;  // filing order
  const std::string rootName = "Bench", rootUid = "PART-1";
  const double position[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {5, 6, 7}};
  for (const Sample& s : samples) {
    Record r;
    r.name = s.name;
    r.kind = s.kind;
    r.volume = s.measure;
    r.area = s.measure * 2;
    r.length = s.measure * 3;
    r.centroid[0] = s.measure;
    r.centroid[1] = 2.5;
    r.centroid[2] = -1.25;
    // Copies the 4 by 3 matrix as one run of 12 doubles.
    std::copy(&position[0][0], &position[0][0] + 12, &r.position[0][0]);
    r.red = 160;
    r.green = 162;
    r.blue = 166;
    r.visible = 1;
    r.design = "solid";
    r.children.push_back("EDGE-1");
    r.children.push_back("EDGE-2");
    r.pairs.emplace_back("Name", s.name);
    r.pairs.emplace_back("Material", "Steel S235");
    r.pairs.emplace_back("Units", "mm");
    r.pairs.emplace_back("Source", "bench");
    auto inserted = table->emplace(s.uid, std::move(r));
    // emplace leaves the first record in place when a UID comes twice; testing the flag keeps that
    // entry from being listed twice.
    if (inserted.second) filed.push_back(&*inserted.first);
  }
  phases.build = Since(start);
  // filed is still alive here, so its storage counts along with the table's.
  phases.bytes = HeapInUse() - heapBefore;

  start = Clock::now();
  for (const Sample* s : order) {
    auto found = table->find(s->uid);
    if (found == table->end()) continue;
    const Record& r = found->second;
    double volume = r.volume;
    // name and kind are copied into strings of their own, to match the strings the library's query
    // fills.
    std::string name = r.name;
    std::string kind = TypeOfElementName(static_cast<TypeOfElement>(r.kind));
    std::string value;
    // A linear search in insertion order: "Material" was added second, so it stops after two
    // comparisons. value would stay empty if the key were absent.
    for (const auto& pair : r.pairs) {
      if (pair.first == "Material") {
        value = pair.second;
        break;
      }
    }
    benchmark::DoNotOptimize(volume);
    benchmark::DoNotOptimize(value);
  }
  phases.lookup = Since(start);

  start = Clock::now();
  const std::string fileName = "IdCard_" + rootName + ".txt";
  if (FILE* out = std::fopen(fileName.c_str(), "w")) {
    std::fprintf(out,
                 "\n========================= %s =========================\n\n",
                 fileName.c_str());
    std::fprintf(out, "ROOT: %s, UID: %s \n\n", rootName.c_str(),
                 rootUid.c_str());
    int number = 0;
    for (const auto* entry : filed) {
      // The hex escape ends at the percent sign; a hex digit placed right after it would be read
      // as part of the escape.
      std::fprintf(out, "Element n\xB0%d: UID:%s\n", ++number,
                   entry->first.c_str());
      for (const auto& pair : entry->second.pairs) {
        std::fprintf(out, "\t%s:%s\n", pair.first.c_str(), pair.second.c_str());
      }
      std::fprintf(out, "\n");
    }
    std::fclose(out);
  }
  // The same name opened with "w" empties the file, so this report replaces the one above on disk,
  // while the time of writing both is counted.
  if (FILE* out = std::fopen(fileName.c_str(), "w")) {
    for (const auto* entry : filed) {
      const Record& r = entry->second;
      std::fprintf(
          out, "Part name: %s\nArea:%lf\nX CdG:%lf\nY CdG:%lf\nZ CdG:%lf.\n",
          r.name.c_str(), r.area, r.centroid[0], r.centroid[1], r.centroid[2]);
    }
    std::fclose(out);
  }
  {
    StdoutToNull quiet;
    for (const auto* entry : filed) {
      const Record& r = entry->second;
      std::printf(
          "Name: %s; UID: %s; Type element: %s; Volume = %lf; Area = %lf; "
          "Length = %lf; Centroid =  %lf  ,  %lf  ,  %lf; Visible = %d; "
          "Color: Red = %d, Green = %d, Blue = %d. \n",
          r.name.c_str(), entry->first.c_str(),
          TypeOfElementName(static_cast<TypeOfElement>(r.kind)), r.volume,
          r.area, r.length, r.centroid[0], r.centroid[1], r.centroid[2],
          static_cast<int>(r.visible), r.red, r.green, r.blue);
    }
  }
  phases.reports = Since(start);

  start = Clock::now();
  // Frees every record, so the pointers in filed must not be followed after this.
  delete table;
  phases.teardown = Since(start);
  return phases;
}

// --- Benchmarks ---

template <Phases (*Run)(const std::vector<Sample>&,
                        const std::vector<const Sample*>&)>
void Job(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  // Samples and order are made once, outside the loop, and shared by all iterations; no phase
  // includes their cost.
  const std::vector<Sample> samples = MakeSamples(count);
  const std::vector<const Sample*> order = Shuffled(samples);
  Phases sum;
  for (auto _ : state) {
    const Phases p = Run(samples, order);
    sum.build += p.build;
    sum.lookup += p.lookup;
    sum.reports += p.reports;
    sum.teardown += p.teardown;
    // Overwritten, not added up: the last iteration's figure stands, which is why it is later
    // divided by count alone.
    sum.bytes = p.bytes;
    // Manual time is expected in seconds, hence the division of nanoseconds by 1e9. Only the four
    // phases count, not the gaps between them.
    state.SetIterationTime((p.build + p.lookup + p.reports + p.teardown) / 1e9);
  }
  // With 200 iterations of 1,000 elements this is 200,000, so a build sum of 40,000,000 ns gives
  // 200 ns per element.
  const double perElement =
      static_cast<double>(state.iterations()) * static_cast<double>(count);
  state.counters["build_ns"] = sum.build / perElement;
  state.counters["lookup_ns"] = sum.lookup / perElement;
  state.counters["reports_ns"] = sum.reports / perElement;
  state.counters["teardown_ns"] = sum.teardown / perElement;
  state.counters["total_ns"] =
      (sum.build + sum.lookup + sum.reports + sum.teardown) / perElement;
  state.counters["bytes"] =
      static_cast<double>(sum.bytes) / static_cast<double>(count);
}

}  // namespace

int main(int argc, char** argv) {
  // Report files go to a scratch folder of their own.
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / "pyx-job-bench";
  // The folder must exist before it can become the current one. The baseline opens its report by
  // bare name, so it lands there.
  std::filesystem::create_directories(scratch);
  std::filesystem::current_path(scratch);
  // Iterations fall as N grows, to keep every size to a second or two.
  const std::pair<int, int> sizes[] = {
      {1000, 200}, {10000, 20}, {100000, 4}, {1000000, 1}};
  // Registering both sides size by size puts each library row right beside its baseline.
  for (const auto& [count, iterations] : sizes) {
    benchmark::RegisterBenchmark("Library", Job<RunLibrary>)
        ->Arg(count)
        ->Iterations(iterations)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Baseline", Job<RunBaseline>)
        ->Arg(count)
        ->Iterations(iterations)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Must follow the runs, which write their reports in this folder.
  std::filesystem::remove_all(scratch);
  return 0;
}

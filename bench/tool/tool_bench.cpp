// The idcard tool against its floor, whole processes side by side: for each
// STEP file, runs of `step_floor PART.step` (read and transfer into an XDE
// document, nothing more), `idcard PART.step` on every core and
// `idcard PART.step --threads 1` in turn, their medians, the median of each
// run's ratios to its floor, and the peak memory (maximum resident set) of
// the floor and of the tool on every core; then, in a process of its own,
// where the tool's time goes on one thread.
//
//   tool_bench [--runs N] [--sizes 200,400,...]
//              [--kinds flat,single,instanced,freeform] [--shared DIR]
//              [--idcard PATH] [--no-phases]
//
// Files: every .stp and .step in the shared folder (--shared '' for none),
// and parts that make_parts generates at each size of their kind: flat
// compounds (each solid its own product) and single products of 200 to
// 3,200 solids, assemblies of 1, 7 and 28 placements of one solid of many
// faces, single products of 10 and 40 freeform solids (--sizes gives every
// kind chosen the same sizes). Prints a Markdown table, a row per file as it
// is done, the totals, then whether the targets hold.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ProcessRun.h"

namespace fs = std::filesystem;

namespace {

// The sizes each kind of generated part is made at, unless --sizes says.
const std::map<std::string, std::vector<int>> kDefaultSizes = {
    {"flat", {200, 400, 800, 1600, 3200}},
    {"single", {200, 400, 800, 1600, 3200}},
    {"instanced", {1, 7, 28}},
    {"freeform", {10, 40}}};

struct Options {
  int runs = 5;
  std::vector<int> sizes;  // empty: each kind's own
  std::vector<std::string> kinds = {"flat", "single", "instanced", "freeform"};
  fs::path shared = PYX_SHARED_STEP_DIR;
  std::string idcard = PYX_IDCARD_EXE;
  bool phases = true;
};

struct Row {
  std::string input;
  double floor = 0, tool = 0, ratio = 0;
  double oneThread = 0, oneThreadRatio = 0;  // idcard --threads 1
  double floorMemory = 0, toolMemory = 0;
  std::string phases;  // solids, faces and the phase split, as printed
};

// The runs of one round: the floor, the tool on every core, the tool on one
// thread.
constexpr int kCommands = 3;

// Rounds of the floor and the tool's two runs on file, the order rotated
// from round to round so that none always runs on a warmer machine.
bool Measure(const Options& options, const fs::path& file,
             const fs::path& scratch, Row& row) {
  std::vector<double> seconds[kCommands], ratios[kCommands], memory[kCommands];
  // A folder of its own for each input: the tool refuses to replace the
  // card of another file whose product has the same name.
  const fs::path out = scratch / "out" / file.stem();
  // The tool makes --out's own folder, not those missing above it outside
  // the current folder.
  fs::create_directories(out.parent_path());
  std::vector<std::string> tool = {options.idcard, file.string(), "--out",
                                   out.string()};
  std::vector<std::string> oneThread = tool;
  oneThread.insert(oneThread.end(), {"--threads", "1"});
  const std::vector<std::string> commands[kCommands] = {
      {PYX_STEP_FLOOR_EXE, file.string()}, tool, oneThread};
  for (int i = 0; i < options.runs; ++i) {
    ProcessRun runs[kCommands];
    for (int k = 0; k < kCommands; ++k) {
      const int command = (i + k) % kCommands;
      if (!Spawn(commands[command], runs[command])) return false;
    }
    for (int command = 0; command < kCommands; ++command) {
      seconds[command].push_back(runs[command].seconds);
      ratios[command].push_back(runs[command].seconds / runs[0].seconds);
      memory[command].push_back(runs[command].mebibytes);
    }
  }
  row.floor = Median(seconds[0]);
  row.tool = Median(seconds[1]);
  row.ratio = Median(ratios[1]);
  row.oneThread = Median(seconds[2]);
  row.oneThreadRatio = Median(ratios[2]);
  row.floorMemory = Median(memory[0]);
  row.toolMemory = Median(memory[1]);
  if (!options.phases) return true;
  ProcessRun ignored;
  const fs::path printed = scratch / "phases.txt";
  if (!Spawn({PYX_TOOL_PHASES_EXE, file.string(), out.string(), "1"}, ignored,
             printed.string()))
    return false;
  std::ifstream in(printed);
  int solids = 0, faces = 0;
  double read = 0, lookup = 0, measure = 0, write = 0;
  in >> solids >> faces >> read >> lookup >> measure >> write;
  char text[160];
  std::snprintf(text, sizeof text, "%d | %d | %.2f / %.2f / %.2f / %.2f",
                solids, faces, read, lookup, measure, write);
  row.phases = text;
  return true;
}

void PrintRow(const Row& row) {
  std::printf(
      "| %s | %.2f | %.2f | %.2f× | %.2f | %.2f× | %.0f | %.0f | %.2f× | %s "
      "|\n",
      row.input.c_str(), row.floor, row.oneThread, row.oneThreadRatio, row.tool,
      row.ratio, row.floorMemory, row.toolMemory,
      row.toolMemory / row.floorMemory,
      row.phases.empty() ? "– | – | –" : row.phases.c_str());
  std::fflush(stdout);
}

// The medians summed over every file: the time a run over all of them takes.
void PrintTotal(const std::vector<Row>& rows) {
  double floor = 0, oneThread = 0, tool = 0;
  for (const Row& row : rows) {
    floor += row.floor;
    oneThread += row.oneThread;
    tool += row.tool;
  }
  std::printf("| total | %.2f | %.2f | %.2f× | %.2f | %.2f× |\n", floor,
              oneThread, oneThread / floor, tool, tool / floor);
}

std::vector<fs::path> SharedFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  if (folder.empty() || !fs::is_directory(folder)) return files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string ext = entry.path().extension().string();
    if (ext == ".stp" || ext == ".step") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

template <typename T>
std::vector<T> SplitList(const std::string& text,
                         T (*parse)(const std::string&)) {
  std::vector<T> items;
  std::stringstream in(text);
  for (std::string item; std::getline(in, item, ',');)
    items.push_back(parse(item));
  return items;
}

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc && arg != "--no-phases") return false;
    if (arg == "--runs") {
      options.runs = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--sizes") {
      options.sizes = SplitList<int>(
          argv[++i], [](const std::string& s) { return std::atoi(s.c_str()); });
    } else if (arg == "--kinds") {
      options.kinds = SplitList<std::string>(
          argv[++i], [](const std::string& s) { return s; });
    } else if (arg == "--shared") {
      options.shared = argv[++i];
    } else if (arg == "--idcard") {
      options.idcard = argv[++i];
    } else if (arg == "--no-phases") {
      options.phases = false;
    } else {
      return false;
    }
  }
  return true;
}

void PrintTarget(const char* what, double figure, double target) {
  std::printf("%s %.2f× (target %.2f×): %s\n", what, figure, target,
              figure <= target ? "held" : "not held");
}

// Whether the targets hold on the rows measured: on one thread the total
// within 1.25 times the floor's and every file within 1.5; on every core
// every file within 1.3; peak memory within 1.2 times the floor's; the
// generated files' ratio at their largest size within 1.2 times that at
// their smallest.
void PrintTargets(const std::vector<Row>& rows,
                  const std::map<std::string, std::vector<Row>>& byKind) {
  double floor = 0, oneThread = 0;
  double worstOneThread = 0, worstRatio = 0, worstMemory = 0;
  for (const Row& row : rows) {
    floor += row.floor;
    oneThread += row.oneThread;
    worstOneThread = std::max(worstOneThread, row.oneThreadRatio);
    worstRatio = std::max(worstRatio, row.ratio);
    worstMemory = std::max(worstMemory, row.toolMemory / row.floorMemory);
  }
  std::printf("\n");
  PrintTarget("one thread, total to the floor", oneThread / floor, 1.25);
  PrintTarget("one thread, worst file to the floor", worstOneThread, 1.5);
  PrintTarget("every core, worst file to the floor", worstRatio, 1.3);
  PrintTarget("worst peak memory to the floor's", worstMemory, 1.2);
  for (const auto& [kind, series] : byKind) {
    if (series.size() < 2) continue;
    const double growth = series.back().ratio / series.front().ratio;
    std::printf("%s: ratio at %s / ratio at %s = %.2f (target 1.2): %s\n",
                kind.c_str(), series.back().input.c_str(),
                series.front().input.c_str(), growth,
                growth <= 1.2 ? "held" : "not held");
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: tool_bench [--runs N] [--sizes 200,400,...] "
                 "[--kinds flat,single,instanced,freeform] [--shared DIR] "
                 "[--idcard PATH] [--no-phases]\n");
    return 2;
  }
  const fs::path scratch = fs::temp_directory_path() /
                           ("pyx-tool-bench-" + std::to_string(getpid()));
  fs::create_directories(scratch);
  std::printf(
      "| input | floor s | --threads 1 s | ratio | every core s | ratio | "
      "floor MiB | idcard MiB | memory | solids | faces | one thread: "
      "read+transfer / lookup / measure / fill+write s |\n"
      "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|\n");
  std::vector<Row> rows;
  std::map<std::string, std::vector<Row>> byKind;
  int status = 0;
  auto measure = [&](const fs::path& file, const std::string& input,
                     const std::string& kind) {
    Row row;
    row.input = input;
    if (!Measure(options, file, scratch, row)) {
      std::fprintf(stderr, "tool_bench: a run on %s failed\n", input.c_str());
      status = 1;
      return;
    }
    PrintRow(row);
    rows.push_back(row);
    if (!kind.empty()) byKind[kind].push_back(row);
  };
  for (const fs::path& file : SharedFiles(options.shared))
    measure(file, file.filename().string(), "");
  for (const std::string& kind : options.kinds) {
    const auto defaults = kDefaultSizes.find(kind);
    if (defaults == kDefaultSizes.end()) {
      std::fprintf(stderr, "tool_bench: no kind of part %s\n", kind.c_str());
      status = 1;
      continue;
    }
    for (int size : options.sizes.empty() ? defaults->second : options.sizes) {
      const fs::path file =
          scratch / (kind + "-" + std::to_string(size) + ".step");
      ProcessRun made;
      if (!Spawn(
              {PYX_MAKE_PARTS_EXE, kind, std::to_string(size), file.string()},
              made)) {
        std::fprintf(stderr, "tool_bench: make_parts %s %d failed\n",
                     kind.c_str(), size);
        status = 1;
        continue;
      }
      measure(file, kind + " " + std::to_string(size), kind);
      fs::remove(file);
    }
  }
  if (!rows.empty()) {
    PrintTotal(rows);
    PrintTargets(rows, byKind);
  }
  fs::remove_all(scratch);
  return status;
}

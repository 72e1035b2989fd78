// The idcard tool against its floor, whole processes side by side: for each
// STEP file, paired runs of `step_floor PART.step` (read and transfer into an
// XDE document, nothing more) and `idcard PART.step`, their medians, the
// median of the pairs' ratios, and the peak memory (maximum resident set) of
// each; then, in a process of its own, where the tool's time goes.
//
//   tool_bench [--runs N] [--sizes 200,400,...] [--kinds flat,single]
//              [--shared DIR] [--idcard PATH] [--no-phases]
//
// Files: every .stp and .step in the shared folder (--shared '' for none),
// and parts that make_parts generates at each size: flat compounds (each
// solid its own product) and single products. Prints a Markdown table, a
// row per file as it is done, then whether the targets hold.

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

struct Options {
  int runs = 5;
  std::vector<int> sizes = {200, 400, 800, 1600, 3200};
  std::vector<std::string> kinds = {"flat", "single"};
  fs::path shared = PYX_SHARED_STEP_DIR;
  std::string idcard = PYX_IDCARD_EXE;
  bool phases = true;
};

struct Row {
  std::string input;
  double floor = 0, tool = 0, ratio = 0;
  double floorMemory = 0, toolMemory = 0;
  std::string phases;  // solids, faces and the phase split, as printed
};

// Paired runs of the floor and the tool on file, the order swapped from
// pair to pair so that neither always runs on a warmer machine.
bool Measure(const Options& options, const fs::path& file,
             const fs::path& scratch, Row& row) {
  std::vector<double> floors, tools, ratios, floorMemory, toolMemory;
  const std::vector<std::string> floor = {PYX_STEP_FLOOR_EXE, file.string()};
  // A folder of its own for each input: the tool refuses to replace the
  // card of another file whose product has the same name.
  const fs::path out = scratch / "out" / file.stem();
  const std::vector<std::string> tool = {options.idcard, file.string(), "--out",
                                         out.string()};
  for (int i = 0; i < options.runs; ++i) {
    ProcessRun f, t;
    const bool ran = i % 2 == 0 ? Spawn(floor, f) && Spawn(tool, t)
                                : Spawn(tool, t) && Spawn(floor, f);
    if (!ran) return false;
    floors.push_back(f.seconds);
    tools.push_back(t.seconds);
    ratios.push_back(t.seconds / f.seconds);
    floorMemory.push_back(f.mebibytes);
    toolMemory.push_back(t.mebibytes);
  }
  row.floor = Median(floors);
  row.tool = Median(tools);
  row.ratio = Median(ratios);
  row.floorMemory = Median(floorMemory);
  row.toolMemory = Median(toolMemory);
  if (!options.phases) return true;
  ProcessRun ignored;
  const fs::path printed = scratch / "phases.txt";
  if (!Spawn({PYX_TOOL_PHASES_EXE, file.string(), out.string()}, ignored,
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
  std::printf("| %s | %.2f | %.2f | %.2f× | %.0f | %.0f | %.2f× | %s |\n",
              row.input.c_str(), row.floor, row.tool, row.ratio,
              row.floorMemory, row.toolMemory, row.toolMemory / row.floorMemory,
              row.phases.empty() ? "– | – | –" : row.phases.c_str());
  std::fflush(stdout);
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

// Whether the targets hold on the rows measured: every ratio within 1.3,
// the generated files' ratio at their largest size within 1.2 times that at
// their smallest, peak memory within 1.2 times the floor's.
void PrintTargets(const std::vector<Row>& rows,
                  const std::map<std::string, std::vector<Row>>& byKind) {
  double worstRatio = 0, worstMemory = 0;
  for (const Row& row : rows) {
    worstRatio = std::max(worstRatio, row.ratio);
    worstMemory = std::max(worstMemory, row.toolMemory / row.floorMemory);
  }
  std::printf("\nworst ratio to the floor %.2f× (target 1.3×): %s\n",
              worstRatio, worstRatio <= 1.3 ? "held" : "not held");
  std::printf("worst peak memory to the floor's %.2f× (target 1.2×): %s\n",
              worstMemory, worstMemory <= 1.2 ? "held" : "not held");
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
                 "[--kinds flat,single] [--shared DIR] [--idcard PATH] "
                 "[--no-phases]\n");
    return 2;
  }
  const fs::path scratch = fs::temp_directory_path() /
                           ("pyx-tool-bench-" + std::to_string(getpid()));
  fs::create_directories(scratch);
  std::printf(
      "| input | floor s | idcard s | ratio | floor MiB | idcard MiB | "
      "memory | solids | faces | read+transfer / lookup / measure / "
      "fill+write s |\n|---|---:|---:|---:|---:|---:|---:|---:|---:|---|\n");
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
    for (int size : options.sizes) {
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
  if (!rows.empty()) PrintTargets(rows, byKind);
  fs::remove_all(scratch);
  return status;
}

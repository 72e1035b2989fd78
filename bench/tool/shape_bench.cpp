// idcard compare --shape against the plain compare, whole processes side
// by side: each part against another export of itself (its shape read and
// written again by Open CASCADE), paired runs of `idcard compare A B` and
// `idcard compare A B --shape`, their medians and the median of the pairs'
// ratios; and what one sample point costs, the shape's extra time over the
// points it sampled, on every core and on one.
//
//   shape_bench [--runs N] [--sizes 25,100,400] [--shared DIR]
//
// Parts: nist_ctc_01_asme1_ap203.stp from the shared folder (--shared ''
// for none), and single products of N solids that make_parts generates at
// each size. Prints a Markdown table, a row per part as it is done, then
// whether the target holds: with --shape, at most 3 times the plain
// compare.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ProcessRun.h"

namespace fs = std::filesystem;

namespace {

struct Options {
  int runs = 5;
  std::vector<int> sizes = {25, 100, 400};
  fs::path shared = PYX_SHARED_STEP_DIR;
};

struct Row {
  std::string input;
  long faces = 0;
  long points = 0;
  double plain = 0, shape = 0, ratio = 0;
  double perPoint = 0;           // µs of wall time, every core
  double perPointOneThread = 0;  // µs, one thread
};

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The points the shape rows sampled and the faces compared, from the
// compare's JSON.
void CountPoints(const std::string& json, Row& row) {
  const std::regex shape(
      R"re("property": "shape", "before": (\d+), "after": (\d+))re");
  for (std::sregex_iterator it(json.begin(), json.end(), shape), end; it != end;
       ++it)
    row.points += std::stol((*it)[1]) + std::stol((*it)[2]);
  std::smatch faces;
  if (std::regex_search(json, faces,
                        std::regex(R"re("faces": \[(\d+), (\d+)\])re")))
    row.faces = std::stol(faces[1]) + std::stol(faces[2]);
}

// Median seconds of the plain compare and of --shape, in pairs whose order
// swaps from pair to pair, with extra arguments to both.
bool Pairs(const std::vector<std::string>& compare,
           const std::vector<std::string>& extra, int runs, double& plain,
           double& shape, double& ratio) {
  std::vector<std::string> plainArgs = compare, shapeArgs = compare;
  plainArgs.insert(plainArgs.end(), extra.begin(), extra.end());
  shapeArgs.insert(shapeArgs.end(), extra.begin(), extra.end());
  shapeArgs.push_back("--shape");
  std::vector<double> plains, shapes, ratios;
  for (int i = 0; i < runs; ++i) {
    ProcessRun p, s;
    const bool ran = i % 2 == 0 ? Spawn(plainArgs, p) && Spawn(shapeArgs, s)
                                : Spawn(shapeArgs, s) && Spawn(plainArgs, p);
    if (!ran) return false;
    plains.push_back(p.seconds);
    shapes.push_back(s.seconds);
    ratios.push_back(s.seconds / p.seconds);
  }
  plain = Median(plains);
  shape = Median(shapes);
  ratio = Median(ratios);
  return true;
}

bool Measure(const Options& options, const fs::path& file,
             const fs::path& scratch, Row& row) {
  const fs::path copy = scratch / "copy.step";
  ProcessRun ignored;
  if (!Spawn({PYX_MAKE_PARTS_EXE, "copy", file.string(), copy.string()},
             ignored))
    return false;
  const std::vector<std::string> compare = {PYX_IDCARD_EXE, "compare",
                                            file.string(), copy.string()};
  const fs::path json = scratch / "shape.json";
  std::vector<std::string> counted = compare;
  counted.insert(counted.end(), {"--shape", "--json"});
  if (!Spawn(counted, ignored, json.string())) return false;
  CountPoints(ReadText(json), row);
  double plain1 = 0, shape1 = 0, ratio1 = 0;
  if (!Pairs(compare, {}, options.runs, row.plain, row.shape, row.ratio) ||
      !Pairs(compare, {"--threads", "1"}, std::max(1, options.runs / 2), plain1,
             shape1, ratio1))
    return false;
  const double points = static_cast<double>(std::max(1L, row.points));
  row.perPoint = (row.shape - row.plain) / points * 1e6;
  row.perPointOneThread = (shape1 - plain1) / points * 1e6;
  return true;
}

void PrintRow(const Row& row) {
  std::printf("| %s | %ld | %ld | %.2f | %.2f | %.2f× | %.1f | %.1f |\n",
              row.input.c_str(), row.faces, row.points, row.plain, row.shape,
              row.ratio, row.perPoint, row.perPointOneThread);
  std::fflush(stdout);
}

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--runs") {
      options.runs = std::max(1, std::atoi(argv[i + 1]));
    } else if (arg == "--sizes") {
      options.sizes.clear();
      std::stringstream in(argv[i + 1]);
      for (std::string item; std::getline(in, item, ',');)
        options.sizes.push_back(std::atoi(item.c_str()));
    } else if (arg == "--shared") {
      options.shared = argv[i + 1];
    } else {
      return false;
    }
  }
  return argc % 2 == 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: shape_bench [--runs N] [--sizes 25,100,400] "
                 "[--shared DIR]\n");
    return 2;
  }
  const fs::path scratch = fs::temp_directory_path() /
                           ("pyx-shape-bench-" + std::to_string(getpid()));
  fs::create_directories(scratch);
  std::printf(
      "| part | faces | points | compare s | --shape s | ratio | µs per "
      "point | µs per point, 1 thread |\n"
      "|---|---:|---:|---:|---:|---:|---:|---:|\n");
  std::vector<std::pair<fs::path, std::string>> parts;
  const fs::path nist = options.shared / "nist_ctc_01_asme1_ap203.stp";
  if (!options.shared.empty() && fs::is_regular_file(nist))
    parts.emplace_back(nist, nist.filename().string());
  for (int size : options.sizes) {
    const fs::path file =
        scratch / ("single-" + std::to_string(size) + ".step");
    ProcessRun made;
    if (Spawn(
            {PYX_MAKE_PARTS_EXE, "single", std::to_string(size), file.string()},
            made))
      parts.emplace_back(file, "single " + std::to_string(size));
  }
  int status = 0;
  double worst = 0.0;
  for (const auto& [file, input] : parts) {
    Row row;
    row.input = input;
    if (!Measure(options, file, scratch, row)) {
      std::fprintf(stderr, "shape_bench: a run on %s failed\n", input.c_str());
      status = 1;
      continue;
    }
    PrintRow(row);
    if (input == nist.filename().string()) worst = row.ratio;
  }
  if (worst > 0.0) {
    std::printf("\n--shape on %s: %.2f× the plain compare (target 3×): %s\n",
                nist.filename().string().c_str(), worst,
                worst <= 3.0 ? "held" : "not held");
  }
  fs::remove_all(scratch);
  return status;
}

// idcard compare --shape against the plain compare, whole processes side
// by side: pairs of exports of one part, paired runs of `idcard compare A B`
// and `idcard compare A B --shape`, on every core and with --threads 1,
// their medians and the median of the pairs' ratios; and what one sample
// point costs, the shape's extra time over the points it sampled, on every
// core and on one.
//
//   shape_bench [--runs N] [--sizes 25,100,400] [--holes 48] [--shared DIR]
//               [--idcard PATH]
//
// Pairs: nist_ctc_01_asme1_ap203.stp from the shared folder (--shared ''
// for none) against its shape written again by Open CASCADE, and against
// that export with its closed faces split in two; as1-tu-203.stp against
// as1-oc-214.stp (two exporters' files of one assembly of B-spline faces);
// a plate pierced by HOLES holes against one whose faces are split
// otherwise and whose every other row of holes moved 2 mm (many faces
// deviating, none matching one to one); and single products of N solids
// that make_parts generates at each size, against their shape written
// again. Prints a Markdown table, a row
// per pair as it is done, then whether the targets hold: with --shape, at
// most 3 times the plain compare, on every core and on one thread.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ProcessRun.h"


namespace fs = std::filesystem;

namespace {

struct Options {
  int runs = 5;
  std::vector<int> sizes = {25, 100, 400};
  int holes = 48;
  fs::path shared = PYX_SHARED_STEP_DIR;
  std::string idcard = PYX_IDCARD_EXE;
};

// Two exports of one part, and how the after one is made from before (the
// arguments make_parts takes before the output; empty when after is given).
struct Pair {
  std::string input;
  fs::path before, after;
  std::vector<std::string> makeAfter;
  bool target = false;  // the targets are judged on it
};

struct Row {
  std::string input;
  long faces = 0;
  long points = 0;
  double plain = 0, shape = 0, ratio = 0;
  double plainOneThread = 0, shapeOneThread = 0, ratioOneThread = 0;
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
  const nlohmann::json report = nlohmann::json::parse(json, nullptr, false);
  if (report.is_discarded()) return;
  for (const nlohmann::json& shape : report.value("rows", nlohmann::json())) {
    if (shape.value("property", "") != "shape") continue;
    row.points += shape.value("before", 0L) + shape.value("after", 0L);
  }
  const nlohmann::json faces = report["counts"]["faces"];
  if (faces.is_array() && faces.size() == 2)
    row.faces = faces[0].get<long>() + faces[1].get<long>();
}

// A compare that tells the parts apart exits with 1; only a failure to
// compare at all is one.
bool Compared(const std::vector<std::string>& argv, ProcessRun& run,
              const std::string& outputTo = "/dev/null") {
  return Spawn(argv, run, outputTo) || run.exitCode == 1;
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
    const bool ran = i % 2 == 0
                         ? Compared(plainArgs, p) && Compared(shapeArgs, s)
                         : Compared(shapeArgs, s) && Compared(plainArgs, p);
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

bool Measure(const Options& options, const Pair& pair, const fs::path& scratch,
             Row& row) {
  ProcessRun ignored;
  if (!pair.makeAfter.empty()) {
    std::vector<std::string> make = {PYX_MAKE_PARTS_EXE};
    make.insert(make.end(), pair.makeAfter.begin(), pair.makeAfter.end());
    make.push_back(pair.after.string());
    if (!Spawn(make, ignored)) return false;
  }
  const std::vector<std::string> compare = {
      options.idcard, "compare", pair.before.string(), pair.after.string()};
  const fs::path json = scratch / "shape.json";
  std::vector<std::string> counted = compare;
  counted.insert(counted.end(), {"--shape", "--json"});
  if (!Compared(counted, ignored, json.string())) return false;
  CountPoints(ReadText(json), row);
  if (!Pairs(compare, {}, options.runs, row.plain, row.shape, row.ratio) ||
      !Pairs(compare, {"--threads", "1"}, options.runs, row.plainOneThread,
             row.shapeOneThread, row.ratioOneThread))
    return false;
  const double points = static_cast<double>(std::max(1L, row.points));
  row.perPoint = (row.shape - row.plain) / points * 1e6;
  row.perPointOneThread =
      (row.shapeOneThread - row.plainOneThread) / points * 1e6;
  return true;
}

void PrintRow(const Row& row) {
  std::printf(
      "| %s | %ld | %ld | %.2f | %.2f | %.2f× | %.2f | %.2f | %.2f× | %.1f | "
      "%.1f |\n",
      row.input.c_str(), row.faces, row.points, row.plain, row.shape, row.ratio,
      row.plainOneThread, row.shapeOneThread, row.ratioOneThread, row.perPoint,
      row.perPointOneThread);
  std::fflush(stdout);
}

void PrintTarget(const Row& row, const char* where, double ratio) {
  std::printf("--shape on %s, %s: %.2f× the plain compare (target 3×): %s\n",
              row.input.c_str(), where, ratio,
              ratio <= 3.0 ? "held" : "not held");
}

// The pairs compared: the shared part's, the plate's, the generated ones'.
std::vector<Pair> PairsToCompare(const Options& options,
                                 const fs::path& scratch) {
  std::vector<Pair> pairs;
  const fs::path nist = options.shared / "nist_ctc_01_asme1_ap203.stp";
  if (!options.shared.empty() && fs::is_regular_file(nist)) {
    const std::string name = nist.filename().string();
    pairs.push_back({name,
                     nist,
                     scratch / "nist-copy.step",
                     {"copy", nist.string()},
                     false});
    pairs.push_back({name + ", split",
                     nist,
                     scratch / "nist-split.step",
                     {"split", nist.string()},
                     false});
  }
  // Two exports of one assembly by two exporters, of B-spline faces.
  const fs::path tu = options.shared / "as1-tu-203.stp",
                 oc = options.shared / "as1-oc-214.stp";
  if (!options.shared.empty() && fs::is_regular_file(tu) &&
      fs::is_regular_file(oc))
    pairs.push_back({"as1-tu-203.stp, as1-oc-214.stp", tu, oc, {}, false});
  const std::string holes = std::to_string(options.holes);
  const fs::path plate = scratch / "plate.step";
  ProcessRun made;
  if (Spawn({PYX_MAKE_PARTS_EXE, "plate", holes, "0", plate.string()}, made))
    pairs.push_back({"plate of " + holes + " holes, split, moved 2 mm",
                     plate,
                     scratch / "plate-split.step",
                     {"plate-split", holes, "2"},
                     true});
  for (int size : options.sizes) {
    const fs::path file =
        scratch / ("single-" + std::to_string(size) + ".step");
    if (Spawn(
            {PYX_MAKE_PARTS_EXE, "single", std::to_string(size), file.string()},
            made))
      pairs.push_back(
          {"single " + std::to_string(size),
           file,
           scratch / ("single-copy-" + std::to_string(size) + ".step"),
           {"copy", file.string()},
           false});
  }
  return pairs;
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
    } else if (arg == "--holes") {
      options.holes = std::max(1, std::atoi(argv[i + 1]));
    } else if (arg == "--shared") {
      options.shared = argv[i + 1];
    } else if (arg == "--idcard") {
      options.idcard = argv[i + 1];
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
                 "[--holes 48] [--shared DIR] [--idcard PATH]\n");
    return 2;
  }
  const fs::path scratch = fs::temp_directory_path() /
                           ("pyx-shape-bench-" + std::to_string(getpid()));
  fs::create_directories(scratch);
  std::printf(
      "| pair | faces | points | compare s | --shape s | ratio | compare s, "
      "1 thread | --shape s, 1 thread | ratio, 1 thread | µs per point | µs "
      "per point, 1 thread |\n"
      "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
  int status = 0;
  std::vector<Row> targets;
  for (const Pair& pair : PairsToCompare(options, scratch)) {
    Row row;
    row.input = pair.input;
    if (!Measure(options, pair, scratch, row)) {
      std::fprintf(stderr, "shape_bench: a run on %s failed\n",
                   pair.input.c_str());
      status = 1;
      continue;
    }
    PrintRow(row);
    if (pair.target) targets.push_back(row);
  }
  if (!targets.empty()) std::printf("\n");
  for (const Row& row : targets) {
    PrintTarget(row, "every core", row.ratio);
    PrintTarget(row, "one thread", row.ratioOneThread);
  }
  fs::remove_all(scratch);
  return status;
}

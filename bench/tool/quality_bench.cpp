// idcard check --quality against the plain check, whole processes side by
// side on one thread: paired runs of `idcard check PART --threads 1` and the
// same with --quality, their medians and the median of the pairs' ratios.
//
//   quality_bench [--runs N] [--sizes 200,800,3200] [--shared DIR]
//
// Parts: every STEP file of the shared folder (--shared '' for none), and
// flat compounds of N solids that make_parts generates at each size. Prints
// a Markdown table, a row per part as it is done, then whether the target
// holds: with --quality, at most 1.5 times the plain check on every part.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ProcessRun.h"


namespace fs = std::filesystem;

namespace {

constexpr double kTarget = 1.5;

struct Options {
  int runs = 5;
  std::vector<int> sizes = {200, 800, 3200};
  fs::path shared = PYX_SHARED_STEP_DIR;
};

struct Row {
  std::string input;
  double plain = 0, quality = 0, ratio = 0;
};

// Median seconds of the plain check and of --quality, in pairs whose order
// swaps from pair to pair.
bool Measure(const fs::path& file, int runs, Row& row) {
  const std::vector<std::string> plain = {PYX_IDCARD_EXE, "check",
                                          file.string(), "--threads", "1"};
  std::vector<std::string> quality = plain;
  quality.push_back("--quality");
  std::vector<double> plains, qualities, ratios;
  for (int i = 0; i < runs; ++i) {
    ProcessRun p, q;
    // A check exits 1 where a row fails (the shared assemblies' do): a run
    // counts where it ran, whatever its verdict.
    if (i % 2 == 0) {
      Spawn(plain, p);
      Spawn(quality, q);
    } else {
      Spawn(quality, q);
      Spawn(plain, p);
    }
    if (p.seconds <= 0.0 || q.seconds <= 0.0) return false;
    plains.push_back(p.seconds);
    qualities.push_back(q.seconds);
    ratios.push_back(q.seconds / p.seconds);
  }
  row.plain = Median(plains);
  row.quality = Median(qualities);
  row.ratio = Median(ratios);
  return true;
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

// The parts to measure: the shared files, then the generated ones.
std::vector<std::pair<fs::path, std::string>> Parts(const Options& options,
                                                    const fs::path& scratch) {
  std::vector<std::pair<fs::path, std::string>> parts;
  if (!options.shared.empty() && fs::is_directory(options.shared)) {
    for (const auto& entry : fs::directory_iterator(options.shared)) {
      const std::string ext = entry.path().extension().string();
      if (ext == ".stp" || ext == ".step")
        parts.emplace_back(entry.path(), entry.path().filename().string());
    }
    std::sort(parts.begin(), parts.end());
  }
  for (int size : options.sizes) {
    const fs::path file = scratch / ("flat-" + std::to_string(size) + ".step");
    ProcessRun made;
    if (Spawn({PYX_MAKE_PARTS_EXE, "flat", std::to_string(size), file.string()},
              made))
      parts.emplace_back(file, "flat " + std::to_string(size));
  }
  return parts;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: quality_bench [--runs N] [--sizes 200,800,3200] "
                 "[--shared DIR]\n");
    return 2;
  }
  const fs::path scratch = fs::temp_directory_path() /
                           ("pyx-quality-bench-" + std::to_string(getpid()));
  fs::create_directories(scratch);
  std::printf(
      "| part | check s | check --quality s | ratio |\n"
      "|---|---:|---:|---:|\n");
  int status = 0;
  double worst = 0.0;
  for (const auto& [file, input] : Parts(options, scratch)) {
    Row row;
    row.input = input;
    if (!Measure(file, options.runs, row)) {
      std::fprintf(stderr, "quality_bench: a run on %s failed\n",
                   input.c_str());
      status = 1;
      continue;
    }
    std::printf("| %s | %.2f | %.2f | %.2f× |\n", row.input.c_str(), row.plain,
                row.quality, row.ratio);
    std::fflush(stdout);
    worst = std::max(worst, row.ratio);
  }
  std::printf("\nworst --quality to the plain check %.2f× (target %.1f×): %s\n",
              worst, kTarget, worst <= kTarget ? "held" : "not held");
  fs::remove_all(scratch);
  return status;
}

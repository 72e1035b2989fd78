// idcard batch's throughput against its own one-job run: a manifest of
// checks of the shared parts (taken in turn), run whole at each number of
// jobs in turn, several rounds; the median files per second of each and its
// ratio to one job's, the floor measured in the same run.
//
//   batch_bench [--files N] [--jobs 1,2,4,8] [--runs N] [--shared DIR]
//
// Prints a Markdown table, then whether 8 jobs reach 6 times the files per
// second of one.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Options {
  int files = 64;
  std::vector<int> jobs = {1, 2, 4, 8};
  int runs = 3;
  fs::path shared = PYX_SHARED_STEP_DIR;
};

std::vector<int> Numbers(const std::string& list) {
  std::vector<int> numbers;
  std::stringstream in(list);
  for (std::string item; std::getline(in, item, ',');)
    numbers.push_back(std::max(1, std::atoi(item.c_str())));
  return numbers;
}

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return false;
    if (arg == "--files") {
      options.files = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--jobs") {
      options.jobs = Numbers(argv[++i]);
    } else if (arg == "--runs") {
      options.runs = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--shared") {
      options.shared = argv[++i];
    } else {
      return false;
    }
  }
  return !options.jobs.empty();
}

// files rows, the shared parts in turn; false when there are none.
bool WriteManifest(const Options& options, const fs::path& manifest) {
  std::vector<fs::path> parts;
  std::error_code code;
  for (const auto& entry : fs::directory_iterator(options.shared, code)) {
    const std::string ext = entry.path().extension().string();
    if (ext == ".stp" || ext == ".step") parts.push_back(entry.path());
  }
  std::sort(parts.begin(), parts.end());
  if (parts.empty()) return false;
  std::ofstream out(manifest);
  out << "file\n";
  for (int i = 0; i < options.files; ++i)
    out << parts[static_cast<std::size_t>(i) % parts.size()].string() << "\n";
  return static_cast<bool>(out);
}

// The seconds of one whole batch at jobs; negative when it could not run.
// Its verdicts are the files', so any exit status but 2 is a run.
double RunBatch(const fs::path& manifest, const fs::path& out, int jobs) {
  fs::remove_all(out);
  const std::string command = std::string("'") + PYX_IDCARD_EXE + "' batch '" +
                              manifest.string() + "' --out '" + out.string() +
                              "' --jobs " + std::to_string(jobs) +
                              " >/dev/null 2>&1";
  const auto start = std::chrono::steady_clock::now();
  const int status = std::system(command.c_str());
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
          .count();
  return WIFEXITED(status) && WEXITSTATUS(status) < 2 ? seconds : -1.0;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: batch_bench [--files N] [--jobs 1,2,4,8] [--runs N] "
                 "[--shared DIR]\n");
    return 2;
  }
  const fs::path scratch = fs::temp_directory_path() /
                           ("pyx-batch-bench-" + std::to_string(getpid()));
  fs::create_directories(scratch);
  const fs::path manifest = scratch / "manifest.csv";
  if (!WriteManifest(options, manifest)) {
    std::fprintf(stderr, "batch_bench: no STEP parts in %s\n",
                 options.shared.string().c_str());
    fs::remove_all(scratch);
    return 2;
  }
  std::printf(
      "| jobs | seconds (median of %d) | files/s | × one job |\n"
      "|---:|---:|---:|---:|\n",
      options.runs);
  // The numbers of jobs in turn, run after run, so that the load of a shared
  // machine weighs on each alike.
  std::vector<std::vector<double>> times(options.jobs.size());
  int status = 0;
  for (int run = 0; run < options.runs && status == 0; ++run) {
    for (std::size_t j = 0; j < options.jobs.size() && status == 0; ++j) {
      const double seconds =
          RunBatch(manifest, scratch / "out", options.jobs[j]);
      if (seconds < 0.0) {
        std::fprintf(stderr, "batch_bench: the batch at %d jobs failed\n",
                     options.jobs[j]);
        status = 1;
      }
      times[j].push_back(seconds);
    }
  }
  double floor = 0.0;  // files per second at the first number of jobs
  double last = 0.0;
  for (std::size_t j = 0; j < options.jobs.size() && status == 0; ++j) {
    const double seconds = Median(times[j]);
    const double rate = options.files / seconds;
    if (floor == 0.0) floor = rate;
    last = rate / floor;
    std::printf("| %d | %.2f | %.1f | %.2f |\n", options.jobs[j], seconds, rate,
                last);
  }
  if (status == 0 && options.jobs.back() == 8 && options.jobs.front() == 1) {
    std::printf(
        "\n8 jobs at %.2f× the files per second of one: target 6×, %s\n", last,
        last >= 6.0 ? "met" : "not met");
  }
  fs::remove_all(scratch);
  return status;
}

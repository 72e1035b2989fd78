// idcard: the ID card of a STEP part, and the checks that show a part
// survived a translation.
//
//   idcard [PART.step] [--out DIR] [--list] [--html FILE] [--threads N]
//   idcard check PART.step [--rel-tol R] [--centroid-tol D] [--json]
//   [--html FILE] [--threads N]
//   idcard compare BEFORE.step AFTER.step [--rel-tol R] [--centroid-tol D]
//   [--shape] [--shape-tol D] [--json] [--html FILE] [--threads N]
//   idcard batch MANIFEST --out DIR [--jobs N] [--timeout S] [--resume]
//   [--shard I/N] [--require-properties] [-- JOB OPTIONS...]
//   idcard batch --merge DIR... [--out DIR]
//
// The first form reads the part with its names, colours, layers and
// validation properties, measures every element, fills the ID card through
// the library and writes the ID-card report into DIR (default: the current
// directory) and the area-and-centroid report into DIR/area-centroid (the two
// share a file name); --list also prints the console listing. Without a file
// it reads the project's sample bracket.
//
// check compares the measures with the validation properties that the file
// embeds; compare compares two files' measures. Both print one row per
// property and exit with 0 when all are within tolerance, 1 when one is not.
// compare --shape adds the distance between the boundaries of each matched
// pair of solids.
//
// batch runs the checks or compares of a manifest's rows, each in a child
// process of this tool (batch/).
//
// Every form measures on N threads (default: every core) and with --html
// also writes a page that shows the part in 3D beside its elements or its
// verdict; compare reads its two files at the same time. Every form exits with
// 2 on an error, with a one-line message naming the file and the cause.

#include <PyxIdCardModel/manager/PyxIdCardManager.h>
#include <tbb/global_control.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "batch/Batch.h"
#include "judge/Validation.h"
#include "measure/AllocatorArenas.h"
#include "measure/FaceMesh.h"
#include "measure/MeasuredStepPart.h"
#include "part/FileText.h"
#include "part/ReportSet.h"
#include "part/StepPart.h"
#include "print/Console.h"
#include "print/HtmlReport.h"
#include "print/IdCardFiller.h"
#include "print/ReportName.h"
#include "print/ValidationPrinter.h"

#ifndef PYX_SAMPLE_PART
#define PYX_SAMPLE_PART "bracket.step"
#endif

namespace fs = std::filesystem;

namespace {

const char kUsage[] =
    "usage: idcard [PART.step] [--out DIR] [--list] [--html FILE] "
    "[--threads N]\n"
    "       idcard check PART.step [--rel-tol R] [--centroid-tol D] [--json]\n"
    "                    [--html FILE] [--threads N]\n"
    "       idcard compare BEFORE.step AFTER.step [--rel-tol R] "
    "[--centroid-tol D]\n"
    "                    [--shape] [--shape-tol D] [--json] [--html FILE]\n"
    "                    [--threads N]\n"
    "       idcard batch MANIFEST --out DIR [--jobs N] [--timeout S] ...\n"
    "       idcard batch --merge DIR... [--out DIR]\n"
    "Try 'idcard --help' for more.\n";

const char kHelp[] =
    "usage: idcard [PART.step] [--out DIR] [--list] [--html FILE] "
    "[--threads N]\n"
    "       idcard check PART.step [options]\n"
    "       idcard compare BEFORE.step AFTER.step [options]\n"
    "       idcard batch MANIFEST --out DIR [options]\n"
    "\n"
    "Reads a STEP part, measures every element and writes its ID card,\n"
    "IdCard_<part>.txt, into DIR and its area-and-centroid report into\n"
    "DIR/area-centroid. Without a file it writes those of the built-in\n"
    "sample bracket.\n"
    "\n"
    "  --out DIR         folder of the reports (default: the current folder)\n"
    "  --list            also print one line per element\n"
    "  --html FILE       also write FILE, a page that shows the part in 3D\n"
    "                    beside its element tree (opens offline)\n"
    "  --threads N       measure on N threads (default: every core)\n"
    "  --read-timeout S  seconds a file's read may take (default: 300)\n"
    "  -h, --help        print this help and exit\n"
    "  --version         print the version and exit\n"
    "\n"
    "commands (idcard COMMAND --help for their options):\n"
    "  check             the measures against the validation properties\n"
    "                    that the file embeds\n"
    "  compare           the measures of two files, before and after a\n"
    "                    translation\n"
    "  batch             the checks or compares of every row of a manifest,\n"
    "                    each in a process of its own, several at a time\n"
    "\n"
    "Exit status: 0 done (check, compare: every row within tolerance),\n"
    "1 a row out of tolerance, 2 an error.\n";

const char kCheckHelp[] =
    "usage: idcard check PART.step [--rel-tol R] [--centroid-tol D] "
    "[--json]\n"
    "                    [--html FILE] [--threads N]\n"
    "\n"
    "Compares what is measured, for the part and each solid, with the\n"
    "validation properties that the file embeds (volume, area, centroid).\n";

const char kCompareHelp[] =
    "usage: idcard compare BEFORE.step AFTER.step [--rel-tol R] "
    "[--centroid-tol D]\n"
    "                    [--shape] [--shape-tol D] [--json] [--html FILE]\n"
    "                    [--threads N]\n"
    "\n"
    "Compares the volume, area and centroid of the part and of each solid\n"
    "in two files, solids matched by name, then by volume and centroid.\n"
    "The two files are read at the same time.\n"
    "\n"
    "  --shape           also the distance between the boundaries of each\n"
    "                    pair of solids, both ways, from points sampled on\n"
    "                    every face and edge (STEP files only)\n"
    "  --shape-tol D     tolerance on that distance, in mm (default: 1e-4\n"
    "                    of the part's bounding-box diagonal); implies\n"
    "                    --shape\n";

const char kValidationOptions[] =
    "\n"
    "  --rel-tol R       relative tolerance on volume and area (default: "
    "1e-4)\n"
    "  --centroid-tol D  tolerance on the centroid's distance, in mm\n"
    "                    (default: 1e-4 of the part's bounding-box diagonal)\n"
    "  --json            print the rows as JSON\n"
    "  --html FILE       also write FILE, a page that shows the part in 3D\n"
    "                    with what failed in red, and the rows (opens\n"
    "                    offline)\n"
    "  --threads N       measure on N threads (default: every core)\n"
    "  --read-timeout S  seconds a file's read may take (default: 300)\n"
    "  -h, --help        print this help and exit\n"
    "\n"
    "Exit status: 0 every row within tolerance, 1 a row out of tolerance,\n"
    "2 an error.\n";

struct Options {
  std::string command;  // "", "check" or "compare"
  std::vector<std::string> files;
  fs::path out = ".";
  std::optional<fs::path> html;  // the HTML report's file
  bool list = false;
  bool json = false;
  bool shape = false;   // compare: the shape rows too
  bool sample = false;  // no file was given: the built-in sample is read
  std::string print;    // help or version text, printed alone
  Tolerances tolerances;
  std::optional<int> threads;  // none: every core
  double readTimeout = 300;    // seconds a file's read may take
};

std::string HelpOf(const std::string& command) {
  if (command == "check") return std::string(kCheckHelp) + kValidationOptions;
  if (command == "compare")
    return std::string(kCompareHelp) + kValidationOptions;
  return kHelp;
}

// A tolerance is a finite number, 0 or more, that strtod reads whole and
// without overflow.
bool ParseTolerance(const char* text, double& value) {
  char* end = nullptr;
  errno = 0;
  value = std::strtod(text, &end);
  return end != text && *end == '\0' && errno != ERANGE &&
         std::isfinite(value) && value >= 0.0;
}

// A thread count is a whole number, 1 or more, that strtol reads whole.
bool ParseThreads(const char* text, int& value) {
  char* end = nullptr;
  errno = 0;
  const long count = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || errno == ERANGE || count < 1 ||
      count > INT_MAX)
    return false;
  value = static_cast<int>(count);
  return true;
}

bool ParseArguments(int argc, char** argv, Options& options,
                    std::string& error) {
  int i = 1;
  if (argc > 1 &&
      (std::string(argv[1]) == "check" || std::string(argv[1]) == "compare")) {
    options.command = argv[1];
    i = 2;
  }
  const bool measuring = !options.command.empty();
  for (; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      options.print = HelpOf(options.command);
      return true;
    } else if (arg == "--version" && !measuring) {
      options.print = "idcard " PYX_VERSION "\n";
      return true;
    } else if (arg == "--list" && !measuring) {
      options.list = true;
    } else if (arg == "--json" && measuring) {
      options.json = true;
    } else if (arg == "--shape" && options.command == "compare") {
      options.shape = true;
    } else if (arg == "--html") {
      if (!hasValue || *argv[i + 1] == '\0')
        return error = "--html needs a file", false;
      options.html = argv[++i];
    } else if (arg == "--out" && !measuring) {
      if (!hasValue || *argv[i + 1] == '\0')
        return error = "--out needs a folder", false;
      options.out = argv[++i];
    } else if (((arg == "--rel-tol" || arg == "--centroid-tol") && measuring) ||
               (arg == "--shape-tol" && options.command == "compare")) {
      double value = 0.0;
      if (!hasValue || !ParseTolerance(argv[++i], value)) {
        return error = arg + " needs a finite number, 0 or more", false;
      }
      if (arg == "--rel-tol") {
        options.tolerances.relative = value;
      } else if (arg == "--centroid-tol") {
        options.tolerances.centroid = value;
      } else {
        options.tolerances.shape = value;
        options.shape = true;
      }
    } else if (arg == "--threads") {
      int count = 0;
      if (!hasValue || !ParseThreads(argv[++i], count))
        return error = "--threads needs a whole number, 1 or more", false;
      options.threads = count;
    } else if (arg == "--read-timeout") {
      double seconds = 0.0;
      if (!hasValue || !ParseTolerance(argv[++i], seconds) || seconds <= 0.0)
        return error = "--read-timeout needs a number of seconds, more than 0",
               false;
      options.readTimeout = seconds;
    } else if (!arg.empty() && arg[0] == '-') {
      return error = "unknown option " + arg, false;
    } else {
      options.files.push_back(arg);
    }
  }
  const std::size_t wanted = options.command == "compare" ? 2 : 1;
  if (options.command.empty() && options.files.empty()) {
    options.files.push_back(PYX_SAMPLE_PART);
    options.sample = true;
  }
  if (options.files.size() != wanted) {
    return error = options.command.empty()
                       ? "one STEP file at a time"
                       : "needs " + std::to_string(wanted) + " STEP file" +
                             (wanted > 1 ? "s" : ""),
           false;
  }
  return true;
}

// A progress line on standard error, only when it is a terminal.
ProgressReport TerminalProgress(const std::string& file) {
  if (isatty(STDERR_FILENO) == 0) return nullptr;
  return [file](const char* phase, long done, long total) {
    if (std::string(phase) == "reading") {
      std::fprintf(stderr, "\r%s: reading %ld%%   ", file.c_str(), done);
    } else {
      std::fprintf(stderr, "\r%s: %s %ld of %ld elements   ", file.c_str(),
                   phase, done, total);
    }
    std::fflush(stderr);
  };
}

// Reads and measures file, with a progress line while it does; with
// shapes, keeps its elements' shapes there; with meshes, also triangulates
// its faces. A read that takes longer than the options allow ends the run.
bool Read(const Options& options, const std::string& file, StepPart& part,
          std::string& error, std::vector<TopoDS_Shape>* shapes,
          std::vector<FaceMesh>* meshes) {
  const ProgressReport progress = TerminalProgress(file);
  bool timedOut = false;
  const bool read = ReadStepPartWithin(options.readTimeout, file, part, error,
                                       progress, shapes, meshes, timedOut);
  if (progress) std::fprintf(stderr, "\r\033[K");
  if (timedOut) {
    // The read goes on and nothing it uses may be freed: no clean-up.
    Fail(file, error);
    std::fflush(nullptr);
    std::_Exit(2);
  }
  return read;
}

// Says on standard error what the reader could not do with file.
void TellReadWarnings(const std::string& file, const StepPart& part) {
  if (!part.subShapeNamesFault.empty()) {
    Tell(file,
         "read again without the names of sub-shapes, on which the "
         "reader failed (" +
             part.subShapeNamesFault + ")");
  }
  if (!part.externalFiles.empty()) {
    Tell(file,
         "read with its external files: " + JoinedNames(part.externalFiles));
  }
  if (!part.missingFiles.empty()) {
    Tell(file, "external files not found beside it: " +
                   JoinedNames(part.missingFiles) +
                   "; the ID card holds what was read");
  }
  if (part.readFailures > 0) {
    Tell(file, "damaged: " + std::to_string(part.readFailures) +
                   " of its entities failed to read or transfer; the ID card "
                   "holds what was read");
  }
  if (!part.findings.empty()) {
    Tell(file, "damaged: " + part.findings.front().Text() +
                   (part.findings.size() > 1
                        ? " (and " + std::to_string(part.findings.size() - 1) +
                              " more findings)"
                        : "") +
                   "; the ID card holds what was read");
  }
}

// Calls a report of the library; true when it wrote it whole.
std::function<bool()> Report(PyxIdCardManager& card,
                             HRESULT (PyxIdCardManager::*report)()) {
  return [&card, report] { return (card.*report)() == S_OK; };
}

// The reports of the part, whole or absent, and what the run made of them on
// standard output.
int WriteReports(const Options& options, const StepPart& part,
                 PyxIdCardManager& card, const fs::path& fileName) {
  const std::string& file = options.files.front();
  std::error_code code;
  const fs::path out = fs::absolute(options.out, code);
  if (code)
    return Fail(file, "cannot use the output folder: " + code.message());
  std::string error;
  ReportSet reports;
  if (!reports.Open(out, error) ||
      !reports.Write("", fileName,
                     Report(card, &PyxIdCardManager::CreateIdCard), error) ||
      !reports.Write(
          "area-centroid", fileName,
          Report(card, &PyxIdCardManager::FlushAllElementsAreaAndCentroid),
          error)) {
    return Fail(file, error);
  }
  if (options.list && card.FlushAllElements() != S_OK)
    return Fail(file, "the console listing could not be written");
  if (!StandardOutputWritten())
    return Fail(file, "cannot write to standard output");
  if (!reports.Commit(error)) return Fail(file, error);
  if (options.sample) {
    std::printf(
        "No STEP file given: the reports below are those of the built-in "
        "sample bracket (idcard PART.step for yours, idcard --help for "
        "more).\n");
  }
  std::printf(
      "%s: %d elements (%d solids, %d shells, %d faces, %d edges), units "
      "%s\n",
      Shown(part.source).c_str(), static_cast<int>(part.elements.size()),
      part.Count(ElemSolid), part.Count(ElemShell), part.Count(ElemFace),
      part.Count(ElemEdge), part.units.c_str());
  std::printf("  ID card:           %s\n", (out / fileName).string().c_str());
  std::printf("  area and centroid: %s\n",
              (out / "area-centroid" / fileName).string().c_str());
  if (!StandardOutputWritten())
    return Fail(file, "cannot write to standard output");
  return 0;
}

// Writes the HTML report to the file --html names, whole or absent: 0, or
// the exit code of the failure.
int WriteHtml(const Options& options, const HtmlReport& report) {
  const std::string shown = options.html->string();
  std::error_code code;
  const fs::path file = fs::absolute(*options.html, code);
  if (code) return Fail(shown, "cannot use the path: " + code.message());
  std::string error;
  if (!WriteHtmlReport(file, report, error)) return Fail(shown, error);
  return 0;
}

int WriteIdCard(const Options& options) {
  const std::string& file = options.files.front();
  StepPart part;
  std::vector<FaceMesh> meshes;
  std::string error;
  if (!Read(options, file, part, error, nullptr,
            options.html ? &meshes : nullptr))
    return Fail(file, error);
  TellReadWarnings(file, part);

  // The product's name may hold what no file name can: the reports take a
  // name the library files, and the part keeps its own in its Name pair.
  const std::string reportName = ReportNameFor(part.rootName);
  const QelUnicodeString root(reportName.c_str());
  const fs::path fileName =
      fs::path("IdCard_" + std::string(root.ConvertToChar()) + ".txt");
  if (reportName != part.rootName) {
    Tell(file, "the part name \"" + part.rootName +
                   "\" cannot name a file; its reports are IdCard_" +
                   reportName + ".txt");
  }
  int owner = 0;
  PyxIdCardManager& card = *PyxIdCardManager::GetInstance(&owner);
  int status = FillIdCard(card, part, reportName)
                   ? WriteReports(options, part, card, fileName)
                   : Fail(file, "the ID card refused one of its elements");
  PyxIdCardManager::DeleteInstance(&owner);
  if (status != 0 || !options.html) return status;
  status = WriteHtml(options, CardReport(part, std::move(meshes)));
  if (status == 0)
    std::printf("  HTML report:       %s\n",
                fs::absolute(*options.html).c_str());
  return status != 0 || StandardOutputWritten()
             ? status
             : Fail(file, "cannot write to standard output");
}

int Validate(const Options& options) {
  const std::size_t count = options.files.size();
  std::vector<StepPart> parts(count);
  std::vector<std::string> errors(count);
  std::vector<char> read(count, 0);
  ComparedShapes shapes;
  std::vector<TopoDS_Shape>* kept[2] = {&shapes.before, &shapes.after};
  std::vector<std::vector<FaceMesh>> meshes(count);
  auto readOne = [&](std::size_t i) {
    read[i] = Read(options, options.files[i], parts[i], errors[i],
                   options.shape ? kept[i] : nullptr,
                   options.html ? &meshes[i] : nullptr);
  };
  // The second file on a thread of its own; its messages, as the first's,
  // once both are read, in the files' order.
  std::future<void> second;
  if (count == 2 && options.threads.value_or(2) > 1)
    second = std::async(std::launch::async, readOne, 1);
  readOne(0);
  if (second.valid()) {
    second.get();
  } else if (count == 2 && read[0]) {
    readOne(1);
  }
  // An error is the run's one line: the other side's warnings go with a
  // verdict alone.
  for (std::size_t i = 0; i < count; ++i)
    if (!read[i]) return Fail(options.files[i], errors[i]);
  for (std::size_t i = 0; i < count; ++i)
    TellReadWarnings(options.files[i], parts[i]);
  const Validation validation =
      options.command == "check"
          ? CheckEmbedded(parts[0], options.tolerances)
          : CompareParts(parts[0], parts[1], options.tolerances,
                         options.shape ? &shapes : nullptr);
  if (options.html) {
    const int status = WriteHtml(
        options,
        VerdictReport(options.command, parts, std::move(meshes), validation));
    if (status != 0) return status;
  }
  if (options.json) {
    PrintJson(stdout, validation);
  } else {
    PrintTable(stdout, validation);
  }
  if (!StandardOutputWritten())
    return Fail(options.files.back(), "cannot write to standard output");
  return validation.Passed() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "batch") {
    try {
      return RunBatch(argc - 1, argv + 1);
    } catch (const std::exception& caught) {
      return Fail("batch", caught.what());
    }
  }
  Options options;
  std::string error;
  if (!ParseArguments(argc, argv, options, error)) {
    std::fprintf(stderr, "idcard: %s\n%s", Shown(error).c_str(), kUsage);
    return 2;
  }
  if (!options.print.empty()) return PrintAlone(options.print);
  ShareAllocatorArenas();
  std::unique_ptr<tbb::global_control> threads;
  if (options.threads) {
    threads = std::make_unique<tbb::global_control>(
        tbb::global_control::max_allowed_parallelism,
        static_cast<std::size_t>(*options.threads));
  }
  try {
    return options.command.empty() ? WriteIdCard(options) : Validate(options);
  } catch (const std::exception& caught) {
    // A file system or memory failure outside the reader: still one line.
    return Fail(options.files.front(), caught.what());
  }
}

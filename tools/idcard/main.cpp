// idcard: the ID card of a STEP part.
//
//   idcard [PART.step] [--out DIR] [--list]
//
// Reads the part with its names, colours, layers and validation properties,
// measures every element, fills the ID card through the library and writes
// the ID-card report into DIR (default: the current directory) and the
// area-and-centroid report into DIR/area-centroid (the two share a file
// name); --list also prints the console listing. Without a file it reads the
// project's sample bracket. Exit code 0 on success, 2 on an error, with a
// one-line message naming the file and the cause.

#include <PyxIdCardModel/manager/PyxIdCardManager.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "IdCardFiller.h"
#include "StepPart.h"

#ifndef PYX_SAMPLE_PART
#define PYX_SAMPLE_PART "bracket.step"
#endif

namespace fs = std::filesystem;

namespace {

struct Options {
  std::string file = PYX_SAMPLE_PART;
  fs::path out = ".";
  bool list = false;
};

int Fail(const std::string& file, const std::string& cause) {
  std::fprintf(stderr, "idcard: %s: %s\n", file.c_str(), cause.c_str());
  return 2;
}

bool ParseArguments(int argc, char** argv, Options& options,
                    std::string& error) {
  bool haveFile = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--list") {
      options.list = true;
    } else if (arg == "--out") {
      if (++i == argc) {
        error = "--out needs a folder";
        return false;
      }
      options.out = argv[i];
    } else if (!arg.empty() && arg[0] == '-') {
      error = "unknown option " + arg;
      return false;
    } else if (haveFile) {
      error = "one STEP file at a time";
      return false;
    } else {
      options.file = arg;
      haveFile = true;
    }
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
      std::fprintf(stderr, "\r%s: measuring %ld of %ld elements   ",
                   file.c_str(), done, total);
    }
    std::fflush(stderr);
  };
}

// Runs one report inside folder; a report that fails leaves no file behind
// that could pass for a complete one.
bool WriteReport(PyxIdCardManager& card, HRESULT (PyxIdCardManager::*report)(),
                 const fs::path& folder, const fs::path& fileName) {
  std::error_code error;
  fs::create_directories(folder, error);
  const fs::path previous = fs::current_path();
  fs::current_path(folder, error);
  if (error) return false;
  const bool written = (card.*report)() == S_OK;
  if (!written) fs::remove(fileName, error);
  fs::current_path(previous);
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string error;
  if (!ParseArguments(argc, argv, options, error)) {
    std::fprintf(stderr,
                 "idcard: %s\nusage: idcard [PART.step] [--out DIR] [--list]\n",
                 error.c_str());
    return 2;
  }

  StepPart part;
  const ProgressReport progress = TerminalProgress(options.file);
  const bool read = ReadStepPart(options.file, part, error, progress);
  if (progress) std::fprintf(stderr, "\r\033[K");
  if (!read) return Fail(options.file, error);

  int owner = 0;
  PyxIdCardManager& card = *PyxIdCardManager::GetInstance(&owner);
  int status = 0;
  const fs::path out = fs::absolute(options.out);
  const QelUnicodeString root(part.rootName.c_str());
  const fs::path fileName =
      fs::path("IdCard_" + std::string(root.ConvertToChar()) + ".txt");
  if (!FillIdCard(card, part)) {
    status = Fail(options.file, "the ID card refused one of its elements");
  } else if (!WriteReport(card, &PyxIdCardManager::CreateIdCard, out,
                          fileName) ||
             !WriteReport(card,
                          &PyxIdCardManager::FlushAllElementsAreaAndCentroid,
                          out / "area-centroid", fileName)) {
    status =
        Fail(options.file, "cannot write the report for part name \"" +
                               part.rootName + "\" in " + out.string() +
                               " (a name with / \\ : < > \" | ? * or a control "
                               "character is refused)");
  } else {
    if (options.list) card.FlushAllElements();
    std::printf(
        "%s: %d elements (%d solids, %d shells, %d faces, %d edges), units "
        "%s\n",
        part.source.c_str(), static_cast<int>(part.elements.size()),
        part.Count(ElemSolid), part.Count(ElemShell), part.Count(ElemFace),
        part.Count(ElemEdge), part.units.c_str());
    std::printf("  ID card:           %s\n", (out / fileName).string().c_str());
    std::printf("  area and centroid: %s\n",
                (out / "area-centroid" / fileName).string().c_str());
  }
  PyxIdCardManager::DeleteInstance(&owner);
  return status;
}

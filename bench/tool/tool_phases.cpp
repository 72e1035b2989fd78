// Where the idcard tool's time goes on one file, in one process, phase by
// phase, through the tool's own stages: read and transfer (up to the first
// label looked up), lookup (the elements gathered, the document closed),
// measure, fill and write (the ID card filled through the library, its two
// reports written).
//
//   tool_phases PART.step OUT_DIR [THREADS]
//
// THREADS limits the measuring to that many threads, as the tool's
// --threads does. Prints one line: solids, faces, then the four phases in
// seconds.

#include <PyxIdCardModel/manager/PyxIdCardManager.h>
#include <tbb/global_control.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "measure/PartMeasure.h"
#include "part/ReportSet.h"
#include "print/IdCardFiller.h"
#include "print/ReportName.h"
#include "read/step/StepReader.h"

// The tool's own types, in a program of its own.
using namespace idcard;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// Fills the ID card and writes its two reports into out, as the tool does.
bool FillAndWrite(const StepPart& part, const std::filesystem::path& out) {
  const std::string name = ReportNameFor(part.rootName);
  const std::filesystem::path fileName = "IdCard_" + name + ".txt";
  int owner = 0;
  PyxIdCardManager& card = *PyxIdCardManager::GetInstance(&owner);
  std::string error;
  ReportSet reports;
  const bool written =
      FillIdCard(card, part, name) && reports.Open(out, error) &&
      reports.Write(
          "", fileName, [&card] { return card.CreateIdCard() == S_OK; },
          error) &&
      reports.Write(
          "area-centroid", fileName,
          [&card] { return card.FlushAllElementsAreaAndCentroid() == S_OK; },
          error) &&
      reports.Commit(error);
  PyxIdCardManager::DeleteInstance(&owner);
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: tool_phases PART.step OUT_DIR [THREADS]\n");
    return 2;
  }
  const int threads = argc == 4 ? std::max(1, std::atoi(argv[3])) : 0;
  const std::unique_ptr<tbb::global_control> limit =
      threads > 0 ? std::make_unique<tbb::global_control>(
                        tbb::global_control::max_allowed_parallelism,
                        static_cast<std::size_t>(threads))
                  : nullptr;
  const Clock::time_point start = Clock::now();
  Clock::time_point lookup = start;
  const ProgressReport phases = [&lookup](const char* phase, long, long) {
    if (std::strcmp(phase, "looking up") == 0) lookup = Clock::now();
  };
  StepPart part;
  PartShapes shapes;
  std::string error;
  if (!ReadStepFile(argv[1], part, shapes, error, phases)) {
    std::fprintf(stderr, "tool_phases: %s: %s\n", argv[1], error.c_str());
    return 2;
  }
  const Clock::time_point read = Clock::now();
  std::string fault;
  if (!MeasurePart(shapes, part, fault, nullptr)) {
    std::fprintf(stderr, "tool_phases: %s: %s\n", argv[1], fault.c_str());
    return 2;
  }
  const Clock::time_point measured = Clock::now();
  if (!FillAndWrite(part, argv[2])) {
    std::fprintf(stderr, "tool_phases: the reports could not be written\n");
    return 2;
  }
  const Clock::time_point written = Clock::now();
  std::printf("%d %d %.3f %.3f %.3f %.3f\n", part.Count(ElemSolid),
              part.Count(ElemFace), Seconds(start, lookup),
              Seconds(lookup, read), Seconds(read, measured),
              Seconds(measured, written));
  return 0;
}

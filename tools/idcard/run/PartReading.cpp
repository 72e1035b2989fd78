/*
 * Reads one part and puts into words what went wrong on the way. ReadPart runs ReadStepPart on a
 * second thread, which fills a BoundedRead shared with the caller; the results are moved out only
 * once that thread has ended in time. On that thread a first read shows which external files are
 * missing, and when a search folder holds some of them the assembly is read again from a folder of
 * links. TellReadWarnings and DamageOf work from what the read left in the part.
 */
#include "run/PartReading.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include "measure/PartMeasure.h"
#include "measure/Tessellation.h"
#include "part/DeepStack.h"
#include "part/FileText.h"
#include "part/TestFault.h"
#include "print/Console.h"
#include "read/card/IdCardFile.h"
#include "read/step/InputFile.h"
#include "read/step/StepReader.h"
#include "run/SearchPaths.h"

namespace idcard {

namespace {

// A progress line on standard error, only when it is a terminal.
ProgressReport TerminalProgress(const std::string& file) {
  // Without a terminal the report is null, which ReadPart also tests before it clears the line.
  if (isatty(STDERR_FILENO) == 0) return nullptr;
  return [file](const char* phase, long done, long total) {
    // In this phase done is already a percentage and total is not used; the other phases count
    // elements.
    if (std::string(phase) == "reading") {
      std::fprintf(stderr, "\r%s: reading %ld%%   ", file.c_str(), done);
    } else {
      // The return to the line's start makes each report overwrite the last, and the trailing
      // spaces cover the end of a slightly longer one.
      std::fprintf(stderr, "\r%s: %s %ld of %ld elements   ", file.c_str(),
                   phase, done, total);
    }
    std::fflush(stderr);
  };
}

// What a bounded read gives, owned with the reading thread: a read that
// runs past its time writes into this, never into the caller's.
struct BoundedRead {
  StepPart part;
  std::string error;
  std::vector<TopoDS_Shape> shapes;
  std::vector<FaceMesh> meshes;
  std::vector<StampAnchor> anchors;
  bool read = false;
};

}  // namespace

bool ReadStepPart(const std::string& path, StepPart& part, std::string& error,
                  const ProgressReport& progress,
                  std::vector<TopoDS_Shape>* kept,
                  std::vector<FaceMesh>* meshes,
                  std::vector<StampAnchor>* anchors, double precision) {
  if (!IsReadableFile(path, error)) return false;
  // An ID card returns here, so kept, meshes and anchors stay as the caller passed them.
  if (IsIdCardFile(path)) return ReadIdCardFile(path, part, error);
  PartShapes shapes;
  if (!ReadStepFile(path, part, shapes, error, progress, anchors)) return false;
  std::string fault;
  const bool measured = MeasurePart(shapes, part, fault, progress, precision);
  // The mesher runs only after a successful measure, so measured alone tells below which of the
  // two failed.
  if (measured && (meshes == nullptr ||
                   TessellateFaces(shapes.elements, part, *meshes, fault))) {
    // The shapes are moved out last, because TessellateFaces still needs them.
    if (kept) *kept = std::move(shapes.elements);
    return true;
  }
  // Drops what was filled in before the fault, so that a failed read does not hand on half a part.
  part = StepPart();
  error = std::string("damaged: the ") + (measured ? "mesher" : "reader") +
          " failed on it (" + fault + ")";
  return false;
}

bool ReadPart(const std::string& file, const ReadOptions& read, StepPart& part,
              std::string& error, std::vector<TopoDS_Shape>* shapes,
              std::vector<FaceMesh>* meshes, std::vector<StampAnchor>* anchors,
              double precision) {
  const ProgressReport progress = TerminalProgress(file);
  const auto run = std::make_shared<BoundedRead>();
  // The thread gets flags, not the caller's pointers: after a timeout it may still be running, and
  // it must write into run alone.
  const bool keepShapes = shapes != nullptr, keepMeshes = meshes != nullptr;
  const bool anchored = anchors != nullptr;
  const std::vector<std::filesystem::path>& searchPaths = read.searchPaths;
  const bool ended = RunOnDeepStack(
      [run, file, progress, keepShapes, keepMeshes, anchored, searchPaths,
       precision] {
        FaultForTests(file);
        std::vector<TopoDS_Shape>* kept = keepShapes ? &run->shapes : nullptr;
        std::vector<FaceMesh>* meshed = keepMeshes ? &run->meshes : nullptr;
        std::vector<StampAnchor>* where = anchored ? &run->anchors : nullptr;
        run->read = ReadStepPart(file, run->part, run->error, progress, kept,
                                 meshed, where, precision);
        // Lives until the end of the lambda, so the scratch folder is still there during the
        // second read and is removed after it.
        SearchPaths search(searchPaths);
        const std::vector<std::string> found =
            run->read ? search.Find(run->part) : std::vector<std::string>();
        if (!found.empty()) {
          const std::filesystem::path linked =
              search.Linked(file, run->part, run->error);
          // The second read replaces the result of the first: if linking or reading fails here,
          // the whole read fails, even though the first one succeeded.
          run->read = !linked.empty() &&
                      ReadStepPart(linked.string(), run->part, run->error,
                                   progress, kept, meshed, where, precision);
          // Set after the second read, which resets the part when measuring or meshing fails and
          // would lose the names.
          run->part.foundFiles = found;
        }
        // Given the original file, not the link, so that the paths lead to the real folders.
        run->part.partFiles = search.PartFiles(file, run->part);
      },
      read.timeout);
  if (progress) std::fprintf(stderr, "\r\033[K");
  if (!ended) {
    std::ostringstream limit;
    limit << "took longer than " << read.timeout << " s to read";
    Fail(file, limit.str());
    // _Exit flushes no streams, so they are flushed by hand. It also runs no destructors or exit
    // handlers, which could free what the reading thread still uses.
    std::fflush(nullptr);
    std::_Exit(2);
  }
  part = std::move(run->part);
  error = std::move(run->error);
  if (shapes) *shapes = std::move(run->shapes);
  if (meshes) *meshes = std::move(run->meshes);
  if (anchors) *anchors = std::move(run->anchors);
  return run->read;
}

void TellReadWarnings(const std::string& file, const StepPart& part) {
  if (!part.subShapeNamesFault.empty()) {
    Tell(file,
         "handled a fault of the reader on the names of sub-shapes (" +
             part.subShapeNamesFault +
             ") by reading the file again without them: the measures are "
             "whole, but its faces and edges carry no names of their own");
  }
  if (!part.pmiFault.empty()) {
    // The semantic PMI is read from the file's records and placed on the
    // faces the reader transferred: a fault there, not the reader's own.
    Tell(file,
         "handled a fault in reading its semantic PMI from the file's "
         "records (" +
             part.pmiFault +
             ") by reading the file again without it: the measures "
             "are whole, but its PMI elements were not read");
  }
  if (!part.externalFiles.empty()) {
    Tell(file,
         "read with its external files: " + JoinedNames(part.externalFiles));
  }
  if (!part.foundFiles.empty()) {
    Tell(file, "external files found by --search-path: " +
                   JoinedNames(part.foundFiles));
  }
  if (!part.missingFiles.empty()) {
    Tell(file, "external files not found beside it: " +
                   JoinedNames(part.missingFiles) +
                   "; the ID card holds what was read");
  }
  const std::string damage = DamageOf(part);
  if (!damage.empty())
    Tell(file, "damaged: " + damage + "; the ID card holds what was read");
}

std::string DamageOf(const StepPart& part) {
  // What the record check found and what the reader failed on: one line.
  std::vector<std::string> damage;
  if (!part.findings.empty()) damage.push_back(FindingsText(part.findings));
  if (part.readFailures > 0) {
    // With 3 failures and none described this gives "3 of its entities failed to read or
    // transfer"; descriptions follow in brackets.
    damage.push_back(std::to_string(part.readFailures) +
                     " of its entities failed to read or transfer" +
                     (part.failures.empty()
                          ? ""
                          : " (" + FindingsText(part.failures) + ")"));
  }
  return JoinedNames(damage);
}

}  // namespace idcard

/*
 * Takes a check or a compare from its files to its exit status, with the judging left to the
 * caller in between. Read comes first and fills the policy, parts, shapes, meshes and audit.
 * ReadFinerWhereNear may then put a finer reading in their place, after which the rows have to be
 * judged again. TellVerdict comes last and gives the judged rows to the HTML, JUnit and CSV files
 * and to standard output. A status other than 0 from an inner step ends the run there, so later
 * outputs are not written.
 */
#include "run/VerdictParts.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <future>
#include <string>
#include <utility>

#include "judge/policy/NearLevel.h"
#include "judge/rows/Verdict.h"
#include "measure/Integrals.h"
#include "print/CiResults.h"
#include "print/Console.h"
#include "print/HtmlReport.h"
#include "print/ValidationPrinter.h"
#include "run/HtmlOutput.h"
#include "run/PartReading.h"

namespace idcard {

namespace fs = std::filesystem;

namespace {

// The files as the command line gives them, with spaces between.
std::string JoinedInputs(const VerdictOptions& options) {
  std::string joined;
  for (const std::string& file : options.files)
    joined += (joined.empty() ? "" : " ") + file;
  return joined;
}

// The verdict with a note for each part file that --search-path found.
Validation WithFoundFiles(const Validation& judged,
                          const std::vector<StepPart>& parts) {
  Validation validation = judged;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // The index gives the side: of two parts, 0 is before and 1 is after; a lone part needs no
    // prefix.
    const std::string side =
        parts.size() == 1 ? "" : (i == 0 ? "before: " : "after: ");
    for (const std::string& found : parts[i].foundFiles)
      validation.notes.push_back(side + "found by --search-path: " + found);
  }
  return validation;
}

}  // namespace

int VerdictParts::WriteCiResults(Command command, const VerdictOptions& options,
                                 const Validation& validation) const {
  if (options.junit) {
    pugi::xml_document document;
    const std::string name =
        std::string(CommandName(command)) + " " + JoinedInputs(options);
    AddJunitSuite(AddJunitRoot(document, "idcard"), name, validation, audit);
    // A JUnit file that fails ends the step here, and the CSV file is then not written.
    if (const int status = WriteCiFile(*options.junit, JunitText(document)))
      return status;
  }
  if (options.csv) return WriteCiFile(*options.csv, CsvText(validation));
  return 0;
}

bool VerdictParts::ReadFiles(const VerdictOptions& options, double precision,
                             std::vector<std::string>& errors,
                             std::vector<char>& read) {
  const std::size_t count = options.files.size();
  parts.assign(count, StepPart());
  meshes.assign(count, {});
  errors.assign(count, std::string());
  // The flags are char because two threads may each set one: elements of a vector<bool> can share
  // a byte, and writing them would race.
  read.assign(count, 0);
  // Index 0 fills before and index 1 after, so options may name two files at most.
  std::vector<TopoDS_Shape>* kept[2] = {&shapes.before, &shapes.after};
  auto readOne = [&](std::size_t i) {
    read[i] = ReadPart(options.files[i], options.read, parts[i], errors[i],
                       options.shape || options.quality ? kept[i] : nullptr,
                       options.html ? &meshes[i] : nullptr, nullptr, precision);
  };
  // With no thread count given, value_or makes it 2 and two files are read side by side; a count
  // of 1 reads them in turn.
  std::future<void> second;
  if (count == 2 && options.read.threads.value_or(2) > 1)
    second = std::async(std::launch::async, readOne, 1);
  readOne(0);
  // In turn, the second file is read only when the first succeeded. Otherwise read[1] stays 0 with
  // an empty error, which Read does not get to because it stops at file 0.
  if (second.valid()) {
    second.get();
  } else if (count == 2 && read[0]) {
    readOne(1);
  }
  return std::all_of(read.begin(), read.end(), [](char r) { return r != 0; });
}

// The greatest number is the coarsest: parts at 1e-3 and 1e-5 give 1e-3.
double VerdictParts::CoarsestPrecision() const {
  double coarsest = 0.0;
  for (const StepPart& part : parts)
    coarsest = std::max(coarsest, part.precision);
  return coarsest;
}

bool VerdictParts::ReadFinerWhereNear(const VerdictOptions& options,
                                      const Validation& judged) {
  const double precision = CoarsestPrecision();
  if (precision <= Integrals::kFinePrecision ||
      !AnyNearALevel(judged, precision))
    return false;
  // The first reading is moved aside because ReadFiles resets parts and meshes and fills shapes
  // anew.
  std::vector<StepPart> coarseParts = std::move(parts);
  std::vector<std::vector<FaceMesh>> coarseMeshes = std::move(meshes);
  ComparedShapes coarseShapes = std::move(shapes);
  // These stay local: a failed second reading is not told and does not change the exit status.
  std::vector<std::string> errors;
  std::vector<char> read;
  if (ReadFiles(options, Integrals::kFinePrecision, errors, read)) return true;
  // The files were read once: a second read that fails keeps the first.
  parts = std::move(coarseParts);
  // Meshes and shapes go back with the parts, so that all three come from the same reading.
  meshes = std::move(coarseMeshes);
  shapes = std::move(coarseShapes);
  return false;
}

int VerdictParts::Read(const VerdictOptions& options) {
  std::string policyError;
  if (!options.policy.Chosen(policy, policyError))
    return Fail(options.policy.file, policyError);
  const std::size_t count = options.files.size();
  std::vector<std::string> errors;
  std::vector<char> read;
  // The result is not needed: the flags in read say which file failed, and the loop below tells
  // the first one in command line order, even when both did.
  ReadFiles(options, Integrals::kDefaultPrecision, errors, read);
  // An error is the run's one line: the other side's warnings go with a
  // verdict alone.
  for (std::size_t i = 0; i < count; ++i)
    if (!read[i]) return Fail(options.files[i], errors[i]);
  for (std::size_t i = 0; i < count; ++i)
    TellReadWarnings(options.files[i], parts[i]);
  // The audit starts after the reading because AddInput takes the partFiles that the reading
  // filled in.
  audit = AuditTrail::Now(options.arguments);
  std::string error;
  for (std::size_t i = 0; i < count; ++i) {
    if (!audit.AddInput(options.files[i], parts[i].partFiles, error))
      return Fail(options.files[i], error);
  }
  if (!options.policy.file.empty() &&
      !audit.SetPolicy(options.policy.file, error))
    return Fail(options.policy.file, error);
  return 0;
}

int VerdictParts::TellVerdict(Command command, const VerdictOptions& options,
                              const Validation& judged) {
  // This precedes every output, since the HTML report, the JUnit file and the printed rows all
  // take the audit.
  audit.Judged(judged);
  Validation validation = WithFoundFiles(judged, parts);
  validation.rules = {options.strict, options.requireProperties};
  if (options.html) {
    // The meshes are moved out to the report, so do not count on them after this call.
    const int status = WriteHtml(
        *options.html,
        VerdictReport(command, parts, std::move(meshes), validation, audit));
    if (status != 0) return status;
  }
  if (const int status = WriteCiResults(command, options, validation))
    return status;
  if (options.json) {
    PrintJson(stdout, validation, audit);
  } else {
    PrintTable(stdout, validation, audit);
  }
  // Where the page went: on standard error beside JSON, which standard
  // output holds alone.
  if (options.html) {
    std::fprintf(options.json ? stderr : stdout, "%sHTML report: %s\n",
                 options.json ? "idcard: " : "",
                 fs::absolute(*options.html).c_str());
  }
  // Checked after the last print and before the verdict, so that rows which did not reach standard
  // output end in an error and not in the verdict's status.
  if (!StandardOutputWritten())
    return Fail(options.files.back(), "cannot write to standard output");
  return Verdict::Of(validation).ExitStatus();
}

}  // namespace idcard

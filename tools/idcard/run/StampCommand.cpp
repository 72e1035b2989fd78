/*
 * Writes a copy of a STEP file with validation properties measured from its own shape. The input
 * is used in two forms: its text and records, which StepEdit changes, and the measured part with
 * its anchors, from which StampWriter makes the new records. The refusals all come before the
 * output is written, so a refused input leaves no copy behind. On request the copy is then read
 * back and checked against the number of properties written.
 */
#include "run/StampCommand.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "judge/check/CheckEmbedded.h"
#include "part/FileText.h"
#include "part/ReportSet.h"
#include "part/StepEdit.h"
#include "part/StepRecords.h"
#include "part/ValidationRecords.h"
#include "print/Console.h"
#include "print/StampWriter.h"
#include "run/PartReading.h"
#include "run/VerdictParts.h"

namespace idcard {

namespace fs = std::filesystem;

namespace {

// Whether out names in's file: the same path, or a link to it.
bool SameFile(const std::string& in, const std::string& out) {
  std::error_code code;
  // Follows links, but gives false when out does not exist yet; the paths are then compared as
  // text, where a.stp and ./a.stp come out the same.
  if (fs::equivalent(in, out, code)) return true;
  return fs::absolute(in, code).lexically_normal() ==
         fs::absolute(out, code).lexically_normal();
}

bool ReadText(const std::string& file, std::string& text, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream read;
  read << in.rdbuf();
  // Tests in, not read: inserting an empty file sets the fail bit of read alone, so an empty file
  // gives an empty text and no error here.
  if (!in) {
    error = "cannot be read";
    return false;
  }
  text = read.str();
  return true;
}

// Why a part read is not to be stamped; empty when it is.
std::string Unstampable(const StepPart& part,
                        const std::vector<StampAnchor>& anchors) {
  const std::string damage = DamageOf(part);
  if (!damage.empty())
    return "damaged: " + damage + "; a damaged part is never stamped";
  // Files found and files missing both count: either way the assembly's shape is not all in this
  // file.
  std::vector<std::string> external = part.externalFiles;
  external.insert(external.end(), part.missingFiles.begin(),
                  part.missingFiles.end());
  if (!external.empty())
    return "an assembly of external files (" + JoinedNames(external) +
           "): stamp each of them by itself";
  // A factor of zero or less stands for a unit that is absent or unknown, without which the
  // measures could not be written in the file's own unit.
  if (MillimetresPer(part.units) <= 0.0)
    return "its length unit " +
           (part.units.empty()
                ? "is not given"
                : "'" + part.units + "' is not one the tool knows");
  if (anchors.empty()) return "holds no product definition with a shape";
  return "";
}

// What was written, on standard output; on standard error beside JSON,
// which standard output holds alone.
void PrintStamped(const StampOptions& options, const StampWriter& writer,
                  long first, long last) {
  std::FILE* to = options.json ? stderr : stdout;
  const char* tool = options.json ? "idcard: " : "";
  std::fprintf(to,
               "%s%s: %zu validation properties written, records #%ld to "
               "#%ld\n",
               tool, Shown(options.files[1]).c_str(),
               writer.Properties().size(), first, last);
  for (const StampWriter::Written& written : writer.Properties()) {
    std::fprintf(to, "%s  %s: %s %s\n", tool, Shown(written.target).c_str(),
                 PropertyName(written.property), written.value.c_str());
  }
}

// CheckStamped counts rows of these kinds alone, so that a row of another kind cannot make up for
// a written property that is missing.
bool IsStamped(Property property) {
  return property == Property::Volume || property == Property::Area ||
         property == Property::Centroid || property == Property::Children ||
         property == Property::NotionalCentroid || property == Property::Pmi;
}

// Reads out back and checks it: every property written must have its row,
// within tolerance.
int CheckStamped(const StampOptions& options, std::size_t written) {
  VerdictOptions check;
  check.files = {options.files[1]};
  check.read = options.read;
  check.arguments = options.arguments;
  check.json = options.json;
  check.junit = options.junit;
  check.csv = options.csv;
  VerdictParts read;
  // Any status but 0 ends the check here, before a part is taken from the list.
  if (const int status = read.Read(check)) return status;
  const Validation validation = CheckEmbedded(read.parts.front(), read.policy);
  const int status = read.TellVerdict(Command::Check, check, validation);
  std::size_t rows = 0;
  for (const ValidationRow& row : validation.rows)
    rows += IsStamped(row.property) ? 1 : 0;
  // The verdict is already told by now, so the count adds to it. With 5 properties written and 4
  // rows found, the line says "4 of the 5" and the status is 1, whatever the verdict was.
  if (rows == written) return status;
  Tell(options.files[1], "check found " + std::to_string(rows) + " of the " +
                             std::to_string(written) +
                             " validation properties written");
  return 1;
}

}  // namespace

int RunStampCommand(const StampOptions& options) {
  const std::string& in = options.files[0];
  const std::string& out = options.files[1];
  // Tested before anything is read, since writing to out would otherwise overwrite the input.
  if (SameFile(in, out))
    return Fail(out,
                "is the file to stamp: stamp writes a copy, never the "
                "file itself");
  std::string text, error;
  if (!ReadText(in, text, error)) return Fail(in, error);
  StepRecords records;
  if (!records.Read(text, error))
    return Fail(in, "not a STEP file to stamp: " + error);
  // Found before the slow read of the part, so that a file needing --replace is refused early; the
  // same list is removed from the copy below.
  const std::vector<long> embedded = ValidationRecords(records);
  if (!embedded.empty() && !options.replace)
    return Fail(in, "embeds validation properties already (" +
                        std::to_string(embedded.size()) +
                        " records): --replace writes them anew");
  StepPart part;
  std::vector<StampAnchor> anchors;
  // Stamping needs the anchors but neither shapes nor meshes, so those are not asked for.
  if (!ReadPart(in, options.read, part, error, nullptr, nullptr, &anchors))
    return Fail(in, error);
  const std::string refused = Unstampable(part, anchors);
  if (!refused.empty()) return Fail(in, refused);
  StepEdit edit(text, records);
  for (const long number : embedded) edit.Remove(number);
  // Taken before Stamp adds its records, so that the range can be told afterwards: if this is 501
  // and Next gives 513 after stamping, the records are #501 to #512.
  const long first = edit.Next();
  StampWriter writer(edit, MillimetresPer(part.units), part.units);
  writer.Stamp(part, anchors);
  if (!WriteWholeFile(out, edit.Text(), error)) return Fail(out, error);
  PrintStamped(options, writer, first, edit.Next() - 1);
  // The copy is already written at this point; a failure here concerns the printed summary and
  // changes the exit status, not the file.
  if (!StandardOutputWritten())
    return Fail(out, "cannot write to standard output");
  return options.check ? CheckStamped(options, writer.Properties().size()) : 0;
}

}  // namespace idcard

/*
 * Turns one job's result into a line of JSON and back, and answers questions about it. FromLine
 * checks the whole shape with IsResult before it takes a value out, so the conversions after that
 * need no checks of their own; a member added to Line needs its place in both. For a recorded
 * result, IsOf tells whether it belongs to a job and ChangedFile whether the files it was measured
 * on still hold the same bytes. Decided and Reason work out the verdict and its explanation from
 * the stored members on each call.
 */
#include "batch/JobResult.h"

#include <cmath>
#include <optional>

#include "print/JsonText.h"

namespace idcard {

namespace {

// Seconds to the millisecond: what a job's time means.
double Milliseconds(double seconds) {
  // 1.23456 becomes 1.235, and a time below half a millisecond becomes 0, which BatchSummary
  // leaves out of its slowest jobs once read back.
  return std::round(seconds * 1000.0) / 1000.0;
}

bool AllStrings(const Json& value) {
  if (!value.is_array()) return false;
  for (const Json& item : value) {
    if (!item.is_string()) return false;
  }
  return true;
}

bool IsFileDigest(const Json& value) {
  // contains comes before each [], since reading a missing member of a const JSON object is
  // undefined. The unsigned test refuses a negative size.
  return value.is_object() && value.contains("bytes") &&
         value["bytes"].is_number_unsigned() && value.contains("sha256") &&
         value["sha256"].is_string();
}

bool IsDigest(const Json& value) {
  return value.is_null() || IsFileDigest(value);
}

// One digest or none for each input.
bool AreDigests(const Json& value, const Json& inputs) {
  // The sizes must match because a digest belongs to the input at the same index.
  if (!value.is_array() || value.size() != inputs.size()) return false;
  for (const Json& digest : value) {
    if (!IsDigest(digest)) return false;
  }
  return true;
}

// Each a path with its digest.
bool ArePartFiles(const Json& value) {
  if (!value.is_array()) return false;
  for (const Json& file : value) {
    if (!IsFileDigest(file) || !file.contains("path") ||
        !file["path"].is_string())
      return false;
  }
  return true;
}

Json DigestJson(const std::optional<FileDigest>& digest) {
  if (!digest) return nullptr;
  return {{"bytes", digest->bytes}, {"sha256", digest->sha256}};
}

FileDigest FileDigestOf(const Json& value) {
  // Expects a value that IsFileDigest accepted, as it looks for nothing itself.
  return {value["bytes"].get<std::uintmax_t>(),
          value["sha256"].get<std::string>()};
}

std::vector<std::optional<FileDigest>> DigestsOf(const Json& value) {
  std::vector<std::optional<FileDigest>> digests;
  for (const Json& digest : value) {
    if (digest.is_null()) {
      digests.emplace_back();
    } else {
      digests.push_back(FileDigestOf(digest));
    }
  }
  return digests;
}

// The line holds every member, each of its kind (not_read, digests,
// part_files, warned and reason may be absent: a line of a batch before
// rows were counted so, inputs digested or reasons given, or of a job that
// read no part file or warned on no row).
bool IsResult(const Json& value) {
  // The order matters: each member is known to be present before its type is read, and inputs is
  // checked before digests, whose length is measured against it.
  return value.is_object() && value.contains("row") &&
         value["row"].is_number_integer() && value.contains("rows") &&
         value["rows"].is_number_integer() &&
         (!value.contains("not_read") ||
          value["not_read"].is_number_integer()) &&
         value.contains("seconds") && value["seconds"].is_number() &&
         value.contains("command") && value["command"].is_string() &&
         value.contains("verdict") && value["verdict"].is_string() &&
         value.contains("error") && value["error"].is_string() &&
         value.contains("inputs") && AllStrings(value["inputs"]) &&
         (!value.contains("digests") ||
          AreDigests(value["digests"], value["inputs"])) &&
         value.contains("failed") && AllStrings(value["failed"]) &&
         (!value.contains("part_files") || ArePartFiles(value["part_files"])) &&
         (!value.contains("warned") || AllStrings(value["warned"])) &&
         (!value.contains("reason") || value["reason"].is_string());
}

}  // namespace

// The row alone is not enough: a manifest edited since may hold another job at that row.
bool JobResult::IsOf(const BatchJob& job) const {
  return row == job.row && command == job.command && inputs == job.inputs;
}

namespace {

// Whether the file at path holds the bytes digest names.
bool Holds(const std::string& path, const FileDigest& digest) {
  // A file that can no longer be read counts as changed, and the cause is dropped.
  FileDigest now;
  std::string error;
  return FileDigest::Of(path, now, error) && now.bytes == digest.bytes &&
         now.sha256 == digest.sha256;
}

}  // namespace

std::string JobResult::ChangedFile(const BatchJob& job) const {
  // Meant for a job that IsOf accepts, as the digests are matched to its paths by index. An input
  // recorded without a digest is passed over, and so are all inputs when the line had no digests.
  for (std::size_t i = 0; i < digests.size() && i < job.paths.size(); ++i) {
    if (digests[i] && !Holds(job.paths[i], *digests[i])) return job.inputs[i];
  }
  // Part files carry their own path, so this check does not depend on the job.
  for (const RecordedFile& file : partFiles) {
    if (!Holds(file.path, file.digest)) return file.path;
  }
  return "";
}

std::string JobResult::InputsText() const {
  std::string text;
  for (const std::string& input : inputs)
    text += (text.empty() ? "" : " ") + input;
  return text;
}

namespace {

std::string Listed(const std::vector<std::string>& rows) {
  std::string listed;
  for (const std::string& row : rows)
    listed += (listed.empty() ? "" : ", ") + row;
  return listed;
}

}  // namespace

// Empty when the stored text names no verdict, so callers must test the result before they use it.
std::optional<Verdict> JobResult::Decided() const {
  return Verdict::Named(verdict, reason);
}

std::string JobResult::Reason() const {
  // An error comes before all else: with one set, the rows are not looked at.
  if (!error.empty()) return error;
  const std::string of = " of " + std::to_string(rows) + " rows ";
  const std::string warnings =
      warned.empty()
          ? ""
          : std::to_string(warned.size()) + of + "warning: " + Listed(warned);
  // Warnings are told only in here; once a row failed or was not read, the text speaks of those
  // rows alone.
  if (failed.empty() && notRead == 0) {
    // A fail no row explains is a rule's (--strict, --require-properties).
    const std::optional<Verdict> decided = Decided();
    if (decided && decided->Failed() && !reason.empty())
      return reason + (warnings.empty() ? "" : "; " + warnings);
    if (!warnings.empty()) return warnings;
  }
  // With 12 rows, area and mass failing and one not read: "2 of 12 rows failing: area, mass; 1 not
  // read".
  return std::to_string(failed.size()) + of + "failing: " + Listed(failed) +
         (notRead > 0 ? "; " + std::to_string(notRead) + " not read" : "");
}

std::string JobResult::Line() const {
  // One per input, so that the line reads back whatever the result held.
  Json digested = Json::array();
  // Missing digests are filled up with null, since AreDigests refuses a line whose digests and
  // inputs differ in number.
  for (std::size_t i = 0; i < inputs.size(); ++i)
    digested.push_back(
        DigestJson(i < digests.size() ? digests[i] : std::nullopt));
  Json line = {{"row", row},
               {"command", CommandName(command)},
               {"inputs", inputs},
               {"digests", digested},
               {"verdict", verdict},
               {"failed", failed},
               {"rows", rows},
               {"not_read", notRead},
               {"seconds", Milliseconds(seconds)},
               {"error", error}};
  // Only where a row warned, or part files were read, so that lines of
  // batches without them stay as they were.
  if (!warned.empty()) line["warned"] = warned;
  if (!partFiles.empty()) {
    Json files = Json::array();
    for (const RecordedFile& file : partFiles) {
      files.push_back({{"path", file.path},
                       {"bytes", file.digest.bytes},
                       {"sha256", file.digest.sha256}});
    }
    line["part_files"] = files;
  }
  // An error has none: its error line says why.
  if (!reason.empty()) line["reason"] = reason;
  return json::Dump(line);
}

bool JobResult::FromLine(const std::string& line, JobResult& result) {
  // The false makes bad syntax a discarded value and not an exception, so that a line cut short is
  // answered with false.
  const Json value = Json::parse(line, nullptr, false);
  if (value.is_discarded() || !IsResult(value)) return false;
  // A line refused above leaves result as it was; one refused for its command below leaves it
  // blank.
  result = JobResult();
  const std::optional<Command> command =
      CommandNamed(value["command"].get<std::string>());
  // An unknown name gives an empty optional, which differs from all three commands, so past this
  // test command holds a value.
  if (command != Command::Check && command != Command::Compare &&
      command != Command::Stamp)
    return false;
  result.row = value["row"].get<int>();
  result.command = *command;
  result.inputs = value["inputs"].get<std::vector<std::string>>();
  if (value.contains("digests")) result.digests = DigestsOf(value["digests"]);
  result.verdict = value["verdict"].get<std::string>();
  // Members that may be absent fall back to what an empty result holds: no reason here, no part
  // files and 0 rows not read below.
  result.reason = value.value("reason", "");
  result.failed = value["failed"].get<std::vector<std::string>>();
  if (value.contains("warned"))
    result.warned = value["warned"].get<std::vector<std::string>>();
  for (const Json& file : value.value("part_files", Json::array()))
    result.partFiles.push_back(
        {file["path"].get<std::string>(), FileDigestOf(file)});
  result.rows = value["rows"].get<int>();
  result.notRead = value.value("not_read", 0);
  result.seconds = value["seconds"].get<double>();
  result.error = value["error"].get<std::string>();
  return true;
}

}  // namespace idcard

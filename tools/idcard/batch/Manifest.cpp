#include "batch/Manifest.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "part/NumberText.h"

namespace idcard {

namespace fs = std::filesystem;

namespace {

// What a manifest's rows are, by the columns its header names.
struct JobKind {
  Command command;
  std::vector<std::string> columns;
};

const JobKind kJobKinds[] = {{Command::Check, {"file"}},
                             {Command::Compare, {"before", "after"}},
                             {Command::Stamp, {"in", "out"}}};

// One CSV record: its fields, or, when it is not CSV, why not.
struct Record {
  std::vector<std::string> fields;
  std::string error;
  bool blank = false;  // an empty line, skipped
};

// The next record from text at at (a quoted field may hold line ends);
// false at the end of the text.
bool NextRecord(const std::string& text, std::size_t& at, Record& record) {
  record = Record();
  if (at >= text.size()) return false;
  const std::size_t from = at;
  std::string field;
  bool quoted = false;     // inside quotes
  bool wasQuoted = false;  // the field opened with a quote
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (quoted) {
      if (c != '"') {
        field += c;
      } else if (at + 1 < text.size() && text[at + 1] == '"') {
        field += '"';
        ++at;
      } else {
        quoted = false;
      }
    } else if (c == '"' && field.empty() && !wasQuoted) {
      quoted = wasQuoted = true;
    } else if (c == '"' || (wasQuoted && c != ',' && c != '\n' && c != '\r')) {
      record.error = "a quote in the middle of a field";
    } else if (c == ',') {
      record.fields.push_back(field);
      field.clear();
      wasQuoted = false;
    } else if (c == '\n') {
      ++at;
      break;
    } else if (c != '\r') {
      field += c;
    }
  }
  if (quoted) record.error = "a quoted field that never closes";
  record.fields.push_back(field);
  record.blank = text.find_first_not_of("\r\n", from) >= at;
  return true;
}

// The column whose header cell is name in any case, around any blanks (as
// spreadsheet programs write them), or -1.
int ColumnOf(const std::vector<std::string>& header, const std::string& name) {
  const auto same = [&name](const std::string& cell) {
    const std::size_t from = cell.find_first_not_of(" \t");
    const std::size_t to = cell.find_last_not_of(" \t");
    if (from == std::string::npos || to - from + 1 != name.size()) return false;
    return std::equal(name.begin(), name.end(), cell.begin() + from,
                      [](char a, char b) {
                        return a == std::tolower(static_cast<unsigned char>(b));
                      });
  };
  const auto at = std::find_if(header.begin(), header.end(), same);
  return at == header.end() ? -1 : static_cast<int>(at - header.begin());
}

// A timeout cell: empty (the batch's limit), or seconds more than 0; false
// for anything else.
bool ReadTimeout(const std::string& cell, std::optional<double>& timeout) {
  if (cell.empty()) return true;
  double seconds = 0.0;
  if (!ReadFiniteNumber(cell, seconds) || seconds <= 0.0) return false;
  timeout = seconds;
  return true;
}

// The job of one data row, with the error that keeps it from running.
BatchJob JobOf(const Record& record, int row, Command command,
               const std::vector<int>& columns,
               const std::vector<std::string>& names, int timeoutColumn,
               std::size_t width, const fs::path& folder) {
  BatchJob job;
  job.row = row;
  job.command = command;
  if (!record.error.empty()) {
    job.error = record.error;
  } else if (record.fields.size() != width) {
    job.error = std::to_string(record.fields.size()) +
                " fields where the header has " + std::to_string(width);
  } else if (timeoutColumn >= 0 &&
             !ReadTimeout(
                 record.fields[static_cast<std::size_t>(timeoutColumn)],
                 job.timeout)) {
    job.error = "the timeout cell is not a number of seconds, more than 0";
  }
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const std::size_t column = static_cast<std::size_t>(columns[c]);
    const std::string input =
        column < record.fields.size() ? record.fields[column] : "";
    job.inputs.push_back(input);
    job.paths.push_back((folder / input).string());
    if (!job.error.empty()) continue;
    std::error_code code;
    if (input.empty()) {
      job.error = "the " + names[c] + " cell is empty";
    } else if (!(command == Command::Stamp && c == 1) &&
               !fs::exists(job.paths.back(), code)) {
      job.error = "no such file: " + input;
    }
  }
  return job;
}

}  // namespace

bool Manifest::Read(const std::string& path, Manifest& manifest,
                    std::string& error) {
  std::ifstream in(path, std::ios::binary);
  const std::string text(std::istreambuf_iterator<char>(in), {});
  if (!in && !in.eof()) return error = "cannot read the manifest", false;
  // A UTF-8 byte-order mark, as spreadsheet programs write CSV, is no part of
  // the first column's name.
  std::size_t at = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  Record header;
  if (!NextRecord(text, at, header) || header.blank || !header.error.empty())
    return error = "the manifest has no header line", false;
  const int timeout = ColumnOf(header.fields, "timeout");
  // The one kind of job whose columns the header has, each of them.
  const JobKind* kind = nullptr;
  std::vector<int> columns;
  for (const JobKind& candidate : kJobKinds) {
    std::vector<int> found;
    for (const std::string& name : candidate.columns) {
      const int column = ColumnOf(header.fields, name);
      if (column >= 0) found.push_back(column);
    }
    if (found.empty()) continue;
    if (kind != nullptr || found.size() != candidate.columns.size()) {
      kind = nullptr;
      break;
    }
    kind = &candidate;
    columns = found;
  }
  if (kind == nullptr) {
    return error =
               "the manifest's header needs a file column, before and after "
               "columns, or in and out columns",
           false;
  }
  const fs::path folder = fs::path(path).parent_path();
  manifest.jobs.clear();
  Record record;
  while (NextRecord(text, at, record)) {
    if (record.blank) continue;
    manifest.jobs.push_back(
        JobOf(record, static_cast<int>(manifest.jobs.size()) + 1, kind->command,
              columns, kind->columns, timeout, header.fields.size(), folder));
  }
  return true;
}

Manifest Manifest::Shard(int index, int count) const {
  Manifest shard;
  for (std::size_t i = static_cast<std::size_t>(index); i < jobs.size();
       i += static_cast<std::size_t>(count))
    shard.jobs.push_back(jobs[i]);
  return shard;
}

}  // namespace idcard

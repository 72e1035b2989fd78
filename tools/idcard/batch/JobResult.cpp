#include "batch/JobResult.h"

#include <cstdio>
#include <optional>

#include "batch/JsonValue.h"
#include "print/JsonText.h"

namespace {

std::string JsonStrings(const std::vector<std::string>& texts) {
  std::string out = "[";
  for (std::size_t i = 0; i < texts.size(); ++i)
    out += (i ? ", " : "") + json::String(texts[i]);
  return out + "]";
}

bool Strings(const JsonValue& value, std::vector<std::string>& texts) {
  if (value.kind != JsonValue::Kind::Array) return false;
  for (const JsonValue& item : value.items) {
    if (item.kind != JsonValue::Kind::String) return false;
    texts.push_back(item.text);
  }
  return true;
}

// Seconds to the millisecond: what a job's time means.
std::string Milliseconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", seconds);
  return text;
}

}  // namespace

bool JobResult::IsOf(const BatchJob& job) const {
  return row == job.row && command == job.command && inputs == job.inputs;
}

std::string JobResult::InputsText() const {
  std::string text;
  for (const std::string& input : inputs)
    text += (text.empty() ? "" : " ") + input;
  return text;
}

std::string JobResult::Reason() const {
  if (!error.empty()) return error;
  std::string listed;
  for (const std::string& row : failed)
    listed += (listed.empty() ? "" : ", ") + row;
  return std::to_string(failed.size()) + " of " + std::to_string(rows) +
         " rows failing: " + listed;
}

std::string JobResult::Line() const {
  return "{\"row\": " + std::to_string(row) +
         ", \"command\": " + json::String(CommandName(command)) +
         ", \"inputs\": " + JsonStrings(inputs) +
         ", \"verdict\": " + json::String(verdict) +
         ", \"failed\": " + JsonStrings(failed) +
         ", \"rows\": " + std::to_string(rows) +
         ", \"seconds\": " + Milliseconds(seconds) +
         ", \"error\": " + json::String(error) + "}";
}

bool JobResult::FromLine(const std::string& line, JobResult& result) {
  JsonValue value;
  if (!JsonValue::Parse(line, value)) return false;
  result = JobResult();
  const JsonValue& row = value["row"];
  const JsonValue& rows = value["rows"];
  const JsonValue& seconds = value["seconds"];
  if (row.kind != JsonValue::Kind::Number ||
      rows.kind != JsonValue::Kind::Number ||
      seconds.kind != JsonValue::Kind::Number ||
      value["command"].kind != JsonValue::Kind::String ||
      value["verdict"].kind != JsonValue::Kind::String ||
      value["error"].kind != JsonValue::Kind::String ||
      !Strings(value["inputs"], result.inputs) ||
      !Strings(value["failed"], result.failed))
    return false;
  const std::optional<Command> command = CommandNamed(value["command"].text);
  if (command != Command::Check && command != Command::Compare) return false;
  result.row = static_cast<int>(row.number);
  result.command = *command;
  result.verdict = value["verdict"].text;
  result.rows = static_cast<int>(rows.number);
  result.seconds = seconds.number;
  result.error = value["error"].text;
  return true;
}

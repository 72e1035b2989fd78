/*
 * Turns a policy file into levels of a Policy in two stages. TomlEntries or JsonEntries flattens
 * the file into entries that carry their line numbers, and Apply then checks each entry and sets
 * its level, so both formats share the same rules and messages. A fault at either stage is thrown
 * as Malformed, which ReadPolicyFile catches and words as "line N: cause". The entries go into a
 * copy of the policy that replaces the caller's after the last one has passed.
 */
#include "run/PolicyFile.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace idcard {

namespace {

// One level the file sets, where it sets it: the value is a number or a
// text with its unit.
struct Entry {
  std::string kind;
  std::string level;
  // Unset when the value is a text; Apply then reads text instead.
  std::optional<double> number;
  std::string text;
  long line = 0;      // of the level
  long kindLine = 0;  // of the kind's table
};

// The cause of a refusal, with the line it is on.
struct Malformed {
  long line;
  std::string cause;
};

const char kTableNeeded[] = "needs a table of its levels, warning and failure";

std::string LineCause(long line, const std::string& cause) {
  return "line " + std::to_string(line) + ": " + cause;
}

// The entry of kind's level at line, its value a number or a text; a value
// that is neither is refused there.
Entry EntryOf(const std::string& kind, long kindLine, const std::string& level,
              long line, const std::optional<double>& number,
              const std::optional<std::string>& text) {
  if (!number && !text)
    throw Malformed{line, kind + "." + level + " needs a number or a text"};
  return {kind, level, number, text.value_or(""), line, kindLine};
}

// A kind's table that sets no level, which is refused where it stands.
Entry NoLevelOf(const std::string& kind, long kindLine) {
  // The empty level name lets Apply check the kind first: an empty table of an unknown kind is
  // refused for its kind, one of a known kind for setting no level.
  return {kind, "", std::nullopt, "", kindLine, kindLine};
}

// --- TOML ---

long LineOf(const toml::node& node) {
  return static_cast<long>(node.source().begin.line);
}

std::vector<Entry> TomlEntries(const std::string& text,
                               const std::string& path) {
  toml::table table;
  try {
    table = toml::parse(text, path);
  } catch (const toml::parse_error& error) {
    throw Malformed{static_cast<long>(error.source().begin.line),
                    std::string(error.description())};
  }
  std::vector<Entry> entries;
  // The table iterates in key order, not file order, so with several faults the one reported need
  // not be the first in the file.
  for (const auto& [kind, node] : table) {
    const std::string name(kind.str());
    const toml::table* levels = node.as_table();
    if (levels == nullptr)
      throw Malformed{LineOf(node), "'" + name + "' " + kTableNeeded};
    for (const auto& [level, value] : *levels) {
      // An integer counts as a number and is converted, so warning = 1 gives 1.0. A boolean or a
      // date is neither number nor text, and EntryOf refuses it.
      entries.push_back(
          EntryOf(name, LineOf(node), std::string(level.str()),
                  static_cast<long>(level.source().begin.line),
                  value.is_number() ? value.value<double>() : std::nullopt,
                  value.value_exact<std::string>()));
    }
    if (levels->empty()) entries.push_back(NoLevelOf(name, LineOf(node)));
  }
  return entries;
}

// --- JSON ---

// nlohmann keeps no positions: a key's line is found where its text stands
// as a key, after from.
std::size_t KeyAt(const std::string& text, const std::string& key,
                  std::size_t from) {
  // Dumping the key adds its quotes and escapes, so that area does not match inside a longer key.
  const std::string quoted = nlohmann::json(key).dump();
  for (std::size_t at = text.find(quoted, from); at != std::string::npos;
       at = text.find(quoted, at + 1)) {
    // The same text can also stand as a value; only one followed by a colon, after optional white
    // space, is a key.
    const std::size_t next =
        text.find_first_not_of(" \t\r\n", at + quoted.size());
    if (next != std::string::npos && text[next] == ':') return at;
  }
  // A key the file spells with other escapes than dump does is not found; its line is then that of
  // from.
  return from;
}

long LineAt(const std::string& text, std::size_t at) {
  // Lines count from 1: with two newlines before at, the result is 3. The offset is capped at the
  // text's size so that the count stays inside it.
  return 1 + static_cast<long>(std::count(
                 text.begin(), text.begin() + std::min(at, text.size()), '\n'));
}

// nlohmann's message without its own prefix and position, which the line
// says.
std::string JsonCause(const nlohmann::json::parse_error& error) {
  const std::string what = error.what();
  const std::size_t column = what.find("column ");
  const std::size_t colon =
      what.find(": ", column == std::string::npos ? 0 : column);
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

std::vector<Entry> JsonEntries(const std::string& text) {
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& error) {
    // The byte of the error counts from 1 and LineAt takes an offset from 0, hence the
    // subtraction; 0 is kept as it is, since the unsigned value would wrap.
    throw Malformed{LineAt(text, error.byte == 0 ? 0 : error.byte - 1),
                    JsonCause(error)};
  }
  if (!json.is_object()) throw Malformed{1, "a policy is an object of kinds"};
  std::vector<Entry> entries;
  for (const auto& [kind, levels] : json.items()) {
    const std::size_t kindAt = KeyAt(text, kind, 0);
    if (!levels.is_object())
      throw Malformed{LineAt(text, kindAt), "'" + kind + "' " + kTableNeeded};
    const long kindLine = LineAt(text, kindAt);
    for (const auto& [level, value] : levels.items()) {
      // The search for the level starts at its kind, because each kind may have its own "warning"
      // and a search from the top would give the line of the first.
      entries.push_back(EntryOf(
          kind, kindLine, level, LineAt(text, KeyAt(text, level, kindAt)),
          value.is_number() ? std::optional<double>(value.get<double>())
                            : std::nullopt,
          value.is_string()
              ? std::optional<std::string>(value.get<std::string>())
              : std::nullopt));
    }
    if (levels.empty()) entries.push_back(NoLevelOf(kind, kindLine));
  }
  return entries;
}

// --- Both ---

// A number as the level's text reads it back, inf and nan as such.
std::string NumberText(double number) {
  // Seventeen significant digits bring a double back exactly, and the longest such text, 24
  // characters, fits the buffer.
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", number);
  return text;
}

bool IsJson(const std::string& path, const std::string& text) {
  const auto ends = [&path](const std::string& tail) {
    return path.size() >= tail.size() &&
           path.compare(path.size() - tail.size(), tail.size(), tail) == 0;
  };
  // The extension decides before the content does, and its case matters: a name ending in .JSON is
  // judged by its first character.
  if (ends(".json")) return true;
  if (ends(".toml")) return false;
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  // A file of nothing but white space counts as TOML, where it is an empty table that sets no
  // level.
  return first != std::string::npos && text[first] == '{';
}

void Apply(const Entry& entry, Policy& policy) {
  const std::optional<ToleranceKind> kind = ToleranceKindNamed(entry.kind);
  if (!kind) {
    throw Malformed{entry.kindLine, "unknown kind '" + entry.kind +
                                        "' (the kinds are " +
                                        ToleranceKindNames() + ")"};
  }
  if (entry.level != "warning" && entry.level != "failure") {
    throw Malformed{entry.line, entry.level.empty()
                                    ? "'" + entry.kind + "' sets no level"
                                    : "unknown level '" + entry.level +
                                          "' of " + entry.kind +
                                          " (the levels are warning and "
                                          "failure)"};
  }
  ToleranceBound bound;
  std::string cause;
  // Numbers are turned into text so that ToleranceBound::Read judges both forms of a value by the
  // same rules.
  const std::string text =
      entry.number ? NumberText(*entry.number) : entry.text;
  if (!ToleranceBound::Read(text, *kind, bound, cause))
    throw Malformed{entry.line,
                    entry.kind + "." + entry.level + " needs " + cause};
  bound.source = PolicySource::PolicyFile;
  // The kind's other level is left alone, so a table with only a failure keeps the warning and the
  // source it had.
  ToleranceLevels& levels = policy[*kind];
  (entry.level == "warning" ? levels.warning : levels.failure) = bound;
}

}  // namespace

bool ReadPolicyFile(const std::string& path, Policy& policy,
                    std::string& error) {
  std::ifstream in(path, std::ios::binary);
  const std::string text(std::istreambuf_iterator<char>(in), {});
  if (!in.is_open() || in.bad()) {
    error = "cannot read the policy file";
    return false;
  }
  try {
    Policy read = policy;
    for (const Entry& entry :
         IsJson(path, text) ? JsonEntries(text) : TomlEntries(text, path))
      Apply(entry, read);
    read.file = path;
    policy = read;
    return true;
  } catch (const Malformed& malformed) {
    error = LineCause(malformed.line, malformed.cause);
    return false;
  }
}

}  // namespace idcard

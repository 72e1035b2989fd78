#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_JSONVALUE_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_JSONVALUE_H_

#include <string>
#include <utility>
#include <vector>

// A JSON value as the batch reads it back: a job's report (the tool's own
// --json output) and the lines of results.jsonl. Objects keep their members
// in order.
struct JsonValue {
  enum class Kind { Null, Bool, Number, String, Array, Object };
  Kind kind = Kind::Null;
  bool boolean = false;
  double number = 0.0;
  std::string text;
  std::vector<JsonValue> items;
  std::vector<std::pair<std::string, JsonValue>> members;

  // The member called key, or a null value when there is none.
  const JsonValue& operator[](const std::string& key) const;

  // The whole of text as one value; false when it is not JSON.
  static bool Parse(const std::string& text, JsonValue& value);
};

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_JSONVALUE_H_

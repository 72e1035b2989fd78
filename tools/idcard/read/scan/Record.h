#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_SCAN_RECORD_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_SCAN_RECORD_H_

#include <string>
#include <vector>

#include "read/scan/RecordValue.h"

namespace idcard {

// One entity of a STEP file, parsed: a simple record's one part, or each
// part of a complex one ("(A() B(...))") with the arguments it writes.
struct Record {
  struct Part {
    std::string type;  // upper case
    std::vector<RecordValue> arguments;
  };

  long number = 0;
  std::vector<Part> parts;

  // The part of this type, simple or within a complex record; null where
  // the record has none.
  const Part* Find(const std::string& type) const {
    for (const Part& part : parts) {
      if (part.type == type) return &part;
    }
    return nullptr;
  }
  bool Is(const std::string& type) const { return Find(type) != nullptr; }
  // An argument of the part of this type; null where it has none there.
  const RecordValue* Argument(const std::string& type,
                              std::size_t index) const {
    const Part* part = Find(type);
    return part && index < part->arguments.size() ? &part->arguments[index]
                                                  : nullptr;
  }
  // A string argument of the part of this type; empty where it has none.
  std::string Text(const std::string& type, std::size_t index) const {
    const RecordValue* value = Argument(type, index);
    return value && value->kind == RecordValue::Kind::Text ? value->text : "";
  }
  // The part that writes the arguments of a supertype: its own in a
  // complex record, the one part of a simple record of a subtype.
  const Part* Carrying(const std::string& type) const {
    const Part* part = Find(type);
    return part || parts.size() != 1 ? part : &parts.front();
  }
  // The types of its parts, joined by spaces: as a finding names it.
  std::string TypeText() const {
    std::string text;
    for (const Part& part : parts)
      text += (text.empty() ? "" : " ") + part.type;
    return text;
  }
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_SCAN_RECORD_H_

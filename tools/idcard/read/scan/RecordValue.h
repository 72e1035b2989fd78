#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_SCAN_RECORDVALUE_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_SCAN_RECORDVALUE_H_

#include <string>
#include <vector>

namespace idcard {

// One parameter of a STEP record as the file writes it: unset ($), derived
// (*), a number, a string (its encodings decoded to UTF-8), an enumeration
// (without its dots), binary, a reference, a list, or a typed value
// (LENGTH_MEASURE(1.5): its type and its one argument).
struct RecordValue {
  enum class Kind {
    Unset,
    Derived,
    Integer,
    Real,
    Text,
    Enumeration,
    Binary,
    Reference,
    List,
    Typed
  };

  Kind kind = Kind::Unset;
  double number = 0.0;  // an Integer or a Real
  long reference = 0;   // a Reference's entity number
  // A Text's characters, an Enumeration's or a Typed value's type name (in
  // upper case), a Binary's digits.
  std::string text;
  std::vector<RecordValue> items;  // a List's; a Typed value's one argument

  bool IsNumber() const { return kind == Kind::Integer || kind == Kind::Real; }
  // The entities it refers to: a reference's one, a list's in its order
  // (nested lists and typed values included).
  std::vector<long> References() const {
    std::vector<long> to;
    AddReferences(to);
    return to;
  }
  // A typed value's argument; the value itself otherwise.
  const RecordValue& Untyped() const {
    return kind == Kind::Typed && !items.empty() ? items.front().Untyped()
                                                 : *this;
  }

 private:
  void AddReferences(std::vector<long>& to) const {
    if (kind == Kind::Reference) to.push_back(reference);
    for (const RecordValue& item : items) item.AddReferences(to);
  }
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_SCAN_RECORDVALUE_H_

#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_SCAN_RECORDGRAPH_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_SCAN_RECORDGRAPH_H_

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "part/StepRecords.h"
#include "read/scan/Record.h"

namespace idcard {

// A STEP file's entities as its text writes them, by number, each parsed
// when it is asked for: what the tool reads of PMI and of validation
// properties, in every form real exporters write (complex instances, a
// count written as a real, units declared as conversions), independent of
// what the reader makes of them. Holds the file's text.
class RecordGraph {
 public:
  // Indexes text's data section; false with a one-line cause in error when
  // it has none.
  bool Read(std::string text, std::string& error);

  // The entity of this number, parsed; none where the file has none, or
  // where its record cannot be parsed.
  std::optional<Record> Find(long number) const;
  // The numbers of the entities with a part of this type (upper case),
  // simple or complex, in the file's order.
  const std::vector<long>& OfType(const std::string& type) const;
  // The numbers of the entities that refer to this one, in the file's order.
  const std::vector<long>& Users(long number) const;
  // The types of an entity's parts, without parsing its arguments.
  const std::vector<std::string>& Types(long number) const;
  // Whether an entity has a part of this type.
  bool Is(long number, const std::string& type) const;

  std::size_t Size() const { return myRecords.Records().size(); }

 private:
  std::string myText;
  StepRecords myRecords;
  std::unordered_map<long, std::size_t> myIndex;
  std::vector<std::vector<std::string>> myTypes;  // by index
  std::unordered_map<std::string, std::vector<long>> myByType;
  std::unordered_map<long, std::vector<long>> myUsers;
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_SCAN_RECORDGRAPH_H_

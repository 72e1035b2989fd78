#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_SCAN_STEPSCAN_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_SCAN_STEPSCAN_H_

#include <functional>
#include <string>
#include <vector>

#include "part/ReadFinding.h"
#include "read/scan/RecordGraph.h"

namespace idcard {

// A check of a STEP file's exchange structure before the reader sees it, in
// one pass over its text and bounded in nesting: the header's schema, each
// record's syntax, strings and their encodings, enumerations and numbers,
// that every entity type is one the schema knows, that every reference
// reaches an entity (of the type it must be, for the placements and edges
// the reader recurses through), and that no entity refers back to itself
// through what the reader follows while it builds the shape.

struct StepScan {
  // What the reader cannot be trusted with (nesting, lists and numbers
  // beyond all real files, numbers out of range, a schema the tool does not
  // read, references that reach the wrong type or loop through the
  // shape-bearing entities): the file is refused unread.
  std::vector<ReadFinding> refusals;
  // What makes the read damaged; a reference that loops elsewhere (a
  // representation among its own items) is here, not bearing on the shape.
  std::vector<ReadFinding> damage;
  // The file's records, for what the tool reads of PMI and validation
  // properties; empty for a file that holds none of them (ReadsRecords).
  RecordGraph records;
  long entities = 0;
  bool step = true;  // false: the text does not begin as a STEP file
};

// Whether a type name, in upper case, is one of the schema's entity types.
using KnownType = std::function<bool(const std::string&)>;

// Whether a type name, in upper case, is one the reader recurses through
// while it builds the shape; without one, every type is taken to be, and
// every loop of references refused.
StepScan ScanStepText(const std::string& text, const KnownType& knownType,
                      const KnownType& shapeBearing = nullptr);

// Whether a file's text holds what the tool reads from its records: PMI,
// its presentation, saved views, user attributes or validation properties.
// Other files keep no records, so that reading them costs nothing more.
bool ReadsRecords(const std::string& text);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_SCAN_STEPSCAN_H_

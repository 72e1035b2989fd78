#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_AUDITTRAIL_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_AUDITTRAIL_H_

#include <optional>
#include <string>
#include <vector>

#include "judge/rows/Validation.h"
#include "part/FileDigest.h"
#include "part/RunStamp.h"

namespace idcard {

// What ties an output to the run that made it: the tool and the date, the
// command line as given, the tolerances in force and the very bytes of each
// input. Made once per run and handed to every printer, so that the table,
// the JSON, the page and the card state the same facts.
struct AuditTrail {
  struct Input {
    std::string path;  // as given on the command line
    FileDigest digest;
    // An assembly's part files, read with it: by the path they were read
    // from, in its order.
    std::vector<Input> partFiles;
  };

  RunStamp stamp;
  std::vector<std::string> arguments;  // after the tool's name
  std::vector<Input> inputs;           // in the order of the command line
  // The policy file the levels came from, where one was given: its bytes
  // decide verdicts as the inputs' do.
  std::optional<Input> policy;
  // The levels of one kind that a verdict applied, a distance's in mm.
  struct Applied {
    ToleranceKind kind;
    ToleranceLevels levels;
  };

  // The levels a verdict applied: none for the ID card form, and only
  // those of the kinds it judged a row by: a centroid tolerance taken from
  // an empty part's diagonal means nothing.
  std::vector<Applied> applied;

  // This run's trail, stamped now, with no input yet.
  static AuditTrail Now(const std::vector<std::string>& arguments);
  // Adds the input at path with its digest and those of the part files it
  // was read with; false with the cause in error when one cannot be read.
  bool AddInput(const std::string& path,
                const std::vector<std::string>& partFiles, std::string& error);
  // Sets the policy file at path with its digest; false likewise.
  bool SetPolicy(const std::string& path, std::string& error);

  // The levels validation applied, from its policy.
  void Judged(const Validation& validation);
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_AUDITTRAIL_H_

#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_RUN_VERDICTPARTS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_RUN_VERDICTPARTS_H_

#include <string>
#include <vector>

#include "judge/compare/ComparedShapes.h"
#include "judge/rows/Validation.h"
#include "measure/FaceMesh.h"
#include "part/Command.h"
#include "part/StepPart.h"
#include "print/AuditTrail.h"
#include "run/options/VerdictOptions.h"

namespace idcard {

// What check and compare share: the parts read, and the verdict told.
struct VerdictParts {
  std::vector<StepPart> parts;                // in the order of the files
  ComparedShapes shapes;                      // with --shape
  std::vector<std::vector<FaceMesh>> meshes;  // with --html
  AuditTrail audit;  // the inputs read; the tolerances once judged
  Policy policy;     // the one in force

  // Chooses the policy, then reads the files of options, two at the same
  // time where there are two and more than one thread; their warnings told
  // once both are read, in the files' order. 0, or the exit status of the
  // failure, told (a malformed policy file reads no part).
  int Read(const VerdictOptions& options);

  // Where a row of judged is near a level (judge/policy/NearLevel.h), reads the
  // files again integrated to Integrals::kFinePrecision and gives true: the
  // rows are then to be judged again. False, the parts as they were, when
  // no row is near or the parts were measured that finely already.
  bool ReadFinerWhereNear(const VerdictOptions& options,
                          const Validation& judged);

  // Writes the HTML report when options ask for it, saying where it went,
  // and prints the rows, as a table or as JSON, each with the verdict that
  // the rows and the rules of options decide; the exit status: the
  // verdict's (Verdict.h), 2 an error.
  int TellVerdict(Command command, const VerdictOptions& options,
                  const Validation& validation);

 private:
  // Writes the JUnit and CSV files when options ask for them: 0, or the
  // exit status of the failure, told.
  int WriteCiResults(Command command, const VerdictOptions& options,
                     const Validation& validation) const;
  // Reads every file, integrated to the precision, into parts: false, with
  // the failed file's error in errors, when one could not be read.
  bool ReadFiles(const VerdictOptions& options, double precision,
                 std::vector<std::string>& errors, std::vector<char>& read);
  // The coarsest precision the parts were integrated to.
  double CoarsestPrecision() const;
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_RUN_VERDICTPARTS_H_

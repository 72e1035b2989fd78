#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_RUN_VERDICTPARTS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_RUN_VERDICTPARTS_H_

#include <vector>

#include "judge/ComparedShapes.h"
#include "judge/Validation.h"
#include "measure/FaceMesh.h"
#include "part/Command.h"
#include "part/StepPart.h"
#include "print/AuditTrail.h"
#include "run/VerdictOptions.h"

// What check and compare share: the parts read, and the verdict told.
struct VerdictParts {
  std::vector<StepPart> parts;                // in the order of the files
  ComparedShapes shapes;                      // with --shape
  std::vector<std::vector<FaceMesh>> meshes;  // with --html
  AuditTrail audit;  // the inputs read; the tolerances once judged

  // Reads the files of options, two at the same time where there are two
  // and more than one thread; their warnings told once both are read, in
  // the files' order. 0, or the exit status of the failure, told.
  int Read(const VerdictOptions& options);

  // Writes the HTML report when options ask for it, saying where it went,
  // and prints the rows, as a table or as JSON; the exit status: 0 every
  // row within tolerance, 1 one not, 2 an error.
  int TellVerdict(Command command, const VerdictOptions& options,
                  const Validation& validation);

 private:
  // Writes the JUnit and CSV files when options ask for them: 0, or the
  // exit status of the failure, told.
  int WriteCiResults(Command command, const VerdictOptions& options,
                     const Validation& validation) const;
};

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_RUN_VERDICTPARTS_H_

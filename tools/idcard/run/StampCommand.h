#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_RUN_STAMPCOMMAND_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_RUN_STAMPCOMMAND_H_

#include "run/options/StampOptions.h"

namespace idcard {

// idcard stamp IN.step OUT.step: writes OUT, whole or not at all, as IN's
// own text with the validation properties the tool measures added as new
// records before the end of its data section (print/StampWriter.h). Refused
// with nothing written: OUT the same file as IN, IN damaged, IN an assembly
// of external files, IN with validation properties of its own (unless
// --replace, which takes out those alone). With --check, OUT is read back
// and checked. Exit status 0 written (and, with --check, every property
// within tolerance), 1 a property of OUT not within tolerance, 2 refused
// or an error.
int RunStampCommand(const StampOptions& options);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_RUN_STAMPCOMMAND_H_

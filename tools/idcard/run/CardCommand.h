#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_RUN_CARDCOMMAND_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_RUN_CARDCOMMAND_H_

#include "run/options/CardOptions.h"

namespace idcard {

// idcard [PART.step]: reads the part with its names, colours, layers and
// validation properties, measures every element, fills the ID card through
// the library and writes the ID-card report into --out and the
// area-and-centroid report into its area-centroid folder (with --list, the
// console listing too; with --html, the page). Exit status 0, or 2 on an
// error.
int RunCardCommand(const CardOptions& options);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_RUN_CARDCOMMAND_H_

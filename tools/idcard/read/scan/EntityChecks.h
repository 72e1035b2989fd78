#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_SCAN_ENTITYCHECKS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_SCAN_ENTITYCHECKS_H_

#include <vector>

#include "read/scan/ScannedEntity.h"
#include "read/scan/StepScan.h"

namespace idcard {

// The checks of a file's entities once its records are scanned: each
// number defined once, each type one the schema knows (a type one letter
// from a known one is a misspelling), the references the reader recurses
// through of the type they must reach, and loops of references: refused
// where every entity on one is of a type shapeBearing names, found
// elsewhere. Findings go to scan's refusals and damage.
void CheckEntities(const std::vector<ScannedEntity>& entities,
                   const KnownType& knownType, const KnownType& shapeBearing,
                   StepScan& scan);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_SCAN_ENTITYCHECKS_H_

#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_IDCARDFILLER_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_IDCARDFILLER_H_

#include <PyxIdCardModel/manager/PyxIdCardManager.h>

#include <string>

#include "part/StepPart.h"
#include "print/AuditTrail.h"

namespace idcard {

// Fills the ID card with a measured part through the library's public API,
// as an exchange application does: the part is the root; each element is
// made current, given every property and filed under its UID. Returns false
// when the library refuses an element (a UID filed twice). The root is named
// reportName, which names the report files; the part's "Name" pair keeps the
// product's own name. With audit, the part's element ends with the run's
// pairs (AuditPairsOf).
bool FillIdCard(PyxIdCardManager& card, const StepPart& part,
                const std::string& reportName,
                const AuditTrail* audit = nullptr);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_IDCARDFILLER_H_

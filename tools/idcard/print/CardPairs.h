#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_CARDPAIRS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_CARDPAIRS_H_

#include <string>
#include <utility>
#include <vector>

#include "part/StepPart.h"
#include "print/AuditTrail.h"

namespace idcard {

// The key/value pairs an element of part carries on its ID card, in the
// card's order (CardFormat.h): what the ID card files and what the HTML
// report's form shows are one list.
std::vector<std::pair<std::string, std::string>> CardPairsOf(
    const StepPart& part, const MeasuredElement& element);

// The pairs the part's element carries last on the card the tool writes:
// the tool, the date, and the size and SHA-256 of the source, the audit's
// first input.
std::vector<std::pair<std::string, std::string>> AuditPairsOf(
    const AuditTrail& audit);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_CARDPAIRS_H_

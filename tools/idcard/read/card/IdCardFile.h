#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_CARD_IDCARDFILE_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_CARD_IDCARDFILE_H_

#include <string>

#include "part/StepPart.h"

namespace idcard {

// An ID-card report read back as a part, so that a card stands in for the
// STEP file it was made from: written by the tool, or by any client of the
// library that files the same keys (see CardFormat.h).

// True when the file at path begins as an ID-card report does.
bool IsIdCardFile(const std::string& path);

// The elements of the card with their measures and the part's own pairs.
// An element without a Kind pair takes the kind its UID begins with
// ("SOLID-3"); a measure the card does not give keeps -9999. Gives false
// with a one-line cause in error when the card holds no part.
bool ReadIdCardFile(const std::string& path, StepPart& part,
                    std::string& error);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_CARD_IDCARDFILE_H_

#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_RUN_CARDCLASH_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_RUN_CARDCLASH_H_

#include <filesystem>
#include <string>

#include "part/StepPart.h"
#include "print/AuditTrail.h"

namespace idcard {

// Two products of one name write one card file: a card already in the
// output folder is replaced only when it was written from the same source
// (a re-run), which its Source or its Source SHA-256 pair tells; another
// file's card is kept. A file there that names no source is no card of the
// tool's and is replaced. Gives the existing card's source when writing part's
// card to card would replace another file's, else the empty string.
std::string OtherSourceOf(const std::filesystem::path& card,
                          const StepPart& part, const AuditTrail& audit);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_RUN_CARDCLASH_H_

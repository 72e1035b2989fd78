#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PART_COMMAND_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PART_COMMAND_H_

#include <optional>
#include <string>

namespace idcard {

// What a run of the tool does: write a part's ID card (no command word),
// check a part against the validation properties it embeds, compare two
// parts, run a manifest's checks and compares, write a copy of a part with
// its validation properties, or print the policy in force.
enum class Command { Card, Check, Compare, Batch, Stamp, Policy };

// The word of the command line and of a batch's results: "card", "check",
// "compare", "batch", "stamp", "policy".
const char* CommandName(Command command);

// The command a word names; none for any other word.
std::optional<Command> CommandNamed(const std::string& word);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PART_COMMAND_H_

/*
 * Maps commands to words and back through one table, so that both directions agree.
 */
#include "part/Command.h"

namespace idcard {

namespace {

struct Named {
  Command command;
  const char* name;
};

constexpr Named kNames[] = {
    {Command::Card, "card"},       {Command::Check, "check"},
    {Command::Compare, "compare"}, {Command::Batch, "batch"},
    {Command::Stamp, "stamp"},     {Command::Policy, "policy"}};

}  // namespace

const char* CommandName(Command command) {
  for (const Named& named : kNames) {
    if (named.command == command) return named.name;
  }
  // Reached only by a value without a row in kNames; a new Command needs one there.
  return "";
}

std::optional<Command> CommandNamed(const std::string& word) {
  for (const Named& named : kNames) {
    if (word == named.name) return named.command;
  }
  return std::nullopt;
}

}  // namespace idcard

/*
 * Turns policy options into tolerance levels in two steps: ReadSetting parses one KIND=VALUE text
 * into a Setting, and Chosen later lays the collected settings over the defaults and the policy
 * file.
 */
#include "run/options/PolicyOptions.h"

#include "run/PolicyFile.h"

namespace idcard {

bool PolicyOptions::ReadSetting(const std::string& text, bool warning,
                                Setting& setting, std::string& error) {
  const std::size_t equals = text.find('=');
  const std::string name = text.substr(0, equals);
  const std::optional<ToleranceKind> kind = ToleranceKindNamed(name);
  // Without an equals sign name is the whole text, so a bare kind would pass the lookup; hence
  // both tests.
  if (equals == std::string::npos || !kind) {
    error = "KIND=VALUE, KIND one of " + ToleranceKindNames() + ", not '" +
            text + "'";
    return false;
  }
  setting.kind = *kind;
  setting.warning = warning;
  if (!ToleranceBound::Read(text.substr(equals + 1), *kind, setting.bound,
                            error))
    return false;
  setting.bound.source = PolicySource::CommandLine;
  return true;
}

bool PolicyOptions::Chosen(Policy& policy, std::string& error) const {
  policy = Policy();
  if (!file.empty() && !ReadPolicyFile(file, policy, error)) return false;
  // Later assignments overwrite earlier ones, so settings beats older, and the last of two
  // settings for one kind and level wins.
  for (const std::vector<Setting>* given : {&older, &settings}) {
    for (const Setting& setting : *given) {
      ToleranceLevels& levels = policy[setting.kind];
      (setting.warning ? levels.warning : levels.failure) = setting.bound;
    }
  }
  return true;
}

}  // namespace idcard

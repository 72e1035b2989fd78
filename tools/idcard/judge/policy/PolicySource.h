#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_POLICY_POLICYSOURCE_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_POLICY_POLICYSOURCE_H_

namespace idcard {

// Where a level of the policy came from, each later one overriding the
// earlier: the tool's default, the policy file, the command line.
enum class PolicySource { Default, PolicyFile, CommandLine };

// The source's name where the policy and the JSON state it: "default",
// "policy file", "command line".
inline const char* PolicySourceName(PolicySource source) {
  switch (source) {
    case PolicySource::Default:
      return "default";
    case PolicySource::PolicyFile:
      return "policy file";
    case PolicySource::CommandLine:
      return "command line";
  }
  return "?";
}

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_POLICY_POLICYSOURCE_H_

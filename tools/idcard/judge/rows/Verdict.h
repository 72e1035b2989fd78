#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_ROWS_VERDICT_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_ROWS_VERDICT_H_

#include <optional>
#include <string>
#include <utility>

#include "judge/rows/Validation.h"

namespace idcard {

// The one verdict of a check or comparison, decided from its rows and the
// rules in force (Validation::rules); every output says this one, and the
// exit status is its.
class Verdict {
 public:
  enum class Word { Pass, PassWithWarnings, Unchecked, Fail };

  // Decided once here: a row failed or was not read, then a rule unmet
  // (--require-properties), then nothing judged, then a warning (which
  // --strict fails).
  static Verdict Of(const Validation& validation);
  // The verdict a report names by its word ("pass", "pass with warnings",
  // "unchecked", "fail"), with the reason it gives; none for another word.
  static std::optional<Verdict> Named(const std::string& word,
                                      const std::string& reason);

  Word Which() const { return myWord; }
  const char* Name() const;
  // A pass, with warnings or without: what the JSON's "passed" says.
  bool Passed() const;
  bool Failed() const { return myWord == Word::Fail; }
  // 1 for a fail, else 0: an unchecked file is no pass, nor a failure.
  int ExitStatus() const { return Failed() ? 1 : 0; }
  // Why, in the tool's words ("no validation property was judged, which
  // --require-properties asks for"): where a rule failed it and no row,
  // only this says so.
  const std::string& Reason() const { return myReason; }

 private:
  Verdict(Word word, std::string reason)
      : myWord(word), myReason(std::move(reason)) {}

  Word myWord;
  std::string myReason;
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_ROWS_VERDICT_H_

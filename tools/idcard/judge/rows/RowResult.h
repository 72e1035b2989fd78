#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_ROWS_ROWRESULT_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_ROWS_ROWRESULT_H_

namespace idcard {

// How a row was judged. A warning is shown and counted but passes; a row
// not checked is one the tool could not evaluate (a property it does not
// know), which never passes and never fails.
enum class RowResult { Pass, Warning, Fail, NotChecked };

// A row judged by one level: it passes or fails.
inline RowResult PassIf(bool within) {
  return within ? RowResult::Pass : RowResult::Fail;
}

// The name rows and JSON give it: "pass", "warning", "fail", "not checked".
inline const char* RowResultName(RowResult result) {
  switch (result) {
    case RowResult::Pass:
      return "pass";
    case RowResult::Warning:
      return "warning";
    case RowResult::Fail:
      return "fail";
    case RowResult::NotChecked:
      return "not checked";
  }
  return "fail";
}

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_ROWS_ROWRESULT_H_

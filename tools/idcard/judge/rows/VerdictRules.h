#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_ROWS_VERDICTRULES_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_ROWS_VERDICTRULES_H_

namespace idcard {

// What a run asks of a verdict beyond the rows' own results.
struct VerdictRules {
  bool strict = false;             // --strict: a row that warns fails
  bool requireProperties = false;  // --require-properties: one judged
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_ROWS_VERDICTRULES_H_

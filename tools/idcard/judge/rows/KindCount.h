#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_ROWS_KINDCOUNT_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_ROWS_KINDCOUNT_H_

#include <PyxIdCardModel/model/TypeOfElement.h>

namespace idcard {

// How many elements of one kind the two sides of a comparison hold.
struct KindCount {
  TypeOfElement kind;
  int before;
  int after;
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_ROWS_KINDCOUNT_H_

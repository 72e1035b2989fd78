#ifndef PYXIDCARDMODEL_MODEL_TYPEOFELEMENT_H_
#define PYXIDCARDMODEL_MODEL_TYPEOFELEMENT_H_

// The kind of an ID-card element. Its underlying type is fixed so that any
// 32-bit value cast to it is well defined; only 0 to 5 name a kind.
enum TypeOfElement : int {
  ElemPart = 0,
  ElemBody = 1,
  ElemSolid = 2,
  ElemShell = 3,
  ElemFace = 4,
  ElemEdge = 5,
};

// The element code that stands for no valid kind.
constexpr short InvalidTypeCode = -9;

#endif  // PYXIDCARDMODEL_MODEL_TYPEOFELEMENT_H_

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

// The kind's name in reports and UIDs: "PART", "BODY", "SOLID", "SHELL",
// "FACE" or "EDGE"; null for a value that names no kind.
inline const char* TypeOfElementName(TypeOfElement kind) {
  static const char* const kNames[] = {"PART",  "BODY", "SOLID",
                                       "SHELL", "FACE", "EDGE"};
  return kind >= ElemPart && kind <= ElemEdge ? kNames[kind] : nullptr;
}

#endif  // PYXIDCARDMODEL_MODEL_TYPEOFELEMENT_H_

/*
 * Checks how the manager translates element kinds between the enum TypeOfElement, a short code and
 * a printable name. Some tests call the converters alone; others put a kind into an element, by
 * UID or as the current one, and read it back. Outputs are loaded with a marker first, so that a
 * value which must stay unwritten can be told from one that was written. A kind without a code
 * makes a converter fail, but a put or get on an existing element still returns S_OK.
 */
#include <PyxIdCardModel/manager/PyxIdCardManager.h>
#include <gtest/gtest.h>

#include <climits>

#include "support/ManagerFixture.h"

namespace {

TEST_F(ManagerTest, KindNamesOfTheSixCodes) {
  // The index of a name is its code, so 0 is PART and 5 is EDGE; the order here must follow the
  // enum.
  const char* names[] = {"PART", "BODY", "SOLID", "SHELL", "FACE", "EDGE"};
  for (short code = 0; code <= 5; ++code) {
    QelUnicodeString name;
    EXPECT_EQ(m->ConvertShortToQelUnicodeString(code, name), S_OK);
    EXPECT_EQ(Str(name), names[code]);
    TypeOfElement kind = ElemPart;
    EXPECT_EQ(m->ConvertShortToTypeOfElement(code, kind), S_OK);
    EXPECT_EQ(kind, code);
    short back = -1;
    EXPECT_EQ(m->ConvertTypeOfElementToShort(back, kind), S_OK);
    EXPECT_EQ(back, code);
  }
}

TEST_F(ManagerTest, CodesWithoutAKindLeaveTheOutputAlone) {
  for (short code :
       {short{-9}, short{6}, short{-1}, short{SHRT_MIN}, short{SHRT_MAX}}) {
    QelUnicodeString name("kept");
    EXPECT_EQ(m->ConvertShortToQelUnicodeString(code, name), E_FAIL) << code;
    EXPECT_EQ(Str(name), "kept");
    TypeOfElement kind = ElemBody;
    EXPECT_EQ(m->ConvertShortToTypeOfElement(code, kind), E_FAIL) << code;
    EXPECT_EQ(kind, ElemBody);
  }
  // The range check has to see the full int. Cut down to 16 bits first, INT_MIN would become 0 and
  // pass for the valid code of PART.
  for (int value : {-1, 6, INT_MIN, INT_MAX}) {
    short code = 42;
    EXPECT_EQ(
        m->ConvertTypeOfElementToShort(code, static_cast<TypeOfElement>(value)),
        E_FAIL)
        << value;
    EXPECT_EQ(code, 42);
  }
}

TEST_F(ManagerTest, OutOfRangeKindIsStoredAsInvalidCode) {
  // Each value gets a UID of its own, such as U6 or U-1, so each pass starts on an element that
  // has no kind yet.
  for (int value : {6, -1, INT_MIN}) {
    File(("U" + std::to_string(value)).c_str());
    const QelUnicodeString uid(("U" + std::to_string(value)).c_str());
    EXPECT_EQ(m->PutToCurrentTypeOfElement(static_cast<TypeOfElement>(value)),
              S_OK);
    PyxIdCardElement* e = nullptr;
    m->Find_element(uid, e);
    short code = 0;
    e->GetTypeOfElement(code);
    EXPECT_EQ(code, InvalidTypeCode);
    // ElemShell differs from ElemPart, which an element without a kind reports, so a default
    // written by mistake would show.
    TypeOfElement kind = ElemShell;
    EXPECT_EQ(m->GetCurrentTypeOfElement(kind), S_OK);
    EXPECT_EQ(kind, ElemShell);
    EXPECT_EQ(m->GetTypeOfElement(uid, kind), S_OK);
    EXPECT_EQ(kind, ElemShell);

    double volume, area, length, centroid[3];
    unsigned char visible;
    int red, green, blue;
    QelUnicodeString name, kindName("kept");
    EXPECT_EQ(m->GetPropertiesOfElemInElementList(uid, volume, area, length,
                                                  centroid, visible, red, green,
                                                  blue, name, kindName),
              S_OK);
    EXPECT_EQ(Str(kindName), "kept");
    EXPECT_EQ(volume, -9999.0);
    EXPECT_EQ(red, -9999);

    // The by-UID store maps the same way.
    EXPECT_EQ(m->PutTypeOfElement(uid, ElemEdge), S_OK);
    // The valid edge kind stored just before makes this put overwrite something; otherwise the
    // invalid code from the first half would satisfy the check.
    EXPECT_EQ(m->PutTypeOfElement(uid, static_cast<TypeOfElement>(value)),
              S_OK);
    e->GetTypeOfElement(code);
    EXPECT_EQ(code, InvalidTypeCode);
  }
}

TEST_F(ManagerTest, KindRoundTripsThroughBothFamilies) {
  File("U");
  TypeOfElement kind = ElemEdge;
  EXPECT_EQ(m->GetCurrentTypeOfElement(kind), S_OK);
  EXPECT_EQ(kind, ElemPart);  // never given a kind
  EXPECT_EQ(m->PutToCurrentTypeOfElement(ElemFace), S_OK);
  EXPECT_EQ(m->GetTypeOfElement("U", kind), S_OK);
  EXPECT_EQ(kind, ElemFace);
  double d, centroid[3];
  unsigned char v;
  int r, g, b;
  QelUnicodeString name, kindName;
  m->GetPropertiesOfElemInElementList("U", d, d, d, centroid, v, r, g, b, name,
                                      kindName);
  EXPECT_EQ(Str(kindName), "FACE");
}

TEST_F(ManagerTest, KindsWithoutAnElement) {
  TypeOfElement kind = ElemSolid;
  EXPECT_EQ(m->GetCurrentTypeOfElement(kind), E_FAIL);
  EXPECT_EQ(kind, ElemSolid);
  EXPECT_EQ(m->PutToCurrentTypeOfElement(ElemFace), E_FAIL);
  // With no element to store into, the put fails even for a kind that an existing element would
  // accept and keep as invalid.
  EXPECT_EQ(m->PutToCurrentTypeOfElement(static_cast<TypeOfElement>(9)),
            E_FAIL);
  EXPECT_EQ(m->PutTypeOfElement("nobody", ElemFace), E_FAIL);
  EXPECT_EQ(m->PutTypeOfElement("nobody", static_cast<TypeOfElement>(9)),
            E_FAIL);
  EXPECT_EQ(m->GetTypeOfElement("nobody", kind), E_FAIL);
  EXPECT_EQ(kind, ElemSolid);
}

}  // namespace

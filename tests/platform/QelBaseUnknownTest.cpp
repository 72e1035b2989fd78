/*
 * Checks the reference-counted base class and the metaobjects that describe classes at run time. A
 * counting subclass shows when an object is really destroyed, and QelMemoryWatch makes a chosen
 * allocation fail. Metaobjects are looked up by class name and linked to their base, which is the
 * chain that IsAKindOf follows. A repeated name gives back the existing metaobject, so tests that
 * need new ones use names of their own.
 */
#include <PyxIdCardModel/internal/QelMemoryWatch.h>
#include <PyxIdCardModel/platform/QelBaseUnknown.h>
#include <PyxIdCardModel/platform/QelMetaClass.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// Not reset between tests, so a test that reads it sets it to zero first.
int g_destroyed = 0;

class Counted : public QelBaseUnknown {
 public:
  ~Counted() override { ++g_destroyed; }
};

// An object is born with one reference, which is why the first AddRef returns 2. Release returns
// the references left and destroys the object when that reaches 0.
TEST(QelBaseUnknown, ReleaseDestroysAtTheLastReference) {
  g_destroyed = 0;
  Counted* object = new Counted;
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->AddRef(), 2UL);
  EXPECT_EQ(object->Release(), 1UL);
  EXPECT_EQ(g_destroyed, 0);
  EXPECT_EQ(object->Release(), 0UL);
  EXPECT_EQ(g_destroyed, 1);
}

TEST(QelBaseUnknown, NewGivesNullWithoutMemory) {
  g_destroyed = 0;
  QelMemoryWatch::FailAt(1);
  Counted* object = new Counted;
  // An injected failure switches itself off once it has struck, so no Disarm is needed here.
  EXPECT_FALSE(QelMemoryWatch::Armed());
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(g_destroyed, 0);
}

// The count runs from the call to FailAt, so 2 spares the first object and hits the second.
// Allocations counts the failed attempt too, hence the difference of 2.
TEST(QelBaseUnknown, AllocationFailureHitsTheChosenAllocation) {
  const unsigned long long before = QelMemoryWatch::Allocations();
  QelMemoryWatch::FailAt(2);
  Counted* first = new Counted;
  Counted* second = new Counted;
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(QelMemoryWatch::Allocations() - before, 2ULL);
  first->Release();
}

// The first call for a name settles its data. The second passes another type, base and size, yet
// the size stays 64 and the base is unchanged.
TEST(QelMetaClass, OneMetaObjectPerClassName) {
  QelMetaClass* base = QelBaseUnknown::MetaObject();
  QelMetaClass* meta = fct_RetrieveMetaObject(
      "TestWidget", QelImplementationClass, base, "QelNull", "Tests", 64);
  QelMetaClass* again = fct_RetrieveMetaObject("TestWidget", QelInterfaceClass,
                                               nullptr, "other", "other", 1);
  EXPECT_EQ(meta, again);
  EXPECT_STREQ(meta->ClassName(), "TestWidget");
  EXPECT_EQ(meta->BaseMetaObject(), base);
  EXPECT_EQ(meta->InstanceSize(), 64);
  EXPECT_EQ(base, QelBaseUnknown::MetaObject());
  EXPECT_STREQ(base->ClassName(), "QelBaseUnknown");
}

// The chain runs from leaf to middle to base and is followed upwards only, so middle is not a
// TestLeaf. A null name matches nothing.
TEST(QelMetaClass, IsAKindOfWalksTheBaseChain) {
  QelMetaClass* base = QelBaseUnknown::MetaObject();
  QelMetaClass* middle = fct_RetrieveMetaObject(
      "TestMiddle", QelImplementationClass, base, "", "", 0);
  QelMetaClass* leaf = fct_RetrieveMetaObject(
      "TestLeaf", QelImplementationClass, middle, "", "", 0);
  EXPECT_NE(leaf->IsAKindOf("TestLeaf"), 0);
  EXPECT_NE(leaf->IsAKindOf("TestMiddle"), 0);
  EXPECT_NE(leaf->IsAKindOf("QelBaseUnknown"), 0);
  EXPECT_EQ(middle->IsAKindOf("TestLeaf"), 0);
  EXPECT_EQ(leaf->IsAKindOf("Other"), 0);
  EXPECT_EQ(leaf->IsAKindOf(nullptr), 0);
}

TEST(QelMetaClass, IdentifiersDifferBetweenClasses) {
  QelMetaClass* a = fct_RetrieveMetaObject("TestA", QelImplementationClass,
                                           nullptr, "", "", 0);
  QelMetaClass* b = fct_RetrieveMetaObject("TestB", QelImplementationClass,
                                           nullptr, "", "", 0);
  EXPECT_NE(std::memcmp(&a->ClassId(), &b->ClassId(), sizeof(GUID)), 0);
}

TEST(QelBaseUnknown, QueryInterfaceByIdAndByName) {
  Counted* object = new Counted;
  // Starts as a non-null pointer, so the null after the failed query must have been written by the
  // call.
  void* out = &out;
  EXPECT_EQ(
      object->QueryInterface(QelBaseUnknown::MetaObject()->ClassId(), &out),
      S_OK);
  EXPECT_EQ(out, object);
  object->Release();  // the reference that QueryInterface added
  GUID other = QelBaseUnknown::MetaObject()->ClassId();
  // One flipped bit is enough to give an identifier that no longer matches the class.
  other.Data1 ^= 1U;
  EXPECT_EQ(object->QueryInterface(other, &out), E_FAIL);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(object->QueryInterface("QelBaseUnknown"), object);
  EXPECT_EQ(object->QueryInterface("Other"), nullptr);
  // Reaching 0 here shows that the query by name, unlike the one by identifier, added no
  // reference.
  EXPECT_EQ(object->Release(), 0UL);
}

}  // namespace

/*
 * Parses one STEP text held in memory and checks what is built on it: lookups in the record graph,
 * units taken to factors, and representation items read as values. The fixture reads the text anew
 * for each test, then takes the default units from representation #20, whose context #8 assigns
 * the inch #4 and the radian #7. An item that names its own unit is converted by that one, and a
 * measure or point without one by the context's. The graph therefore has to be read before the
 * units, and the units before an item.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "read/scan/ItemReading.h"
#include "read/scan/RecordGraph.h"
#include "read/scan/UnitReading.h"

namespace idcard {

namespace {

// A data section in the forms real exporters write: units simple and
// complex, an inch declared as a conversion of the millimetre, a square
// inch derived from it, counts written as reals, measures carrying their
// own units.
const char* const kRecords =
    "ISO-10303-21;\nHEADER;\nFILE_SCHEMA(('AP242_MANAGED_MODEL_BASED_3D_"
    "ENGINEERING_MIM_LF'));\nENDSEC;\nDATA;\n"
    "#1=(LENGTH_UNIT()NAMED_UNIT(*)SI_UNIT(.MILLI.,.METRE.));\n"
    "#2=LENGTH_MEASURE_WITH_UNIT(LENGTH_MEASURE(25.4),#1);\n"
    "#3=DIMENSIONAL_EXPONENTS(1.,0.,0.,0.,0.,0.,0.);\n"
    "#4=(CONVERSION_BASED_UNIT('INCH',#2)LENGTH_UNIT()NAMED_UNIT(#3));\n"
    "#5=DERIVED_UNIT_ELEMENT(#4,2.);\n"
    "#6=(AREA_UNIT()DERIVED_UNIT((#5)));\n"
    "#7=(NAMED_UNIT(*)PLANE_ANGLE_UNIT()SI_UNIT($,.RADIAN.));\n"
    "#8=(GEOMETRIC_REPRESENTATION_CONTEXT(3)GLOBAL_UNIT_ASSIGNED_CONTEXT("
    "(#4,#7))REPRESENTATION_CONTEXT('',''));\n"
    "#10=INTEGER_REPRESENTATION_ITEM('number of views',1.);\n"
    "#11=VALUE_REPRESENTATION_ITEM('number of annotations',COUNT_MEASURE("
    "12.));\n"
    "#12=(AREA_MEASURE_WITH_UNIT()MEASURE_REPRESENTATION_ITEM()MEASURE_WITH_"
    "UNIT(AREA_MEASURE(2.5),#6)REPRESENTATION_ITEM('affected area'));\n"
    "#13=MEASURE_REPRESENTATION_ITEM('polyline curve length',LENGTH_MEASURE("
    "2.),#4);\n"
    "#14=CARTESIAN_POINT('polyline centre point',(1.,2.,-0.5));\n"
    "#15=DESCRIPTIVE_REPRESENTATION_ITEM('equivalent unicode string',"
    "'\\X2\\2300\\X0\\.250 it''s');\n"
    "#16=INTEGER_REPRESENTATION_ITEM('number of datums',2.5);\n"
    "#17=VALUE_REPRESENTATION_ITEM('surface area',AREA_MEASURE(4.));\n"
    "#18=MEASURE_REPRESENTATION_ITEM('length',LENGTH_MEASURE(1.),#99);\n"
    "#20=REPRESENTATION('pmi',(#10,#11,#12,#13,#14,#15,#16,#17,#18),#8);\n"
    "ENDSEC;\nEND-ISO-10303-21;\n";

class RecordGraphTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // A fatal failure here leaves SetUp at once, and GoogleTest then skips the test's body, so no
    // check runs on a graph that was not read.
    ASSERT_TRUE(graph.Read(kRecords, error)) << error;
    context = UnitsOfRepresentation(graph, 20);
  }
  ItemValue Item(long number) const {
    return ReadItemValue(graph, number, context);
  }

  RecordGraph graph;
  ContextUnits context;
};

TEST_F(RecordGraphTest, ComplexRecordsAreFoundByEachOfTheirParts) {
  EXPECT_EQ(graph.OfType("SI_UNIT"), (std::vector<long>{1, 7}));
  EXPECT_EQ(graph.OfType("CONVERSION_BASED_UNIT"), std::vector<long>{4});
  EXPECT_TRUE(graph.Is(8, "GLOBAL_UNIT_ASSIGNED_CONTEXT"));
  // Only direct references count: #5 and #8 name #4 inside their lists and #13 as its unit, while
  // #20 reaches it only through them.
  EXPECT_EQ(graph.Users(4), (std::vector<long>{5, 8, 13}));
  EXPECT_FALSE(graph.Find(9).has_value());
}

TEST_F(RecordGraphTest, UnitsDeclaredAsConversionsAndDerivedAreTakenToMm) {
  ASSERT_TRUE(context.length && context.area && context.angle);
  EXPECT_EQ(context.length->name, "in");
  EXPECT_DOUBLE_EQ(context.length->factor, 25.4);
  // Declared in the context as the inch's square, not assumed.
  EXPECT_DOUBLE_EQ(context.area->factor, 25.4 * 25.4);
  EXPECT_DOUBLE_EQ(context.angle->factor, 1.0);
  std::string why;
  const std::optional<StepUnit> area = ReadUnit(graph, 6, why);
  ASSERT_TRUE(area) << why;
  EXPECT_EQ(area->kind, StepUnit::Kind::Area);
  // #6 leads through #5, the inch with exponent 2: 25.4 * 25.4 = 645.16.
  EXPECT_DOUBLE_EQ(area->factor, 645.16);
  // #3 is a record but no unit, so the result is empty and the reason names the record.
  EXPECT_FALSE(ReadUnit(graph, 3, why));
  EXPECT_NE(why.find("#3 DIMENSIONAL_EXPONENTS"), std::string::npos) << why;
}

TEST_F(RecordGraphTest, EachItemIsReadAsWritten) {
  using Kind = StepUnit::Kind;
  EXPECT_EQ(Item(10).Count(), 1);  // a count written as a real
  EXPECT_EQ(Item(11).Count(), 12);
  EXPECT_EQ(Item(11).measure, "COUNT_MEASURE");
  EXPECT_FALSE(Item(16).Count());  // 2.5 is no count
  EXPECT_EQ(Item(12).name, "affected area");
  EXPECT_DOUBLE_EQ(*Item(12).In(Kind::Area), 2.5 * 645.16);  // its own unit
  // A value asked for as another kind of quantity gives nothing, not an unconverted number.
  EXPECT_FALSE(Item(12).In(Kind::Length));
  EXPECT_DOUBLE_EQ(*Item(13).In(Kind::Length), 50.8);
  EXPECT_DOUBLE_EQ(*Item(17).In(Kind::Area), 4.0 * 645.16);  // the context's
  const auto point = Item(14).PointInMillimetres();
  ASSERT_TRUE(point);
  // Coordinates carry no unit, so the context's inch applies: 2 * 25.4 = 50.8 and -0.5 * 25.4 =
  // -12.7.
  EXPECT_DOUBLE_EQ((*point)[1], 50.8);
  EXPECT_DOUBLE_EQ((*point)[2], -12.7);
  EXPECT_EQ(Item(15).text, "\xE2\x8C\x80.250 it's");
  // #18 names unit #99, which no record defines, so number and unit must not both be present.
  EXPECT_FALSE(Item(18).number && Item(18).unit);
  EXPECT_NE(Item(18).problem.find("#99"), std::string::npos);
  EXPECT_NE(Item(20).problem.find("holds no value"), std::string::npos);
}

}  // namespace

}  // namespace idcard

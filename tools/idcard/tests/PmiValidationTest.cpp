// idcard check on the items of PMI and attribute validation properties: the
// plate with semantic PMI that Open CASCADE writes, with items written into
// its text; and the shared NIST part's presentation counts.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PmiPart.h"
#include "ReadForTest.h"
#include "ToolRun.h"
#include "ValidatedPart.h"
#include "judge/check/CheckEmbedded.h"
#include "judge/check/CheckPmi.h"
#include "judge/rows/Verdict.h"
#include "part/StepPart.h"
#include "run/PartReading.h"
#include "support/ScratchFolder.h"

namespace idcard {

namespace fs = std::filesystem;

namespace {

std::string TextOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The number of the first entity of type in a file Open CASCADE wrote
// ("#4 = PRODUCT_DEFINITION_SHAPE(": "#4").
std::string EntityOf(const std::string& text, const std::string& type) {
  const std::size_t at = text.find(" = " + type);
  const std::size_t hash = text.rfind('#', at);
  EXPECT_NE(at, std::string::npos) << type;
  return at == std::string::npos ? "#0" : text.substr(hash, at - hash);
}

// One item written into a file: the element its property hangs on (an
// entity type the file holds, first of its kind), its name and its value.
struct WrittenItem {
  const char* on;
  const char* property;
  const char* entity;  // the item's entity, with its name and value
};

// text with a property per item, each on the entity its item names.
std::string WithItems(const std::string& text,
                      const std::vector<WrittenItem>& items) {
  const std::string context =
      EntityOf(text, "( GEOMETRIC_REPRESENTATION_CONTEXT(3)");
  const std::string unit = EntityOf(text, "( LENGTH_UNIT()");
  // An area's unit is the length unit squared, as exporters write it; an
  // item may carry its own unit, an inch declared as a conversion or its
  // square (#INCH, #INCH2).
  const std::string areaUnit = "#89999";
  std::string added =
      "#89998 = DERIVED_UNIT_ELEMENT(" + unit + ",2.);\n" + areaUnit +
      " = DERIVED_UNIT((#89998));\n"
      "#89994 = LENGTH_MEASURE_WITH_UNIT(LENGTH_MEASURE(25.4)," +
      unit +
      ");\n"
      "#89995 = ( CONVERSION_BASED_UNIT('INCH',#89994) LENGTH_UNIT() "
      "NAMED_UNIT(*) );\n"
      "#89996 = DERIVED_UNIT_ELEMENT(#89995,2.);\n"
      "#89997 = DERIVED_UNIT((#89996));\n";
  int next = 90000;
  for (const WrittenItem& item : items) {
    const std::string property = "#" + std::to_string(next++);
    const std::string representation = "#" + std::to_string(next++);
    const std::string value = "#" + std::to_string(next++);
    std::string entity = item.entity;
    const std::size_t unitAt = entity.find("UNIT");
    const bool area = entity.find("AREA_MEASURE") != std::string::npos;
    if (unitAt != std::string::npos)
      entity.replace(unitAt, 4, area ? areaUnit : unit);
    for (const auto& [token, own] :
         {std::pair{"#INCH2", "#89997"}, std::pair{"#INCH", "#89995"}}) {
      const std::size_t at = entity.find(token);
      if (at != std::string::npos)
        entity.replace(at, std::string(token).size(), own);
    }
    added += property + " = PROPERTY_DEFINITION('" + item.property + "',''," +
             EntityOf(text, item.on) + ");\n#" + std::to_string(next++) +
             " = PROPERTY_DEFINITION_REPRESENTATION(" + property + "," +
             representation + ");\n" + representation + " = REPRESENTATION(''" +
             ",(" + value + ")," + context + ");\n" + value + " = " + entity +
             ";\n";
  }
  const std::size_t end = text.rfind("ENDSEC;");
  return text.substr(0, end) + added + text.substr(end);
}

const ValidationRow* RowOf(const Validation& v, const std::string& item) {
  for (const ValidationRow& row : v.rows) {
    if (row.item == item) return &row;
  }
  return nullptr;
}

const char kPmi[] = "pmi validation property";
const char kAttribute[] = "attribute validation property";
const char kPart[] = "PRODUCT_DEFINITION_SHAPE(";

// A callout the plate's text is given: a polyline of two segments, 50 and
// 12 mm long, and the text "DIA 12.7".
const char kCallout[] =
    "#91001 = CARTESIAN_POINT('',(0.,0.,10.));\n"
    "#91002 = CARTESIAN_POINT('',(30.,40.,10.));\n"
    "#91003 = CARTESIAN_POINT('',(30.,40.,22.));\n"
    "#91004 = POLYLINE('',(#91001,#91002,#91003));\n"
    "#91005 = ANNOTATION_CURVE_OCCURRENCE('',(),#91004);\n"
    "#91006 = AXIS2_PLACEMENT_3D('',#91001,$,$);\n"
    "#91007 = DRAUGHTING_PRE_DEFINED_TEXT_FONT('ISO 3098');\n"
    "#91008 = TEXT_LITERAL('','DIA 12.7',#91006,'baseline',.RIGHT.,#91007);\n"
    "#91009 = ANNOTATION_TEXT_OCCURRENCE('',(),#91008);\n"
    "#91010 = DRAUGHTING_CALLOUT('',(#91005,#91009));\n";

// The number of the nth entity of type in a file Open CASCADE wrote.
std::string NthEntityOf(const std::string& text, const std::string& type,
                        int nth) {
  std::size_t at = 0;
  for (int i = 0; i <= nth && at != std::string::npos; ++i)
    at = text.find(" = " + type, i == 0 ? 0 : at + 1);
  EXPECT_NE(at, std::string::npos) << type << " " << nth;
  if (at == std::string::npos) return "#0";
  const std::size_t hash = text.rfind('#', at);
  return text.substr(hash, at - hash);
}

// A reference argument of an entity's part of this type in a file Open
// CASCADE wrote, where the arguments before it hold no comma.
std::string ArgumentOf(const std::string& text, const std::string& entity,
                       const std::string& type, int index) {
  const std::size_t record = text.find("\n" + entity + " = ");
  const std::size_t open = text.find(type + "(", record);
  EXPECT_NE(open, std::string::npos) << entity << " " << type;
  if (record == std::string::npos || open == std::string::npos) return "#0";
  std::size_t from = open + type.size() + 1;
  for (int i = 0; i < index; ++i) from = text.find(',', from) + 1;
  return text.substr(from, text.find_first_of(",)", from) - from);
}

// The callout, and what links it as real exporters write: a saved view's
// draughting model holding nothing, another holding the callout, the
// callout as an item within it, the association of datum A with it, and a
// composite aspect of the two datum features. Beside it, a callout of the
// text alone that presents the position tolerance and hole 1's first size,
// associated too with each one's aspect of hole 1's wall, as the exporters
// of the shared files write it: the wall twice.
std::string WithCallout(const std::string& text) {
  const std::string context =
      EntityOf(text, "( GEOMETRIC_REPRESENTATION_CONTEXT(3)");
  const std::string datumA = NthEntityOf(text, "DATUM_FEATURE(", 0);
  const std::string datumB = NthEntityOf(text, "DATUM_FEATURE(", 1);
  const std::string shape = EntityOf(text, "PRODUCT_DEFINITION_SHAPE(");
  const std::string position = EntityOf(text, "( GEOMETRIC_TOLERANCE(");
  const std::string size = NthEntityOf(text, "DIMENSIONAL_SIZE(", 0);
  const std::string positionWall =
      ArgumentOf(text, position, "GEOMETRIC_TOLERANCE", 3);
  const std::string sizeWall = ArgumentOf(text, size, "DIMENSIONAL_SIZE", 0);
  const std::string links =
      "#91011 = ( CHARACTERIZED_OBJECT('MBD_A',$) "
      "CHARACTERIZED_REPRESENTATION() DRAUGHTING_MODEL() "
      "REPRESENTATION('MBD_A',(),#C) );\n"
      "#91012 = DRAUGHTING_MODEL('MBD_B',(#91010),#C);\n"
      "#91013 = CHARACTERIZED_ITEM_WITHIN_REPRESENTATION('','',#91010,"
      "#91012);\n"
      "#91014 = DRAUGHTING_MODEL_ITEM_ASSOCIATION('','',#A,#91012,#91010);\n"
      "#91015 = COMPOSITE_SHAPE_ASPECT('datums','',#S,.F.);\n"
      "#91016 = SHAPE_ASPECT_RELATIONSHIP('','',#91015,#A);\n"
      "#91017 = SHAPE_ASPECT_RELATIONSHIP('','',#91015,#B);\n"
      "#91020 = DRAUGHTING_CALLOUT('two elements',(#91009));\n"
      "#91021 = DRAUGHTING_MODEL_ITEM_ASSOCIATION('','',#P,#91012,#91020);\n"
      "#91022 = DRAUGHTING_MODEL_ITEM_ASSOCIATION('','',#D,#91012,#91020);\n"
      "#91023 = DRAUGHTING_MODEL_ITEM_ASSOCIATION('','',#T,#91012,#91020);\n"
      "#91024 = DRAUGHTING_MODEL_ITEM_ASSOCIATION('','',#W,#91012,#91020);\n";
  std::string linked;
  for (const char c : links) {
    const std::string* with = c == 'C'   ? &context
                              : c == 'A' ? &datumA
                              : c == 'B' ? &datumB
                              : c == 'S' ? &shape
                              : c == 'P' ? &position
                              : c == 'D' ? &size
                              : c == 'T' ? &positionWall
                              : c == 'W' ? &sizeWall
                                         : nullptr;
    const bool token = with && !linked.empty() && linked.back() == '#';
    if (token) linked.pop_back();
    linked += token ? *with : std::string(1, c);
  }
  const std::size_t end = text.rfind("ENDSEC;");
  return text.substr(0, end) + kCallout + linked + text.substr(end);
}

// The user attributes the plate carries on its part: two texts, one real.
const WrittenItem kUserAttributes[] = {
    {"PRODUCT_DEFINITION(", "user defined attributes",
     "DESCRIPTIVE_REPRESENTATION_ITEM('material','steel')"},
    {"PRODUCT_DEFINITION(", "user defined attributes",
     "DESCRIPTIVE_REPRESENTATION_ITEM('finish','painted')"},
    {"PRODUCT_DEFINITION(", "user defined attributes",
     "MEASURE_REPRESENTATION_ITEM('mass',MASS_MEASURE(0.37),UNIT)"},
};

// An item as the plate holds it, and edited.
struct ItemCase {
  const char* item;
  WrittenItem known;
  const char* edited;  // the item's entity with another value
};

// The plate: 2 sizes, 1 location, 2 tolerances, 2 datum features (A on the
// bottom face, B on the side x = 0) referred to by 2 compartments, the
// callout in a saved view's model, another view's model holding nothing,
// no camera; the hole walls of diameter 12.7 and height 8.
const ItemCase kItemCases[] = {
    {"number of semantic pmi elements",
     {kPart, kPmi,
      "VALUE_REPRESENTATION_ITEM('number of semantic pmi elements',"
      "COUNT_MEASURE(7.))"},
     "VALUE_REPRESENTATION_ITEM('number of semantic pmi elements',"
     "COUNT_MEASURE(6.))"},
    {"number of dimensional sizes",
     {kPart, kPmi,
      "VALUE_REPRESENTATION_ITEM('number of dimensional sizes',"
      "COUNT_MEASURE(2.))"},
     "VALUE_REPRESENTATION_ITEM('number of dimensional sizes',"
     "COUNT_MEASURE(3.))"},
    {"number of dimensional locations",
     {kPart, kPmi,
      "VALUE_REPRESENTATION_ITEM('number of dimensional locations',"
      "COUNT_MEASURE(1.))"},
     "VALUE_REPRESENTATION_ITEM('number of dimensional locations',"
     "COUNT_MEASURE(0.))"},
    {"number of geometric tolerances",
     {kPart, kPmi,
      "VALUE_REPRESENTATION_ITEM('number of geometric tolerances',"
      "COUNT_MEASURE(2.))"},
     "VALUE_REPRESENTATION_ITEM('number of geometric tolerances',"
     "COUNT_MEASURE(1.))"},
    {"number of datum features",
     {kPart, kPmi,
      "VALUE_REPRESENTATION_ITEM('number of datum features',"
      "COUNT_MEASURE(2.))"},
     "VALUE_REPRESENTATION_ITEM('number of datum features',"
     "COUNT_MEASURE(3.))"},
    {"number of datum targets",
     {kPart, kPmi,
      "VALUE_REPRESENTATION_ITEM('number of datum targets',COUNT_MEASURE(0.))"},
     "VALUE_REPRESENTATION_ITEM('number of datum targets',COUNT_MEASURE(1.))"},
    {"number of datum references",
     {kPart, kPmi,
      "VALUE_REPRESENTATION_ITEM('number of datum references',"
      "COUNT_MEASURE(2.))"},
     "VALUE_REPRESENTATION_ITEM('number of datum references',"
     "COUNT_MEASURE(1.))"},
    {"number of annotations",
     {kPart, kPmi,
      "VALUE_REPRESENTATION_ITEM('number of annotations',COUNT_MEASURE(2.))"},
     "VALUE_REPRESENTATION_ITEM('number of annotations',COUNT_MEASURE(1.))"},
    {"number of views",
     {kPart, kPmi,
      "VALUE_REPRESENTATION_ITEM('number of views',COUNT_MEASURE(0.))"},
     "VALUE_REPRESENTATION_ITEM('number of views',COUNT_MEASURE(1.))"},
    // A count written as a real, as exporters write it.
    {"number of views",
     {kPart, kPmi, "INTEGER_REPRESENTATION_ITEM('number of views',0.)"},
     "INTEGER_REPRESENTATION_ITEM('number of views',1.)"},
    // A saved view counts what it holds, not the part's annotations.
    {"number of annotations",
     {"( CHARACTERIZED_OBJECT(", kPmi,
      "INTEGER_REPRESENTATION_ITEM('number of annotations',0.)"},
     "INTEGER_REPRESENTATION_ITEM('number of annotations',1.)"},
    // An annotation's items through the item within its view's model.
    {"number of segments",
     {"CHARACTERIZED_ITEM_WITHIN_REPRESENTATION(", kPmi,
      "INTEGER_REPRESENTATION_ITEM('number of segments',2.)"},
     "INTEGER_REPRESENTATION_ITEM('number of segments',3.)"},
    {"polyline curve length",  // 62 mm in inches, its own unit
     {"CHARACTERIZED_ITEM_WITHIN_REPRESENTATION(", kPmi,
      "MEASURE_REPRESENTATION_ITEM('polyline curve length',"
      "LENGTH_MEASURE(2.4409449),#INCH)"},
     "MEASURE_REPRESENTATION_ITEM('polyline curve length',"
     "LENGTH_MEASURE(62.),#INCH)"},
    // The annotation's affected area is datum A's, which it presents, in
    // square inches.
    {"affected area",
     {"CHARACTERIZED_ITEM_WITHIN_REPRESENTATION(", kPmi,
      "MEASURE_REPRESENTATION_ITEM('affected area',"
      "AREA_MEASURE(8.9073196),#INCH2)"},
     "MEASURE_REPRESENTATION_ITEM('affected area',"
     "AREA_MEASURE(5746.6463),#INCH2)"},
    {"number of PMI presentation elements",
     {"DATUM_FEATURE(", kPmi,
      "INTEGER_REPRESENTATION_ITEM('number of PMI presentation elements',1.)"},
     "INTEGER_REPRESENTATION_ITEM('number of PMI presentation elements',2.)"},
    // A composite aspect's faces are its components': datum A's and B's
    // (the side x = 0, 60 x 8).
    {"affected area",
     {"COMPOSITE_SHAPE_ASPECT(", kPmi,
      "MEASURE_REPRESENTATION_ITEM('affected area',AREA_MEASURE(6226.6463),"
      "UNIT)"},
     "MEASURE_REPRESENTATION_ITEM('affected area',AREA_MEASURE(5746.6463),"
     "UNIT)"},
    {"polyline curve length",
     {"DRAUGHTING_CALLOUT(", kPmi,
      "MEASURE_REPRESENTATION_ITEM('polyline curve length',"
      "LENGTH_MEASURE(62.),UNIT)"},
     "MEASURE_REPRESENTATION_ITEM('polyline curve length',"
     "LENGTH_MEASURE(50.),UNIT)"},
    {"polyline centre point",  // the midpoints weighted by 50 and 12
     {"DRAUGHTING_CALLOUT(", kPmi,
      "CARTESIAN_POINT('polyline centre point',"
      "(17.903226,23.870968,11.161290))"},
     "CARTESIAN_POINT('polyline centre point',(17.903226,23.870968,12.2))"},
    {"number of segments",
     {"DRAUGHTING_CALLOUT(", kPmi,
      "VALUE_REPRESENTATION_ITEM('number of segments',COUNT_MEASURE(2.))"},
     "VALUE_REPRESENTATION_ITEM('number of segments',COUNT_MEASURE(3.))"},
    {"equivalent unicode string",
     {"DRAUGHTING_CALLOUT(", kPmi,
      "DESCRIPTIVE_REPRESENTATION_ITEM('equivalent unicode string',"
      "'DIA 12.7')"},
     "DESCRIPTIVE_REPRESENTATION_ITEM('equivalent unicode string',"
     "'DIA 12.8')"},
    {"affected area",  // datum A: the bottom face less its two holes
     {"DATUM_FEATURE(", kPmi,
      "MEASURE_REPRESENTATION_ITEM('affected area',AREA_MEASURE(5746.6463),"
      "UNIT)"},
     "MEASURE_REPRESENTATION_ITEM('affected area',AREA_MEASURE(5800.),UNIT)"},
    {"affected area",  // the location between the two hole walls
     {"DIMENSIONAL_LOCATION(", kPmi,
      "MEASURE_REPRESENTATION_ITEM('affected area',AREA_MEASURE(638.3716),"
      "UNIT)"},
     "MEASURE_REPRESENTATION_ITEM('affected area',AREA_MEASURE(319.1858),"
     "UNIT)"},
    // Hole 1's wall, which the position tolerance and the first size apply
    // to: elements the reader takes for no property's definition.
    {"affected area",
     {"( GEOMETRIC_TOLERANCE(", kPmi,
      "MEASURE_REPRESENTATION_ITEM('affected area',AREA_MEASURE(319.1858),"
      "UNIT)"},
     "MEASURE_REPRESENTATION_ITEM('affected area',AREA_MEASURE(638.3716),"
     "UNIT)"},
    {"affected area",
     {"DIMENSIONAL_SIZE(", kPmi,
      "MEASURE_REPRESENTATION_ITEM('affected area',AREA_MEASURE(319.1858),"
      "UNIT)"},
     "MEASURE_REPRESENTATION_ITEM('affected area',AREA_MEASURE(300.),"
     "UNIT)"},
    // The callout presenting two elements on hole 1's wall: the wall's
    // faces once per association with an aspect of it, as the shared
    // files' exporters count them; once alone is not the figure.
    {"affected area",
     {"DRAUGHTING_CALLOUT('two elements'", kPmi,
      "MEASURE_REPRESENTATION_ITEM('affected area',AREA_MEASURE(638.3716),"
      "UNIT)"},
     "MEASURE_REPRESENTATION_ITEM('affected area',AREA_MEASURE(319.1858),"
     "UNIT)"},
    {"text user attributes",
     {kPart, kAttribute,
      "VALUE_REPRESENTATION_ITEM('text user attributes',COUNT_MEASURE(2.))"},
     "VALUE_REPRESENTATION_ITEM('text user attributes',COUNT_MEASURE(3.))"},
    {"real user attributes",
     {kPart, kAttribute,
      "VALUE_REPRESENTATION_ITEM('real user attributes',COUNT_MEASURE(1.))"},
     "VALUE_REPRESENTATION_ITEM('real user attributes',COUNT_MEASURE(0.))"},
    {"part user attributes",
     {kPart, kAttribute,
      "VALUE_REPRESENTATION_ITEM('part user attributes',COUNT_MEASURE(3.))"},
     "VALUE_REPRESENTATION_ITEM('part user attributes',COUNT_MEASURE(2.))"},
};

class PmiItemsOfPlate : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(WritePmiPlate("plate.stp").ok);
    myText = WithCallout(TextOf("plate.stp"));
  }

  // The plate with the user attributes and items, read and checked.
  Validation Checked(std::vector<WrittenItem> items) {
    items.insert(items.end(), std::begin(kUserAttributes),
                 std::end(kUserAttributes));
    std::ofstream("edited.stp", std::ios::binary) << WithItems(myText, items);
    return CheckEmbedded(ReadForTest("edited.stp"), Policy());
  }

  ScratchFolder myScratch{ScratchFolder::ForThisTest("pmi")};
  std::string myText;
};

TEST_F(PmiItemsOfPlate, EveryKnownItemPassesAndAnEditedOneFailsThatRowAlone) {
  std::vector<WrittenItem> known;
  for (const ItemCase& c : kItemCases) known.push_back(c.known);
  const Validation all = Checked(known);
  ASSERT_EQ(all.rows.size(), std::size(kItemCases));
  for (std::size_t i = 0; i < all.rows.size(); ++i) {
    EXPECT_EQ(all.rows[i].item, kItemCases[i].item);
    EXPECT_EQ(all.rows[i].result, RowResult::Pass)
        << kItemCases[i].item << " on " << all.rows[i].element;
  }
  EXPECT_STREQ(Verdict::Of(all).Name(), "pass");
  for (std::size_t edited = 0; edited < std::size(kItemCases); ++edited) {
    SCOPED_TRACE(std::string(kItemCases[edited].item) + " on " +
                 kItemCases[edited].known.on);
    std::vector<WrittenItem> items = known;
    items[edited].entity = kItemCases[edited].edited;
    const Validation v = Checked(items);
    ASSERT_EQ(v.rows.size(), std::size(kItemCases));
    for (std::size_t i = 0; i < v.rows.size(); ++i)
      EXPECT_EQ(v.rows[i].Failed(), i == edited) << v.rows[i].item;
  }
}

// The card counts each of the plate's callouts (one holding two
// occurrences, the other one of them) as one annotation, as the item that
// counts annotations does.
TEST_F(PmiItemsOfPlate, TheCardCountsAnnotationsAsTheItemDoes) {
  std::ofstream("callout.stp", std::ios::binary) << myText;
  EXPECT_EQ(ReadForTest("callout.stp").pmi.annotations, 2);
}

// A centre of curves the callout does not hold (the text-only one holds no
// polyline): the file gives a figure of nothing, and the row fails saying
// so, with no point made up for it.
TEST_F(PmiItemsOfPlate, ACentreOfNoCurveFailsSayingTheCalloutHoldsNone) {
  const Validation v = Checked({{"DRAUGHTING_CALLOUT('two elements'", kPmi,
                                 "CARTESIAN_POINT('polyline centre point',"
                                 "(0.,0.,0.))"}});
  const ValidationRow* row = RowOf(v, "polyline centre point");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->result, RowResult::Fail);
  ASSERT_TRUE(std::holds_alternative<side::Text>(row->actual));
  EXPECT_EQ(std::get<side::Text>(row->actual).text,
            "the annotation holds no polyline curve");
  EXPECT_TRUE(std::holds_alternative<side::Point>(row->expected));
}

// Items the tool does not know, or cannot evaluate, show their value and
// why, and never pass: alone, they leave the file unchecked.
TEST_F(PmiItemsOfPlate, ItemsNotKnownOrNotEvaluableAreNotCheckedNeverPassed) {
  const Validation v = Checked({
      {kPart, kPmi,
       "VALUE_REPRESENTATION_ITEM('number of flux capacitors',"
       "COUNT_MEASURE(3.))"},
      {kPart, kAttribute,
       "DESCRIPTIVE_REPRESENTATION_ITEM('favourite colour','teal')"},
      // a count whose value is a text
      {kPart, kPmi, "DESCRIPTIVE_REPRESENTATION_ITEM('number of views','one')"},
      // the tool measures the faces of a PMI element, not of the part
      {kPart, kPmi,
       "MEASURE_REPRESENTATION_ITEM('affected area',AREA_MEASURE(1.),UNIT)"},
  });
  ASSERT_EQ(v.rows.size(), 4U);
  for (const ValidationRow& row : v.rows) {
    EXPECT_EQ(row.result, RowResult::NotChecked) << row.item;
    ASSERT_TRUE(std::holds_alternative<side::Text>(row.actual));
    EXPECT_EQ(std::get<side::Text>(row.actual).text.rfind("not checked: ", 0),
              0U);
  }
  EXPECT_EQ(std::get<side::Count>(v.rows[0].expected).value, 3);
  EXPECT_EQ(std::get<side::Text>(v.rows[1].expected).text, "teal");
  EXPECT_EQ(v.rows[1].property, Property::Attribute);
  EXPECT_STREQ(Verdict::Of(v).Name(), "unchecked");
  EXPECT_TRUE(PmiAllNotChecked(v));
}

// A part whose geometric properties pass while its PMI items were all not
// checked: --require-properties takes it for unchecked.
TEST(PmiRequired, AFileWhosePmiItemsWereAllNotCheckedIsUnchecked) {
  ScratchFolder scratch(ScratchFolder::ForThisTest("pmi-required"));
  ASSERT_TRUE(WriteValidatedPlate("plate.stp"));
  std::ofstream("unknown.stp", std::ios::binary)
      << WithItems(TextOf("plate.stp"),
                   {{kPart, kPmi,
                     "VALUE_REPRESENTATION_ITEM('number of flux capacitors',"
                     "COUNT_MEASURE(3.))"}});
  std::string out;
  EXPECT_EQ(RunIdCard("check unknown.stp", out), 0) << out;
  EXPECT_NE(out.find("number of flux capacitors"), std::string::npos) << out;
  EXPECT_NE(out.find("not checked"), std::string::npos) << out;
  EXPECT_EQ(RunIdCard("check --require-properties unknown.stp", out), 1) << out;
  EXPECT_EQ(RunIdCard("check --require-properties plate.stp", out), 0) << out;
}

// Beside a part's own area and centre, the figures of other things it
// holds (an independent surface, a curve) are never taken for the solid's.
TEST(GeometricItems, AnIndependentSurfaceOrCurveIsNeverTakenForThePartsOwn) {
  ScratchFolder scratch(ScratchFolder::ForThisTest("geometric-items"));
  ASSERT_TRUE(WriteValidatedPlate("plate.stp"));
  const char kGeometric[] = "geometric validation property";
  std::ofstream("beside.stp", std::ios::binary) << WithItems(
      TextOf("plate.stp"),
      {{kPart, kGeometric,
        "MEASURE_REPRESENTATION_ITEM('independent surface area measure',"
        "AREA_MEASURE(10.),UNIT)"},
       {kPart, kGeometric, "CARTESIAN_POINT('curve centre point',(0.,0.,0.))"},
       {kPart, kGeometric,
        "MEASURE_REPRESENTATION_ITEM('curve length measure',"
        "LENGTH_MEASURE(5.),UNIT)"}});
  const Validation v = CheckEmbedded(ReadForTest("beside.stp"), Policy());
  int solidRows = 0;
  for (const ValidationRow& row : v.rows) {
    const bool solid =
        row.property == Property::Area || row.property == Property::Centroid;
    solidRows += solid && row.element == "Plate" ? 1 : 0;
    EXPECT_FALSE(row.Failed()) << row.element << " " << row.item;
  }
  EXPECT_EQ(solidRows, 2);
  EXPECT_STREQ(Verdict::Of(v).Name(), "pass");
}

fs::path NistPart() {
  return fs::path(PYX_SHARED_STEP_DIR) / "nist_ctc_01_asme1_ap203.stp";
}

// The NIST part presents 21 annotations (occurrences of polylines, with no
// callout) in one saved view, as its own items say.
TEST(PmiSharedPart, TheNistPartsAnnotationsAndViewsPassAndAnEditedCountFails) {
  if (!fs::is_regular_file(NistPart()))
    GTEST_SKIP() << "no shared STEP part at " << NistPart();
  const Validation v = CheckEmbedded(ReadForTest(NistPart()), Policy());
  const ValidationRow* annotations = RowOf(v, "number of annotations");
  const ValidationRow* views = RowOf(v, "number of views");
  ASSERT_TRUE(annotations && views);
  EXPECT_EQ(annotations->result, RowResult::Pass);
  EXPECT_EQ(std::get<side::Count>(annotations->actual).value, 21);
  EXPECT_EQ(views->result, RowResult::Pass);
  EXPECT_EQ(std::get<side::Count>(views->actual).value, 1);
  EXPECT_STREQ(Verdict::Of(v).Name(), "pass");

  ScratchFolder scratch(ScratchFolder::ForThisTest("pmi-nist"));
  std::string text = TextOf(NistPart());
  const std::string count = "'number of annotations',COUNT_MEASURE(21.)";
  ASSERT_NE(text.find(count), std::string::npos);
  text.replace(text.find(count), count.size(),
               "'number of annotations',COUNT_MEASURE(20.)");
  std::ofstream("edited.stp", std::ios::binary) << text;
  const Validation edited = CheckEmbedded(ReadForTest("edited.stp"), Policy());
  for (const ValidationRow& row : edited.rows) {
    EXPECT_EQ(row.Failed(), row.item == "number of annotations")
        << row.element << " " << row.item;
  }
}

}  // namespace

}  // namespace idcard

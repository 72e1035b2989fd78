#include <gtest/gtest.h>

#include <StepData_StepModel.hxx>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "read/pmi/PmiCensus.h"
#include "read/pmi/PmiCounts.h"
#include "read/pmi/PmiGeometry.h"
#include "read/pmi/Presentations.h"
#include "read/scan/RecordGraph.h"

namespace idcard {

namespace fs = std::filesystem;

namespace {

RecordGraph GraphOf(const std::string& data) {
  RecordGraph graph;
  std::string error;
  const std::string text =
      "ISO-10303-21;\nHEADER;\nFILE_SCHEMA(('AP242_MANAGED_MODEL_BASED_3D_"
      "ENGINEERING_MIM_LF'));\nENDSEC;\nDATA;\n" +
      data + "ENDSEC;\nEND-ISO-10303-21;\n";
  EXPECT_TRUE(graph.Read(text, error)) << error;
  return graph;
}

// A part's PMI in the forms the NIST models write it: a datum feature as
// a complex instance with its composite aspect, a simple one, a datum
// system of three compartments (one a common datum of two elements), a
// tolerance whose only kind is given with a defined unit, one with a
// defined area unit, a composite pair, a size, and a callout holding an
// occurrence while another stands alone.
const char* const kPmi =
    "#1=PRODUCT_DEFINITION('design','',#90,#91);\n"
    "#2=PRODUCT_DEFINITION_SHAPE('','',#1);\n"
    "#10=(COMPOSITE_SHAPE_ASPECT()DATUM_FEATURE()SHAPE_ASPECT('A','',#2,.T."
    "));\n"
    "#11=DATUM_FEATURE('B','',#2,.T.);\n"
    "#12=DATUM('','',#2,.F.,'A');\n"
    "#13=DATUM('','',#2,.F.,'B');\n"
    "#20=DATUM_REFERENCE_COMPARTMENT('','',#2,.F.,#12,$);\n"
    "#21=DATUM_REFERENCE_ELEMENT('','',#2,.F.,#12,$);\n"
    "#22=DATUM_REFERENCE_ELEMENT('','',#2,.F.,#13,$);\n"
    "#23=DATUM_REFERENCE_COMPARTMENT('','',#2,.F.,(#21,#22),$);\n"
    "#24=DATUM_SYSTEM('','',#2,.F.,(#20,#23));\n"
    "#30=(GEOMETRIC_TOLERANCE('','',#80,#10)GEOMETRIC_TOLERANCE_WITH_"
    "DEFINED_UNIT(#81)STRAIGHTNESS_TOLERANCE());\n"
    "#31=(GEOMETRIC_TOLERANCE('','',#80,#11)GEOMETRIC_TOLERANCE_WITH_"
    "DEFINED_AREA_UNIT(#81,.SQUARE.,$)GEOMETRIC_TOLERANCE_WITH_DEFINED_UNIT("
    "#81)FLATNESS_TOLERANCE());\n"
    "#32=(GEOMETRIC_TOLERANCE('','',#80,#11)GEOMETRIC_TOLERANCE_WITH_DATUM_"
    "REFERENCE((#24))POSITION_TOLERANCE());\n"
    "#33=POSITION_TOLERANCE('','',#80,#11);\n"
    "#34=GEOMETRIC_TOLERANCE_RELATIONSHIP('composite','',#32,#33);\n"
    "#40=DIMENSIONAL_SIZE(#11,'diameter');\n"
    "#41=ANGULAR_SIZE(#10,'angle',.EQUAL.);\n"
    "#50=TESSELLATED_ANNOTATION_OCCURRENCE('',(#95),#96);\n"
    "#51=DRAUGHTING_CALLOUT('',(#50));\n"
    "#52=TESSELLATED_ANNOTATION_OCCURRENCE('',(#95),#96);\n"
    "#53=ANNOTATION_PLANE('',(#95),#97,(#51));\n"
    "#54=CAMERA_MODEL_D3_MULTI_CLIPPING('view',#98,#99,(#53));\n";

struct CountCase {
  const char* name;
  long count;
};

class FixtureCounts : public ::testing::TestWithParam<CountCase> {};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

TEST_P(FixtureCounts, CountEachElementOnceInEveryForm) {
  const RecordGraph graph = GraphOf(kPmi);
  const PmiCounts counts(graph);
  EXPECT_EQ(counts.Count(GetParam().name), GetParam().count);
}

INSTANTIATE_TEST_SUITE_P(
    PmiCounts, FixtureCounts,
    ::testing::Values(
        // The complex datum feature counts; compartments do not.
        CountCase{"number of datum features", 2},
        CountCase{"number of datums", 2},
        // A common datum's compartment is one reference, as "A,B-C" reads.
        CountCase{"number of datum references", 2},
        CountCase{"datum references", 2},
        CountCase{"number of datum systems", 1},
        // A defined unit or area unit is no tolerance of its own.
        CountCase{"number of geometric tolerances", 4},
        CountCase{"number of composite tolerances", 1},
        CountCase{"number of dimensional sizes", 2},
        CountCase{"number of angular sizes", 1},
        CountCase{"number of semantic pmi elements", 8},
        // The callout is one annotation with what it holds; the plane none.
        CountCase{"number of annotations", 2},
        CountCase{"number of views", 1}));

TEST(PmiCounts, EmptyGraphHoldsNoPmi) {
  const PmiCounts counts{RecordGraph()};
  EXPECT_FALSE(counts.Semantic());
  EXPECT_FALSE(counts.Presented());
  EXPECT_EQ(counts.Count("number of datum features"), 0);
  EXPECT_EQ(counts.Count("volume"), std::nullopt);
}

TEST(PmiCounts, CardCategoriesAreTheFileCounts) {
  const std::map<PmiCategory, int> categories =
      PmiCounts(GraphOf(kPmi)).Categories();
  EXPECT_EQ(categories.at(PmiCategory::Datum), 2);
  EXPECT_EQ(categories.at(PmiCategory::GeometricTolerance), 4);
  EXPECT_EQ(categories.at(PmiCategory::DimensionalSize), 2);
  EXPECT_EQ(categories.at(PmiCategory::DimensionalLocation), 0);
}

// User attributes in both forms: a general property associated with a
// property definition (one text on the part, by its shape, and a length
// on the aspect of an edge), and a property named "user defined
// attributes" (an integer and a boolean as values); and a datum feature's
// semantic text, which a callout presents: no user attribute.
const char* const kAttributes =
    "#1=PRODUCT_DEFINITION('design','',#90,#91);\n"
    "#2=PRODUCT_DEFINITION_SHAPE('','',#1);\n"
    "#3=SHAPE_ASPECT('','',#2,.F.);\n"
    "#4=EDGE_CURVE('',#97,#97,#96,.T.);\n"
    "#5=GEOMETRIC_ITEM_SPECIFIC_USAGE('','',#3,#95,#4);\n"
    "#6=DATUM_FEATURE('A','',#2,.T.);\n"
    "#10=GENERAL_PROPERTY('','CAGE Code',$);\n"
    "#11=PROPERTY_DEFINITION('CAGE Code','',#2);\n"
    "#12=DESCRIPTIVE_REPRESENTATION_ITEM('CAGE Code','1A2B3');\n"
    "#13=REPRESENTATION('',(#12),#99);\n"
    "#14=PROPERTY_DEFINITION_REPRESENTATION(#11,#13);\n"
    "#15=GENERAL_PROPERTY_ASSOCIATION('',$,#10,#11);\n"
    "#20=GENERAL_PROPERTY('','Angle',$);\n"
    "#21=PROPERTY_DEFINITION('Angle','',#3);\n"
    "#22=(LENGTH_MEASURE_WITH_UNIT()MEASURE_REPRESENTATION_ITEM()MEASURE_"
    "WITH_UNIT(LENGTH_MEASURE(2.),#98)REPRESENTATION_ITEM('Angle'));\n"
    "#23=REPRESENTATION('',(#22),#99);\n"
    "#24=PROPERTY_DEFINITION_REPRESENTATION(#21,#23);\n"
    "#25=GENERAL_PROPERTY_ASSOCIATION('',$,#20,#21);\n"
    "#30=PROPERTY_DEFINITION('user defined attributes','',#1);\n"
    "#31=VALUE_REPRESENTATION_ITEM('count',COUNT_MEASURE(3.));\n"
    "#32=VALUE_REPRESENTATION_ITEM('flag',BOOLEAN(.T.));\n"
    "#33=REPRESENTATION('',(#31,#32),#99);\n"
    "#34=PROPERTY_DEFINITION_REPRESENTATION(#30,#33);\n"
    "#40=GENERAL_PROPERTY('','semantic text',$);\n"
    "#41=PROPERTY_DEFINITION('semantic text','',#6);\n"
    "#42=DESCRIPTIVE_REPRESENTATION_ITEM('','A');\n"
    "#43=REPRESENTATION('',(#42),#99);\n"
    "#44=PROPERTY_DEFINITION_REPRESENTATION(#41,#43);\n"
    "#45=GENERAL_PROPERTY_ASSOCIATION('',$,#40,#41);\n"
    "#46=DRAUGHTING_MODEL_ITEM_ASSOCIATION('','',#41,#94,#93);\n";

TEST(PmiCensus, CountsUserAttributesOfBothFormsByLevel) {
  const RecordGraph graph = GraphOf(kAttributes);
  const PmiCensus census(new StepData_StepModel, graph, 1.0);
  EXPECT_EQ(census.AttributesAt(PropertyOwner::Level::Part), 3);
  EXPECT_EQ(census.AttributesAt(PropertyOwner::Level::Geometry), 1);
  EXPECT_EQ(census.AttributesAt(PropertyOwner::Level::Instance), 0);
  EXPECT_EQ(census.AttributesOnCurves(), 1);
}

TEST(PmiCensus, CountsAPartsAttributesByTypeWithThoseOfItsAspects) {
  using Type = PmiCensus::AttributeType;
  const RecordGraph graph = GraphOf(kAttributes);
  const PmiCensus census(new StepData_StepModel, graph, 1.0);
  EXPECT_EQ(census.AttributesOf(1, Type::Text), 1);     // not the semantic text
  EXPECT_EQ(census.AttributesOf(1, Type::Measure), 1);  // the edge's
  EXPECT_EQ(census.AttributesOf(1, Type::Real), 1);     // the measure
  EXPECT_EQ(census.AttributesOf(1, Type::Integer), 1);
  EXPECT_EQ(census.AttributesOf(1, Type::Boolean), 1);
  EXPECT_EQ(census.AttributesOf(3, Type::Measure), 1);
  EXPECT_EQ(census.AttributesOf(3, Type::Text), 0);
}

// A location from a centre plane, derived from a pair of faces, to a third
// face; and a callout presenting it, associated with the aspect of that
// third face twice and with the datum feature on it once.
const char* const kDerived =
    "#1=PRODUCT_DEFINITION('design','',#90,#91);\n"
    "#2=PRODUCT_DEFINITION_SHAPE('','',#1);\n"
    "#3=SHAPE_ASPECT('','',#2,.T.);\n"
    "#4=GEOMETRIC_ITEM_SPECIFIC_USAGE('','',#3,#95,#81);\n"
    "#5=SHAPE_ASPECT('','',#2,.T.);\n"
    "#6=GEOMETRIC_ITEM_SPECIFIC_USAGE('','',#5,#95,#82);\n"
    "#7=COMPOSITE_SHAPE_ASPECT('','',#2,.T.);\n"
    "#8=SHAPE_ASPECT_RELATIONSHIP('','',#7,#3);\n"
    "#9=SHAPE_ASPECT_RELATIONSHIP('','',#7,#5);\n"
    "#10=CENTRE_OF_SYMMETRY('',$,#2,.F.);\n"
    "#11=GEOMETRIC_ITEM_SPECIFIC_USAGE('','',#10,#95,#80);\n"
    "#12=SHAPE_ASPECT_DERIVING_RELATIONSHIP('','',#10,#7);\n"
    "#13=SHAPE_ASPECT('','',#2,.T.);\n"
    "#14=GEOMETRIC_ITEM_SPECIFIC_USAGE('','',#13,#95,#83);\n"
    "#15=DIMENSIONAL_LOCATION('linear distance','',#10,#13);\n"
    "#16=DATUM_FEATURE('A','',#2,.T.);\n"
    "#20=DRAUGHTING_CALLOUT('',(#92));\n"
    "#21=DRAUGHTING_MODEL_ITEM_ASSOCIATION('','',#15,#94,#20);\n"
    "#22=DRAUGHTING_MODEL_ITEM_ASSOCIATION('','',#13,#94,#20);\n"
    "#23=DRAUGHTING_MODEL_ITEM_ASSOCIATION('','',#13,#94,#20);\n"
    "#24=DRAUGHTING_MODEL_ITEM_ASSOCIATION('','',#16,#94,#20);\n"
    "#80=AXIS2_PLACEMENT_3D('',#97,$,$);\n";

TEST(PmiGeometry, ADerivedAspectAppliesToTheFacesItIsDerivedFrom) {
  const std::vector<long> items = PmiGeometryItems(GraphOf(kDerived), 15);
  for (const long face : {81L, 82L, 83L})
    EXPECT_NE(std::find(items.begin(), items.end(), face), items.end())
        << "#" << face;
}

TEST(PmiGeometry, ACalloutsAspectsAreThereOncePerAssociationElementsNot) {
  EXPECT_EQ(AspectsAssociatedWith(GraphOf(kDerived), 20),
            (std::vector<long>{13, 13}));
}

// The survey of the shared files: for each count, what a reviewer counts
// in the file's text, and the part's own item of that name (0: none).
// Where the item says otherwise, the evidence of the file contradicting
// itself.
struct CountRow {
  const char* name;
  long count;
  long item;
  const char* contradiction = "";
};

struct FileCounts {
  const char* file;
  std::vector<CountRow> rows;
};

void PrintTo(const FileCounts& f, std::ostream* os) { *os << f.file; }

std::string TextOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The number an item record writes, typed or not (COUNT_MEASURE(46.), 46.).
std::optional<double> ItemNumber(const RecordGraph& graph, long item,
                                 const std::string& name) {
  const std::optional<Record> record = graph.Find(item);
  if (!record || record->parts.empty()) return std::nullopt;
  const Record::Part& part = record->parts.front();
  if (part.arguments.size() < 2 || part.arguments[0].text != name)
    return std::nullopt;
  const RecordValue& value = part.arguments[1].Untyped();
  if (!value.IsNumber()) return std::nullopt;
  return value.number;
}

class SharedFileCounts : public ::testing::TestWithParam<FileCounts> {};

TEST_P(SharedFileCounts,
       CountAsAReviewerAndTheFileAgreesButWhereItContradictsItself) {
  const fs::path path = fs::path(PYX_SHARED_STEP_DIR) / GetParam().file;
  if (!fs::exists(path))
    GTEST_SKIP() << "no shared STEP file at " << path << ": skipped";
  RecordGraph graph;
  std::string error;
  ASSERT_TRUE(graph.Read(TextOf(path), error)) << error;
  const PmiCounts counts(graph);
  for (const CountRow& row : GetParam().rows) {
    EXPECT_EQ(counts.Count(row.name), row.count) << row.name;
    if (row.item == 0) continue;
    const std::optional<double> written = ItemNumber(graph, row.item, row.name);
    ASSERT_TRUE(written) << "#" << row.item << " " << row.name;
    const bool agrees = *written == static_cast<double>(row.count);
    EXPECT_EQ(agrees, std::string(row.contradiction).empty())
        << "#" << row.item << " " << row.name << " writes " << *written << "; "
        << row.contradiction;
  }
}

constexpr char kDL[] = "number of dimensional locations";
constexpr char kDS[] = "number of dimensional sizes";
constexpr char kGT[] = "number of geometric tolerances";
constexpr char kCT[] = "number of composite tolerances";
constexpr char kDF[] = "number of datum features";
constexpr char kDT[] = "number of datum targets";
constexpr char kD[] = "number of datums";
constexpr char kDR[] = "number of datum references";
constexpr char kSPE[] = "number of semantic pmi elements";
constexpr char kAN[] = "number of annotations";
constexpr char kV[] = "number of views";

INSTANTIATE_TEST_SUITE_P(
    PmiCounts, SharedFileCounts,
    ::testing::Values(
        FileCounts{"nist_ctc_01_asme1_ap203.stp",
                   {{kSPE, 0, 0}, {kAN, 21, 13}, {kV, 1, 14}}},
        FileCounts{"nist-pmi/nist_ctc_02_asme1_ap203.stp",
                   {{kSPE, 0, 0}, {kAN, 46, 19}, {kV, 3, 20}}},
        FileCounts{
            "nist-pmi/nist_ctc_02_asme1_ap242-e2.stp",
            {{kAN, 46, 21920},
             {kV, 3, 21921},
             {kDL, 0, 21922},
             {kDS, 7, 21923},
             {kGT, 22, 21924},
             {kCT, 0, 21925},
             {kD, 10, 21926,
              "10 DATUM records #125-#134 (A..K); the file's 6 leaves out "
              "the 4 its datum targets establish (#125,#126,#127,#134)"},
             {kDT, 9, 21927},
             {kDF, 6, 0},
             {kDR, 34, 0},
             {kSPE, 44, 21928,
              "0 locations + 7 sizes + 22 tolerances + 6 datum features + 9 "
              "datum targets, each by the file's own items #21922-#21927 "
              "but the datums: 44, not 46"}}},
        FileCounts{"nist-pmi/nist_ctc_03_asme1_ap242-e1.stp",
                   {{kDL, 2, 0},
                    {kDS, 7, 0},
                    {kGT, 13, 0},
                    {kDF, 6, 0},
                    {kD, 6, 0},
                    {kDR, 26, 0},
                    {kSPE, 28, 0},
                    {kAN, 30, 0},
                    {kV, 0, 0}}},
        FileCounts{"nist-pmi/nist_ctc_04_asme1_ap242-e1.stp",
                   {{kAN, 27, 20469},
                    {kCT, 2, 20470},
                    {kDF, 8, 20471},
                    {kDT, 0, 20472},
                    {kDL, 3, 20473},
                    {kDS, 7, 20474},
                    {kGT, 7, 20475},
                    {kSPE, 25, 20476},
                    {kDR, 12, 0},
                    {kV, 1, 0}}},
        FileCounts{"nist-pmi/nist_ftc_06_asme1_ap242-e1.stp",
                   {{kAN, 64, 16976,
                     "64 DRAUGHTING_CALLOUTs, each holding one of the 64 "
                     "TESSELLATED_ANNOTATION_OCCURRENCEs; the 3 views hold "
                     "the same 64"},
                    {kV, 3, 16977},
                    {kDL, 10, 0},
                    {kDS, 14, 0},
                    {kGT, 27, 0},
                    {kCT, 4, 0},
                    {kDF, 6, 0},
                    {kDT, 6, 0},
                    {kSPE, 63, 0}}},
        FileCounts{"nist-pmi/nist_ftc_08_asme1_ap242-e1.stp",
                   {{kAN, 51, 12958},
                    {kCT, 6, 12959},
                    {kDF, 11, 12960},
                    {kDT, 0, 12961},
                    {kDL, 1, 12962},
                    {kDS, 9, 12963},
                    {kGT, 33, 12964},
                    {kSPE, 54, 12965},
                    {kDR, 19, 0},
                    {kV, 13, 0}}},
        FileCounts{"nist-pmi/nist_ftc_10_asme1_ap242-e2.stp",
                   {{kDL, 7, 0},
                    {kDS, 19, 0},
                    {kGT, 40, 0},
                    {kCT, 3, 0},
                    {kDF, 11, 0},
                    {kDT, 4, 0},
                    {kSPE, 81, 0},
                    {kAN, 91, 0},
                    {kV, 5, 0}}},
        FileCounts{"as1-oc-214.stp", {{kSPE, 0, 0}, {kAN, 0, 0}}},
        FileCounts{"as1-tu-203.stp", {{kSPE, 0, 0}, {kAN, 0, 0}}},
        FileCounts{"io1-tu-203.stp", {{kSPE, 0, 0}, {kAN, 2, 0}}}));

// The user attribute items of the shared files, each against the census
// by one rule: by type, the part's own and its aspects' (a measure a real
// too); by level, the part's own, or those of aspects of edges; never a
// PMI element's semantic text.
struct AttributeRow {
  const char* name;
  long item;  // the part's own item, which must say as the census does
};

struct FileAttributes {
  const char* file;
  long part;
  std::vector<AttributeRow> rows;
};

void PrintTo(const FileAttributes& f, std::ostream* os) { *os << f.file; }

long CensusAttributes(const PmiCensus& census, long part,
                      const std::string& name) {
  using Type = PmiCensus::AttributeType;
  if (name == "part user attributes")
    return census.AttributesAt(PropertyOwner::Level::Part);
  if (name == "edge user attributes") return census.AttributesOnCurves();
  const Type type = name == "text user attributes"      ? Type::Text
                    : name == "integer user attributes" ? Type::Integer
                    : name == "boolean user attributes" ? Type::Boolean
                    : name == "real user attributes"    ? Type::Real
                                                        : Type::Measure;
  return census.AttributesOf(part, type);
}

class SharedFileAttributes : public ::testing::TestWithParam<FileAttributes> {};

TEST_P(SharedFileAttributes, EveryAttributeItemIsTheCensusByOneRule) {
  const fs::path path = fs::path(PYX_SHARED_STEP_DIR) / GetParam().file;
  if (!fs::exists(path))
    GTEST_SKIP() << "no shared STEP file at " << path << ": skipped";
  RecordGraph graph;
  std::string error;
  ASSERT_TRUE(graph.Read(TextOf(path), error)) << error;
  const PmiCensus census(new StepData_StepModel, graph, 1.0);
  for (const AttributeRow& row : GetParam().rows) {
    const std::optional<double> written = ItemNumber(graph, row.item, row.name);
    ASSERT_TRUE(written) << "#" << row.item << " " << row.name;
    EXPECT_EQ(CensusAttributes(census, GetParam().part, row.name), *written)
        << row.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    PmiCensus, SharedFileAttributes,
    ::testing::Values(
        // 3 texts on the part; the 2 semantic texts its callouts present
        // are none.
        FileAttributes{"nist-pmi/nist_ctc_02_asme1_ap242-e2.stp",
                       22305,
                       {{"part user attributes", 21868},
                        {"text user attributes", 21869},
                        {"integer user attributes", 21870},
                        {"real user attributes", 21871},
                        {"boolean user attributes", 21872}}},
        // 3 texts, 12 reals and 22 measures on the part; 1 measure on the
        // aspect of a curve set; 4 semantic texts none.
        FileAttributes{"nist-pmi/nist_ctc_04_asme1_ap242-e1.stp",
                       11,
                       {{"part user attributes", 18292},
                        {"edge user attributes", 18293},
                        {"text user attributes", 18294},
                        {"real user attributes", 18295},
                        {"measure value user attributes", 18296}}}));

}  // namespace

}  // namespace idcard

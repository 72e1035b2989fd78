// Semantic PMI read from the file's records in the forms real exporters
// write (complex tolerances, inch values, fits, datum modifiers): what the
// card says of each element, and what compare fails when a reviewer's
// concern changes.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HolePlate.h"
#include "ReadForTest.h"
#include "ToolRun.h"
#include "judge/compare/CompareParts.h"
#include "read/scan/RecordGraph.h"
#include "support/ScratchFolder.h"

namespace idcard {

namespace fs = std::filesystem;

namespace {

// Builds a hole plate with hand-written PMI records, reads it back as a part, and checks the line
// each PMI element prints and which elements a compare fails. The fixture writes a plain plate,
// looks up the records the PMI must refer to, and keeps the finished STEP text in memory. Tests
// edit copies of that text, write them to the scratch folder and read them through the reader.
// Further tests run the same checks on the NIST models in a shared folder, and one runs the
// command-line tool; these skip when their models are absent.
std::string TextOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
// closed before a caller reads the path. Binary mode keeps line ends as "\n", which the text edits
// search for.
void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The first entity of type whose argument index refers to one of refType.
long First(const RecordGraph& graph, const std::string& type,
           const std::string& refType = "", std::size_t index = 0,
           int skip = 0) {
  // An empty refType accepts any record of the type; otherwise the argument at index must refer to
  // a record of refType. Records that fail this are passed over without using up skip.
  for (const long n : graph.OfType(type)) {
    const std::optional<Record> r = graph.Find(n);
    const RecordValue* v = r ? r->Argument(type, index) : nullptr;
    if (!refType.empty() && (v == nullptr || !graph.Is(v->reference, refType)))
      continue;
    // The test uses skip before it is lowered, so skip 0 returns the first match and skip 1 the
    // second.
    if (skip-- == 0) return n;
  }
  // ADD_FAILURE marks the test failed but doesn't stop it, so the caller carries on with a
  // reference to #0.
  ADD_FAILURE() << "no " << type;
  return 0;
}

// The hole plate with PMI in the forms of real AP242 exports: a diameter of
// 0.4 in +/-0.005 in (bounds written as the exporters do, one of them as an
// angle measure in inches), a second diameter with a G6 fit, a position
// tolerance with a defined unit, MMC, and datums A and B(MMC) on two planar
// faces.
std::string NistFormPlate(const fs::path& plain) {
  std::string text = TextOf(plain);
  RecordGraph graph;
  std::string error;
  EXPECT_TRUE(graph.Read(text, error)) << error;
  const auto ref = [](long n) { return "#" + std::to_string(n); };
  const std::string pds = ref(First(graph, "PRODUCT_DEFINITION_SHAPE"));
  const long brep = First(graph, "ADVANCED_BREP_SHAPE_REPRESENTATION");
  const std::string rep = ref(brep);
  // Argument 2 of the representation, after its name and items, is its context. The new dimension
  // representations share it with the solid.
  const std::string context =
      ref(graph.Find(brep)
              ->Argument("ADVANCED_BREP_SHAPE_REPRESENTATION", 2)
              ->reference);
  std::string mm;
  // SI_UNIT also covers units that aren't lengths, so only an instance that is a LENGTH_UNIT too
  // is taken. If there are several, the last one wins.
  for (const long n : graph.OfType("SI_UNIT")) {
    if (graph.Is(n, "LENGTH_UNIT")) mm = ref(n);
  }
  // Argument 2 of an ADVANCED_FACE is its surface, after the name and the bounds; that is how a
  // cylindrical face is told from a planar one.
  const std::string hole =
      ref(First(graph, "ADVANCED_FACE", "CYLINDRICAL_SURFACE", 2));
  const std::string planeA = ref(First(graph, "ADVANCED_FACE", "PLANE", 2));
  // Skipping one match gives the second planar face, so datums A and B sit on different faces.
  const std::string planeB = ref(First(graph, "ADVANCED_FACE", "PLANE", 2, 1));
  // The capital words PDS, REP, CONTEXT, MM, HOLE, PLANEA and PLANEB stand for references into the
  // plate and are filled in below. The records' own numbers start at 90001 and must not be used by
  // the plate. Both sizes and the position tolerance point at aspect #90001, which is tied to the
  // hole's face.
  const std::string pmi =
      "#90001=SHAPE_ASPECT('hole','',PDS,.T.);\n"
      "#90002=GEOMETRIC_ITEM_SPECIFIC_USAGE('','',#90001,REP,HOLE);\n"
      "#90003=DIMENSIONAL_SIZE(#90001,'diameter');\n"
      "#90004=(CONVERSION_BASED_UNIT('INCH',#90005)LENGTH_UNIT()"
      "NAMED_UNIT(#90006));\n"
      "#90005=LENGTH_MEASURE_WITH_UNIT(LENGTH_MEASURE(2.54E+01),MM);\n"
      "#90006=DIMENSIONAL_EXPONENTS(1.,0.,0.,0.,0.,0.,0.);\n"
      "#90007=(LENGTH_MEASURE_WITH_UNIT()MEASURE_REPRESENTATION_ITEM()"
      "MEASURE_WITH_UNIT(POSITIVE_LENGTH_MEASURE(0.4),#90004)"
      "QUALIFIED_REPRESENTATION_ITEM((#90008))"
      "REPRESENTATION_ITEM('nominal value'));\n"
      "#90008=VALUE_FORMAT_TYPE_QUALIFIER('NR2 1.3');\n"
      "#90009=SHAPE_DIMENSION_REPRESENTATION('',(#90007),CONTEXT);\n"
      "#90010=DIMENSIONAL_CHARACTERISTIC_REPRESENTATION(#90003,#90009);\n"
      "#90011=MEASURE_WITH_UNIT(LENGTH_MEASURE(-5.E-03),#90004);\n"
      "#90012=MEASURE_WITH_UNIT(PLANE_ANGLE_MEASURE(5.E-03),#90004);\n"
      "#90013=TOLERANCE_VALUE(#90011,#90012);\n"
      "#90014=PLUS_MINUS_TOLERANCE(#90013,#90003);\n"
      "#90020=DIMENSIONAL_SIZE(#90001,'diameter');\n"
      "#90021=(LENGTH_MEASURE_WITH_UNIT()MEASURE_REPRESENTATION_ITEM()"
      "MEASURE_WITH_UNIT(POSITIVE_LENGTH_MEASURE(10.),MM)"
      "REPRESENTATION_ITEM('nominal value'));\n"
      "#90022=SHAPE_DIMENSION_REPRESENTATION('',(#90021),CONTEXT);\n"
      "#90023=DIMENSIONAL_CHARACTERISTIC_REPRESENTATION(#90020,#90022);\n"
      "#90024=LIMITS_AND_FITS('G6','hole','','');\n"
      "#90025=PLUS_MINUS_TOLERANCE(#90024,#90020);\n"
      "#90030=DATUM_FEATURE('Datum Feature Symbol A',$,PDS,.T.);\n"
      "#90031=GEOMETRIC_ITEM_SPECIFIC_USAGE('','',#90030,REP,PLANEA);\n"
      "#90032=DATUM('A','',PDS,.F.,'A');\n"
      "#90033=SHAPE_ASPECT_RELATIONSHIP('',$,#90030,#90032);\n"
      "#90034=DATUM_FEATURE('Datum Feature Symbol B',$,PDS,.T.);\n"
      "#90035=GEOMETRIC_ITEM_SPECIFIC_USAGE('','',#90034,REP,PLANEB);\n"
      "#90036=DATUM('B','',PDS,.F.,'B');\n"
      "#90037=SHAPE_ASPECT_RELATIONSHIP('',$,#90034,#90036);\n"
      "#90040=DATUM_REFERENCE_COMPARTMENT('',$,PDS,.F.,#90032,$);\n"
      "#90041=DATUM_REFERENCE_COMPARTMENT('',$,PDS,.F.,#90036,"
      "(SIMPLE_DATUM_REFERENCE_MODIFIER(.MAXIMUM_MATERIAL_REQUIREMENT.)));\n"
      "#90042=DATUM_SYSTEM('Position.1',$,PDS,.F.,(#90040,#90041));\n"
      "#90043=LENGTH_MEASURE_WITH_UNIT(LENGTH_MEASURE(0.75),MM);\n"
      "#90044=LENGTH_MEASURE_WITH_UNIT(LENGTH_MEASURE(15.0),MM);\n"
      "#90045=(GEOMETRIC_TOLERANCE('Position.1','',#90043,#90001)"
      "GEOMETRIC_TOLERANCE_WITH_DATUM_REFERENCE((#90042))"
      "GEOMETRIC_TOLERANCE_WITH_DEFINED_UNIT(#90044)"
      "GEOMETRIC_TOLERANCE_WITH_MODIFIERS((.MAXIMUM_MATERIAL_REQUIREMENT.))"
      "POSITION_TOLERANCE());\n";
  std::string records = pmi;
  // Each value is "#" and digits, with no letters, so a name handled later can't match inside a
  // reference already put in.
  for (const auto& [name, value] :
       std::vector<std::pair<std::string, std::string>>{{"PDS", pds},
                                                        {"REP", rep},
                                                        {"CONTEXT", context},
                                                        {"MM", mm},
                                                        {"HOLE", hole},
                                                        {"PLANEA", planeA},
                                                        {"PLANEB", planeB}}) {
    // The search resumes value.size() characters on, which steps past an inserted reference
    // instead of scanning it again.
    for (std::size_t at = records.find(name); at != std::string::npos;
         at = records.find(name, at + value.size())) {
      // Only a name with no letter on either side counts. In "REP,HOLE" the REP is replaced, while
      // in REPRESENTATION_ITEM the R that follows rules it out. Without this check the entity
      // names themselves would be broken.
      const bool word = (at == 0 || !std::isalpha(records[at - 1])) &&
                        !std::isalpha(records[at + name.size()]);
      if (word) records.replace(at, name.size(), value);
    }
  }
  // The replacement runs up to the semicolon and leaves it in place. If the text had no
  // FILE_SCHEMA, replace would throw std::out_of_range.
  const std::size_t schema = text.find("FILE_SCHEMA");
  text.replace(schema, text.find(";", schema) - schema,
               "FILE_SCHEMA(('AP242_MANAGED_MODEL_BASED_3D_ENGINEERING_MIM_LF "
               "{ 1 0 10303 442 1 1 4 }'))");
  // Searching backwards from END-ISO finds the ENDSEC that closes the data section, not the
  // header's earlier one, so the records land among the data.
  text.insert(text.rfind("ENDSEC;", text.find("END-ISO")), records);
  return text;
}

// GoogleTest builds a new fixture for each test, so every test starts from a freshly made plate.
// The constructor uses EXPECT rather than ASSERT because ASSERT returns a value-less return, which
// a constructor can't contain.
class NistFormPmi : public ::testing::Test {
 protected:
  NistFormPmi() : scratch(ScratchFolder::ForThisTest("semantic-pmi")) {
    const fs::path plain = scratch.Path() / "plain.step";
    EXPECT_TRUE(WriteHolePlate(plain.string(), 20.0));
    fixture = NistFormPlate(plain);
  }

  // Writing a name again replaces the earlier file, so a loop can reuse one name for all its
  // cases.
  StepPart Read(const std::string& name, const std::string& text) {
    const fs::path path = scratch.Path() / name;
    WriteText(path, text);
    return ReadForTest(path);
  }

  ScratchFolder scratch;
  std::string fixture;
};

// An element tied to no face gets a " (no face)" suffix, so comparing these lines exactly also
// checks that each element found its face.
std::vector<std::string> Lines(const StepPart& part) {
  std::vector<std::string> lines;
  for (const PmiElement& e : part.pmi.elements)
    lines.push_back(e.id + ":" + e.Line() +
                    (e.uids.empty() ? " (no face)" : ""));
  return lines;
}

TEST_F(NistFormPmi, EachElementSaysItsValueUnitAndQualifiersInMillimetres) {
  const StepPart part = Read("plate.step", fixture);
  // The inch values come out in millimetres: 0.4 x 25.4 = 10.16 and 0.005 x 25.4 = 0.127, the
  // upper bound included although it is written as an angle measure. The second size is already in
  // millimetres and stays 10.
  EXPECT_EQ(
      Lines(part),
      (std::vector<std::string>{
          "PMI-1:DIMENSIONAL_SIZE diameter 10.16 +0.127/-0.127 mm, NR2 1.3",
          "PMI-2:DIMENSIONAL_SIZE diameter 10 mm, fit G6 hole",
          "PMI-3:POSITION_TOLERANCE 0.75 mm, per 15 mm, modifiers MMC, "
          "datums A B(MMC)",
          "PMI-4:DATUM_FEATURE A",
          "PMI-5:DATUM_FEATURE B",
      }));
}

// The position tolerance written instead as one simple record of a
// subtype, whose own attributes follow its supertypes' (name, description,
// magnitude, aspect).
std::string WithSimpleTolerance(std::string text, const std::string& record) {
  // The "=(" makes the search hit the record's definition rather than a mere mention of its
  // number. If it isn't found, the test fails and the text is returned unchanged.
  const std::size_t at = text.find("#90045=(");
  EXPECT_NE(at, std::string::npos);
  if (at == std::string::npos) return text;
  // The record is one line of text, so the first ";\n" after its start ends it. The semicolon
  // stays and closes the new record.
  const std::size_t end = text.find(";\n", at);
  return text.replace(at, end - at, "#90045=" + record);
}

TEST_F(NistFormPmi, ASimpleToleranceOfASubtypeSaysItsOwnAttributes) {
  // The cases reuse two measures: #90043 is 0.75 mm and #90044 is 15 mm, which serves in turn as
  // unit size, maximum and unequal disposition. Subtypes that only add attributes print as
  // GEOMETRIC_TOLERANCE, while PARALLELISM_TOLERANCE keeps its own name.
  const struct {
    const char* record;
    const char* line;
  } cases[] = {
      {"GEOMETRIC_TOLERANCE_WITH_DEFINED_UNIT('t','',#90043,#90001,#90044)",
       "GEOMETRIC_TOLERANCE 0.75 mm, per 15 mm"},
      {"GEOMETRIC_TOLERANCE_WITH_DEFINED_AREA_UNIT('t','',#90043,#90001,"
       "#90044,.SQUARE.,$)",
       "GEOMETRIC_TOLERANCE 0.75 mm, per 15 mm square"},
      {"GEOMETRIC_TOLERANCE_WITH_DEFINED_AREA_UNIT('t','',#90043,#90001,"
       "#90044,.RECTANGULAR.,#90043)",
       "GEOMETRIC_TOLERANCE 0.75 mm, per 15 mm rectangular by 0.75 mm"},
      {"GEOMETRIC_TOLERANCE_WITH_MODIFIERS('t','',#90043,#90001,"
       "(.MAXIMUM_MATERIAL_REQUIREMENT.,.FREE_STATE.))",
       "GEOMETRIC_TOLERANCE 0.75 mm, modifiers MMC free state"},
      {"GEOMETRIC_TOLERANCE_WITH_MAXIMUM_TOLERANCE('t','',#90043,#90001,"
       "(.MAXIMUM_MATERIAL_REQUIREMENT.),#90044)",
       "GEOMETRIC_TOLERANCE 0.75 mm, maximum 15 mm, modifiers MMC"},
      {"UNEQUALLY_DISPOSED_GEOMETRIC_TOLERANCE('t','',#90043,#90001,#90044)",
       "GEOMETRIC_TOLERANCE 0.75 mm, unequally disposed 15 mm"},
      {"GEOMETRIC_TOLERANCE_WITH_DATUM_REFERENCE('t','',#90043,#90001,"
       "(#90042))",
       "GEOMETRIC_TOLERANCE 0.75 mm, datums A B(MMC)"},
      {"PARALLELISM_TOLERANCE('t','',#90043,#90001,(#90042))",
       "PARALLELISM_TOLERANCE 0.75 mm, datums A B(MMC)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    const StepPart part =
        Read("simple.step", WithSimpleTolerance(fixture, c.record));
    // The two sizes come first, then the tolerance, then the two datum features, so the tolerance
    // is at index 2. ASSERT ends the test here on a wrong count, before the indexing below.
    ASSERT_EQ(part.pmi.elements.size(), 5U);
    const PmiElement& tolerance = part.pmi.elements[2];
    EXPECT_EQ(tolerance.Line(), c.line);
    // On the hole, as the complex tolerance and the sizes are.
    EXPECT_EQ(tolerance.uids, part.pmi.elements[0].uids);
    // Two empty lists would also compare equal, so the match above proves a face only together
    // with this check.
    EXPECT_FALSE(tolerance.uids.empty());
  }
}

// Only the first occurrence is replaced, so from must be long enough to pick the right one.
// "WITH_MODIFIERS((.MAXIMUM_MATERIAL" reaches the tolerance's modifier, where ".MAXIMUM_MATERIAL"
// alone would hit datum B's earlier record.
std::string Edited(std::string text, const std::string& from,
                   const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Gives one entry per failing row, in row order and whatever the row is about. An exact match with
// the expected list therefore also shows that nothing else failed.
std::vector<std::string> Failing(const Validation& v) {
  std::vector<std::string> failing;
  for (const ValidationRow& row : v.rows) {
    if (row.Failed()) failing.push_back(row.element);
  }
  return failing;
}

TEST_F(NistFormPmi, CompareFailsTheElementWhoseReviewedPartChanged) {
  // Each edit should fail just the element that uses the edited record. The unit case changes name
  // and factor together: 0.4 becomes 4 mm instead of 10.16, and only PMI-1 uses that unit, so
  // PMI-2 still passes.
  const struct {
    const char* what;
    const char* from;
    const char* to;
    std::vector<std::string> failing;
  } cases[] = {
      {"the same file", "", "", {}},
      {"MMC changed to LMC",
       "WITH_MODIFIERS((.MAXIMUM_MATERIAL",
       "WITH_MODIFIERS((.LEAST_MATERIAL",
       {"PMI-3 POSITION_TOLERANCE"}},
      {"a datum reference's modifier removed",
       "(SIMPLE_DATUM_REFERENCE_MODIFIER(.MAXIMUM_MATERIAL_REQUIREMENT.))",
       "$",
       {"PMI-3 POSITION_TOLERANCE"}},
      {"a fit changed from G6 to H7",
       "'G6'",
       "'H7'",
       {"PMI-2 DIMENSIONAL_SIZE"}},
      {"a tolerance changed from 0.75 to 0.8",
       "LENGTH_MEASURE(0.75)",
       "LENGTH_MEASURE(0.8)",
       {"PMI-3 POSITION_TOLERANCE"}},
      {"a value's unit changed from inch to centimetre",
       "CONVERSION_BASED_UNIT('INCH',#90005)LENGTH_UNIT()NAMED_UNIT(#90006));\n"
       "#90005=LENGTH_MEASURE_WITH_UNIT(LENGTH_MEASURE(2.54E+01)",
       "CONVERSION_BASED_UNIT('CENTIMETRE',#90005)LENGTH_UNIT()"
       "NAMED_UNIT(#90006));\n"
       "#90005=LENGTH_MEASURE_WITH_UNIT(LENGTH_MEASURE(1.E+01)",
       {"PMI-1 DIMENSIONAL_SIZE"}},
      {"a qualifier changed",
       "'NR2 1.3'",
       "'NR2 2.2'",
       {"PMI-1 DIMENSIONAL_SIZE"}},
  };
  const StepPart before = Read("before.step", fixture);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty from marks the case with no edit, which compares two separate files holding the
    // same text.
    const std::string text = *c.from ? Edited(fixture, c.from, c.to) : fixture;
    const StepPart after = Read("after.step", text);
    EXPECT_EQ(Failing(CompareParts(before, after, Policy())), c.failing);
  }
}

// The NIST PMI models: each compared with itself passes, and a few of
// each one's elements say what its text states.
struct NistFile {
  const char* file;
  std::vector<std::string> lines;  // among the card's PMI lines
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in NistFile's namespace.
// Without it, a parameter would be printed as raw bytes.
void PrintTo(const NistFile& f, std::ostream* os) { *os << f.file; }

class NistPmi : public ::testing::TestWithParam<NistFile> {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running. Only the folder is checked, so a
    // single model missing from it isn't skipped.
    if (!fs::is_directory(Folder()))
      GTEST_SKIP() << "no NIST PMI models at " << Folder();
  }
  static fs::path Folder() {
    return fs::path(PYX_SHARED_STEP_DIR) / "nist-pmi";
  }
};

TEST_P(NistPmi, ComparedWithItselfItPassesAndItsValuesAreTheTexts) {
  const StepPart part = ReadForTest(Folder() / GetParam().file);
  std::vector<std::string> lines;
  for (const PmiElement& e : part.pmi.elements) lines.push_back(e.Line());
  for (const std::string& line : GetParam().lines) {
    // The expected lines need only be among the model's lines; others may be there, and order
    // doesn't matter.
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  }
  EXPECT_EQ(Failing(CompareParts(part, part, Policy())),
            std::vector<std::string>{});
}

// Each NistFile becomes a test of its own. The lines are matched whole and carry no PMI number, so
// a change to how Line() words or rounds a value shows up here.
INSTANTIATE_TEST_SUITE_P(
    Models, NistPmi,
    ::testing::Values(
        NistFile{"nist_ctc_02_asme1_ap242-e2.stp",
                 {"DATUM_TARGET K1 circle, target diameter 85 mm",
                  "SURFACE_PROFILE_TOLERANCE 2.5 mm, unequally disposed 0.5 "
                  "mm, datums A B C",
                  "SURFACE_PROFILE_TOLERANCE 0.8 mm, datums G H(LMC) J"}},
        // An inch file: 0.438 +/-0.005 in.
        NistFile{"nist_ctc_03_asme1_ap242-e1.stp",
                 {"DIMENSIONAL_SIZE diameter 11.1252 +0.127/-0.127 mm",
                  "POSITION_TOLERANCE 0.05 mm diametral zone, modifiers MMC, "
                  "datums A B(MMC) C(MMC)",
                  "FLATNESS_TOLERANCE 0.005 mm, per 0.25 mm square"}},
        NistFile{"nist_ctc_04_asme1_ap242-e1.stp",
                 {"POSITION_TOLERANCE 0.75 mm diametral zone, datums A B C",
                  "ANGULAR_SIZE angle 90 +1/-1 deg",
                  "POSITION_TOLERANCE 0.3 mm diametral zone, composite lower "
                  "frame, datums D E"}},
        NistFile{"nist_ftc_06_asme1_ap242-e1.stp",
                 {"DIMENSIONAL_SIZE spherical diameter 31.75 +0.2032/-0.2032 "
                  "mm, NR2 1.3",
                  "POSITION_TOLERANCE 0.635 mm spherical zone, datums D B C"}},
        NistFile{"nist_ftc_08_asme1_ap242-e1.stp",
                 {"DIMENSIONAL_SIZE diameter 6.0452 +0.127/-0.0254 mm",
                  "SURFACE_PROFILE_TOLERANCE 0.381 mm, datums D H(MMC)-J(MMC)",
                  "PARALLELISM_TOLERANCE 0.762 mm, modifiers free state "
                  "tangent plane, datums A"}},
        NistFile{"nist_ftc_10_asme1_ap242-e2.stp",
                 {"DIMENSIONAL_SIZE diameter 3.5 mm, fit G6 hole, NR2 1.2",
                  "POSITION_TOLERANCE 0 mm diametral zone, modifiers LMC, "
                  "datums H K L",
                  "STRAIGHTNESS_TOLERANCE 0.2 mm, per 15 mm"}}));

// The same path twice is two reads of one file: the sanity check a user
// makes, here of the model whose datum faces have copies off the solid.
TEST(NistPmiTool, AModelComparedWithItselfByOnePathTwicePasses) {
  const fs::path model = fs::path(PYX_SHARED_STEP_DIR) / "nist-pmi" /
                         "nist_ftc_10_asme1_ap242-e2.stp";
  // This test needs one model, so it checks for that file rather than for the folder.
  if (!fs::exists(model)) GTEST_SKIP() << model << " is not here";
  std::string out;
  EXPECT_EQ(RunIdCard("compare " + Quoted(model) + " " + Quoted(model), out), 0)
      << out;
  // Requires the datum feature to be named in the output, so a pass can't come from leaving that
  // element out.
  EXPECT_NE(out.find("PMI-76 DATUM_FEATURE"), std::string::npos) << out;
  EXPECT_NE(out.find("verdict: pass"), std::string::npos) << out;
}

}  // namespace

}  // namespace idcard

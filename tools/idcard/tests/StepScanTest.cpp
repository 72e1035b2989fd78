// The check of a STEP file's records before the reader sees them: sound
// files, with every construct of the exchange structure, give no finding;
// each kind of damage gives its own, on the entity it is in.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "read/scan/SchemaTypes.h"
#include "read/scan/StepScan.h"
#include "support/ScratchFolder.h"

namespace idcard {

namespace {

// This text ends with DATA; already open, so whatever follows it is read as records until kTail
// closes the section. Its comment holds a semicolon and its FILE_NAME a doubled apostrophe, so a
// scan that split records at each ";" or ended strings at each "'" would go wrong before the first
// entity.
const char kHead[] =
    "ISO-10303-21;\n"
    "HEADER;\n"
    "/* a comment; with a semicolon */\n"
    "FILE_DESCRIPTION(('a part'),'2;1');\n"
    "FILE_NAME('C:\\parts\\x.stp','2026-01-01T00:00:00',('it''s'),(''),'',"
    "'','');\n"
    "FILE_SCHEMA(('AUTOMOTIVE_DESIGN { 1 0 10303 214 1 1 1 1 }'));\n"
    "ENDSEC;\n"
    "DATA;\n";
// Closes the data section that kHead opens; the two belong together around each text built from
// them.
const char kTail[] = "ENDSEC;\nEND-ISO-10303-21;\n";

// A small sound data section, with strings, encodings, typed parameters, a
// complex entity, a binary, comments and records over several lines.
const char kSound[] =
    "#1=CARTESIAN_POINT('O\\X2\\00E9\\X0\\ \\X\\E9 \\S\\a',(0.,-1.5E-3,+2.));\n"
    "#2=DIRECTION('',(0.,0.,1.));\n"
    "#3=DIRECTION('',(1.,0.,0.));\n"
    "#4=AXIS2_PLACEMENT_3D('',#1,#2,#3);\n"
    "#5=VECTOR('',#2,10.);\n"
    "#6=LINE('',#1,#5);\n"
    "#7=( LENGTH_UNIT() NAMED_UNIT(*) SI_UNIT(.MILLI.,.METRE.) );\n"
    "#8=MEASURE_REPRESENTATION_ITEM('volume',VOLUME_MEASURE(1.E2),#7);\n"
    "#9 = ORIENTED_EDGE('',*,*,#10,.T.); /* a comment */\n"
    "#10=EDGE_CURVE('',#11,#11,#6,\n  .F.);\n"
    "#11=VERTEX_POINT('',#1);\n"
    "#12=CARTESIAN_POINT('\\X4\\0001F600\\X0\\',(1.,2.,3.));\n"
    "#13=COLOUR_RGB('',1.,0.5,0.E+000);\n";

// Stands in for the reader's own list of types, so the expected findings don't depend on it. A
// type absent here need not give a finding: REPRESENTATION and STYLED_ITEM are absent, yet the
// loop test below expects nothing but the loop to be reported on them. DARECTION is reported, with
// the listed DIRECTION offered as the likely spelling.
std::set<std::string> kKnown = {"CARTESIAN_POINT",
                                "DIRECTION",
                                "AXIS2_PLACEMENT_3D",
                                "VECTOR",
                                "LINE",
                                "LENGTH_UNIT",
                                "NAMED_UNIT",
                                "SI_UNIT",
                                "MEASURE_REPRESENTATION_ITEM",
                                "ORIENTED_EDGE",
                                "EDGE_CURVE",
                                "VERTEX_POINT",
                                "COLOUR_RGB",
                                "ITEM_IDENTIFIED_REPRESENTATION_USAGE"};

// Wraps the records in a header and kTail and scans the whole. Since data goes straight into the
// open data section, it must hold complete records unless damage is intended. A test of the header
// passes its own head, which must also end with DATA; open.
StepScan Scan(const std::string& data, const std::string& head = kHead) {
  return ScanStepText(
      head + data + kTail,
      [](const std::string& type) { return kKnown.count(type) > 0; },
      IsShapeBearingType);
}

// One line for each finding, in the order given, and an empty string for none. Comparing this with
// "" instead of checking that the list is empty makes a failed test print the findings themselves.
std::string Texts(const std::vector<ReadFinding>& findings) {
  std::string all;
  for (const ReadFinding& finding : findings) all += finding.Text() + "\n";
  return all;
}

TEST(StepScan, ASoundFileGivesNoFinding) {
  const StepScan scan = Scan(kSound);
  EXPECT_TRUE(scan.step);
  // The records #1 to #13 count one each: #7, a complex entity with three parts, is a single
  // entity, and #10, spread over two lines, is too.
  EXPECT_EQ(scan.entities, 13);
  EXPECT_EQ(Texts(scan.refusals), "");
  EXPECT_EQ(Texts(scan.damage), "");
}

// The project's own part and every shared real file, with the reader's own
// knowledge of types.
TEST(StepScan, RealFilesGiveNoFinding) {
  std::vector<std::filesystem::path> files = {PYX_SAMPLE_PART};
  // The shared folder is optional, and directory_iterator throws on a missing one; without it the
  // test still runs on the sample part.
  if (std::filesystem::exists(PYX_SHARED_STEP_DIR)) {
    for (const auto& entry :
         std::filesystem::directory_iterator(PYX_SHARED_STEP_DIR)) {
      // Only files directly in the folder are taken, and the extension is compared exactly, in
      // lower case.
      const std::string extension = entry.path().extension().string();
      if (extension == ".stp" || extension == ".step")
        files.push_back(entry.path());
    }
  }
  for (const auto& file : files) {
    SCOPED_TRACE(file);
    const StepScan scan =
        ScanStepText(ReadFileBytes(file.string()), IsKnownEntityType);
    // Keeps the test from passing on a scan that found few or no records and so had nothing to
    // report.
    EXPECT_GT(scan.entities, 100);
    EXPECT_EQ(Texts(scan.refusals) + Texts(scan.damage), "");
  }
}

struct Damage {
  const char* name;
  // A std::string rather than a char pointer, because some records are built at run time and one
  // holds NUL bytes, which would end a C string early.
  std::string record;  // added to the sound records
  bool refused;        // else damage
  const char* text;    // the finding's
};

TEST(StepScan, EachDamageIsFoundOnItsEntity) {
  // Numbers from #20 on are free in kSound; the "twice" case reuses #13 on purpose. A loop is
  // reported on the entity that closes it: #20 leads to #21, which refers back, so #21 gets the
  // finding. The long number is "1." and 70 digits, 72 characters. 1.E309 lies just past the
  // largest double, about 1.8E308. The "nul" record is given its length, 26, so that the bytes
  // after the first NUL are kept.
  const Damage cases[] = {
      {"self", "#20=ORIENTED_EDGE('',*,*,#20,.T.);", true,
       "#20 ORIENTED_EDGE: refers to itself"},
      {"loop",
       "#20=ORIENTED_EDGE('',*,*,#21,.T.);#21=ORIENTED_EDGE('',*,*,#20,.T.);",
       true, "#21 ORIENTED_EDGE: refers back to #20, which leads to it"},
      {"nesting",
       "#20=CARTESIAN_POINT(''," + std::string(1000000, '(') + "0." +
           std::string(1000000, ')') + ");",
       true, "#20 CARTESIAN_POINT: its parameters nest deeper than 32 lists"},
      {"wrong type", "#20=AXIS2_PLACEMENT_3D('',#1,#2,#8);", true,
       "#20 AXIS2_PLACEMENT_3D: its ref_direction is #8 "
       "MEASURE_REPRESENTATION_ITEM, not a DIRECTION"},
      {"long number", "#20=VECTOR('',#2,1." + std::string(70, '1') + ");", true,
       "#20 VECTOR: holds a number written with 72 characters"},
      {"coordinates", "#20=DIRECTION('',(0.,0.,1.,0.));", true,
       "#20 DIRECTION: holds more than 3 coordinates"},
      {"exponent", "#20=VECTOR('',#2,1.E999);", true,
       "#20 VECTOR: holds the number 1.E999, far out of range"},
      {"overflow", "#20=VECTOR('',#2,1.E309);", true,
       "#20 VECTOR: holds the number 1.E309, out of range"},
      {"boolean", "#20=ORIENTED_EDGE('',*,*,#10,.V.);", false,
       "#20 ORIENTED_EDGE: holds .V. where a boolean or logical is .T., .F. "
       "or .U."},
      {"misspelt", "#20=DARECTION('',(0.,0.,1.));", false,
       "#20 DARECTION: is of the type DARECTION, which the schema does not "
       "know (DIRECTION misspelt?)"},
      {"dangling", "#20=VERTEX_POINT('',#99);", false,
       "#20 VERTEX_POINT: refers to #99, which the file does not hold"},
      {"twice", "#13=VERTEX_POINT('',#1);", false,
       "#13 VERTEX_POINT: is defined twice"},
      {"nul", std::string("#20=VERTEX_POINT(\0\0'',#1);", 26), false,
       "#20 VERTEX_POINT: holds NUL bytes"},
      {"cut encoding", "#20=CARTESIAN_POINT('\\X2\\00E\\X0\\',(0.));", false,
       "#20 CARTESIAN_POINT: holds a string whose \\X encoding is broken"},
      {"open encoding", "#20=CARTESIAN_POINT('\\X2\\00E9',(0.));", false,
       "#20 CARTESIAN_POINT: holds a string whose \\X encoding is broken"},
      {"unclosed string", "#20=VERTEX_POINT('a,#1);\n#21=VERTEX_POINT('',#1);",
       false, "#20 VERTEX_POINT: holds a string that is never closed"},
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.name);
    const StepScan scan = Scan(kSound + c.record + "\n");
    // Picks the list the finding must be in; a finding that lands in the other list fails the
    // case.
    const std::vector<ReadFinding>& found =
        c.refused ? scan.refusals : scan.damage;
    // An assertion, since front() on an empty vector is undefined. Both lists are printed, which
    // shows whether the finding was missed or merely put in the other one.
    ASSERT_FALSE(found.empty()) << Texts(scan.refusals) << Texts(scan.damage);
    EXPECT_EQ(found.front().Text(), c.text);
    // Damage alone must not make the file refused. The reverse isn't checked: a refused case may
    // carry damage too.
    if (!c.refused) {
      EXPECT_EQ(Texts(scan.refusals), "");
    }
  }
}

// A loop of references is refused only where the reader would follow it
// without end: through geometry, topology, shape representations and what
// ties a shape aspect to its shape. Elsewhere (a property's representation
// among its own items, as one exporter writes density; presentation) it is
// damage that bears on nothing measured.
TEST(StepScan, ALoopIsRefusedOnlyWhereTheReaderFollowsIt) {
  // Sound by themselves, with #31 taking its unit from #7 in kSound. The records that add the loop
  // start at #32.
  const std::string density =
      "#30=REPRESENTATION_CONTEXT('density','material');\n"
      "#31=MEASURE_REPRESENTATION_ITEM('density',"
      "POSITIVE_RATIO_MEASURE(7.85E-06),#7);\n";
  // Longer loops are followed through all their links: in "shape mapped into itself" #20 leads to
  // #22, that to #21, and #21 back to #20, so the finding is on #21.
  const struct {
    const char* name;
    std::string records;  // added to the sound ones
    bool refused;
    const char* text;  // the first finding's
  } cases[] = {
      {"edge loop",
       "#20=ORIENTED_EDGE('',*,*,#21,.T.);#21=ORIENTED_EDGE('',*,*,#20,.T.);",
       true, "#21 ORIENTED_EDGE: refers back to #20, which leads to it"},
      {"aspect of its own property",
       "#20=PROPERTY_DEFINITION('geometric validation property','',#21);"
       "#21=SHAPE_ASPECT('','',#20,.F.);",
       true, "#21 SHAPE_ASPECT: refers back to #20, which leads to it"},
      {"shape among its own items", "#20=SHAPE_REPRESENTATION('',(#4,#20),#8);",
       true, "#20 SHAPE_REPRESENTATION: refers to itself"},
      {"shape mapped into itself",
       "#20=SHAPE_REPRESENTATION('',(#4,#22),#8);"
       "#21=REPRESENTATION_MAP(#4,#20);"
       "#22=MAPPED_ITEM('',#21,#4);",
       true, "#21 REPRESENTATION_MAP: refers back to #20, which leads to it"},
      {"density among its own items",
       density + "#32=REPRESENTATION('density',(#32,#31),#30);", false,
       "#32 REPRESENTATION: refers to itself"},
      {"property representation among its items",
       density + "#32=REPRESENTATION('density',(#31,#33),#30);"
                 "#33=PROPERTY_DEFINITION_REPRESENTATION(#34,#32);"
                 "#34=PROPERTY_DEFINITION('material property','density',#8);",
       false,
       "#33 PROPERTY_DEFINITION_REPRESENTATION: refers back to #32, "
       "which leads to it"},
      {"style of itself", "#20=STYLED_ITEM('',(#13),#20);", false,
       "#20 STYLED_ITEM: refers to itself"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const StepScan scan = Scan(kSound + c.records + "\n");
    if (c.refused) {
      ASSERT_FALSE(scan.refusals.empty()) << Texts(scan.damage);
      EXPECT_EQ(scan.refusals.front().Text(), c.text);
      continue;
    }
    EXPECT_EQ(Texts(scan.refusals), "");
    // The whole list is compared, not just its first finding, so the loop must be the only damage
    // reported.
    EXPECT_EQ(Texts(scan.damage), std::string(c.text) + "\n");
    // The comparisons above let the test go on after a failure, so this one must stop it before
    // front() is called on an empty list.
    ASSERT_EQ(scan.damage.size(), 1U);
    EXPECT_FALSE(scan.damage.front().shape);
  }
  // Told nothing of which types bear on the shape, every loop is refused.
  const StepScan told =
      ScanStepText(std::string(kHead) + kSound + density +
                       "#32=REPRESENTATION('density',(#32,#31),#30);\n" + kTail,
                   [](const std::string&) { return true; });
  // The same #32 that counts as mere damage in the table above; only the third argument, left out
  // here, makes the difference.
  EXPECT_EQ(Texts(told.refusals), "#32 REPRESENTATION: refers to itself\n");
}

// A list past the limit is refused, one at the limit is not.
TEST(StepScan, AListIsRefusedPastItsLimit) {
  for (const int items : {100000, 100001}) {
    std::string list = "0.";
    // The list starts with one item, so counting from 1 gives exactly the number wanted, on either
    // side of the limit.
    for (int i = 1; i < items; ++i) list += ",0.";
    const StepScan scan =
        Scan(std::string(kSound) + "#20=POLYLINE('',(" + list + "));\n");
    EXPECT_EQ(Texts(scan.refusals),
              items > 100000
                  ? "#20 POLYLINE: holds a list of more than 100000 items\n"
                  : "")
        << items;
  }
}

TEST(StepScan, TheHeaderMustNameASchemaTheToolReads) {
  const std::string head = kHead;
  const std::size_t at = head.find("FILE_SCHEMA");
  // Steps past the ";\n" that ends the record, so head is cut into the parts before and after it.
  // Each replacement brings its own ending, and an empty one removes the record altogether.
  const std::size_t end = head.find(";\n", at) + 2;
  const struct {
    std::string schema;
    std::string refusal;
  } cases[] = {
      {"FILE_SCHEMA(('IFC2X3'));\n",
       "the header names a schema the tool does not read (IFC2X3)\n"},
      {"", "the header names no schema (FILE_SCHEMA)\n"},
      {"FILE_SCHEMA(());\n", "the header names no schema (FILE_SCHEMA)\n"},
      {"FILE_SCHEMA(('CONFIG_CONTROL_DESIGN'));\n", ""},
      {"FILE_SCHEMA(('AP242_MANAGED_MODEL_BASED_3D_ENGINEERING_MIM_LF { 1 0 "
       "10303 442 1 1 4 }'));\n",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.schema);
    const StepScan scan =
        Scan(kSound, head.substr(0, at) + c.schema + head.substr(end));
    // An empty refusal means the schema is accepted, with or without the numbers in braces after
    // its name.
    EXPECT_EQ(Texts(scan.refusals), c.refusal);
  }
}

TEST(StepScan, TextThatIsNoStepFileIsSaidSo) {
  for (const std::string& text : {std::string(), std::string("these are notes"),
                                  std::string("\x1f\x8b\x08\0", 4)}) {
    EXPECT_FALSE(
        ScanStepText(text, [](const std::string&) { return true; }).step);
  }
  // Cut short anywhere, a sound file gives findings, never a fault.
  const std::string whole = std::string(kHead) + kSound + kTail;
  // The first cut, at 14, keeps just the line "ISO-10303-21;" with its newline. Steps of 7 then
  // let the cuts fall at varied places in the header and the records.
  for (std::size_t cut = 14; cut < whole.size(); cut += 7) {
    const StepScan scan = ScanStepText(whole.substr(0, cut),
                                       [](const std::string&) { return true; });
    // Either list will do, as the kind of finding depends on where the cut falls.
    EXPECT_FALSE(scan.damage.empty() && scan.refusals.empty()) << cut;
  }
}

TEST(StepScan, TheReadersTypesAreKnownAndOthersNot) {
  for (const char* type :
       {"CARTESIAN_POINT", "ADVANCED_FACE", "PRODUCT_DEFINITION_SHAPE"})
    EXPECT_TRUE(IsKnownEntityType(type)) << type;
  // DARECTION is the misspelling used in the damage cases above; here it is put to the reader's
  // own list instead of kKnown.
  for (const char* type : {"DARECTION", "IFCWALL", ""})
    EXPECT_FALSE(IsKnownEntityType(type)) << type;
}

}  // namespace

}  // namespace idcard

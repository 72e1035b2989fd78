// idcard stamp: a copy of a part with the validation properties the tool
// measures, added as new records; every other byte the input's own. Each
// stamped file is checked by the tool, read by Open CASCADE with its
// properties on, and compared with its input's shape.

#include <gtest/gtest.h>

#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDocStd_Document.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_Area.hxx>
#include <XCAFDoc_Centroid.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <XCAFDoc_Volume.hxx>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "JsonSyntax.h"
#include "MultiFileAssembly.h"
#include "PlacedAssembly.h"
#include "PmiPart.h"
#include "ToolRun.h"
#include "judge/policy/NearLevel.h"
#include "measure/Integrals.h"
#include "part/StepEdit.h"
#include "part/StepRecords.h"
#include "part/ValidationRecords.h"
#include "read/step/HasFaces.h"
#include "support/ScratchFolder.h"

namespace idcard {

namespace fs = std::filesystem;

namespace {

fs::path SharedStep(const std::string& name) {
  return fs::path(PYX_SHARED_STEP_DIR) / name;
}

// text without its validation properties: the records
// ValidationRecords names taken out.
std::string Stripped(const std::string& text) {
  StepRecords records;
  std::string error;
  EXPECT_TRUE(records.Read(text, error)) << error;
  StepEdit edit(text, records);
  for (const long number : ValidationRecords(records)) edit.Remove(number);
  return edit.Text();
}

// A part to stamp, made in folder: its path, or empty when it cannot be
// had here (the shared parts are not on every machine).
struct StampInput {
  const char* name;
  std::function<fs::path(const fs::path&)> make;
};

fs::path StrippedShared(const std::string& file, const fs::path& folder) {
  if (!fs::exists(SharedStep(file))) return {};
  const fs::path input = folder / ("stripped-" + file);
  WriteBytes(input, Stripped(ReadFileBytes(SharedStep(file).string())));
  return input;
}

// The bracket's millimetre, and the inch as files declare it in place of
// it: a conversion of millimetres, spaced or written tight.
const char kMillimetre[] =
    "#826 = ( LENGTH_UNIT() NAMED_UNIT(*) SI_UNIT(.MILLI.,.METRE.) );";
const char kSpacedInch[] =
    "#826 = ( CONVERSION_BASED_UNIT('INCH',#9001) LENGTH_UNIT() "
    "NAMED_UNIT(#9002) );\n"
    "#9001 = LENGTH_MEASURE_WITH_UNIT(LENGTH_MEASURE(25.4),#9003);\n"
    "#9002 = DIMENSIONAL_EXPONENTS(1.,0.,0.,0.,0.,0.,0.);\n"
    "#9003 = ( LENGTH_UNIT() NAMED_UNIT(*) SI_UNIT(.MILLI.,.METRE.) );";
const char kTightInch[] =
    "#826=(CONVERSION_BASED_UNIT('INCH',#9001)LENGTH_UNIT()NAMED_UNIT(#9002));"
    "\n#9001=LENGTH_MEASURE_WITH_UNIT(LENGTH_MEASURE(25.4),#9003);\n"
    "#9002=DIMENSIONAL_EXPONENTS(1.,0.,0.,0.,0.,0.,0.);\n"
    "#9003=(LENGTH_UNIT()NAMED_UNIT(*)SI_UNIT(.MILLI.,.METRE.));";

// The bracket with its length unit the inch: the same numbers, a part
// 25.4 times larger.
std::string BracketInInches(const char* inch = kSpacedInch) {
  std::string text = ReadFileBytes(PYX_SAMPLE_PART);
  const std::size_t at = text.find(kMillimetre);
  EXPECT_NE(at, std::string::npos);
  if (at == std::string::npos) return text;
  text.replace(at, std::string(kMillimetre).size(), inch);
  return text;
}

const StampInput kInputs[] = {
    {"bracket", [](const fs::path&) { return fs::path(PYX_SAMPLE_PART); }},
    {"bracket_in_inches",
     [](const fs::path& folder) {
       WriteBytes(folder / "inches.stp", BracketInInches());
       return folder / "inches.stp";
     }},
    {"assembly",
     [](const fs::path& folder) {
       const fs::path input = folder / "assembly.stp";
       EXPECT_TRUE(WriteAssembly(input.string(), gp_Trsf(), false, false));
       return input;
     }},
    {"as1_tu_203",
     [](const fs::path& f) { return StrippedShared("as1-tu-203.stp", f); }},
    {"as1_oc_214",
     [](const fs::path& f) { return StrippedShared("as1-oc-214.stp", f); }},
    {"io1_tu_203",
     [](const fs::path& f) { return StrippedShared("io1-tu-203.stp", f); }},
};

std::string InputName(const ::testing::TestParamInfo<StampInput>& info) {
  return info.param.name;
}

// The count stamp says it wrote: "OUT: N validation properties written".
int WrittenCount(const std::string& said) {
  std::smatch match;
  const std::regex written(": (\\d+) validation properties written");
  return std::regex_search(said, match, written) ? std::stoi(match[1]) : -1;
}

// (a) out is in with lines added just before its data section's ENDSEC,
// each one record numbered after in's largest.
void ExpectOnlyAppended(const std::string& in, const std::string& out) {
  const std::size_t end = in.rfind("\nENDSEC;") + 1;
  ASSERT_GT(out.size(), in.size());
  const std::size_t added = out.size() - in.size();
  EXPECT_EQ(out.compare(0, end, in, 0, end), 0) << "a line before changed";
  EXPECT_EQ(out.compare(end + added, std::string::npos, in, end), 0)
      << "the file's end changed";
  long largest = 0;
  const std::regex record("#(\\d+)\\s*=");
  for (std::sregex_iterator it(in.begin(), in.end(), record), stop; it != stop;
       ++it)
    largest = std::max(largest, std::stol((*it)[1]));
  std::istringstream lines(out.substr(end, added));
  long expected = largest + 1;
  for (std::string line; std::getline(lines, line); ++expected) {
    EXPECT_EQ(line.rfind("#" + std::to_string(expected) + "=", 0), 0) << line;
    EXPECT_EQ(line.back(), ';') << line;
  }
  EXPECT_GT(expected, largest + 1);
}

// The rows check gives for validation properties, by element and property
// (a product that two definitions name has both under its name).
std::multimap<std::string, nlohmann::json> PropertyRows(
    const nlohmann::json& v) {
  std::multimap<std::string, nlohmann::json> rows;
  for (const nlohmann::json& row : v["rows"]) {
    const std::string property = row["property"];
    if (property == "read" || property == "geometry") continue;
    // A PMI or attribute row is the item it names.
    rows.emplace(
        row["element"].get<std::string>() + " " + row.value("item", property),
        row);
  }
  return rows;
}

// The report goes to the current folder (a scratch folder), never beside
// the file: the shared parts' folder is not the tests' to write in.
nlohmann::json CheckJson(const fs::path& file, int& code) {
  std::string said;
  const fs::path json =
      fs::current_path() / (file.filename().string() + ".json");
  code =
      RunIdCard("check " + Quoted(file) + " --json", said, "", json.string());
  return ParsedJson(ReadFileBytes(json.string()));
}

// How far apart two values of a row are: numbers or points.
double Apart(const nlohmann::json& a, const nlohmann::json& b) {
  if (a.is_number()) return std::abs(a.get<double>() - b.get<double>());
  double sum = 0.0;
  for (std::size_t i = 0; i < 3; ++i)
    sum += std::pow(a[i].get<double>() - b[i].get<double>(), 2);
  return std::sqrt(sum);
}

// A value's size, a point's distance from the origin.
double Size(const nlohmann::json& value) {
  const nlohmann::json zero =
      value.is_number() ? nlohmann::json(0.0) : nlohmann::json({0, 0, 0});
  return Apart(value, zero);
}

double Diagonal(const TopoDS_Shape& shape) {
  Bnd_Box box;
  BRepBndLib::Add(shape, box);
  return std::sqrt(box.SquareExtent());
}

// (c) Open CASCADE's reader, with validation properties on, finds on every
// definition label whose shape has faces the volume, area and centroid of
// that label's own shape; gives how many labels it checked.
int ExpectOpenCascadeProperties(const fs::path& file) {
  Handle(XCAFApp_Application) app = XCAFApp_Application::GetApplication();
  Handle(TDocStd_Document) doc;
  app->NewDocument("MDTV-XCAF", doc);
  STEPCAFControl_Reader reader;
  reader.SetPropsMode(Standard_True);
  reader.SetNameMode(Standard_True);
  EXPECT_EQ(reader.ReadFile(file.string().c_str()), IFSelect_RetDone);
  EXPECT_TRUE(reader.Transfer(doc));
  Handle(XCAFDoc_ShapeTool) shapes =
      XCAFDoc_DocumentTool::ShapeTool(doc->Main());
  TDF_LabelSequence labels;
  shapes->GetShapes(labels);
  int checked = 0;
  for (const TDF_Label& label : labels) {
    const TopoDS_Shape shape = shapes->GetShape(label);
    if (!HasFaces(shape)) continue;
    ++checked;
    // Integrated to a relative error of 1e-9: Open CASCADE's default
    // integration is coarser than the tool's on curved faces.
    GProp_GProps volume, area;
    BRepGProp::VolumeProperties(shape, volume, 1e-9);
    BRepGProp::SurfaceProperties(shape, area, 1e-9);
    Standard_Real read = 0.0;
    EXPECT_TRUE(XCAFDoc_Volume::Get(label, read)) << "no volume on a label";
    EXPECT_NEAR(read, volume.Mass(), 1e-6 * volume.Mass());
    EXPECT_TRUE(XCAFDoc_Area::Get(label, read)) << "no area on a label";
    EXPECT_NEAR(read, area.Mass(), 1e-6 * area.Mass());
    gp_Pnt centroid;
    EXPECT_TRUE(XCAFDoc_Centroid::Get(label, centroid)) << "no centroid";
    EXPECT_LT(centroid.Distance(volume.CentreOfMass()), 1e-6 * Diagonal(shape));
  }
  app->Close(doc);
  return checked;
}

class StampedFile : public ::testing::TestWithParam<StampInput> {};

// (a) to (d) on one stamped file: only appended lines, every property
// checked and passed, read by Open CASCADE on the right labels, the shape
// unchanged.
TEST_P(StampedFile, IsItsInputWithPropertiesThatCheckAndReadersFind) {
  ScratchFolder scratch(ScratchFolder::ForThisTest("stamp"));
  const fs::path input = GetParam().make(scratch.Path());
  if (input.empty()) GTEST_SKIP() << "no shared STEP parts here";
  const fs::path out = scratch.Path() / "stamped.step";
  std::string said;
  ASSERT_EQ(RunIdCard("stamp " + Quoted(input) + " " + Quoted(out), said), 0)
      << said;
  const int written = WrittenCount(said);
  EXPECT_GE(written, 3) << said;

  ExpectOnlyAppended(ReadFileBytes(input.string()),
                     ReadFileBytes(out.string()));

  int code = -1;
  const nlohmann::json checked = CheckJson(out, code);
  EXPECT_EQ(code, 0) << checked.dump(2);
  EXPECT_EQ(checked["verdict"], "pass");
  EXPECT_EQ(PropertyRows(checked).size(), static_cast<std::size_t>(written))
      << said << checked.dump(2);

  EXPECT_GE(ExpectOpenCascadeProperties(out), 1);

  EXPECT_EQ(
      RunIdCard("compare --shape " + Quoted(input) + " " + Quoted(out), said),
      0)
      << said;
}

INSTANTIATE_TEST_SUITE_P(Parts, StampedFile, ::testing::ValuesIn(kInputs),
                         InputName);

// An inch declared in one of the forms files write it.
struct InchForm {
  const char* name;
  const char* record;
};

const InchForm kInchForms[] = {{"spaced", kSpacedInch}, {"tight", kTightInch}};

class StampUnits : public ::testing::TestWithParam<InchForm> {};

// The values written are in the file's own unit: the bracket in inches
// gets the numbers the bracket in millimetres gets.
TEST_P(StampUnits, AreTheFilesOwn) {
  ScratchFolder scratch(ScratchFolder::ForThisTest("units"));
  WriteBytes("inches.stp", BracketInInches(GetParam().record));
  std::string said;
  ASSERT_EQ(RunIdCard("stamp " + Quoted(PYX_SAMPLE_PART) + " mm.stp", said), 0)
      << said;
  ASSERT_EQ(RunIdCard("stamp inches.stp in.stp", said), 0) << said;
  const auto values = [](const std::string& file) {
    const std::string text = ReadFileBytes(file);
    std::vector<double> found;
    const std::regex measure(
        "(?:VOLUME_MEASURE|AREA_MEASURE)\\(([-0-9.E+]+)\\)|'centre "
        "point',\\(([-0-9.E+]+),([-0-9.E+]+),([-0-9.E+]+)\\)");
    for (std::sregex_iterator it(text.begin(), text.end(), measure), end;
         it != end; ++it)
      for (std::size_t i = 1; i < it->size(); ++i)
        if ((*it)[i].matched) found.push_back(std::stod((*it)[i]));
    return found;
  };
  const std::vector<double> mm = values("mm.stp"), in = values("in.stp");
  ASSERT_EQ(mm.size(), 10U);  // the part's and the solid's
  ASSERT_EQ(in.size(), mm.size());
  for (std::size_t i = 0; i < mm.size(); ++i)
    EXPECT_NEAR(in[i], mm[i], 1e-12 * std::abs(mm[0]));
  EXPECT_NE(said.find("Bracket: volume 70743.36294 in3"), std::string::npos)
      << said;
  ASSERT_EQ(RunIdCard("stamp --check inches.stp checked.stp", said), 0) << said;
  EXPECT_NE(said.find("verdict: pass"), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(Inches, StampUnits, ::testing::ValuesIn(kInchForms),
                         [](const ::testing::TestParamInfo<InchForm>& info) {
                           return std::string(info.param.name);
                         });

// (b) on the shared parts: what stamp writes for a property differs from
// what the originating system embedded by no more than check finds on the
// original; and --replace (f) keeps every other record byte for byte.
class ReplacedShared : public ::testing::TestWithParam<const char*> {};

TEST_P(ReplacedShared, KeepsEveryOtherRecordAndDepartsAsCheckDoes) {
  const fs::path original = SharedStep(GetParam());
  if (!fs::exists(original)) GTEST_SKIP() << "no " << original;
  ScratchFolder scratch(ScratchFolder::ForThisTest("replace"));
  const fs::path out = scratch.Path() / "stamped.step";
  std::string said;
  EXPECT_EQ(RunIdCard("stamp " + Quoted(original) + " " + Quoted(out), said),
            2);
  EXPECT_NE(said.find("embeds validation properties already"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("--replace"), std::string::npos) << said;
  EXPECT_FALSE(fs::exists(out));

  ASSERT_EQ(RunIdCard("stamp --replace " + Quoted(original) + " " + Quoted(out),
                      said),
            0)
      << said;
  const std::string in = ReadFileBytes(original.string());
  const std::string stamped = ReadFileBytes(out.string());
  StepRecords before, after;
  std::string error;
  ASSERT_TRUE(before.Read(in, error));
  ASSERT_TRUE(after.Read(stamped, error));
  const std::vector<long> taken = ValidationRecords(before);
  const std::set<long> removed(taken.begin(), taken.end());
  std::vector<std::string> kept, found;
  for (const StepRecord& r : before.Records()) {
    if (removed.count(r.number) == 0)
      kept.push_back(in.substr(r.start, r.end - r.start));
  }
  for (const StepRecord& r : after.Records()) {
    if (r.number <= before.Largest())
      found.push_back(stamped.substr(r.start, r.end - r.start));
  }
  EXPECT_EQ(found, kept);
  EXPECT_TRUE(ValidationRecords(after).size() > 0);

  int code = -1;
  const auto embedded = PropertyRows(CheckJson(original, code));
  const nlohmann::json checked = CheckJson(out, code);
  EXPECT_EQ(code, 0) << checked.dump(2);
  int compared = 0;
  for (const auto& row : PropertyRows(checked)) {
    const auto theirs = embedded.find(row.first);
    if (theirs == embedded.end()) continue;
    ++compared;
    const nlohmann::json& o = theirs->second;
    // Check measures a row near a level again more finely than stamp
    // measured what it wrote: the two figures then part by what the
    // coarser precision could move them.
    const double reported = Apart(o["file"], o["measured"]);
    const double finer =
        kPrecisionMiss * Integrals::kDefaultPrecision * Size(o["file"]);
    EXPECT_LE(Apart(row.second["file"], o["file"]),
              reported * (1 + 1e-9) + finer + 1e-9)
        << row.first;
  }
  EXPECT_GE(compared, 3) << "too few of the original's rows to compare";
  // The PMI counts the original embeds are written anew.
  const auto rewritten = PropertyRows(checked);
  for (const auto& row : embedded) {
    if (row.second["property"] != "pmi") continue;
    EXPECT_EQ(rewritten.count(row.first), 1U) << row.first;
  }
}

INSTANTIATE_TEST_SUITE_P(Parts, ReplacedShared,
                         ::testing::Values("io1-tu-203.stp", "as1-tu-203.stp",
                                           "as1-oc-214.stp",
                                           "nist_ctc_01_asme1_ap203.stp"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c)))
                               c = '_';
                           return name;
                         });

// The bracket with one of its edges' orientation .V., which the record
// check finds: read, but damaged.
std::string DamagedBracket() {
  std::string text = ReadFileBytes(PYX_SAMPLE_PART);
  const std::size_t edge = text.find("ORIENTED_EDGE(");
  const std::size_t flag = text.find(",.", edge);
  text.replace(flag + 1, 3, ".V.");
  return text;
}

// What stamp refuses, with nothing written: the input made in the folder
// as the case says, the arguments after "stamp", and what it says.
struct Refusal {
  const char* name;
  std::function<void(const fs::path&)> make;
  const char* arguments;
  const char* said;
};

const Refusal kRefusals[] = {
    {"damaged",
     [](const fs::path& f) { WriteBytes(f / "in.stp", DamagedBracket()); },
     "in.stp out.stp", "damaged: #"},
    {"out_is_in",
     [](const fs::path& f) { fs::copy_file(PYX_SAMPLE_PART, f / "in.stp"); },
     "in.stp ./in.stp", "stamp writes a copy, never the file itself"},
    {"out_links_to_in",
     [](const fs::path& f) {
       fs::copy_file(PYX_SAMPLE_PART, f / "in.stp");
       fs::create_symlink(f / "in.stp", f / "link.stp");
     },
     "in.stp link.stp", "stamp writes a copy, never the file itself"},
    {"external_files",
     [](const fs::path& f) {
       WriteMultiFileAssembly(f);
       fs::rename(f / "top.stp", f / "in.stp");
     },
     "in.stp out.stp", "an assembly of external files (partboxa.stp"},
    {"not_step",
     [](const fs::path& f) { WriteBytes(f / "in.stp", "ISO-10303-21;\n"); },
     "in.stp out.stp", "not a STEP file to stamp"},
};

class StampRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(StampRefusal, SaysWhyAndWritesNothing) {
  ScratchFolder scratch(ScratchFolder::ForThisTest("refused"));
  GetParam().make(scratch.Path());
  const std::string before = ReadFileBytes("in.stp");
  const auto files = [] {
    std::set<fs::path> names;
    for (const auto& entry : fs::directory_iterator(".")) names.insert(entry);
    return names;
  };
  const std::set<fs::path> made = files();
  std::string said;
  EXPECT_EQ(RunIdCard(std::string("stamp ") + GetParam().arguments, said), 2)
      << said;
  EXPECT_NE(said.find(GetParam().said), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_EQ(files(), made) << "a file was written";
  EXPECT_EQ(ReadFileBytes("in.stp"), before);
}

INSTANTIATE_TEST_SUITE_P(Inputs, StampRefusal, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& info) {
                           return std::string(info.param.name);
                         });

// A file stamped once is refused again; with --replace its properties are
// written anew in place of the old, every other record as it was, and
// --check reads them back.
TEST(StampAgain, IsRefusedButForReplaceWhichKeepsTheRestAndChecks) {
  ScratchFolder scratch(ScratchFolder::ForThisTest("again"));
  std::string said;
  ASSERT_EQ(RunIdCard("stamp " + Quoted(PYX_SAMPLE_PART) + " once.stp", said),
            0)
      << said;
  EXPECT_EQ(RunIdCard("stamp once.stp twice.stp", said), 2) << said;
  EXPECT_FALSE(fs::exists("twice.stp"));
  ASSERT_EQ(RunIdCard("stamp --replace --check once.stp twice.stp", said), 0)
      << said;
  EXPECT_NE(said.find("verdict: pass"), std::string::npos) << said;
  const std::string once = ReadFileBytes("once.stp");
  const std::string twice = ReadFileBytes("twice.stp");
  const std::string bracket = ReadFileBytes(PYX_SAMPLE_PART);
  // The bracket's own records come first in both, as they were.
  const std::size_t end = bracket.rfind("\nENDSEC;") + 1;
  EXPECT_EQ(twice.compare(0, end, bracket, 0, end), 0);
  // The properties are the same as before, numbered after the first
  // stamp's records; the solid's aspect and units are kept.
  StepRecords first, second;
  std::string error;
  ASSERT_TRUE(first.Read(once, error));
  ASSERT_TRUE(second.Read(twice, error));
  EXPECT_GT(second.Largest(), first.Largest());
  EXPECT_EQ(ValidationRecords(first).size(), ValidationRecords(second).size());
  const auto type = [](const StepRecords& records, const char* name) {
    return std::count_if(
        records.Records().begin(), records.Records().end(),
        [name](const StepRecord& r) { return r.type == name; });
  };
  EXPECT_EQ(type(second, "SHAPE_ASPECT"), 2);
  EXPECT_EQ(type(second, "PROPERTY_DEFINITION"),
            type(first, "PROPERTY_DEFINITION") + 1);
}

// A file with validation properties of kinds stamp does not write, and
// records of its own beside them: the old, each a line, on the bracket's
// definition #4 in its context #825, numbered before the kept so that the
// kept hold the file's largest number.
struct OldProperties {
  const char* name;
  std::vector<std::string> old;
  std::vector<std::string> kept;
};

// An item of an old property that a kept representation uses too stays.
const std::vector<std::string> kKeptAttributes = {
    "#9120=INTEGER_REPRESENTATION_ITEM('part user attributes',1);",
    "#9121=PROPERTY_DEFINITION('user defined attributes','',#4);",
    "#9122=REPRESENTATION('',(#9120),#825);",
    "#9123=PROPERTY_DEFINITION_REPRESENTATION(#9121,#9122);"};

const OldProperties kOldProperties[] = {
    {"attribute_and_pmi",
     {"#9101=VALUE_REPRESENTATION_ITEM('number of annotations',"
      "COUNT_MEASURE(3.));",
      "#9102=REPRESENTATION('',(#9101),#825);",
      "#9103=PROPERTY_DEFINITION('pmi validation property','',#4);",
      "#9104=PROPERTY_DEFINITION_REPRESENTATION(#9103,#9102);",
      "#9105=DESCRIPTIVE_REPRESENTATION_ITEM('material','steel');",
      "#9106=REPRESENTATION('',(#9105,#9120),#825);",
      "#9107=PROPERTY_DEFINITION('attribute validation property','',#4);",
      "#9108=PROPERTY_DEFINITION_REPRESENTATION(#9107,#9106);"},
     kKeptAttributes},
    {"attribute_alone",
     {"#9105=INTEGER_REPRESENTATION_ITEM('text user attributes',2);",
      "#9106=REPRESENTATION('',(#9105,#9120),#825);",
      "#9107=PROPERTY_DEFINITION('attribute validation property','',#4);",
      "#9108=PROPERTY_DEFINITION_REPRESENTATION(#9107,#9106);"},
     kKeptAttributes},
};

// The bracket with lines added just before its data section's ENDSEC.
std::string BracketWith(const std::vector<std::string>& lines) {
  std::string text = ReadFileBytes(PYX_SAMPLE_PART);
  std::string added;
  for (const std::string& line : lines) added += line + "\n";
  text.insert(text.rfind("\nENDSEC;") + 1, added);
  return text;
}

// How many PROPERTY_DEFINITION records of text are named so.
long PropertiesNamed(const std::string& text, const std::string& name) {
  const std::string record = "PROPERTY_DEFINITION('" + name + "'";
  long count = 0;
  for (std::size_t at = text.find(record); at != std::string::npos;
       at = text.find(record, at + 1))
    ++count;
  return count;
}

class StampReplace : public ::testing::TestWithParam<OldProperties> {};

// The file is refused as one already stamped; --replace takes every old
// property out, of whatever kind, with its link, its representation and
// the items nothing kept uses, and keeps every other byte.
TEST_P(StampReplace, TakesOutEveryOldPropertyAndKeepsTheRest) {
  ScratchFolder scratch(ScratchFolder::ForThisTest("replace-kinds"));
  std::vector<std::string> all = GetParam().old;
  all.insert(all.end(), GetParam().kept.begin(), GetParam().kept.end());
  WriteBytes("in.stp", BracketWith(all));
  std::string said;
  EXPECT_EQ(RunIdCard("stamp in.stp out.stp", said), 2) << said;
  EXPECT_NE(said.find("embeds validation properties already"),
            std::string::npos)
      << said;
  ASSERT_EQ(RunIdCard("stamp --replace --check in.stp out.stp", said), 0)
      << said;
  EXPECT_NE(said.find("verdict: pass"), std::string::npos) << said;
  const std::string out = ReadFileBytes("out.stp");
  EXPECT_EQ(PropertiesNamed(out, "attribute validation property"), 0);
  EXPECT_EQ(PropertiesNamed(out, "pmi validation property"), 0);
  EXPECT_EQ(PropertiesNamed(out, "assembly validation property"), 0);
  EXPECT_EQ(PropertiesNamed(out, "geometric validation property"),
            WrittenCount(said));
  ExpectOnlyAppended(BracketWith(GetParam().kept), out);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, StampReplace, ::testing::ValuesIn(kOldProperties),
    [](const ::testing::TestParamInfo<OldProperties>& info) {
      return std::string(info.param.name);
    });

// The rows check gives for PMI items, by item name.
std::map<std::string, nlohmann::json> PmiRows(const nlohmann::json& v) {
  std::map<std::string, nlohmann::json> rows;
  for (const nlohmann::json& row : v["rows"]) {
    if (row["property"] == "pmi") rows.emplace(row["item"], row);
  }
  return rows;
}

// How many of the records of text are PMI validation properties.
long PmiProperties(const std::string& text) {
  StepRecords records;
  std::string error;
  EXPECT_TRUE(records.Read(text, error)) << error;
  return std::count_if(records.Records().begin(), records.Records().end(),
                       [](const StepRecord& r) {
                         return r.type == "PROPERTY_DEFINITION" &&
                                r.firstText == "pmi validation property";
                       });
}

// The plate with semantic PMI: stamp appends its PMI counts, each a row of
// check that passes with the count the plate was written with; --check
// passes on them; an edited count fails its row alone; stamping again is
// refused, and --replace writes them once more in place of the old.
TEST(StampPmi, CountsOfThePlateCheckAndAnEditedOneFailsItsRowAlone) {
  ScratchFolder scratch(ScratchFolder::ForThisTest("stamp-pmi"));
  const PmiWritten plate = WritePmiPlate("plate.stp");
  ASSERT_TRUE(plate.ok);
  std::string said;
  ASSERT_EQ(RunIdCard("stamp --check plate.stp out.stp", said), 0) << said;
  EXPECT_NE(said.find("verdict: pass"), std::string::npos) << said;
  const std::string in = ReadFileBytes("plate.stp");
  const std::string out = ReadFileBytes("out.stp");
  ExpectOnlyAppended(in, out);
  EXPECT_EQ(PmiProperties(out), 1);

  int code = -1;
  const auto rows = PmiRows(CheckJson("out.stp", code));
  EXPECT_EQ(code, 0);
  const std::map<std::string, long> expected = {
      {"number of semantic pmi elements", plate.Semantic()},
      {"number of dimensional sizes", plate.dimensionalSizes},
      {"number of dimensional locations", plate.dimensionalLocations},
      {"number of geometric tolerances", plate.geometricTolerances},
      {"number of datum features", plate.datums},
      {"number of datums", plate.datums},
      {"number of composite tolerances", 0},
      {"number of datum targets", 0},
      {"number of annotations", 0},
      {"number of views", 0},
  };
  for (const auto& [item, count] : expected) {
    const auto row = rows.find(item);
    ASSERT_NE(row, rows.end()) << item << " not written";
    EXPECT_EQ(row->second["file"], count) << item;
    EXPECT_EQ(row->second["result"], "pass") << item;
  }
  // Each count stamp names is a row, and each row one it names.
  const std::regex named(": pmi ([a-z ]+) \\d+\n");
  std::set<std::string> printed;
  for (std::sregex_iterator it(said.begin(), said.end(), named), end; it != end;
       ++it)
    printed.insert((*it)[1]);
  std::set<std::string> checked;
  for (const auto& row : rows) checked.insert(row.first);
  EXPECT_EQ(printed, checked) << said;

  for (const char* item : {"number of geometric tolerances",
                           "number of dimensional sizes", "number of views"}) {
    const std::string written =
        "VALUE_REPRESENTATION_ITEM('" + std::string(item) + "',COUNT_MEASURE(";
    std::string edited = out;
    const std::size_t at = edited.find(written);
    ASSERT_NE(at, std::string::npos) << item;
    edited.insert(at + written.size(), "1");  // 2. becomes 12., 0. 10.
    WriteBytes("edited.stp", edited);
    const auto after = PmiRows(CheckJson("edited.stp", code));
    EXPECT_EQ(code, 1) << item;
    for (const auto& row : after)
      EXPECT_EQ(row.second["result"] == "fail", row.first == item) << row.first;
  }

  EXPECT_EQ(RunIdCard("stamp out.stp again.stp", said), 2) << said;
  EXPECT_NE(said.find("embeds validation properties already"),
            std::string::npos)
      << said;
  ASSERT_EQ(RunIdCard("stamp --replace --check out.stp again.stp", said), 0)
      << said;
  EXPECT_EQ(PmiProperties(ReadFileBytes("again.stp")), 1);
}

// A part without PMI is given no PMI counts.
TEST(StampPmi, APartWithoutPmiHasNone) {
  ScratchFolder scratch(ScratchFolder::ForThisTest("stamp-no-pmi"));
  std::string said;
  ASSERT_EQ(RunIdCard("stamp " + Quoted(PYX_SAMPLE_PART) + " out.stp", said), 0)
      << said;
  EXPECT_EQ(PmiProperties(ReadFileBytes("out.stp")), 0);
  EXPECT_EQ(said.find(": pmi "), std::string::npos) << said;
}

// How many records of text have a DATUM_FEATURE part, simple or complex.
long DatumFeatures(const std::string& text) {
  const std::regex part("[^A-Z_]DATUM_FEATURE\\s*\\(");
  return std::distance(std::sregex_iterator(text.begin(), text.end(), part),
                       std::sregex_iterator());
}

class StampedNist : public ::testing::TestWithParam<const char*> {};

// The NIST models stamped anew pass their check, and each PMI count stamp
// writes is the one check counts, the datum features as many as the text
// holds (ftc_08's eleven among them).
TEST_P(StampedNist, WritesTheCountsCheckCounts) {
  const fs::path original = SharedStep(GetParam());
  if (!fs::exists(original)) GTEST_SKIP() << "no " << original;
  ScratchFolder scratch(ScratchFolder::ForThisTest("stamp-nist"));
  std::string said;
  ASSERT_EQ(
      RunIdCard("stamp --replace --check " + Quoted(original) + " out.stp",
                said),
      0)
      << said;
  EXPECT_NE(said.find("verdict: pass"), std::string::npos) << said;
  std::map<std::string, long> written;
  const std::regex named(": pmi ([a-z ]+) (\\d+)\n");
  for (std::sregex_iterator it(said.begin(), said.end(), named), end; it != end;
       ++it)
    written[(*it)[1]] = std::stol((*it)[2]);
  ASSERT_FALSE(written.empty()) << said;
  int code = -1;
  const auto rows = PmiRows(CheckJson("out.stp", code));
  EXPECT_EQ(code, 0);
  EXPECT_EQ(rows.size(), written.size());
  for (const auto& [item, count] : written) {
    const auto row = rows.find(item);
    ASSERT_NE(row, rows.end()) << item << " not read back";
    EXPECT_EQ(row->second["file"], count) << item;
    EXPECT_EQ(row->second["measured"], count) << item;
  }
  if (written.count("number of datum features") > 0) {
    EXPECT_EQ(written["number of datum features"],
              DatumFeatures(ReadFileBytes(original.string())));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Models, StampedNist,
    ::testing::Values("nist_ctc_01_asme1_ap203.stp",
                      "nist-pmi/nist_ctc_02_asme1_ap203.stp",
                      "nist-pmi/nist_ctc_02_asme1_ap242-e2.stp",
                      "nist-pmi/nist_ctc_03_asme1_ap242-e1.stp",
                      "nist-pmi/nist_ctc_04_asme1_ap242-e1.stp",
                      "nist-pmi/nist_ftc_06_asme1_ap242-e1.stp",
                      "nist-pmi/nist_ftc_08_asme1_ap242-e1.stp",
                      "nist-pmi/nist_ftc_10_asme1_ap242-e2.stp"),
    [](const ::testing::TestParamInfo<const char*>& info) {
      std::string name = fs::path(info.param).stem().string();
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

// The records of a data section as its text holds them: strings and
// comments never end a record or give a reference.
TEST(StepRecordsText, SplitsRecordsPastStringsAndComments) {
  const std::string text =
      "ISO-10303-21;\r\nHEADER;\r\nFILE_NAME('DATA;ENDSEC;');\r\n"
      "ENDSEC;\r\nDATA;\r\n"
      "#1=PRODUCT('a;b #9','it''s',(#2));/* #7=X(); */\r\n"
      "#12 = ( LENGTH_UNIT() NAMED_UNIT(*) SI_UNIT(.MILLI.,.METRE.) );\r\n"
      "#2=PRODUCT_CONTEXT('',#12,\r\n  'mechanical');ENDSEC;\r\n"
      "END-ISO-10303-21;\r\n";
  StepRecords records;
  std::string error;
  ASSERT_TRUE(records.Read(text, error)) << error;
  ASSERT_EQ(records.Records().size(), 3U);
  const StepRecord& product = records.Records()[0];
  EXPECT_EQ(product.number, 1);
  EXPECT_EQ(product.type, "PRODUCT");
  EXPECT_EQ(product.firstText, "a;b #9");
  EXPECT_EQ(product.refs, std::vector<long>{2});
  EXPECT_EQ(records.Records()[1].type, "");
  EXPECT_EQ(records.Records()[2].refs, std::vector<long>{12});
  EXPECT_EQ(records.Largest(), 12);
  EXPECT_EQ(records.LineEnd(), "\r\n");
  // ENDSEC shares its line with a record: what is added goes just before it.
  EXPECT_EQ(text.compare(records.InsertionPoint(), 7, "ENDSEC;"), 0);
  StepEdit edit(text, records);
  edit.Remove(12);
  EXPECT_EQ(edit.Add("X()"), 13);
  const std::string edited = edit.Text();
  EXPECT_EQ(edited.find("LENGTH_UNIT"), std::string::npos);
  EXPECT_NE(edited.find("/* #7=X(); */\r\n#2=PRODUCT_CONTEXT("),
            std::string::npos)
      << edited;
  EXPECT_NE(edited.find("'mechanical');#13=X();\r\nENDSEC;"), std::string::npos)
      << edited;

  for (const char* broken : {"ISO-10303-21;\nHEADER;\nENDSEC;\n",
                             "ISO-10303-21;\nDATA;\n#1=A('x);\nENDSEC;\n",
                             "ISO-10303-21;\nDATA;\n#1=A();\n"}) {
    EXPECT_FALSE(records.Read(broken, error)) << broken;
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace

}  // namespace idcard

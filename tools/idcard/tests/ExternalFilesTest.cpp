// External-reference assemblies: part files read from beside the assembly
// or found by --search-path, and what was never read named as not read,
// never judged against the never-set measures.

#include <gtest/gtest.h>

#include <BRepPrimAPI_MakeBox.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "JsonSyntax.h"
#include "MultiFileAssembly.h"
#include "ToolRun.h"
#include "judge/check/CheckEmbedded.h"
#include "judge/compare/CompareParts.h"
#include "judge/rows/Verdict.h"
#include "part/FileDigest.h"
#include "part/StepPart.h"
#include "print/ValidationPrinter.h"
#include "support/ScratchFolder.h"

namespace idcard {

namespace fs = std::filesystem;

namespace {

TEST(ExternalFiles, AreReadFromBesideTheFileAndAMissingOneFails) {
  ScratchFolder scratch(ScratchFolder::ForThisTest("multifile"));
  const fs::path folder = scratch.Path() / "assembly";
  fs::create_directories(folder);
  WriteMultiFileAssembly(folder);
  ASSERT_TRUE(fs::exists(folder / "partboxb.stp"));
  const std::string top = "'" + (folder / "top.stp").string() + "'";
  std::string out;
  EXPECT_EQ(RunIdCard("check " + top, out), 0) << out;
  EXPECT_NE(out.find("external files: partboxa.stp, partboxb.stp"),
            std::string::npos)
      << out;

  fs::remove(folder / "partboxb.stp");
  EXPECT_EQ(RunIdCard("check " + top + " --json", out), 1) << out;
  EXPECT_NE(out.find("\"property\": \"read\""), std::string::npos) << out;
  EXPECT_NE(out.find("not found beside it: partboxb.stp"), std::string::npos);
  const fs::path cards = scratch.Path() / "cards";
  EXPECT_EQ(RunIdCard(top + " --out '" + cards.string() + "'", out), 0) << out;
  EXPECT_NE(ReadFileBytes((cards / "IdCard_top.txt").string())
                .find("\tMissing files:partboxb.stp\n"),
            std::string::npos);
  EXPECT_EQ(RunIdCard("compare " + top + " '" +
                          (cards / "IdCard_top.txt").string() + "'",
                      out),
            1)
      << out;
}

// The entity whose line holds text, as "#N"; empty when none does.
std::string EntityHolding(const std::string& step, const std::string& text) {
  const std::size_t at = step.find(text);
  if (at == std::string::npos) return "";
  const std::size_t line = step.rfind('\n', at) + 1;
  return step.substr(line, step.find(' ', line) - line);
}

// top.stp with validation properties of boxb, as an exporter writes them
// in the top file of an assembly: its volume and centroid, and the whole
// assembly's volume. Gives false when the file is not as the writer makes
// it.
bool AddPropertiesOfBoxB(const fs::path& top) {
  std::string step = ReadFileBytes(top.string());
  const std::string product = EntityHolding(step, "PRODUCT('boxb'");
  const std::string formation = EntityHolding(
      step, "PRODUCT_DEFINITION_FORMATION('',''," + product + ")");
  const std::string definition =
      EntityHolding(step, "PRODUCT_DEFINITION('design',''," + formation + ",");
  const std::string shape =
      EntityHolding(step, "PRODUCT_DEFINITION_SHAPE('',''," + definition + ")");
  const std::string topShape = EntityHolding(step, "PRODUCT_DEFINITION_SHAPE(");
  const std::string context =
      EntityHolding(step, "( GEOMETRIC_REPRESENTATION_CONTEXT(3)");
  const std::string unit = EntityHolding(step, "( LENGTH_UNIT() NAMED_UNIT(*)");
  for (const std::string& id :
       {product, formation, definition, shape, topShape, context, unit}) {
    if (id.empty()) return false;
  }
  const std::string properties =
      "#9000 = PROPERTY_DEFINITION_REPRESENTATION(#9001,#9002);\n"
      "#9001 = PROPERTY_DEFINITION('geometric validation property','volume'," +
      shape +
      ");\n"
      "#9002 = REPRESENTATION('volume',(#9003)," +
      context +
      ");\n"
      "#9003 = MEASURE_REPRESENTATION_ITEM('volume measure',"
      "VOLUME_MEASURE(125.),#9004);\n"
      "#9004 = DERIVED_UNIT((#9005));\n"
      "#9005 = DERIVED_UNIT_ELEMENT(" +
      unit +
      ",3.);\n"
      "#9006 = PROPERTY_DEFINITION_REPRESENTATION(#9007,#9008);\n"
      "#9007 = PROPERTY_DEFINITION('geometric validation property',"
      "'centroid'," +
      shape +
      ");\n"
      "#9008 = REPRESENTATION('centroid',(#9009)," +
      context +
      ");\n"
      "#9009 = CARTESIAN_POINT('centre point',(2.5,2.5,2.5));\n"
      "#9010 = PROPERTY_DEFINITION_REPRESENTATION(#9011,#9012);\n"
      "#9011 = PROPERTY_DEFINITION('geometric validation property','volume'," +
      topShape +
      ");\n"
      "#9012 = REPRESENTATION('volume',(#9013)," +
      context +
      ");\n"
      "#9013 = MEASURE_REPRESENTATION_ITEM('volume measure',"
      "VOLUME_MEASURE(1125.),#9004);\n";
  const std::size_t end = step.rfind("ENDSEC;");
  if (end == std::string::npos) return false;
  step.insert(end, properties);
  std::ofstream(top, std::ios::binary) << step;
  return true;
}

// An assembly whose top file holds the properties of a part whose file is
// missing: that part's rows (and the whole's, which misses it) are not
// read, counted apart, never a deviation nor the file agreeing with
// itself; the read row's JSON names the missing file.
TEST(ExternalFiles, WhatWasNotReadIsNotReadNeverADeviation) {
  ScratchFolder scratch(ScratchFolder::ForThisTest("notread"));
  const fs::path folder = scratch.Path() / "assembly";
  fs::create_directories(folder);
  WriteMultiFileAssembly(folder);
  ASSERT_TRUE(AddPropertiesOfBoxB(folder / "top.stp"));
  const std::string top = "'" + (folder / "top.stp").string() + "'";
  std::string out;
  // Whole, the properties the test added pass: they are the parts'.
  EXPECT_EQ(RunIdCard("check " + top, out), 0) << out;
  EXPECT_NE(out.find("boxb                     volume    125.000000"),
            std::string::npos)
      << out;

  fs::remove(folder / "partboxb.stp");
  EXPECT_EQ(RunIdCard("check " + top, out), 1) << out;
  EXPECT_EQ(out.find("-9999"), std::string::npos) << out;
  EXPECT_EQ(out.find("agrees with itself"), std::string::npos) << out;
  EXPECT_NE(out.find("3 rows not read"), std::string::npos) << out;

  const fs::path report = scratch.Path() / "check.json";
  EXPECT_EQ(RunIdCard("check " + top + " --json", out, "", report.string()), 1)
      << out;
  out = ReadFileBytes(report.string());
  const nlohmann::json json = ParsedJson(out);
  ASSERT_TRUE(json.contains("rows")) << out;
  EXPECT_EQ(json["passed"], false);
  EXPECT_EQ(json["verdict"], "fail");
  EXPECT_EQ(json["not_read"], 3);
  std::set<std::string> notRead;
  for (const nlohmann::json& row : json["rows"]) {
    const std::string name = row["element"].get<std::string>() + " " +
                             row["property"].get<std::string>();
    if (row["property"] == "read") {
      EXPECT_EQ(row["measured"]["missing_files"],
                nlohmann::json::array({"partboxb.stp"}));
      EXPECT_GT(row["measured"]["failed_entities"], 0);
      continue;
    }
    if (!row.value("not_read", false)) {
      EXPECT_EQ(row["ok"], true) << name;
      continue;
    }
    notRead.insert(name);
    EXPECT_EQ(row["ok"], false) << name;
    EXPECT_TRUE(row["measured"].is_null()) << name;
    EXPECT_FALSE(row["file"].is_null()) << name;
    EXPECT_TRUE(row["deviation"].is_null()) << name;
    EXPECT_FALSE(row.contains("implied")) << name;
  }
  EXPECT_EQ(notRead, (std::set<std::string>{"boxb volume", "boxb centroid",
                                            "top volume"}));
}

// A part file moved away from its assembly is found by --search-path, by
// its name, in the folders given, in their order: the assembly is then read
// whole, and the note, the warning and the card say where it was found.
// Without it, or where no folder holds it, it is missing as before; a
// search path that is no folder is refused.
TEST(ExternalFiles, SearchPathsFindAPartFileMovedAway) {
  ScratchFolder scratch(ScratchFolder::ForThisTest("searchpath"));
  const fs::path folder = scratch.Path() / "assembly";
  const fs::path moved = scratch.Path() / "moved";
  const fs::path empty = scratch.Path() / "empty";
  for (const fs::path& f : {folder, moved, empty}) fs::create_directories(f);
  WriteMultiFileAssembly(folder);
  ASSERT_TRUE(AddPropertiesOfBoxB(folder / "top.stp"));
  fs::rename(folder / "partboxb.stp", moved / "partboxb.stp");
  // The scratch links go into the temporary folder, which must hold nothing
  // of them afterwards.
  const fs::path temporary = scratch.Path() / "tmp";
  fs::create_directories(temporary);
  const std::string env = "TMPDIR='" + temporary.string() + "'";
  const std::string top = "'" + (folder / "top.stp").string() + "'";
  const std::string found = "partboxb.stp in " + moved.string();
  const struct {
    std::string paths;
    bool read;
  } cases[] = {
      {"", false},
      {" --search-path '" + empty.string() + "'", false},
      {" --search-path '" + empty.string() + "' --search-path '" +
           moved.string() + "'",
       true},
      {" --search-path='" + moved.string() + "' --search-path '" +
           empty.string() + "'",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.paths);
    std::string out;
    // Whole, the properties of boxb pass; without its file, 3 rows are not
    // read.
    EXPECT_EQ(RunIdCard("check " + top + c.paths, out, env), c.read ? 0 : 1)
        << out;
    EXPECT_EQ(
        out.find("not found beside it: partboxb.stp") == std::string::npos,
        c.read)
        << out;
    EXPECT_EQ(out.find("3 rows not read") == std::string::npos, c.read) << out;
    EXPECT_EQ(out.find("\nfound by --search-path: " + found + "\n") !=
                  std::string::npos,
              c.read)
        << out;
    EXPECT_TRUE(fs::is_empty(temporary));
  }
  std::string out;
  const fs::path cards = scratch.Path() / "cards";
  EXPECT_EQ(RunIdCard(top + " --out '" + cards.string() + "' --search-path '" +
                          moved.string() + "'",
                      out, env),
            0)
      << out;
  EXPECT_NE(out.find("external files found by --search-path: " + found),
            std::string::npos)
      << out;
  const std::string card = ReadFileBytes((cards / "IdCard_top.txt").string());
  EXPECT_NE(card.find("\tFound files:" + found + "\n"), std::string::npos);
  EXPECT_EQ(card.find("\tMissing files:"), std::string::npos);
  const fs::path report = scratch.Path() / "compare.json";
  EXPECT_EQ(RunIdCard("compare " + top + " " + top + " --json --search-path '" +
                          moved.string() + "'",
                      out, env, report.string()),
            0)
      << out;
  const nlohmann::json json = ParsedJson(ReadFileBytes(report.string()));
  const std::vector<std::string> notes =
      json.value("notes", std::vector<std::string>());
  for (const char* side : {"before: ", "after: "}) {
    EXPECT_NE(std::find(notes.begin(), notes.end(),
                        side + std::string("found by --search-path: ") + found),
              notes.end())
        << side;
  }
  EXPECT_TRUE(fs::is_empty(temporary));
  EXPECT_EQ(RunIdCard("check " + top + " --search-path '" +
                          (scratch.Path() / "absent").string() + "'",
                      out),
            2);
  EXPECT_NE(out.find("--search-path needs a folder that is there"),
            std::string::npos)
      << out;
}

// A batch's --search-path reaches every job, made whole, so that a job reads
// an assembly whose part file was moved away; DIR/batch.json records it, and
// a resume without it is refused, as its verdicts depend on it.
TEST(ExternalFiles, ABatchPassesItsSearchPathsToEveryJob) {
  ScratchFolder scratch(ScratchFolder::ForThisTest("batchsearch"));
  const fs::path folder = scratch.Path() / "assembly";
  const fs::path moved = scratch.Path() / "moved";
  for (const fs::path& f : {folder, moved}) fs::create_directories(f);
  WriteMultiFileAssembly(folder);
  ASSERT_TRUE(AddPropertiesOfBoxB(folder / "top.stp"));
  fs::rename(folder / "partboxb.stp", moved / "partboxb.stp");
  std::ofstream(scratch.Path() / "m.csv") << "file\nassembly/top.stp\n";
  const std::string here = "cd '" + scratch.Path().string() + "' &&";
  std::string out;
  EXPECT_EQ(RunIdCard("batch m.csv --out without", out, here), 1) << out;
  EXPECT_EQ(RunIdCard("batch m.csv --out with --search-path moved", out, here),
            0)
      << out;
  const nlohmann::json report =
      ParsedJson(ReadFileBytes((scratch.Path() / "with/jobs/1.json").string()));
  const std::vector<std::string> notes =
      report.value("notes", std::vector<std::string>());
  EXPECT_NE(
      std::find(notes.begin(), notes.end(),
                "found by --search-path: partboxb.stp in " + moved.string()),
      notes.end())
      << report.dump(2);
  const nlohmann::json record =
      ParsedJson(ReadFileBytes((scratch.Path() / "with/batch.json").string()));
  EXPECT_EQ(record["options"]["search_paths"], nlohmann::json({"moved"}));
  EXPECT_EQ(RunIdCard("batch m.csv --out with --resume", out, here), 2);
  EXPECT_NE(out.find("with no --search-path where the batch ran with "
                     "--search-path moved"),
            std::string::npos)
      << out;
}

MeasuredElement Element(const std::string& uid, const std::string& name,
                        TypeOfElement kind, double volume,
                        std::vector<std::string> children = {}) {
  MeasuredElement e;
  e.uid = uid;
  e.name = name;
  e.kind = kind;
  e.children = std::move(children);
  if (volume != kPyxNeverSetMeasure) {
    e.volume = volume;
    e.area = volume;
    e.centroid = {1, 2, 3};
  }
  return e;
}

ValidationTarget Target(const std::string& name, double file, double measured) {
  ValidationTarget t;
  t.name = name;
  t.embedded.volume = file;
  t.implied.volume = file;
  t.volume = measured;
  return t;
}

// An assembly "top" of a sub-assembly "left" read whole and one "right"
// that holds a solid read and the body of a part whose file is missing
// (never measured): the properties of that part, of "right" and of the
// whole are not read; "left" is judged. Read whole, all are judged.
StepPart PartlyRead() {
  StepPart part;
  part.source = "top.stp";
  part.rootName = "top";
  part.diagonal = 10.0;
  part.missingFiles = {"partboxb.stp"};
  part.elements = {
      Element("PART-1", "top", ElemPart, 1500.0, {"BODY-1", "BODY-2"}),
      Element("BODY-1", "left", ElemBody, 1000.0, {"SOLID-1"}),
      Element("BODY-2", "right", ElemBody, 500.0, {"SOLID-2", "BODY-3"}),
      Element("BODY-3", "boxb", ElemBody, kPyxNeverSetMeasure),
      Element("SOLID-1", "", ElemSolid, 1000.0),
      Element("SOLID-2", "", ElemSolid, 500.0)};
  part.targets = {Target("top/right/boxb", 125.0, kPyxNeverSetMeasure),
                  Target("top/right", 625.0, 500.0),
                  Target("top/left", 1000.0, 1000.0),
                  Target("top", 1625.0, 1500.0)};
  return part;
}

TEST(NotRead, WhatHoldsAPartNotReadIsNotReadAndTheRestIsJudged) {
  const Validation v = CheckEmbedded(PartlyRead(), Policy());
  ASSERT_EQ(v.rows.size(), 5U);
  EXPECT_EQ(v.rows[0].property, Property::Read);
  EXPECT_FALSE(v.rows[0].NotRead()) << "the read row fails";
  std::map<std::string, bool> notRead;
  for (std::size_t i = 1; i < v.rows.size(); ++i) {
    const ValidationRow& row = v.rows[i];
    notRead[row.element] = row.NotRead();
    if (!row.NotRead()) continue;
    EXPECT_FALSE(row.Holds()) << row.element;
    EXPECT_FALSE(row.deviation) << row.element;
    EXPECT_FALSE(row.implied)
        << row.element << ": no file agreeing with itself";
    EXPECT_TRUE(std::holds_alternative<side::NotRead>(row.actual));
    EXPECT_TRUE(std::holds_alternative<side::Scalar>(row.expected));
  }
  EXPECT_EQ(notRead, (std::map<std::string, bool>{{"top/right/boxb", true},
                                                  {"top/right", true},
                                                  {"top/left", false},
                                                  {"top", true}}));
  EXPECT_EQ(v.NotReadCount(), 3);
  EXPECT_STREQ(Verdict::Of(v).Name(), "fail");

  // Read whole (no part file missing), the same measures are judged: the
  // never-set one alone is not read.
  StepPart whole = PartlyRead();
  whole.missingFiles.clear();
  const Validation judged = CheckEmbedded(whole, Policy());
  ASSERT_EQ(judged.rows.size(), 4U);
  EXPECT_TRUE(judged.rows[0].NotRead()) << judged.rows[0].element;
  for (std::size_t i = 1; i < judged.rows.size(); ++i)
    EXPECT_TRUE(judged.rows[i].deviation) << judged.rows[i].element;
  EXPECT_TRUE(judged.rows[3].implied) << "the failing whole's components";
}

// Each side of a comparison that holds a part not read has its part-level
// rows not read, the other side's measures kept.
TEST(NotRead, APartlyReadSideOfAComparisonIsNotReadOnThatSide) {
  StepPart partly = PartlyRead();
  StepPart whole = partly;
  whole.missingFiles.clear();
  for (const bool afterPartly : {false, true}) {
    const Validation v = afterPartly ? CompareParts(whole, partly, Policy())
                                     : CompareParts(partly, whole, Policy());
    int partRows = 0;
    for (const ValidationRow& row : v.rows) {
      if (row.element != "part" || row.property == Property::Solids) continue;
      ++partRows;
      EXPECT_TRUE(std::holds_alternative<side::NotRead>(
          afterPartly ? row.actual : row.expected))
          << PropertyName(row.property);
      EXPECT_FALSE(std::holds_alternative<side::NotRead>(
          afterPartly ? row.expected : row.actual));
      EXPECT_FALSE(row.deviation);
    }
    EXPECT_EQ(partRows, 3) << "volume, area, centroid";
    EXPECT_EQ(v.NotReadCount(), 3);
  }
}

// The audit digests every file read: an assembly's part files, by the path
// each was read from (beside it, or where --search-path found it), so that
// two assemblies whose top files are alike show their part files apart.
TEST(ExternalFiles, TheAuditDigestsEveryPartFileRead) {
  ScratchFolder scratch(ScratchFolder::ForThisTest("partaudit"));
  const fs::path one = scratch.Path() / "one";
  const fs::path other = scratch.Path() / "other";
  const fs::path moved = scratch.Path() / "moved";
  fs::create_directories(one);
  fs::create_directories(moved);
  WriteMultiFileAssembly(one);
  fs::copy(one, other);
  // Its own bytes, read alike: the top files stay the same.
  std::ofstream(other / "partboxb.stp", std::ios::app) << "\n";
  fs::rename(other / "partboxb.stp", moved / "partboxb.stp");
  const struct {
    fs::path folder;
    std::string options;
    fs::path boxb;  // where boxb's file was read from
  } cases[] = {
      {one, "", one / "partboxb.stp"},
      {other, " --search-path " + Quoted(moved), moved / "partboxb.stp"},
  };
  std::set<std::string> boxbDigests;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    const fs::path report = scratch.Path() / "check.json";
    std::string said;
    EXPECT_EQ(RunIdCard("check " + Quoted(c.folder / "top.stp") + " --json" +
                            c.options,
                        said, "", report.string()),
              0)
        << said;
    const nlohmann::json input =
        ParsedJson(ReadFileBytes(report.string()))["audit"]["inputs"][0];
    std::vector<std::string> expected, given;
    for (const fs::path& file : {c.folder / "partboxa.stp", c.boxb}) {
      FileDigest digest;
      std::string error;
      ASSERT_TRUE(FileDigest::Of(file.string(), digest, error)) << error;
      expected.push_back(file.string() + " " + std::to_string(digest.bytes) +
                         " " + digest.sha256);
    }
    for (const nlohmann::json& file : input["part_files"]) {
      given.push_back(file["path"].get<std::string>() + " " +
                      std::to_string(file["bytes"].get<std::uintmax_t>()) +
                      " " + file["sha256"].get<std::string>());
    }
    ASSERT_EQ(given, expected) << input.dump(1);
    boxbDigests.insert(input["part_files"].back().value("sha256", ""));
    std::string table;
    RunIdCard("check " + Quoted(c.folder / "top.stp") + c.options, table);
    EXPECT_NE(table.find("\npart file: " + c.boxb.string() + ", "),
              std::string::npos)
        << table;
  }
  EXPECT_EQ(ReadFileBytes((one / "top.stp").string()),
            ReadFileBytes((other / "top.stp").string()));
  EXPECT_EQ(boxbDigests.size(), 2U);
}

}  // namespace

}  // namespace idcard

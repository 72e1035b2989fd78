// The idcard tool on damaged and hostile input, through the real binary: it
// ends with 0, 1 or 2 and never by a signal, never certifies a damaged read,
// and says what it refused in one line. Its reports, whole or absent, are
// ReportsTest.cpp's.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Builder.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <Quantity_Color.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <STEPControl_Writer.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopoDS_Compound.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "JsonSyntax.h"
#include "PartDocument.h"
#include "StepRecords.h"
#include "ToolRun.h"
#include "part/StepPart.h"
#include "run/PartReading.h"
#include "support/ScratchFolder.h"

namespace idcard {

namespace fs = std::filesystem;

namespace {

// --- The damage corpus: copies of real parts cut short, with bytes
// changed, with NUL bytes, with a syntax error. ---

struct DamagedCopy {
  std::string name;
  std::string bytes;
};

std::vector<DamagedCopy> DamagedCopies(const std::string& text) {
  const std::size_t data = text.find("DATA;") + 5;
  const std::size_t end = text.rfind("ENDSEC;");
  const std::size_t middle = data + (end - data) / 2;
  std::vector<DamagedCopy> copies;
  for (int i = 1; i <= 12; ++i) {
    // Cut at a line, closed as a writer that stopped there would.
    const std::size_t cut = text.rfind('\n', data + (end - data) * i / 13) + 1;
    copies.push_back({"cut" + std::to_string(i),
                      text.substr(0, cut) + "ENDSEC;\nEND-ISO-10303-21;\n"});
  }
  std::mt19937 random(42);
  for (int i = 1; i <= 12; ++i) {
    std::string changed = text;
    changed[data + random() % (end - data)] = static_cast<char>(random());
    copies.push_back({"byte" + std::to_string(i), changed});
  }
  copies.push_back({"nul", text.substr(0, middle) + std::string(64, '\0') +
                               text.substr(middle)});
  copies.push_back(
      {"syntax", text.substr(0, middle) + "#(=((;" + text.substr(middle)});
  return copies;
}

fs::path SourceFile(const std::string& name) {
  return name == "bracket" ? fs::path(PYX_SAMPLE_PART)
                           : fs::path(PYX_SHARED_STEP_DIR) / name;
}

class DamageCorpus : public ::testing::TestWithParam<const char*> {};

TEST_P(DamageCorpus, EndsWellLeavesNothingPartialNeverCertifiesDamage) {
  const fs::path source = SourceFile(GetParam());
  if (!fs::exists(source)) GTEST_SKIP() << "no " << source;
  ScratchFolder scratch(ScratchFolder::ForThisTest("damage"));
  int damaged = 0, refused = 0;
  for (const DamagedCopy& copy :
       DamagedCopies(ReadFileBytes(source.string()))) {
    SCOPED_TRACE(copy.name);
    const fs::path file = scratch.Path() / (copy.name + ".stp");
    const fs::path out = scratch.Path() / ("out-" + copy.name);
    WriteBytes(file, copy.bytes);

    std::string said;
    const int code = RunIdCard(Quoted(file) + " --out " + Quoted(out), said);
    ASSERT_TRUE(code == 0 || code == 2) << "exit " << code << ": " << said;
    const std::set<std::string> left = Entries(out);
    if (code == 2) {
      EXPECT_TRUE(left.empty()) << "an exit-2 run left " << *left.begin();
      EXPECT_EQ(LineCount(said), 1) << said;
      ++refused;
      continue;
    }
    EXPECT_EQ(left.size(), 3U) << "the two reports and their folder, no more";
    const bool isDamaged = said.find("damaged") != std::string::npos;
    damaged += isDamaged;

    std::string checked;
    const fs::path report = scratch.Path() / (copy.name + ".json");
    const int checkCode = RunIdCard("check " + Quoted(file) + " --json",
                                    checked, "", report.string());
    checked = ReadFileBytes(report.string());
    EXPECT_TRUE(checkCode == 0 || checkCode == 1) << checked;
    if (isDamaged) {
      // Damage that touches the shape fails; damage elsewhere (presentation)
      // warns, and the verdict says so: never a plain pass.
      const nlohmann::json json = ParsedJson(checked);
      ASSERT_TRUE(json.contains("rows")) << checked;
      const nlohmann::json& read = json["rows"][0];
      ASSERT_EQ(read["property"], "read") << checked;
      const bool warns = read["result"] == "warning";
      EXPECT_EQ(warns, !read["measured"]["shape"].get<bool>()) << checked;
      EXPECT_EQ(checkCode, warns ? 0 : 1) << checked;
      EXPECT_NE(json["verdict"], "pass") << "a damaged read was certified";
      std::string compared;
      const int compareCode = RunIdCard(
          "compare " + Quoted(source) + " " + Quoted(file) + " --json",
          compared, "", report.string());
      compared = ReadFileBytes(report.string());
      if (!warns) {
        EXPECT_EQ(compareCode, 1) << compared;
      }
      EXPECT_NE(ParsedJson(compared)["verdict"], "pass") << compared;
    }
  }
  RecordProperty("damaged", damaged);
  RecordProperty("refused", refused);
}

// The parts the damage is made from: the project's own, then the shared
// ones (skipped where they are absent).
const char* const kRealParts[] = {"bracket", "io1-tu-203.stp", "as1-tu-203.stp",
                                  "as1-oc-214.stp",
                                  "nist_ctc_01_asme1_ap203.stp"};

// A test's name for the part: its file name with every other character
// than a letter or digit as '_'.
std::string PartTestName(const ::testing::TestParamInfo<const char*>& info) {
  std::string name = info.param;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(RealParts, DamageCorpus,
                         ::testing::ValuesIn(kRealParts), PartTestName);

// --- Hostile files: each one line added or changed in a real part ---

// text with argument index (from 0) of the first record of type replaced
// by value ("{self}" stands for the record's own number); empty when the
// text holds no such record.
std::string WithArgument(const std::string& text, const std::string& type,
                         int index, std::string value) {
  std::string self;
  std::size_t at = RecordOf(text, type, self);
  if (at == std::string::npos) return "";
  const std::size_t selfAt = value.find("{self}");
  if (selfAt != std::string::npos) value.replace(selfAt, 6, self);
  int depth = 0, argument = 0;
  std::size_t start = at + 1;
  for (std::size_t i = at + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\'') {
      i = text.find('\'', i + 1);
    } else if (c == '(') {
      ++depth;
    } else if ((c == ',' || c == ')') && depth == 0) {
      if (argument == index)
        return text.substr(0, start) + value + text.substr(i);
      if (c == ')') return "";
      ++argument;
      start = i + 1;
    } else if (c == ')') {
      --depth;
    }
  }
  return "";
}

// text with a record of its own added at the start of its data.
std::string WithRecord(const std::string& text, const std::string& record) {
  const std::size_t data = text.find("DATA;") + 5;
  return text.substr(0, data) + "\n" + record + text.substr(data);
}

// text with its first occurrence of from replaced by to; empty without one.
std::string Replaced(const std::string& text, const std::string& from,
                     const std::string& to) {
  const std::size_t at = text.find(from);
  if (at == std::string::npos) return "";
  return text.substr(0, at) + to + text.substr(at + from.size());
}

std::string WithSchema(const std::string& text, const std::string& schema) {
  const std::size_t at = text.find("FILE_SCHEMA");
  const std::size_t end = text.find(';', at) + 1;
  return text.substr(0, at) + schema + text.substr(end);
}

// The number of the record that the text at holds; empty at the header.
std::string NumberAt(const std::string& text, std::size_t at) {
  const std::size_t hash = text.rfind('#', text.rfind('=', at));
  return text.substr(hash, text.find_first_of(" =", hash) - hash);
}

// The shape aspect of a geometric validation property made to point back
// at the property's own definition.
std::string AspectLoop(const std::string& text) {
  const std::string property =
      "PROPERTY_DEFINITION('geometric validation property'";
  for (std::size_t at = text.find(property); at != std::string::npos;
       at = text.find(property, at + 1)) {
    const std::string record = text.substr(at, text.find(';', at) - at);
    const std::size_t last = record.rfind('#');
    const std::string aspect =
        record.substr(last, record.find(')', last) - last);
    for (const std::string& start :
         {"\n" + aspect + "=", "\n" + aspect + " = "}) {
      const std::size_t found = text.find(start + "SHAPE_ASPECT(");
      if (found == std::string::npos) continue;
      return text.substr(0, found) + WithArgument(text.substr(found),
                                                  "SHAPE_ASPECT", 2,
                                                  NumberAt(text, at));
    }
  }
  return "";
}

// The centroid's representation made to hold the file's first styled item.
std::string StyledCentroid(const std::string& text) {
  std::string styled;
  if (RecordOf(text, "STYLED_ITEM", styled) == std::string::npos) return "";
  return Replaced(text, "REPRESENTATION('centroid',(#",
                  "REPRESENTATION('centroid',(" + styled + ",#");
}

enum class Outcome {
  kRefused,  // exit 2, one line naming what is wrong
  kDamaged,  // read, and the verdict fails on its read row
};

struct Hostile {
  const char* name;
  std::function<std::string(const std::string&)> mutate;
  Outcome outcome;
  const char* said;  // what the line on standard error names
};

const std::vector<Hostile>& HostileKinds() {
  static const std::vector<Hostile> kinds = {
      {"self-edge",
       [](const std::string& t) {
         return WithArgument(t, "ORIENTED_EDGE", 3, "{self}");
       },
       Outcome::kRefused, "ORIENTED_EDGE: refers to itself"},
      {"deep-nesting",
       [](const std::string& t) {
         return WithRecord(t, "#9999991=CARTESIAN_POINT(''," +
                                  std::string(100000, '(') + "0." +
                                  std::string(100000, ')') + ");");
       },
       Outcome::kRefused, "nest deeper than"},
      {"placement-to-usage",
       [](const std::string& t) {
         return WithArgument(
             WithRecord(t,
                        "#9999992=ITEM_IDENTIFIED_REPRESENTATION_USAGE("
                        "'','',$,$,$);"),
             "AXIS2_PLACEMENT_3D", 3, "#9999992");
       },
       Outcome::kRefused,
       "ref_direction is #9999992 ITEM_IDENTIFIED_REPRESENTATION_USAGE"},
      {"long-list",
       [](const std::string& t) {
         std::string items = "0.";
         for (int i = 1; i < 1000000; ++i) items += ",0.";
         return WithRecord(t, "#9999993=CARTESIAN_POINT('',(" + items + "));");
       },
       Outcome::kRefused, "CARTESIAN_POINT: holds more than 3 coordinates"},
      {"long-number",
       [](const std::string& t) {
         return WithArgument(t, "VECTOR", 2, "1." + std::string(400, '3'));
       },
       Outcome::kRefused, "written with 402 characters"},
      {"huge-exponent",
       [](const std::string& t) {
         return WithArgument(t, "VECTOR", 2, "1.E999");
       },
       Outcome::kRefused, "1.E999, far out of range"},
      {"overflowing-number",
       [](const std::string& t) {
         return WithArgument(t, "VECTOR", 2, "1.E309");
       },
       Outcome::kRefused, "1.E309, out of range"},
      {"boolean-V",
       [](const std::string& t) {
         return WithArgument(t, "ORIENTED_EDGE", 4, ".V.");
       },
       Outcome::kDamaged, "holds .V. where a boolean"},
      {"misspelt-type",
       [](const std::string& t) {
         return Replaced(t, "DIRECTION(", "DARECTION(");
       },
       Outcome::kRefused, "DARECTION, not a DIRECTION"},
      {"nul-bytes",
       [](const std::string& t) {
         return Replaced(t, "EDGE_CURVE(",
                         "EDGE_CURVE(" + std::string(16, '\0'));
       },
       Outcome::kDamaged, "EDGE_CURVE: holds NUL bytes"},
      {"unclosed-string",
       [](const std::string& t) {
         std::string number;
         const std::size_t at = RecordOf(t, "PRODUCT", number);
         if (at == std::string::npos) return std::string();
         const std::size_t close = t.find('\'', t.find('\'', at) + 1);
         return t.substr(0, close) + t.substr(close + 1);
       },
       Outcome::kDamaged, "PRODUCT: is not a well-formed record"},
      {"dangling-reference",
       [](const std::string& t) {
         return WithArgument(t, "ORIENTED_EDGE", 3, "#99999999");
       },
       Outcome::kDamaged, "refers to #99999999, which the file does not hold"},
      {"foreign-schema",
       [](const std::string& t) {
         return WithSchema(t, "FILE_SCHEMA(('IFC2X3'));");
       },
       Outcome::kRefused, "a schema the tool does not read (IFC2X3)"},
      {"no-schema", [](const std::string& t) { return WithSchema(t, ""); },
       Outcome::kRefused, "names no schema"},
      {"property-cycle", AspectLoop, Outcome::kRefused,
       "PROPERTY_DEFINITION: refers back"},
      {"styled-centroid", StyledCentroid, Outcome::kDamaged,
       "holds a STYLED_ITEM, not a point, measure or value"},
  };
  return kinds;
}

class HostileFiles : public ::testing::TestWithParam<const char*> {};

// The check of the records refuses what the reader cannot be trusted with,
// and a read with damage fails its verdict: no signal, no pass, one line.
TEST_P(HostileFiles, EndInTheToolsOwnWordsAndNeverPass) {
  const fs::path source = SourceFile(GetParam());
  if (!fs::exists(source)) GTEST_SKIP() << "no " << source;
  ScratchFolder scratch(ScratchFolder::ForThisTest("hostile"));
  const std::string text = ReadFileBytes(source.string());
  int made = 0;
  for (const Hostile& kind : HostileKinds()) {
    SCOPED_TRACE(kind.name);
    const std::string bytes = kind.mutate(text);
    if (bytes.empty()) continue;  // the part has nothing to change so
    ++made;
    const fs::path file = scratch.Path() / (std::string(kind.name) + ".stp");
    WriteBytes(file, bytes);
    const fs::path json = scratch.Path() / (std::string(kind.name) + ".json");
    std::string said;
    const int code =
        RunIdCard("check " + Quoted(file) + " --json", said, "", json.string());
    EXPECT_NE(said.find(kind.said), std::string::npos) << said;
    if (kind.outcome == Outcome::kRefused) {
      EXPECT_EQ(code, 2) << said;
      EXPECT_EQ(LineCount(said), 1) << said;
      continue;
    }
    EXPECT_EQ(code, 1) << said;
    // The damage is told on one line, whether the record check or the
    // reader found it.
    const std::size_t damaged = said.find("damaged: ");
    EXPECT_NE(damaged, std::string::npos) << said;
    EXPECT_EQ(said.find("damaged: ", damaged + 1), std::string::npos) << said;
    const std::string verdict = ReadFileBytes(json.string());
    EXPECT_NE(verdict.find("\"property\": \"read\""), std::string::npos)
        << verdict;
    EXPECT_NE(verdict.find(kind.said), std::string::npos) << verdict;
  }
  EXPECT_GE(made, 13) << "the part lacks what most kinds change";
}

INSTANTIATE_TEST_SUITE_P(RealParts, HostileFiles,
                         ::testing::ValuesIn(kRealParts), PartTestName);

// Whatever is wrong with a part, stamp certifies none of it: one line,
// exit 2, and no file written.
TEST(HostileStamps, WriteNothing) {
  ScratchFolder scratch(ScratchFolder::ForThisTest("hostile-stamp"));
  const std::string text = ReadFileBytes(PYX_SAMPLE_PART);
  for (const Hostile& kind : HostileKinds()) {
    SCOPED_TRACE(kind.name);
    const std::string bytes = kind.mutate(text);
    if (bytes.empty()) continue;
    WriteBytes(scratch.Path() / "in.stp", bytes);
    std::string said;
    EXPECT_EQ(RunIdCard("stamp in.stp out.stp", said), 2) << said;
    EXPECT_EQ(LineCount(said), 1) << said;
    EXPECT_FALSE(fs::exists(scratch.Path() / "out.stp")) << said;
  }
}

const Hostile& HostileKind(const std::string& name) {
  for (const Hostile& kind : HostileKinds())
    if (kind.name == name) return kind;
  throw std::logic_error("no hostile kind " + name);
}

// Past the check of the records, the reader's own faults are contained: a
// recursion without end overruns the reading thread's stack and ends as the
// reader's failure; a read that never ends, at the time limit.
TEST(HostileReads, TheReadersOwnFaultsEndInOneLine) {
  ScratchFolder scratch(ScratchFolder::ForThisTest("unchecked"));
  const fs::path file = scratch.Path() / "self-edge.stp";
  WriteBytes(file,
             HostileKind("self-edge").mutate(ReadFileBytes(PYX_SAMPLE_PART)));
  struct Case {
    std::string before;
    std::string options;
    std::string said;
  } cases[] = {
      {"PYX_IDCARD_TEST_UNCHECKED=self-edge.stp", "",
       "the reader failed on it"},
      {"PYX_IDCARD_TEST_HANG=self-edge.stp", " --read-timeout 1",
       "took longer than 1 s to read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    const std::string card = Quoted(file) + " --out " + Quoted(scratch.Path());
    for (const std::string& run : {card, "check " + Quoted(file)}) {
      std::string said;
      EXPECT_EQ(RunIdCard(run + c.options, said, c.before), 2);
      EXPECT_EQ(LineCount(said), 1) << said;
      EXPECT_NE(said.find(c.said), std::string::npos) << said;
    }
  }
  std::string said;
  EXPECT_EQ(RunIdCard(Quoted(PYX_SAMPLE_PART) + " --read-timeout 0", said), 2);
  EXPECT_NE(said.find("--read-timeout needs a number of seconds"),
            std::string::npos)
      << said;
}

// The idcard users run has no test hooks: with every hook's variable naming
// the very file it reads, it refuses, reads and ends as it does without
// them (the tests' own idcard would skip the check, fault, hang or stop).
TEST(HostileReads, TheUsersToolHasNoTestHooks) {
  ScratchFolder scratch(ScratchFolder::ForThisTest("no-hooks"));
  WriteBytes("hostile.step",
             HostileKind("self-edge").mutate(ReadFileBytes(PYX_SAMPLE_PART)));
  WriteBytes("sound.step", ReadFileBytes(PYX_SAMPLE_PART));
  struct Case {
    const char* name;
    std::string arguments;
    int status;
  } cases[] = {
      {"refuses", "check hostile.step", 2},
      {"reads", "check sound.step --read-timeout 60", 0},
      {"ends", "sound.step --out card", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = c.arguments.find("hostile") != std::string::npos
                                 ? "hostile.step"
                                 : "sound.step";
    std::string hooked;
    for (const char* hook : {"UNCHECKED", "HANG", "ABORT", "PMI_FAULT"})
      hooked += std::string("PYX_IDCARD_TEST_") + hook + "=" + file + " ";
    hooked += "PYX_IDCARD_INTERRUPT_BEFORE_COMMIT=1 timeout 120";
    std::string plain, withHooks;
    EXPECT_EQ(RunTool(PYX_IDCARD_USERS_EXE, c.arguments, plain), c.status)
        << plain;
    EXPECT_EQ(RunTool(PYX_IDCARD_USERS_EXE, c.arguments, withHooks, hooked),
              c.status)
        << withHooks;
    EXPECT_EQ(WithoutAudit(withHooks), WithoutAudit(plain));
  }
  EXPECT_TRUE(fs::is_regular_file("card/IdCard_Bracket.txt"));
  // The tests' own idcard does act on them: the check above is not vacuous.
  std::string users, tests;
  RunTool(PYX_IDCARD_USERS_EXE, "check hostile.step", users,
          "PYX_IDCARD_TEST_UNCHECKED=hostile.step");
  RunIdCard("check hostile.step", tests,
            "PYX_IDCARD_TEST_UNCHECKED=hostile.step");
  EXPECT_NE(users.find("refers to itself"), std::string::npos) << users;
  EXPECT_NE(tests.find("the reader failed on it"), std::string::npos) << tests;
}

// A comparison whose one side is refused says so in one line, whatever the
// other side's own warnings.
TEST(HostileReads, ACompareWithARefusedSideSaysOneLine) {
  ScratchFolder scratch(ScratchFolder::ForThisTest("one-side"));
  const std::string bracket = ReadFileBytes(PYX_SAMPLE_PART);
  const fs::path damaged = scratch.Path() / "damaged.stp";
  const fs::path refused = scratch.Path() / "refused.stp";
  WriteBytes(damaged, HostileKind("boolean-V").mutate(bracket));
  WriteBytes(refused, HostileKind("self-edge").mutate(bracket));
  for (const std::string& pair : {Quoted(damaged) + " " + Quoted(refused),
                                  Quoted(refused) + " " + Quoted(damaged)}) {
    std::string said;
    EXPECT_EQ(RunIdCard("compare " + pair, said, "", "/dev/null"), 2);
    EXPECT_EQ(LineCount(said), 1) << said;
    EXPECT_NE(said.find("refused.stp: damaged: #"), std::string::npos) << said;
  }
  std::string said;
  EXPECT_EQ(
      RunIdCard("compare " + Quoted(PYX_SAMPLE_PART) + " " + Quoted(damaged),
                said, "", "/dev/null"),
      1);
  EXPECT_NE(said.find("damaged.stp: damaged: #"), std::string::npos) << said;
}

// The reader's expansion of named sub-shapes faults on this copy: the part
// is read again without those names, and said so: the fault was handled,
// the measures are whole, the sub-shapes go without their names.
TEST(DamagedReads, AFaultOnSubShapeNamesIsReadAgainWithoutThem) {
  const fs::path source = SourceFile("as1-oc-214.stp");
  if (!fs::exists(source)) GTEST_SKIP() << "no " << source;
  ScratchFolder scratch(ScratchFolder::ForThisTest("subshapes"));
  const fs::path file = scratch.Path() / "nul.stp";
  for (const DamagedCopy& copy : DamagedCopies(ReadFileBytes(source.string())))
    if (copy.name == "nul") WriteBytes(file, copy.bytes);
  std::string said;
  EXPECT_EQ(RunIdCard(Quoted(file) + " --out " + Quoted(scratch.Path()), said),
            0);
  for (const char* told :
       {"handled a fault of the reader on the names of sub-shapes",
        "reading the file again without them: the measures are whole",
        "faces and edges carry no names of their own"})
    EXPECT_NE(said.find(told), std::string::npos) << told << "\n" << said;
  EXPECT_TRUE(fs::exists(scratch.Path() / "IdCard_as1.txt"));
}

// --- Every output checked; errors in one line ---

TEST(ToolOutput, AFailedWriteToStandardOutputIsAnError) {
  ScratchFolder scratch(ScratchFolder::ForThisTest("output"));
  std::string said;
  EXPECT_EQ(RunIdCard("check " + Quoted(PYX_SAMPLE_PART) + " --json", said, "",
                      "/dev/full"),
            2);
  EXPECT_NE(said.find("standard output"), std::string::npos) << said;
  EXPECT_EQ(RunIdCard(Quoted(PYX_SAMPLE_PART) + " --list --out " +
                          Quoted(scratch.Path() / "out"),
                      said, "", "/dev/full"),
            2);
  EXPECT_EQ(LineCount(said), 1) << said;
  EXPECT_TRUE(Entries(scratch.Path() / "out").empty());
}

TEST(ToolOutput, RefusedInputsSayOneLineAndExitTwo) {
  ScratchFolder scratch(ScratchFolder::ForThisTest("arguments"));
  const fs::path fifo = scratch.Path() / "pipe.step";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const fs::path gone = scratch.Path() / "gone";
  fs::create_directories(gone);
  struct Case {
    std::string arguments;
    std::string before;
    std::string cause;
  };
  const std::string bracket = Quoted(PYX_SAMPLE_PART);
  const Case cases[] = {
      {bracket + " --out ''", "", "--out needs a folder"},
      {Quoted(fifo), "", "not a regular file"},
      {Quoted(scratch.Path()), "", "is a folder"},
      {"'" + (scratch.Path() / "a\nb\x1b[31m.step").string() + "'", "",
       "a\\nb\\x1b[31m.step: no such file"},
      {bracket + " --out relative",
       "cd " + Quoted(gone) + " && rmdir " + Quoted(gone) + " &&",
       "output folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    std::string said;
    EXPECT_EQ(RunIdCard(c.arguments, said, c.before), 2);
    const std::string first = said.substr(0, said.find('\n'));
    EXPECT_EQ(first.rfind("idcard: ", 0), 0U) << said;
    EXPECT_NE(first.find(c.cause), std::string::npos) << said;
    EXPECT_EQ(said.find('\x1b'), std::string::npos);
  }
}

TEST(ToolOutput, ANonFiniteEmbeddedValueIsNullInJsonAndFails) {
  const fs::path source = SourceFile("io1-tu-203.stp");
  if (!fs::exists(source)) GTEST_SKIP() << "no " << source;
  ScratchFolder scratch(ScratchFolder::ForThisTest("nonfinite"));
  std::string text = ReadFileBytes(source.string());
  const std::size_t volume = text.find("VOLUME_MEASURE(") + 15;
  text.replace(volume, text.find(')', volume) - volume, "1.E400");
  const fs::path file = scratch.Path() / "huge.stp";
  WriteBytes(file, text);
  // The check of the records refuses the number; past it, the reader's
  // infinity is null in the JSON, and fails.
  std::string json;
  EXPECT_EQ(RunIdCard("check " + Quoted(file) + " --json", json), 2) << json;
  EXPECT_NE(json.find("1.E400, out of range"), std::string::npos) << json;
  EXPECT_EQ(RunIdCard("check " + Quoted(file) + " --json", json,
                      "PYX_IDCARD_TEST_UNCHECKED=huge.stp",
                      (scratch.Path() / "check.json").string()),
            1)
      << json;
  json = ReadFileBytes((scratch.Path() / "check.json").string());
  EXPECT_TRUE(IsJson(json)) << json;
  EXPECT_NE(json.find("null"), std::string::npos) << json;
  EXPECT_EQ(json.find("inf"), std::string::npos) << json;
}

// The two files of a comparison are read at the same time: each keeps the
// count of its own failed entities.
TEST(ToolCompare, EachFileKeepsItsOwnReadFailures) {
  ScratchFolder scratch(ScratchFolder::ForThisTest("own-failures"));
  const fs::path damaged = scratch.Path() / "syntax.stp";
  for (const DamagedCopy& copy : DamagedCopies(ReadFileBytes(PYX_SAMPLE_PART)))
    if (copy.name == "syntax") WriteBytes(damaged, copy.bytes);
  const std::string report = (scratch.Path() / "report.json").string();
  std::string said;
  ASSERT_EQ(RunIdCard("check " + Quoted(damaged) + " --json", said, "", report),
            1);
  const std::string alone = ReadFileBytes(report);
  const nlohmann::json checked = ParsedJson(alone);
  ASSERT_TRUE(checked.contains("rows")) << alone;
  const nlohmann::json& read = checked["rows"][0];
  ASSERT_EQ(read["property"], "read") << alone;
  EXPECT_EQ(read["file"]["failed_entities"], 0) << alone;
  const int count = read["measured"]["failed_entities"].get<int>();
  EXPECT_GT(count, 0) << alone;
  EXPECT_EQ(read["measured"]["missing_files"], nlohmann::json::array());
  const std::string clean = Quoted(fs::path(PYX_SAMPLE_PART));
  for (const std::string& pair :
       {Quoted(damaged) + " " + clean, clean + " " + Quoted(damaged)}) {
    EXPECT_EQ(RunIdCard("compare " + pair + " --json", said, "", report), 1);
    const std::string output = ReadFileBytes(report);
    const nlohmann::json compared = ParsedJson(output);
    ASSERT_TRUE(compared.contains("rows")) << output;
    // Only the damaged file's read row: a whole read against its own.
    std::vector<std::string> rows;
    for (const nlohmann::json& row : compared["rows"]) {
      if (row["property"] != "read") continue;
      const std::string element = row["element"];
      EXPECT_EQ(row["before"]["failed_entities"], 0);
      rows.push_back(
          element.substr(element.find(' ') + 1) + " " +
          std::to_string(row["after"]["failed_entities"].get<int>()));
    }
    EXPECT_EQ(rows,
              std::vector<std::string>{"syntax.stp " + std::to_string(count)})
        << output;
  }
}

// A body of wires alone has no volume, area or centroid to measure.
TEST(ToolMeasures, AWireBodyKeepsTheNeverSetValues) {
  ScratchFolder scratch(ScratchFolder::ForThisTest("wire"));
  TopoDS_Compound both;
  BRep_Builder builder;
  builder.MakeCompound(both);
  builder.Add(both, BRepPrimAPI_MakeBox(10, 10, 10).Shape());
  builder.Add(
      both, BRepBuilderAPI_MakeEdge(gp_Pnt(20, 0, 0), gp_Pnt(30, 0, 0)).Edge());
  STEPControl_Writer writer;
  ASSERT_EQ(writer.Transfer(both, STEPControl_AsIs), IFSelect_RetDone);
  const fs::path file = scratch.Path() / "wire.step";
  ASSERT_EQ(writer.Write(file.string().c_str()), IFSelect_RetDone);
  StepPart part;
  std::string error;
  ASSERT_TRUE(ReadStepPart(file.string(), part, error, nullptr)) << error;
  int wires = 0;
  for (const MeasuredElement& e : part.elements) {
    if (e.kind != ElemBody || e.children.size() != 0) continue;
    ++wires;
    EXPECT_EQ(e.volume, -9999.0);
    EXPECT_EQ(e.area, -9999.0);
    EXPECT_EQ(e.centroid, (std::array<double, 3>{-9999.0, -9999.0, -9999.0}));
  }
  EXPECT_EQ(wires, 1);
}

}  // namespace

}  // namespace idcard

// What every output's audit trail is made of: the digest that names an
// input (against the standard's own examples, fed whole and in uneven
// pieces, and of a file), and the date that says when; and the trail as
// check and compare give it: the table's header, tolerance line and verdict
// line, the JSON's audit member, the HTML report's data.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "JsonSyntax.h"
#include "ToolRun.h"
#include "judge/check/CheckEmbedded.h"
#include "judge/rows/Verdict.h"
#include "part/FileDigest.h"
#include "part/RunStamp.h"
#include "part/Sha256.h"
#include "print/AuditText.h"
#include "print/HtmlReport.h"
#include "support/ScratchFolder.h"

namespace idcard {

namespace {

std::string DigestOf(const std::string& text, std::size_t piece) {
  Sha256 hash;
  for (std::size_t at = 0; at < text.size(); at += piece)
    hash.Add(text.data() + at, std::min(piece, text.size() - at));
  return hash.HexDigest();
}

TEST(Sha256, GivesTheStandardsDigestsWhateverThePieces) {
  const struct {
    std::string text;
    const char* digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc",
       "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      // 56 bytes: the length no longer fits the first block's padding.
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    for (std::size_t piece :
         {std::size_t{1}, std::size_t{63}, std::size_t{64}, std::size_t{1000}})
      EXPECT_EQ(DigestOf(c.text, piece), c.digest) << "pieces of " << piece;
  }
}

TEST(FileDigest, IsTheSizeAndDigestOfTheBytesOrSaysWhyNot) {
  ScratchFolder scratch(ScratchFolder::ForThisTest("digest"));
  std::ofstream("part.step", std::ios::binary) << std::string(70000, 'a');
  FileDigest digest;
  std::string error;
  ASSERT_TRUE(FileDigest::Of("part.step", digest, error)) << error;
  EXPECT_EQ(digest.bytes, 70000U);
  EXPECT_EQ(digest.sha256, DigestOf(std::string(70000, 'a'), 70000));
  EXPECT_FALSE(FileDigest::Of("absent.step", digest, error));
  EXPECT_FALSE(error.empty());
}

TEST(RunStamp, TakesTheDateFromSourceDateEpochWhereItIsSet) {
  ASSERT_EQ(setenv("SOURCE_DATE_EPOCH", "1798191000", 1), 0);
  EXPECT_EQ(RunStamp::Now().date, "2026-12-25T09:30:00Z");
  EXPECT_EQ(RunStamp::Now().tool, "idcard " PYX_VERSION);
  // Not a number of seconds: the clock's date, in the same form.
  ASSERT_EQ(setenv("SOURCE_DATE_EPOCH", "soon", 1), 0);
  const std::string now = RunStamp::Now().date;
  ASSERT_EQ(unsetenv("SOURCE_DATE_EPOCH"), 0);
  EXPECT_EQ(now.size(), 20U) << now;
  EXPECT_EQ(now.substr(0, 2), "20") << now;
  EXPECT_EQ(now.back(), 'Z') << now;
}

ValidationRow RowOf(Property property, RowResult result, bool read = true) {
  ValidationRow row;
  row.property = property;
  row.result = result;
  if (!read) row.actual = side::NotRead();
  return row;
}

// A warning passes and is counted; a row not checked never passes: a file
// of such rows alone is unchecked.
TEST(AuditText, TheVerdictLineCountsWhatFailedWarnedAndWasNotReadOrChecked) {
  const ValidationRow ok = RowOf(Property::Volume, RowResult::Pass);
  const ValidationRow out = RowOf(Property::Area, RowResult::Fail);
  const ValidationRow unread = RowOf(Property::Volume, RowResult::Fail, false);
  const ValidationRow warned = RowOf(Property::Area, RowResult::Warning);
  const ValidationRow unknown = RowOf(Property::Volume, RowResult::NotChecked);
  const struct {
    std::vector<ValidationRow> rows;
    const char* line;
    bool passed;  // the exit status's
  } cases[] = {
      {{ok, ok, ok}, "verdict: pass \u2014 3 rows, all within tolerance", true},
      {{ok}, "verdict: pass \u2014 1 row, all within tolerance", true},
      {{ok, out, out, unread},
       "verdict: fail \u2014 2 of 4 rows out of tolerance, 1 not read",
       false},
      {{ok, unread, unread},
       "verdict: fail \u2014 2 of 3 rows not read",
       false},
      {{out}, "verdict: fail \u2014 1 of 1 row out of tolerance", false},
      {{}, "verdict: unchecked \u2014 no row to judge, so no pass", true},
      {{ok, warned},
       "verdict: pass with warnings \u2014 1 of 2 rows with a warning",
       true},
      {{out, warned, unknown},
       "verdict: fail \u2014 1 of 3 rows out of tolerance, 1 with a warning, 1 "
       "not checked",
       false},
      {{unknown, unknown},
       "verdict: unchecked \u2014 2 of 2 rows not checked",
       true},
      {{warned, unknown},
       "verdict: pass with warnings \u2014 1 of 2 rows with a warning, 1 not "
       "checked",
       true},
  };
  for (const auto& c : cases) {
    Validation v;
    v.rows = c.rows;
    EXPECT_EQ(VerdictLine(v), c.line);
    EXPECT_EQ(Verdict::Of(v).ExitStatus() == 0, c.passed) << c.line;
  }
}

// The levels are stated only of the kinds a row was judged by, a
// distance's in mm: an empty part's centroid levels come from a diagonal of
// 0 and mean nothing, and a centroid not read was never held to them.
TEST(AuditText, TheToleranceLineStatesTheLevelsOfTheKindsJudgedOnly) {
  const auto judgedBy = [](Property property, ToleranceKind kind,
                           bool read = true) {
    ValidationRow row = RowOf(property, RowResult::Pass, read);
    row.kind = kind;
    return row;
  };
  Policy absolute;
  absolute[ToleranceKind::Volume].failure = {0.5, true,
                                             PolicySource::CommandLine};
  const struct {
    std::vector<ValidationRow> rows;
    Policy policy;
    const char* line;
  } cases[] = {
      {{judgedBy(Property::Volume, ToleranceKind::Volume),
        judgedBy(Property::Centroid, ToleranceKind::Centroid)},
       Policy(),
       "tolerances, warning / failure: volume 0.0001 / 0.001, centroid 0.05 "
       "/ 0.25 mm"},
      {{judgedBy(Property::Placement, ToleranceKind::Centroid),
        judgedBy(Property::Shape, ToleranceKind::Shape)},
       Policy(),
       "tolerances, warning / failure: centroid 0.05 / 0.25 mm, shape 0.05 / "
       "0.25 mm"},
      {{judgedBy(Property::Volume, ToleranceKind::Volume),
        judgedBy(Property::Centroid, ToleranceKind::Centroid, false)},
       absolute,
       "tolerances, warning / failure: volume 0.0001 / 0.5 mm3"},
  };
  for (const auto& c : cases) {
    Validation v;
    v.rows = c.rows;
    v.policy = c.policy;
    v.diagonal = 2500.0;
    AuditTrail audit;
    audit.Judged(v);
    EXPECT_EQ(ToleranceLine(audit), c.line);
    const Json tolerances = AuditJson(audit)["tolerances"];
    EXPECT_EQ(tolerances.contains("centroid"),
              std::string(c.line).find("centroid") != std::string::npos);
    ASSERT_EQ(tolerances.size(), audit.applied.size());
    if (tolerances.contains("volume")) {
      const Json& failure = tolerances["volume"]["failure"];
      const bool given = c.policy[ToleranceKind::Volume].failure.absolute;
      EXPECT_EQ(failure["unit"], given ? "mm3" : "relative");
      EXPECT_EQ(failure["from"], given ? "command line" : "default");
    }
  }
  // A part without geometry: its one row says so, and no level of 0.
  StepPart empty;
  empty.source = "empty.stp";
  MeasuredElement root;
  root.uid = "PART-1";
  root.volume = root.area = 0.0;
  root.centroid = {0, 0, 0};
  root.embedded.volume = 100.0;
  empty.elements = {root};
  AuditTrail audit;
  audit.Judged(CheckEmbedded(empty, Policy()));
  EXPECT_EQ(ToleranceLine(audit), "tolerances: none, as no measure was judged");
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// check and compare, as text and as JSON: the tool, the date (fixed here),
// the command line as given, the tolerances in force and each input with
// the size and SHA-256 of its bytes; the table opens with them and ends with
// the verdict; the JSON's existing members keep their order, audit last.
TEST(AuditTrail, CheckAndCompareStateTheRunTheToleranceAndTheInputs) {
  const std::string part = PYX_SAMPLE_PART;
  FileDigest digest;
  std::string error;
  ASSERT_TRUE(FileDigest::Of(part, digest, error)) << error;
  const std::string input = "input: " + part + ", " +
                            std::to_string(digest.bytes) + " bytes, SHA-256 " +
                            digest.sha256;
  const std::string date = "SOURCE_DATE_EPOCH=1798191000";
  std::string out;
  ASSERT_EQ(RunIdCard("compare '" + part + "' '" + part + "' --rel-tol 1e-3",
                      out, date),
            0)
      << out;
  std::vector<std::string> lines = Lines(out);
  ASSERT_GE(lines.size(), 4U) << out;
  EXPECT_EQ(lines[0], "audit: idcard " PYX_VERSION
                      ", 2026-12-25T09:30:00Z, idcard compare " +
                          part + " " + part + " --rel-tol 1e-3");
  EXPECT_EQ(lines[1], input);
  EXPECT_EQ(lines[2], input);
  // --rel-tol sets the failure level of volume and area alike.
  EXPECT_NE(out.find("\ntolerances, warning / failure: volume 0.0001 / 0.001, "
                     "area 0.0001 / 0.001, centroid 0.00245308 / 0.0122654 "
                     "mm\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(lines.back(), "verdict: pass \u2014 7 rows, all within tolerance");

  ASSERT_EQ(RunIdCard("check '" + part + "' --json", out, date), 0) << out;
  const nlohmann::json json = ParsedJson(out);
  std::vector<std::string> keys;
  const nlohmann::ordered_json ordered = nlohmann::ordered_json::parse(out);
  for (const auto& member : ordered.items()) keys.push_back(member.key());
  EXPECT_EQ(keys, (std::vector<std::string>{
                      "passed", "verdict", "reason", "not_read", "warnings",
                      "not_checked", "centroid_tolerance", "shape_tolerance",
                      "notes", "counts", "missing", "extra", "scale",
                      "placement", "rows", "audit"}));
  const nlohmann::json& audit = json["audit"];
  EXPECT_EQ(audit["tool"], "idcard " PYX_VERSION);
  EXPECT_EQ(audit["date"], "2026-12-25T09:30:00Z");
  EXPECT_EQ(audit["arguments"],
            nlohmann::json::array({"check", part, "--json"}));
  // Nothing was checked: no measure was held to a level.
  EXPECT_EQ(audit["tolerances"], nlohmann::json::object());
  EXPECT_EQ(audit["inputs"],
            nlohmann::json::array({{{"path", part},
                                    {"part_files", nlohmann::json::array()},
                                    {"bytes", digest.bytes},
                                    {"sha256", digest.sha256}}}));
}

TEST(AuditTrail, TheHtmlReportCarriesItAndTheVerdictsLines) {
  AuditTrail audit = AuditTrail::Now({"check", PYX_SAMPLE_PART});
  std::string error;
  ASSERT_TRUE(audit.AddInput(PYX_SAMPLE_PART, {}, error)) << error;
  Validation v;
  v.rows = {RowOf(Property::Volume, RowResult::Fail)};
  v.rows.front().kind = ToleranceKind::Volume;
  audit.Judged(v);
  HtmlReport report =
      VerdictReport(Command::Check, {StepPart()}, {{}}, v, audit);
  const nlohmann::json data = ParsedJson(HtmlReportData(report));
  EXPECT_EQ(data["audit"], nlohmann::json::parse(json::Dump(AuditJson(audit))));
  EXPECT_EQ(data["audit"]["inputs"][0]["sha256"].get<std::string>().size(),
            64U);
  EXPECT_EQ(data["verdict"]["line"],
            "verdict: fail \u2014 1 of 1 row out of tolerance");
  EXPECT_EQ(data["verdict"]["tolerances"], ToleranceLine(audit));
}

}  // namespace

}  // namespace idcard

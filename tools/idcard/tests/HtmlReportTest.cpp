// The HTML report's data, without a browser: the colour that marks what
// fails, which faces the view shows in it, the colour scale of per-face
// deviations, the rows' order and the page's safety against names that
// would close its scripts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "JsonSyntax.h"
#include "print/FaceLook.h"
#include "print/FailureColour.h"
#include "print/HtmlReport.h"

namespace idcard {

namespace {

MeasuredElement Element(const std::string& uid, TypeOfElement kind,
                        std::vector<std::string> children,
                        std::array<int, 3> color = {kPyxNeverSetColor,
                                                    kPyxNeverSetColor,
                                                    kPyxNeverSetColor}) {
  MeasuredElement e;
  e.uid = uid;
  e.kind = kind;
  e.children = std::move(children);
  e.color = color;
  return e;
}

constexpr std::array<int, 3> kBlue = {40, 90, 200};
constexpr std::array<int, 3> kGrey = {160, 162, 166};
constexpr std::array<int, 3> kRed = {220, 20, 20};
constexpr std::array<int, 3> kMagenta = {230, 0, 210};
constexpr std::array<int, 3> kCyan = {0, 200, 230};
// What the looks below are given to mark a failure with.
constexpr std::array<int, 3> kMarked = kMagenta;

double NearestOf(const Rgb& colour, const std::vector<Rgb>& used) {
  double nearest = 1e9;
  for (const Rgb& u : used)
    nearest = std::min(nearest, ColourDistance(colour, u));
  return nearest;
}

TEST(FailureColour, StandsFarFromEveryColourTheFilesUse) {
  const struct {
    const char* what;
    std::vector<Rgb> used;
    Rgb expected;
  } cases[] = {
      {"nothing coloured", {}, kRed},
      {"grey faces", {kUncoloured, kGrey}, kRed},
      {"blue and grey", {kBlue, kGrey, kUncoloured}, kRed},
      // A file's own red, or one near it, sends the failure elsewhere.
      {"a face red", {kUncoloured, {255, 0, 0}}, kMagenta},
      {"a dark red", {{150, 10, 10}}, kMagenta},
      // Red, green, blue, two yellows and two oranges, as a real
      // assembly's exporter colours its solids.
      {"many colours",
       {{204, 255, 0},
        {255, 128, 0},
        {199, 199, 0},
        {255, 145, 0},
        {255, 0, 0},
        {0, 255, 0},
        {0, 0, 255},
        kUncoloured},
       kMagenta},
      {"red and magenta", {{255, 0, 0}, {220, 0, 220}}, kCyan},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Rgb chosen = FailureColourAvoiding(c.used);
    EXPECT_EQ(chosen, c.expected);
    EXPECT_GE(NearestOf(chosen, c.used), kFailureColourMargin);
  }
}

// Where every vivid colour is near a file's colour, the least near: here
// each is used but cyan, which a file uses nearly.
TEST(FailureColour, WhenEveryOneIsNearAFilesColourTheFarthest) {
  const std::vector<Rgb> used = {kRed,          kMagenta,     {10, 190, 215},
                                 {255, 120, 0}, {90, 220, 0}, {130, 40, 255},
                                 {245, 215, 0}};
  const Rgb chosen = FailureColourAvoiding(used);
  EXPECT_EQ(chosen, kCyan);
  EXPECT_GT(NearestOf(chosen, used), 0.0);
  EXPECT_LT(NearestOf(chosen, used), kFailureColourMargin);
}

TEST(FailureColour, LightnessCountsHalfAsShadingVariesIt) {
  // Black to white is 100 in lightness alone.
  EXPECT_NEAR(ColourDistance({0, 0, 0}, {255, 255, 255}), 50.0, 0.1);
  EXPECT_EQ(ColourDistance(kBlue, kBlue), 0.0);
  EXPECT_EQ(ColourDistance(kBlue, kRed), ColourDistance(kRed, kBlue));
  // Red in shadow is still red: within the margin, where another hue is
  // well beyond it.
  EXPECT_LT(ColourDistance(kRed, {110, 10, 10}), kFailureColourMargin);
  EXPECT_GT(ColourDistance(kRed, kMagenta), 90.0);
}

// A part of two solids: SOLID-1 bounded by FACE-1 (blue) and FACE-2 (no
// colour of its own), SOLID-2 by FACE-3 and FACE-4 (grey).
StepPart TwoSolids() {
  StepPart part;
  part.source = "two.step";
  part.rootName = "Two";
  part.diagonal = 10.0;
  part.elements = {Element("PART-1", ElemPart, {"BODY-1"}),
                   Element("BODY-1", ElemBody, {"SOLID-1", "SOLID-2"}),
                   Element("SOLID-1", ElemSolid, {"FACE-1", "FACE-2"}),
                   Element("SOLID-2", ElemSolid, {"FACE-3", "FACE-4"}),
                   Element("FACE-1", ElemFace, {}, kBlue),
                   Element("FACE-2", ElemFace, {}),
                   Element("FACE-3", ElemFace, {}, kGrey),
                   Element("FACE-4", ElemFace, {}, kGrey)};
  return part;
}

std::set<std::string> FailingFaces(
    const std::map<std::string, FaceLook>& looks) {
  std::set<std::string> failing;
  for (const auto& [uid, look] : looks) {
    if (look.failing) failing.insert(uid);
  }
  return failing;
}

TEST(FaceLooks, AFailureMarksTheFacesOfTheNarrowestFailingElement) {
  const struct {
    std::vector<std::string> failing;  // the UIDs the failing rows name
    std::set<std::string> red;
  } cases[] = {
      {{}, {}},
      {{"SOLID-1"}, {"FACE-1", "FACE-2"}},
      // The part fails because its solid does: the other solid stays.
      {{"PART-1", "SOLID-1"}, {"FACE-1", "FACE-2"}},
      {{"PART-1", "BODY-1", "SOLID-2"}, {"FACE-3", "FACE-4"}},
      // A part that fails with no failing solid under it: all of it.
      {{"PART-1"}, {"FACE-1", "FACE-2", "FACE-3", "FACE-4"}},
      {{"SOLID-1", "SOLID-2"}, {"FACE-1", "FACE-2", "FACE-3", "FACE-4"}},
      {{"NOT-IN-THE-PART"}, {}},
  };
  const StepPart part = TwoSolids();
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.failing));
    const std::map<std::string, FaceLook> looks =
        FaceLooksOf(part, c.failing, {}, 0.0, kMarked);
    ASSERT_EQ(looks.size(), 4U);
    EXPECT_EQ(FailingFaces(looks), c.red);
    for (const auto& [uid, look] : looks) {
      const std::array<int, 3> own = uid == "FACE-1"   ? kBlue
                                     : uid == "FACE-2" ? kUncoloured
                                                       : kGrey;
      EXPECT_EQ(look.own, own) << uid;
      EXPECT_EQ(look.colour, c.red.count(uid) ? kMarked : own) << uid;
      EXPECT_FALSE(look.deviation) << uid;
    }
  }
}

// Each channel of a colour a fraction t of the way from own to the failure
// colour.
std::array<int, 3> Along(const std::array<int, 3>& own, double t) {
  std::array<int, 3> c{};
  for (int i = 0; i < 3; ++i)
    c[i] = static_cast<int>(std::lround(own[i] + (kMarked[i] - own[i]) * t));
  return c;
}

TEST(FaceLooks, DeviationsRunFromTheFilesColourToTheFailureColour) {
  const double tolerance = 0.1;
  const struct {
    std::map<std::string, double> deviations;
    std::map<std::string, std::array<int, 3>> colours;
  } cases[] = {
      // Within tolerance, the file's colours, the limit included.
      {{{"FACE-1", 0.0}, {"FACE-2", 0.1}, {"FACE-3", 0.05}},
       {{"FACE-1", kBlue}, {"FACE-2", kUncoloured}, {"FACE-3", kGrey}}},
      // The largest is the failure colour; just beyond tolerance is
      // already 0.6 of the way; half way between is 0.8.
      {{{"FACE-1", 0.1 + 1e-9}, {"FACE-3", 0.55}, {"FACE-4", 1.0}},
       {{"FACE-1", Along(kBlue, 0.6)},
        {"FACE-3", Along(kGrey, 0.8)},
        {"FACE-4", kMarked}}},
      // A single face beyond tolerance is the largest: the failure colour.
      {{{"FACE-2", 3.0}}, {{"FACE-2", kMarked}}},
  };
  const StepPart part = TwoSolids();
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.deviations));
    const std::map<std::string, FaceLook> looks =
        FaceLooksOf(part, {}, c.deviations, tolerance, kMarked);
    for (const auto& [uid, colour] : c.colours) {
      const FaceLook& look = looks.at(uid);
      EXPECT_EQ(look.colour, colour) << uid;
      ASSERT_TRUE(look.deviation) << uid;
      EXPECT_EQ(*look.deviation, c.deviations.at(uid)) << uid;
      const bool beyond = *look.deviation > tolerance;
      EXPECT_EQ(look.failing, beyond) << uid;
      // Out of tolerance always reads in the failure colour's tone,
      // nearer it than the face's own colour.
      if (beyond) {
        EXPECT_LT(ColourDistance(colour, kMarked),
                  ColourDistance(colour, look.own))
            << uid;
      }
    }
  }
}

// A deviation decides a face's colour even under a failing solid, as it is
// the finer measure; a face without one under it shows the plain failure
// colour.
TEST(FaceLooks, ADeviationOutweighsTheRowsOfItsSolid) {
  const std::map<std::string, FaceLook> looks =
      FaceLooksOf(TwoSolids(), {"SOLID-1"}, {{"FACE-1", 0.01}}, 0.1, kMarked);
  EXPECT_EQ(looks.at("FACE-1").colour, kBlue);
  EXPECT_TRUE(looks.at("FACE-1").failing);
  EXPECT_EQ(looks.at("FACE-2").colour, kMarked);
}

ValidationRow Row(const std::string& element, bool ok,
                  const std::vector<std::string>& uids) {
  ValidationRow row;
  row.element = element;
  row.result = PassIf(ok);
  row.expectedUids = uids;
  row.actualUids = uids;
  return row;
}

HtmlReport CheckReport() {
  HtmlReport report;
  report.title = "check two.step";
  report.sides.push_back({"two.step", TwoSolids(), {}, {}});
  FaceMesh triangle;
  triangle.uid = "FACE-3";
  triangle.positions = {0, 0, 0, 1, 0, 0, 0.25f, 1.0000004f, 0};
  triangle.triangles = {0, 1, 2};
  report.sides[0].meshes.push_back(triangle);
  Validation v;
  v.expectedName = "file";
  v.actualName = "measured";
  v.rows = {Row("PART-1 first-ok", true, {"PART-1"}),
            Row("SOLID-1 first-failing", false, {"SOLID-1"}),
            Row("SOLID-2 second-ok", true, {"SOLID-2"}),
            Row("SOLID-2 second-failing", false, {"SOLID-2"})};
  report.verdict = v;
  return report;
}

TEST(HtmlReportData, RowsFailingFirstEachInTheTablesOrder) {
  const std::string data = HtmlReportData(CheckReport());
  ASSERT_TRUE(IsJson(data)) << data;
  std::vector<std::size_t> at;
  for (const char* element :
       {"first-failing", "second-failing", "first-ok", "second-ok"})
    at.push_back(data.find(element));
  EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
  EXPECT_EQ(std::count(at.begin(), at.end(), std::string::npos), 0);
  // Each row carries its elements on both sides.
  EXPECT_NE(data.find("\"uids\":[[\"SOLID-1\"],[\"SOLID-1\"]]"),
            std::string::npos);
}

TEST(HtmlReportData, FacesCarryTheirMeshLookAndDeviation) {
  HtmlReport report = CheckReport();
  std::string data = HtmlReportData(report);
  // The failing SOLID-2 marks FACE-3, the one face meshed, in red, which
  // no face of the part uses; coordinates to a micrometre; no deviation
  // measured, no legend.
  EXPECT_NE(data.find("{\"uid\":\"FACE-3\",\"own\":[160,162,166],"
                      "\"colour\":[220,20,20],\"failing\":true,"
                      "\"deviation\":null,\"positions\":[0,0,0,1,0,0,0.25,1,"
                      "0],\"triangles\":[0,1,2]}"),
            std::string::npos)
      << data;
  EXPECT_NE(data.find("\"legend\":null"), std::string::npos);
  EXPECT_NE(data.find("\"failureColour\":[220,20,20]"), std::string::npos);
  report.verdict.reset();
  report.distanceTolerance = 0.1;
  report.sides[0].faceDeviations = {{"FACE-3", 0.4}, {"FACE-1", 0.02}};
  data = HtmlReportData(report);
  EXPECT_NE(data.find("\"failing\":true,\"deviation\":0.4"), std::string::npos)
      << data;
  EXPECT_NE(data.find("\"legend\":{\"tolerance\":0.1,\"largest\":0.4}"),
            std::string::npos)
      << data;
}

// A row not read (its part file missing) reds no face: nothing of it was
// measured to fail; the same row read and out of tolerance does.
TEST(HtmlReportData, ARowNotReadRedsNoFace) {
  for (const bool notRead : {true, false}) {
    HtmlReport report = CheckReport();
    ValidationRow row = Row("SOLID-2 boxb", false, {"SOLID-2"});
    row.expected = side::Scalar{125.0};
    row.actual = notRead ? RowSide(side::NotRead()) : side::Scalar{100.0};
    report.verdict->rows = {row};
    const std::string data = HtmlReportData(report);
    EXPECT_NE(data.find(std::string("\"uid\":\"FACE-3\",\"own\":[160,162,166],"
                                    "\"colour\":") +
                        (notRead ? "[160,162,166],\"failing\":false"
                                 : "[220,20,20],\"failing\":true")),
              std::string::npos)
        << data;
    EXPECT_NE(data.find(notRead ? "\"not read\"" : "\"out of tolerance\""),
              std::string::npos)
        << data;
  }
}

// A name in another encoding than UTF-8 (a byte 0xff) never stops the
// data being JSON: the byte reads as U+FFFD.
TEST(HtmlReportData, ANameThatIsNotUtf8StaysJson) {
  HtmlReport report = CheckReport();
  report.verdict->rows[0].element = "bad \xff name";
  report.sides[0].part.elements[1].name = "caf\xe9";
  const std::string data = HtmlReportData(report);
  EXPECT_TRUE(IsJson(data)) << data;
  EXPECT_NE(data.find("bad \xEF\xBF\xBD name"), std::string::npos) << data;
  EXPECT_NE(data.find("caf\xEF\xBF\xBD"), std::string::npos) << data;
}

std::size_t Occurrences(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos;
       at = text.find(what, at + 1))
    ++count;
  return count;
}

// A comparison whose after side colours a face red itself: what fails on
// either side shows in one other colour, and the red face stays red.
TEST(HtmlReportData, AFilesOwnRedIsNeverTheFailureColour) {
  HtmlReport report = CheckReport();
  report.verdict->rows[1].result =
      RowResult::Pass;  // SOLID-1, over FACE-1, passes
  report.sides.push_back(report.sides[0]);
  report.sides[1].title = "after";
  report.sides[1].part.elements[4].color = {255, 0, 0};  // FACE-1
  FaceMesh face1 = report.sides[0].meshes[0];
  face1.uid = "FACE-1";
  report.sides[1].meshes.push_back(face1);
  const std::string data = HtmlReportData(report);
  ASSERT_TRUE(IsJson(data)) << data;
  EXPECT_EQ(Occurrences(data, "\"failureColour\":[230,0,210]"), 1U) << data;
  // FACE-3 fails on both sides, in magenta; FACE-1 passes, in its red.
  EXPECT_EQ(Occurrences(data, "\"colour\":[230,0,210],\"failing\":true"), 2U)
      << data;
  EXPECT_EQ(Occurrences(data,
                        "{\"uid\":\"FACE-1\",\"own\":[255,0,0],"
                        "\"colour\":[255,0,0],\"failing\":false"),
            1U)
      << data;
}

// Names come from the file: none may close the page's script or title.
TEST(HtmlReportPage, NamesFromTheFileStayData) {
  HtmlReport report = CheckReport();
  const std::string hostile = "</script><script>alert(1)</script>";
  report.title = "check " + hostile;
  report.sides[0].part.elements[2].name = hostile;
  report.verdict->rows[0].element = hostile;
  const std::string page = HtmlReportPage(report);
  EXPECT_EQ(Occurrences(page, "</script"), 4U)
      << "the data, three.js, its controls, the viewer";
  EXPECT_EQ(page.find("<script>alert"), std::string::npos);
  EXPECT_NE(page.find("<title>check &lt;/script&gt;"), std::string::npos);
  EXPECT_NE(page.find("\\u003c/script>\\u003cscript>alert"), std::string::npos);
}

}  // namespace

}  // namespace idcard

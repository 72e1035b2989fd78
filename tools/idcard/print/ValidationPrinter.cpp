/*
 * Turns a Validation into a text table or a JSON object. Both are driven by kColumns, which ties
 * each column's title to the functions that make its cell, so a column is added or changed in one
 * place; ColumnTitles and RowCells hand out the same columns as plain text. A row's two sides are
 * variants, worded by SideText and SideJson. What fits no column goes on indented lines beneath
 * the row in the table, and into additional members of the row's object in JSON.
 */
#include "print/ValidationPrinter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "judge/rows/Verdict.h"
#include "print/AuditText.h"
#include "print/JsonText.h"
#include "print/ReadDetails.h"

namespace idcard {

namespace {

// Visits a side with one overload per payload.
template <typename... Forms>
struct Overloaded : Forms... {
  using Forms::operator()...;
};
// This guide lets Overloaded{...} take its template arguments from the lambdas it is given, which
// C++17 does not work out for an aggregate without it.
template <typename... Forms>
Overloaded(Forms...) -> Overloaded<Forms...>;

std::string Point(const std::array<double, 3>& v) {
  char text[128];
  std::snprintf(text, sizeof text, "(%.6f, %.6f, %.6f)", v[0], v[1], v[2]);
  return text;
}

std::string Fixed(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.6f", value);
  return text;
}

// The placement a row found, as the table's cell gives it: before's is as
// it is.
std::string PlacementText(const RigidPlacement& placement) {
  const std::array<double, 3>& t = placement.translation;
  // Only an exact zero in both angle and translation reads "as is"; a tiny movement is still shown
  // as a placement, even if its figures round to zero. The distance is the length of the
  // translation, so (3, 4, 0) gives "moved 5.000000".
  if (placement.AngleDegrees() == 0.0 && t == std::array<double, 3>{0, 0, 0})
    return "as is";
  char text[128];
  std::snprintf(text, sizeof text, "rotated %.6f deg, moved %.6f",
                placement.AngleDegrees(), std::hypot(t[0], t[1], t[2]));
  return text;
}

Json PlacementJson(const RigidPlacement& placement) {
  return {{"angle_degrees", placement.AngleDegrees()},
          {"axis", json::Point(placement.Axis())},
          {"translation", json::Point(placement.translation)}};
}

// Serves the table's cell and the JSON alike, so both carry the same words.
std::string GeometryText(const side::Geometry& geometry) {
  return geometry.present ? "geometry to measure" : "none: empty bounding box";
}

// One side of a row as the table shows it.
std::string SideText(const RowSide& side) {
  // std::visit needs a lambda for each payload and the same return type from them all. That is why
  // the lambdas that return a literal spell out std::string: left to deduction they would return
  // const char* and the call would not compile. A new payload needs a lambda here and in SideJson.
  return std::visit(
      Overloaded{
          [](const side::Scalar& s) { return Fixed(s.value); },
          [](const side::Point& p) { return Point(p.at); },
          [](const side::Count& c) { return std::to_string(c.value); },
          [](const side::Read& r) { return ReadText(r); },
          [](const side::Geometry& g) { return GeometryText(g); },
          [](const side::Lone& l) {
            return "volume " + Fixed(l.solid.volume) + " at " +
                   Point(l.solid.centroid);
          },
          [](const side::None&) -> std::string { return "none"; },
          [](const side::Scale& s) -> std::string {
            // Only a factor of exactly 1 reads "as is"; 25.4 gives "scaled by 25.4".
            if (s.factor == 1.0) return "as is";
            char text[32];
            std::snprintf(text, sizeof text, "scaled by %g", s.factor);
            return text;
          },
          [](const side::Placement& p) { return PlacementText(p.placement); },
          [](const side::Sampled& s) {
            return std::to_string(s.points) + " points";
          },
          [](const side::NoShape&) -> std::string {
            return "no shape: an ID card";
          },
          [](const side::Text& t) { return t.text; },
          [](const side::Quality& q) { return q.text; },
          [](const side::NotRead&) -> std::string { return "not read"; },
      },
      side);
}

// One side of a row in JSON: a number, a point, the read's failures, a
// text where there is no number; null for a side that holds nothing or
// was not read.
Json SideJson(const RowSide& side) {
  // Each lambda must give Json, so those that return a plain number, text or nullptr name the
  // type. The values are not rounded as in SideText, and some say less or more: a lone solid gives
  // its volume without its centroid, a scale of 1 stays a number, and a placement becomes an
  // object with its axis.
  return std::visit(
      Overloaded{
          [](const side::Scalar& s) -> Json { return s.value; },
          [](const side::Point& p) { return json::Point(p.at); },
          [](const side::Count& c) -> Json { return c.value; },
          [](const side::Read& r) { return ReadJson(r); },
          [](const side::Geometry& g) -> Json { return GeometryText(g); },
          [](const side::Lone& l) -> Json { return l.solid.volume; },
          [](const side::None&) -> Json { return nullptr; },
          [](const side::Scale& s) -> Json { return s.factor; },
          [](const side::Placement& p) { return PlacementJson(p.placement); },
          [](const side::Sampled& s) -> Json { return s.points; },
          [](const side::NoShape&) -> Json { return nullptr; },
          [](const side::Text& t) -> Json { return t.text; },
          [](const side::Quality& q) -> Json { return q.text; },
          [](const side::NotRead&) -> Json { return nullptr; },
      },
      side);
}

Json LoneSolidsJson(const std::vector<LoneSolid>& solids) {
  Json list = Json::array();
  for (const LoneSolid& s : solids) {
    list.push_back({{"uid", s.uid},
                    {"name", s.name},
                    {"volume", s.volume},
                    {"centroid", json::Point(s.centroid)}});
  }
  return list;
}

std::string Scientific(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3e", value);
  return text;
}

// Exponent form with three decimals, so 0.00123 gives "1.230e-03"; a dash stands for a row without
// a deviation.
std::string DeviationText(const ValidationRow& row) {
  return row.deviation ? Scientific(*row.deviation) : "-";
}

// The table mixes shares of the expected value and distances in one
// column, so each cell says which it is; a count's difference has no unit.
std::string DeviationWithUnit(const ValidationRow& row) {
  // Without a tolerance kind there is nothing to tell a distance from a share, so the number
  // stands alone, as does the dash of a row without a deviation.
  if (!row.deviation || !row.kind) return DeviationText(row);
  return DeviationText(row) + (IsDistance(*row.kind) ? " mm" : " relative");
}

std::string ResultText(const ValidationRow& row) {
  switch (row.result) {
    case RowResult::Pass:
      return "ok";
    case RowResult::Warning:
      return "warning";
    case RowResult::NotChecked:
      return "not checked";
    case RowResult::Fail:
      // Fail leaves the switch for the line below, which tells a row that could not be read from
      // one that was measured and found out of tolerance. With no default here, a compiler can
      // warn when a new RowResult is left out.
      break;
  }
  return row.NotRead() ? "not read" : "out of tolerance";
}

// The faces of a shape row whose largest distance is over the tolerance
// (or not a number), before's first.
std::vector<FaceDistance> FacesOver(const ValidationRow& row,
                                    const Validation& v) {
  std::vector<FaceDistance> over;
  // A row without a shape result has no faces to give. One that has faces needs v.shapeTolerance
  // to be set, as it is dereferenced below without a check.
  if (!row.shape) return over;
  for (const FaceDistance& face : row.shape->faces) {
    // The negated test is what keeps a deviation that is not a number: any comparison with NaN is
    // false, so a plain "greater than" would drop that face. A deviation equal to the tolerance is
    // not over it.
    if (!(face.deviation <= *v.shapeTolerance)) over.push_back(face);
  }
  return over;
}

std::string SideName(const FaceDistance& face) {
  return face.before ? "before" : "after";
}

// Beneath a shape row: its rms, and each face over the tolerance.
void PrintShapeFaces(std::FILE* out, const ValidationRow& row,
                     const Validation& v) {
  if (!row.shape) return;
  // The same selection as in AddShapeJson, so the table and the JSON name the same faces.
  const std::vector<FaceDistance> over = FacesOver(row, v);
  std::fprintf(out, "    rms %s; %zu faces over the shape tolerance\n",
               Scientific(row.shape->rms).c_str(), over.size());
  for (const FaceDistance& face : over) {
    // The UID is shown in either case, and the name after it only where the face has one.
    const std::string label =
        SideName(face) + " " +
        (face.name.empty() ? face.uid : face.uid + " " + face.name);
    std::fprintf(out, "    %-32s %s at %s\n", label.c_str(),
                 Scientific(face.deviation).c_str(), Point(face.at).c_str());
  }
}

// Beneath a placement row: the rotation's axis, the translation (in
// before's unit, after scaled back), and what it was fitted on.
void PrintPlacement(std::FILE* out, const ValidationRow& row) {
  if (!row.placement) return;
  const RigidPlacement& placement = row.placement->placement;
  std::fprintf(out,
               "    rotation %.6f deg about %s, then translation %s; fitted "
               "on %d solids\n",
               placement.AngleDegrees(), Point(placement.Axis()).c_str(),
               Point(placement.translation).c_str(), row.placement->solids);
}

// The members are added only where the row has a placement, so a reader of the JSON must allow for
// their absence.
void AddPlacementJson(Json& object, const ValidationRow& row) {
  if (!row.placement) return;
  object["solids"] = row.placement->solids;
  object["rotation_determined"] = row.placement->placement.rotationDetermined;
}

// Only the faces over the tolerance are listed, so an empty list on a shape row means that none
// was over, not that none was measured.
void AddShapeJson(Json& object, const ValidationRow& row, const Validation& v) {
  if (!row.shape) return;
  Json faces = Json::array();
  for (const FaceDistance& face : FacesOver(row, v)) {
    faces.push_back({{"side", SideName(face)},
                     {"uid", face.uid},
                     {"name", face.name},
                     {"deviation", face.deviation},
                     {"at", json::Point(face.at)}});
  }
  object["rms"] = row.shape->rms;
  object["faces"] = faces;
}

using RowText = std::string (*)(const ValidationRow&);
using RowJson = Json (*)(const ValidationRow&);
using Title = std::string (*)(const Validation&);

// One column of the rows: its title and width in the table (0: the last,
// not padded), its key in JSON (null: the title), and the cell in each form:
// the table's where it says more than the CSV's plain value (null: the
// same).
struct Column {
  Title title;
  int width;
  const char* key;
  RowText text;
  RowJson json;
  RowText table = nullptr;

  // The table's cell may differ from the plain one, so whatever measures or prints the table must
  // call this and not text.
  std::string TableCell(const ValidationRow& row) const {
    return table ? table(row) : text(row);
  }
};

// The order here is the order of the table's columns, of RowCells and of the first members in
// JSON. The two sides are titled by the validation's own expectedName and actualName, which also
// become their JSON keys. The last column is titled "result" but keyed "ok": it holds a true or
// false, and leaves the key "result" free for the result's name, which RowObject adds.
const Column kColumns[] = {
    {[](const Validation&) -> std::string { return "element"; }, 24, nullptr,
     [](const ValidationRow& r) { return r.element; },
     [](const ValidationRow& r) -> Json { return r.element; }},
    {[](const Validation&) -> std::string { return "property"; }, 9, nullptr,
     [](const ValidationRow& r) -> std::string {
       // An item is the more exact name, so it takes the property's place in the text; in JSON the
       // property stays and RowObject adds the item beside it.
       return r.item.empty() ? PropertyName(r.property) : r.item;
     },
     [](const ValidationRow& r) -> Json { return PropertyName(r.property); }},
    {[](const Validation& v) { return v.expectedName; }, 40, nullptr,
     [](const ValidationRow& r) { return SideText(r.expected); },
     [](const ValidationRow& r) { return SideJson(r.expected); }},
    {[](const Validation& v) { return v.actualName; }, 40, nullptr,
     [](const ValidationRow& r) { return SideText(r.actual); },
     [](const ValidationRow& r) { return SideJson(r.actual); }},
    {[](const Validation&) -> std::string { return "deviation"; }, 12, nullptr,
     DeviationText,
     [](const ValidationRow& r) -> Json {
       // Both branches are wrapped in Json because a double and nullptr have no common type for
       // the conditional.
       return r.deviation ? Json(*r.deviation) : Json(nullptr);
     },
     DeviationWithUnit},
    {[](const Validation&) -> std::string { return "result"; }, 0, "ok",
     ResultText, [](const ValidationRow& r) -> Json { return r.Holds(); }},
};

std::string Padded(const std::string& text, int width) {
  if (width == 0) return text;
  const std::size_t wide = static_cast<std::size_t>(width);
  // One space always separates a padded column from the next, even where the text fills or exceeds
  // the width: "ok" at width 5 gives three spaces of padding and one more. Widths count bytes, so
  // a UTF-8 character of two bytes counts as two.
  return text.size() < wide ? text + std::string(wide - text.size(), ' ') + " "
                            : text + " ";
}

// Starts with the columns and then adds what only some rows have. The UIDs are put in an explicit
// Json::array, since nlohmann takes a braced list for an object when each of its items is an array
// of two that begins with a string, as two pairs of UIDs would be.
Json RowObject(const ValidationRow& row, const Validation& v) {
  Json object = Json::object();
  for (const Column& column : kColumns)
    object[column.key ? column.key : column.title(v)] = column.json(row);
  // The name keeps apart what the "ok" member folds into true or false.
  object["result"] = RowResultName(row.result);
  if (row.NotRead()) object["not_read"] = true;
  if (!row.item.empty()) object["item"] = row.item;
  // The two members come together: contradicts has a meaning only beside an implied value.
  if (row.implied) {
    object["implied"] = SideJson(*row.implied);
    object["contradicts"] = row.contradicts;
  }
  AddShapeJson(object, row, v);
  AddPlacementJson(object, row);
  // A quality row's faces and edges, as the report selects them.
  if (IsQualityProperty(row.property))
    object["uids"] =
        Json::array({Json(row.expectedUids), Json(row.actualUids)});
  return object;
}

Json CountsJson(const Validation& v) {
  Json counts = Json::object();
  // Two numbers in braces make a JSON array, so a kind with 3 before and 4 after is written as [3,
  // 4].
  for (const KindCount& count : v.counts)
    counts[KindsName(count.kind)] = {count.before, count.after};
  return counts;
}

// Optional figures are null where absent.
Json OrNull(const std::optional<double>& value) {
  return value ? Json(*value) : Json(nullptr);
}

}  // namespace

std::string KindsName(TypeOfElement kind) {
  std::string name;
  // The cast to unsigned char is needed because tolower is undefined for a negative char.
  for (const char* c = TypeOfElementName(kind); *c != '\0'; ++c)
    name += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  // A final y turns into "ies", so "assembly" gives "assemblies", and other names take an s, as
  // "solid" gives "solids". back() needs a name that is not empty.
  return name.back() == 'y' ? name.substr(0, name.size() - 1) + "ies"
                            : name + "s";
}

// Gives an empty string where the file implies nothing for the row; a caller can use that instead
// of testing row.implied itself.
std::string ImpliedText(const ValidationRow& row) {
  if (!row.implied) return "";
  return "the file's components imply " + SideText(*row.implied) + ": " +
         (row.contradicts ? "the file contradicts itself"
                          : "the file agrees with itself");
}

std::string NotReadText(const Validation& v) {
  // The count picks singular or plural in three places, so one row gives "1 row not read" with "it
  // is", and two give "2 rows not read" with "they are". Zero gives an empty string, which
  // PrintRows takes to mean that there is no line to print.
  const int count = v.NotReadCount();
  if (count == 0) return "";
  return std::to_string(count) + (count == 1 ? " row" : " rows") +
         " not read: nothing was measured of what " +
         (count == 1 ? "it is" : "they are") +
         " about (a part file that is missing), so " +
         (count == 1 ? "it is" : "they are") +
         " neither passed nor out of tolerance";
}

std::vector<std::string> ColumnTitles(const Validation& v) {
  std::vector<std::string> titles;
  for (const Column& column : kColumns) titles.push_back(column.title(v));
  return titles;
}

// Takes text and not TableCell, so a deviation comes without its unit. Cells stand in the order of
// ColumnTitles, because both go through kColumns.
std::vector<std::string> RowCells(const ValidationRow& row) {
  std::vector<std::string> cells;
  for (const Column& column : kColumns) cells.push_back(column.text(row));
  return cells;
}

namespace {

// The table of the rows, each with the lines beneath it, and the count of
// those not read.
void PrintRows(std::FILE* out, const Validation& v) {
  // Each padded column is as wide as its widest cell, at least its width.
  std::vector<int> widths;
  for (const Column& column : kColumns) {
    std::size_t wide = static_cast<std::size_t>(column.width);
    for (const ValidationRow& row : v.rows) {
      // Measures the cell as TableCell will print it, unit included. The last column is left at 0,
      // which tells Padded to add nothing after it and keeps spaces off the line's end.
      if (column.width > 0) wide = std::max(wide, column.TableCell(row).size());
    }
    widths.push_back(static_cast<int>(wide));
  }
  std::string line;
  for (std::size_t c = 0; c < std::size(kColumns); ++c)
    line += Padded(kColumns[c].title(v), widths[c]);
  std::fprintf(out, "%s\n", line.c_str());
  for (const ValidationRow& row : v.rows) {
    line.clear();
    for (std::size_t c = 0; c < std::size(kColumns); ++c)
      line += Padded(kColumns[c].TableCell(row), widths[c]);
    std::fprintf(out, "%s\n", line.c_str());
    // The lines beneath a row are indented by four spaces and follow it at once, before the next
    // row: what is implied, the read's entities, the faces, then the placement. Each part prints
    // nothing where the row has no such details.
    if (row.implied) std::fprintf(out, "    %s\n", ImpliedText(row).c_str());
    for (const std::string& read : ReadLines(row))
      std::fprintf(out, "    %s\n", read.c_str());
    PrintShapeFaces(out, row, v);
    PrintPlacement(out, row);
  }
  const std::string notRead = NotReadText(v);
  if (!notRead.empty()) std::fprintf(out, "%s\n", notRead.c_str());
}

}  // namespace

void PrintTable(std::FILE* out, const Validation& v, const AuditTrail& audit) {
  // The run's own lines and the notes come first, then the counts, the rows and, at the very end,
  // the verdict. Counts and rows are skipped where there are none.
  for (const std::string& line : AuditLines(audit))
    std::fprintf(out, "%s\n", line.c_str());
  for (const std::string& note : v.notes)
    std::fprintf(out, "%s\n", note.c_str());
  if (!v.counts.empty()) {
    std::fprintf(out, "%-8s %10s %10s\n", "count", "before", "after");
    for (const KindCount& count : v.counts) {
      std::fprintf(out, "%-8s %10d %10d\n", KindsName(count.kind).c_str(),
                   count.before, count.after);
    }
  }
  // The tolerances are printed only when there are rows to hold against them.
  if (!v.rows.empty()) {
    std::fprintf(out, "%s\n", ToleranceLine(audit).c_str());
    PrintRows(out, v);
  }
  // Outside the test above, so a validation without rows still ends with its verdict.
  std::fprintf(out, "%s\n", VerdictLine(v).c_str());
}

namespace {

Json ValidationJson(const Validation& v, const AuditTrail& audit) {
  // An array from the start, so a validation without rows gives [] and not null.
  Json rows = Json::array();
  for (const ValidationRow& row : v.rows) rows.push_back(RowObject(row, v));
  // One Verdict supplies passed, verdict and reason, so that the three come from the same
  // judgement.
  const Verdict verdict = Verdict::Of(v);
  return {
      {"passed", verdict.Passed()},
      {"verdict", verdict.Name()},
      {"reason", verdict.Reason()},
      {"not_read", v.NotReadCount()},
      {"warnings", v.WarningCount()},
      {"not_checked", v.NotCheckedCount()},
      {"centroid_tolerance", v.centroidTolerance},
      {"shape_tolerance", OrNull(v.shapeTolerance)},
      {"notes", v.notes},
      {"counts", CountsJson(v)},
      {"missing", LoneSolidsJson(v.missing)},
      {"extra", LoneSolidsJson(v.extra)},
      {"scale", OrNull(v.scale)},
      {"placement", v.placement ? PlacementJson(*v.placement) : Json(nullptr)},
      {"rows", rows},
      {"audit", AuditJson(audit)}};
}

}  // namespace

// Writes a single object, indented by two spaces, and a line break after it.
void PrintJson(std::FILE* out, const Validation& v, const AuditTrail& audit) {
  std::fprintf(out, "%s\n", json::Dump(ValidationJson(v, audit), 2).c_str());
}

}  // namespace idcard

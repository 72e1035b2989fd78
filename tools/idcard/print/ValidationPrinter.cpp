#include "print/ValidationPrinter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "print/JsonText.h"

namespace {

std::string Point(const std::array<double, 3>& v) {
  char text[128];
  std::snprintf(text, sizeof text, "(%.6f, %.6f, %.6f)", v[0], v[1], v[2]);
  return text;
}

std::string JsonPoint(const std::array<double, 3>& v) {
  return "[" + json::Number(v[0]) + ", " + json::Number(v[1]) + ", " +
         json::Number(v[2]) + "]";
}

// The placement a row found, as the table's cell gives it.
std::string PlacementText(const RigidPlacement& placement) {
  const std::array<double, 3>& t = placement.translation;
  char text[128];
  std::snprintf(text, sizeof text, "rotated %.6f deg, moved %.6f",
                placement.AngleDegrees(), std::hypot(t[0], t[1], t[2]));
  return text;
}

std::string PlacementJson(const RigidPlacement& placement) {
  return "{\"angle_degrees\": " + json::Number(placement.AngleDegrees()) +
         ", \"axis\": " + JsonPoint(placement.Axis()) +
         ", \"translation\": " + JsonPoint(placement.translation) + "}";
}

// One side of a row as the table shows it.
std::string SideText(const ValidationRow& row, bool expected) {
  const std::array<double, 3>& v = expected ? row.expected : row.actual;
  char text[128];
  switch (row.property) {
    case Property::Geometry:
      return expected ? "geometry to measure" : "none: empty bounding box";
    case Property::Read:
      if (!expected && !row.missingFiles.empty())
        return "missing files: " + row.missingFiles;
      return expected ? "read whole"
                      : std::to_string(static_cast<long>(v[0])) +
                            " of its entities failed";
    case Property::Centroid:
    case Property::NotionalCentroid:
      return Point(v);
    case Property::Children:
    case Property::Solids:
      return std::to_string(static_cast<long>(v[0]));
    case Property::Missing:
    case Property::Extra:
      if (expected != (row.property == Property::Missing)) return "none";
      std::snprintf(text, sizeof text, "volume %.6f at ", v[0]);
      return text + Point(row.where);
    case Property::Scale:
      if (expected) return "as is";
      std::snprintf(text, sizeof text, "scaled by %g", v[0]);
      return text;
    case Property::Shape:
      if (v[0] < 0) return "no shape: an ID card";
      return std::to_string(static_cast<long>(v[0])) + " points";
    case Property::Placement:
      if (expected) return "as is";
      return PlacementText(row.placement->placement);
    case Property::Volume:
    case Property::Area:
      break;
  }
  std::snprintf(text, sizeof text, "%.6f", v[0]);
  return text;
}

std::string SideJson(const ValidationRow& row, bool expected) {
  const std::array<double, 3>& v = expected ? row.expected : row.actual;
  const bool lone =
      row.property == Property::Missing || row.property == Property::Extra;
  if (lone && expected != (row.property == Property::Missing)) return "null";
  if (row.property == Property::Shape && v[0] < 0) return "null";
  if (row.property == Property::Placement)
    return PlacementJson(expected ? RigidPlacement()
                                  : row.placement->placement);
  if (row.property == Property::Centroid ||
      row.property == Property::NotionalCentroid)
    return JsonPoint(v);
  return json::Number(v[0]);
}

std::string JsonLoneSolids(const std::vector<LoneSolid>& solids) {
  std::string list = "[";
  for (const LoneSolid& s : solids) {
    list += std::string(list.size() > 1 ? ", " : "") +
            "{\"uid\": " + json::String(s.uid) +
            ", \"name\": " + json::String(s.name) +
            ", \"volume\": " + json::Number(s.volume) +
            ", \"centroid\": " + JsonPoint(s.centroid) + "}";
  }
  return list + "]";
}

std::string Scientific(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3e", value);
  return text;
}

std::string DeviationText(const ValidationRow& row) {
  return Scientific(row.deviation);
}

// The faces of a shape row whose largest distance is over the tolerance
// (or not a number), before's first.
std::vector<FaceDistance> FacesOver(const ValidationRow& row,
                                    const Validation& v) {
  std::vector<FaceDistance> over;
  if (!row.shape) return over;
  for (const FaceDistance& face : row.shape->faces) {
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
  const std::vector<FaceDistance> over = FacesOver(row, v);
  std::fprintf(out, "    rms %s; %zu faces over the shape tolerance\n",
               Scientific(row.shape->rms).c_str(), over.size());
  for (const FaceDistance& face : over) {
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

std::string JsonPlacement(const ValidationRow& row) {
  if (!row.placement) return "";
  return std::string(", \"solids\": ") + std::to_string(row.placement->solids) +
         ", \"rotation_determined\": " +
         (row.placement->placement.rotationDetermined ? "true" : "false");
}

std::string JsonShape(const ValidationRow& row, const Validation& v) {
  if (!row.shape) return "";
  std::string faces;
  for (const FaceDistance& face : FacesOver(row, v)) {
    faces += std::string(faces.empty() ? "" : ", ") +
             "{\"side\": " + json::String(SideName(face)) +
             ", \"uid\": " + json::String(face.uid) +
             ", \"name\": " + json::String(face.name) +
             ", \"deviation\": " + json::Number(face.deviation) +
             ", \"at\": " + JsonPoint(face.at) + "}";
  }
  return ", \"rms\": " + json::Number(row.shape->rms) + ", \"faces\": [" +
         faces + "]";
}

using RowText = std::string (*)(const ValidationRow&);
using Title = std::string (*)(const Validation&);

// One column of the rows: its title and width in the table (0: the last,
// not padded), its key in JSON (null: the title), and the cell in each form.
struct Column {
  Title title;
  int width;
  const char* key;
  RowText text;
  RowText json;
};

const Column kColumns[] = {
    {[](const Validation&) -> std::string { return "element"; }, 24, nullptr,
     [](const ValidationRow& r) { return r.element; },
     [](const ValidationRow& r) { return json::String(r.element); }},
    {[](const Validation&) -> std::string { return "property"; }, 9, nullptr,
     [](const ValidationRow& r) -> std::string {
       return PropertyName(r.property);
     },
     [](const ValidationRow& r) {
       return json::String(PropertyName(r.property));
     }},
    {[](const Validation& v) { return v.expectedName; }, 40, nullptr,
     [](const ValidationRow& r) { return SideText(r, true); },
     [](const ValidationRow& r) { return SideJson(r, true); }},
    {[](const Validation& v) { return v.actualName; }, 40, nullptr,
     [](const ValidationRow& r) { return SideText(r, false); },
     [](const ValidationRow& r) { return SideJson(r, false); }},
    {[](const Validation&) -> std::string { return "deviation"; }, 12, nullptr,
     DeviationText,
     [](const ValidationRow& r) { return json::Number(r.deviation); }},
    {[](const Validation&) -> std::string { return "result"; }, 0, "ok",
     [](const ValidationRow& r) -> std::string {
       return r.ok ? "ok" : "out of tolerance";
     },
     [](const ValidationRow& r) -> std::string {
       return r.ok ? "true" : "false";
     }},
};

std::string Padded(const std::string& text, int width) {
  if (width == 0) return text;
  const std::size_t wide = static_cast<std::size_t>(width);
  return text.size() < wide ? text + std::string(wide - text.size(), ' ') + " "
                            : text + " ";
}

}  // namespace

std::string KindsName(TypeOfElement kind) {
  std::string name;
  for (const char* c = TypeOfElementName(kind); *c != '\0'; ++c)
    name += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  return name.back() == 'y' ? name.substr(0, name.size() - 1) + "ies"
                            : name + "s";
}

std::string ImpliedText(const ValidationRow& row) {
  if (!row.implied) return "";
  ValidationRow implied = row;
  implied.expected = *row.implied;
  return "the file's components imply " + SideText(implied, true) + ": " +
         (row.contradicts ? "the file contradicts itself"
                          : "the file agrees with itself");
}

std::vector<std::string> ColumnTitles(const Validation& v) {
  std::vector<std::string> titles;
  for (const Column& column : kColumns) titles.push_back(column.title(v));
  return titles;
}

std::vector<std::string> RowCells(const ValidationRow& row) {
  std::vector<std::string> cells;
  for (const Column& column : kColumns) cells.push_back(column.text(row));
  return cells;
}

void PrintTable(std::FILE* out, const Validation& v) {
  for (const std::string& note : v.notes)
    std::fprintf(out, "%s\n", note.c_str());
  if (!v.counts.empty()) {
    std::fprintf(out, "%-8s %10s %10s\n", "count", "before", "after");
    for (const KindCount& count : v.counts) {
      std::fprintf(out, "%-8s %10d %10d\n", KindsName(count.kind).c_str(),
                   count.before, count.after);
    }
  }
  if (v.rows.empty()) return;
  std::fprintf(out, "centroid tolerance %.6g\n", v.centroidTolerance);
  if (v.shapeTolerance)
    std::fprintf(out, "shape tolerance %.6g\n", *v.shapeTolerance);
  // Each padded column is as wide as its widest cell, at least its width.
  std::vector<int> widths;
  for (const Column& column : kColumns) {
    std::size_t wide = static_cast<std::size_t>(column.width);
    for (const ValidationRow& row : v.rows) {
      if (column.width > 0) wide = std::max(wide, column.text(row).size());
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
      line += Padded(kColumns[c].text(row), widths[c]);
    std::fprintf(out, "%s\n", line.c_str());
    if (row.implied) std::fprintf(out, "    %s\n", ImpliedText(row).c_str());
    PrintShapeFaces(out, row, v);
    PrintPlacement(out, row);
  }
}

void PrintJson(std::FILE* out, const Validation& v) {
  std::fprintf(
      out,
      "{\n  \"passed\": %s,\n  \"verdict\": \"%s\",\n  "
      "\"centroid_tolerance\": %s,\n  \"shape_tolerance\": %s,\n  "
      "\"notes\": [",
      v.Passed() ? "true" : "false", v.Verdict(),
      json::Number(v.centroidTolerance).c_str(),
      v.shapeTolerance ? json::Number(*v.shapeTolerance).c_str() : "null");
  for (std::size_t i = 0; i < v.notes.size(); ++i) {
    std::fprintf(out, "%s%s", i ? ", " : "", json::String(v.notes[i]).c_str());
  }
  std::fprintf(out, "],\n  \"counts\": {");
  for (std::size_t i = 0; i < v.counts.size(); ++i) {
    const KindCount& count = v.counts[i];
    std::fprintf(out, "%s\"%s\": [%d, %d]", i ? ", " : "",
                 KindsName(count.kind).c_str(), count.before, count.after);
  }
  std::fprintf(out,
               "},\n  \"missing\": %s,\n  \"extra\": %s,\n  \"scale\": %s,\n  "
               "\"placement\": %s,\n  \"rows\": [",
               JsonLoneSolids(v.missing).c_str(),
               JsonLoneSolids(v.extra).c_str(),
               v.scale ? json::Number(*v.scale).c_str() : "null",
               v.placement ? PlacementJson(*v.placement).c_str() : "null");
  for (std::size_t i = 0; i < v.rows.size(); ++i) {
    std::string object;
    for (const Column& column : kColumns) {
      const std::string key = column.key ? column.key : column.title(v);
      object += (object.empty() ? "{" : ", ") + json::String(key) + ": " +
                column.json(v.rows[i]);
    }
    const ValidationRow& row = v.rows[i];
    if (row.implied) {
      ValidationRow implied = row;
      implied.expected = *row.implied;
      object += ", \"implied\": " + SideJson(implied, true) +
                ", \"contradicts\": " + (row.contradicts ? "true" : "false");
    }
    object += JsonShape(row, v) + JsonPlacement(row);
    std::fprintf(out, "%s\n    %s}", i ? "," : "", object.c_str());
  }
  std::fprintf(out, "\n  ]\n}\n");
}

/*
 * Reads the dimensions, geometric tolerances and datums of an XCAF document into a flat list of
 * elements, each with an id, a kind, a readable text and the uids of the part's faces or edges it
 * refers to. PmiReading goes through the three sets of labels in turn and turns each usable one
 * into a kind and a text with the helpers above it. Its Add method then numbers the element and
 * finds the geometry through ShapeUids, which is filled from the part before any label is read.
 */
#include "read/SemanticPmi.h"

#include <TCollection_HAsciiString.hxx>
#include <TDF_LabelSequence.hxx>
#include <TopExp_Explorer.hxx>
#include <XCAFDimTolObjects_DatumObject.hxx>
#include <XCAFDimTolObjects_DimensionObject.hxx>
#include <XCAFDimTolObjects_GeomToleranceObject.hxx>
#include <XCAFDoc_Datum.hxx>
#include <XCAFDoc_DimTolTool.hxx>
#include <XCAFDoc_Dimension.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_GeomTolerance.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <unordered_map>
#include <utility>

namespace {

// Six significant digits: what the file states, without the noise a
// translation adds to a number.
std::string Value(double value) {
  // The longest text this format gives for a finite number, such as -1.23457e-308, fits with room
  // to spare. A value of 12.70000001 prints as 12.7.
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

using Type = XCAFDimTolObjects_DimensionType;

// A dimension's kind and the words for what it measures.
std::pair<const char*, const char*> DimensionKind(Type type) {
  // Built on the first call and shared by later ones. The first word of a pair becomes the
  // element's kind, the second opens its text.
  static const std::map<Type, std::pair<const char*, const char*>> kKinds = {
      {XCAFDimTolObjects_DimensionType_Location_None,
       {"DIMENSIONAL_LOCATION", ""}},
      {XCAFDimTolObjects_DimensionType_Location_CurvedDistance,
       {"DIMENSIONAL_LOCATION", "curved distance"}},
      {XCAFDimTolObjects_DimensionType_Location_LinearDistance,
       {"DIMENSIONAL_LOCATION", "linear distance"}},
      {XCAFDimTolObjects_DimensionType_Location_LinearDistance_FromCenterToOuter,
       {"DIMENSIONAL_LOCATION", "linear distance centre to outer"}},
      {XCAFDimTolObjects_DimensionType_Location_LinearDistance_FromCenterToInner,
       {"DIMENSIONAL_LOCATION", "linear distance centre to inner"}},
      {XCAFDimTolObjects_DimensionType_Location_LinearDistance_FromOuterToCenter,
       {"DIMENSIONAL_LOCATION", "linear distance outer to centre"}},
      {XCAFDimTolObjects_DimensionType_Location_LinearDistance_FromOuterToOuter,
       {"DIMENSIONAL_LOCATION", "linear distance outer to outer"}},
      {XCAFDimTolObjects_DimensionType_Location_LinearDistance_FromOuterToInner,
       {"DIMENSIONAL_LOCATION", "linear distance outer to inner"}},
      {XCAFDimTolObjects_DimensionType_Location_LinearDistance_FromInnerToCenter,
       {"DIMENSIONAL_LOCATION", "linear distance inner to centre"}},
      {XCAFDimTolObjects_DimensionType_Location_LinearDistance_FromInnerToOuter,
       {"DIMENSIONAL_LOCATION", "linear distance inner to outer"}},
      {XCAFDimTolObjects_DimensionType_Location_LinearDistance_FromInnerToInner,
       {"DIMENSIONAL_LOCATION", "linear distance inner to inner"}},
      {XCAFDimTolObjects_DimensionType_Location_Angular,
       {"ANGULAR_LOCATION", "angle"}},
      {XCAFDimTolObjects_DimensionType_Location_Oriented,
       {"DIMENSIONAL_LOCATION", "oriented"}},
      {XCAFDimTolObjects_DimensionType_Location_WithPath,
       {"DIMENSIONAL_LOCATION", "along a path"}},
      {XCAFDimTolObjects_DimensionType_Size_CurveLength,
       {"DIMENSIONAL_SIZE", "curve length"}},
      {XCAFDimTolObjects_DimensionType_Size_Diameter,
       {"DIMENSIONAL_SIZE", "diameter"}},
      {XCAFDimTolObjects_DimensionType_Size_SphericalDiameter,
       {"DIMENSIONAL_SIZE", "spherical diameter"}},
      {XCAFDimTolObjects_DimensionType_Size_Radius,
       {"DIMENSIONAL_SIZE", "radius"}},
      {XCAFDimTolObjects_DimensionType_Size_SphericalRadius,
       {"DIMENSIONAL_SIZE", "spherical radius"}},
      {XCAFDimTolObjects_DimensionType_Size_ToroidalMinorDiameter,
       {"DIMENSIONAL_SIZE", "toroidal minor diameter"}},
      {XCAFDimTolObjects_DimensionType_Size_ToroidalMajorDiameter,
       {"DIMENSIONAL_SIZE", "toroidal major diameter"}},
      {XCAFDimTolObjects_DimensionType_Size_ToroidalMinorRadius,
       {"DIMENSIONAL_SIZE", "toroidal minor radius"}},
      {XCAFDimTolObjects_DimensionType_Size_ToroidalMajorRadius,
       {"DIMENSIONAL_SIZE", "toroidal major radius"}},
      {XCAFDimTolObjects_DimensionType_Size_ToroidalHighMajorDiameter,
       {"DIMENSIONAL_SIZE", "toroidal high major diameter"}},
      {XCAFDimTolObjects_DimensionType_Size_ToroidalLowMajorDiameter,
       {"DIMENSIONAL_SIZE", "toroidal low major diameter"}},
      {XCAFDimTolObjects_DimensionType_Size_ToroidalHighMajorRadius,
       {"DIMENSIONAL_SIZE", "toroidal high major radius"}},
      {XCAFDimTolObjects_DimensionType_Size_ToroidalLowMajorRadius,
       {"DIMENSIONAL_SIZE", "toroidal low major radius"}},
      {XCAFDimTolObjects_DimensionType_Size_Thickness,
       {"DIMENSIONAL_SIZE", "thickness"}},
      {XCAFDimTolObjects_DimensionType_Size_Angular, {"ANGULAR_SIZE", "angle"}},
      {XCAFDimTolObjects_DimensionType_Size_WithPath,
       {"DIMENSIONAL_SIZE", "along a path"}},
  };
  // A type not listed is still reported, as a dimensional size with no words, so its text starts
  // with the value.
  const auto found = kKinds.find(type);
  return found != kKinds.end() ? found->second
                               : std::make_pair("DIMENSIONAL_SIZE", "");
}

// The value as the file states it, with its plus/minus tolerance or as a
// range, and its unit: lengths are read in mm.
std::string DimensionText(const XCAFDimTolObjects_DimensionObject& d,
                          const char* words, bool angular) {
  std::string text = words;
  // The space is added only after words, so that a text without them does not start with a blank.
  if (!text.empty()) text += " ";
  // A range replaces the nominal value and any plus/minus tolerance: bounds 9.9 and 10.1 of a
  // diameter give "diameter 9.9..10.1 mm".
  if (d.IsDimWithRange()) {
    text += Value(d.GetLowerBound()) + ".." + Value(d.GetUpperBound());
  } else {
    text += Value(d.GetValue());
    // The signs are written as text, so the deviations are printed without their own: 10 with 0.1
    // above and 0.05 below reads "10 +0.1/-0.05", whether the lower one is stored as -0.05 or
    // 0.05.
    if (d.IsDimWithPlusMinusTolerance())
      text += " +" + Value(std::fabs(d.GetUpperTolValue())) + "/-" +
              Value(std::fabs(d.GetLowerTolValue()));
  }
  // An angle is given without a unit.
  return angular ? text : text + " mm";
}

const char* ToleranceKind(XCAFDimTolObjects_GeomToleranceType type) {
  static const std::map<XCAFDimTolObjects_GeomToleranceType, const char*>
      kKinds = {
          {XCAFDimTolObjects_GeomToleranceType_Angularity,
           "ANGULARITY_TOLERANCE"},
          {XCAFDimTolObjects_GeomToleranceType_CircularRunout,
           "CIRCULAR_RUNOUT_TOLERANCE"},
          {XCAFDimTolObjects_GeomToleranceType_CircularityOrRoundness,
           "ROUNDNESS_TOLERANCE"},
          {XCAFDimTolObjects_GeomToleranceType_Coaxiality,
           "COAXIALITY_TOLERANCE"},
          {XCAFDimTolObjects_GeomToleranceType_Concentricity,
           "CONCENTRICITY_TOLERANCE"},
          {XCAFDimTolObjects_GeomToleranceType_Cylindricity,
           "CYLINDRICITY_TOLERANCE"},
          {XCAFDimTolObjects_GeomToleranceType_Flatness, "FLATNESS_TOLERANCE"},
          {XCAFDimTolObjects_GeomToleranceType_Parallelism,
           "PARALLELISM_TOLERANCE"},
          {XCAFDimTolObjects_GeomToleranceType_Perpendicularity,
           "PERPENDICULARITY_TOLERANCE"},
          {XCAFDimTolObjects_GeomToleranceType_Position, "POSITION_TOLERANCE"},
          {XCAFDimTolObjects_GeomToleranceType_ProfileOfLine,
           "LINE_PROFILE_TOLERANCE"},
          {XCAFDimTolObjects_GeomToleranceType_ProfileOfSurface,
           "SURFACE_PROFILE_TOLERANCE"},
          {XCAFDimTolObjects_GeomToleranceType_Straightness,
           "STRAIGHTNESS_TOLERANCE"},
          {XCAFDimTolObjects_GeomToleranceType_Symmetry, "SYMMETRY_TOLERANCE"},
          {XCAFDimTolObjects_GeomToleranceType_TotalRunout,
           "TOTAL_RUNOUT_TOLERANCE"},
      };
  const auto found = kKinds.find(type);
  // A type not listed falls back to the general kind, so the tolerance is kept in the list.
  return found != kKinds.end() ? found->second : "GEOMETRIC_TOLERANCE";
}

// The names of the datums a tolerance refers to, in their order.
std::string DatumNames(const Handle(XCAFDoc_DimTolTool) & gdt,
                       const TDF_Label& tolerance) {
  TDF_LabelSequence labels;
  gdt->GetDatumWithObjectOfTolerLabels(tolerance, labels);
  std::vector<std::pair<int, std::string>> datums;
  for (const TDF_Label& label : labels) {
    Handle(XCAFDoc_Datum) datum;
    // Labels without a datum attribute, and below those without an object or a name, are left out
    // of the list.
    if (!label.FindAttribute(XCAFDoc_Datum::GetID(), datum)) continue;
    const Handle(XCAFDimTolObjects_DatumObject) object = datum->GetObject();
    if (object.IsNull() || object->GetName().IsNull()) continue;
    datums.emplace_back(object->GetPosition(), object->GetName()->ToCString());
  }
  // Pairs sort by position first and by name where positions are equal: (2, "B") and (1, "A") come
  // out as ", datums A B".
  std::sort(datums.begin(), datums.end());
  std::string names;
  for (const auto& datum : datums) names += " " + datum.second;
  // With no datum the result is empty, without the leading comma, so ToleranceText can append it
  // as it is.
  return names.empty() ? "" : ", datums" + names;
}

std::string ToleranceText(const XCAFDimTolObjects_GeomToleranceObject& t,
                          const std::string& datums) {
  std::string text = Value(t.GetValue()) + " mm";
  // Only these two zone shapes are put in words; other types of value show the number alone. A
  // value of 0.2 with a diametral zone and datums A and B reads "0.2 mm diametral zone, datums A
  // B".
  if (t.GetTypeOfValue() == XCAFDimTolObjects_GeomToleranceTypeValue_Diameter)
    text += " diametral zone";
  if (t.GetTypeOfValue() ==
      XCAFDimTolObjects_GeomToleranceTypeValue_SphericalDiameter)
    text += " spherical zone";
  return text + datums;
}

// The part's faces and edges by the shape they share with their placements.
class ShapeUids {
 public:
  // The two lists are parallel: shapes[i] is the shape of part.elements[i]. The loop stops at the
  // end of the shorter one.
  ShapeUids(const StepPart& part, const std::vector<TopoDS_Shape>& shapes) {
    for (std::size_t i = 0; i < part.elements.size() && i < shapes.size();
         ++i) {
      const MeasuredElement& e = part.elements[i];
      if (e.kind == ElemFace || e.kind == ElemEdge)
        myUids[shapes[i].TShape().get()].push_back(e.uid);
    }
  }

  // Those of the shape, or of the faces in it, or else of its edges.
  void Add(const TopoDS_Shape& shape, std::vector<std::string>& uids) const {
    if (shape.IsNull()) return;
    const std::size_t before = uids.size();
    // Faces are searched before edges, and the method returns once a type has added a uid.
    // Otherwise an element on a face would also list the edges around it.
    for (TopAbs_ShapeEnum type : {TopAbs_FACE, TopAbs_EDGE}) {
      for (TopExp_Explorer it(shape, type); it.More(); it.Next()) {
        const auto found = myUids.find(it.Current().TShape().get());
        if (found == myUids.end()) continue;
        for (const std::string& uid : found->second) {
          // The explorer meets an edge again in each face that shares it, and the caller passes
          // the same list for several shapes, so a uid already there is not added twice.
          if (std::find(uids.begin(), uids.end(), uid) == uids.end())
            uids.push_back(uid);
        }
      }
      if (uids.size() > before) return;
    }
  }

 private:
  // The keys are bare addresses that hold no reference to the shape. They are only compared, and
  // they mean something only while the shapes given to the constructor are alive.
  std::unordered_map<const TopoDS_TShape*, std::vector<std::string>> myUids;
};

class PmiReading {
 public:
  PmiReading(const Handle(TDocStd_Document) & doc, const StepPart& part,
             const std::vector<TopoDS_Shape>& shapes)
      : myGdt(XCAFDoc_DocumentTool::DimTolTool(doc->Main())),
        myShapes(XCAFDoc_DocumentTool::ShapeTool(doc->Main())),
        myUids(part, shapes) {}

  // The order of the three passes settles the order of the list and so the ids: dimensions first,
  // then tolerances, then datums.
  std::vector<PmiElement> Read() {
    TDF_LabelSequence labels;
    myGdt->GetDimensionLabels(labels);
    for (const TDF_Label& label : labels) Dimension(label);
    labels.Clear();
    myGdt->GetGeomToleranceLabels(labels);
    for (const TDF_Label& label : labels) Tolerance(label);
    labels.Clear();
    myGdt->GetDatumLabels(labels);
    for (const TDF_Label& label : labels) Datum(label);
    // Moves the member out and leaves it without its elements, so an object is good for one
    // reading.
    return std::move(myElements);
  }

 private:
  void Dimension(const TDF_Label& label) {
    Handle(XCAFDoc_Dimension) dimension;
    if (!label.FindAttribute(XCAFDoc_Dimension::GetID(), dimension)) return;
    const Handle(XCAFDimTolObjects_DimensionObject) d = dimension->GetObject();
    // Relies on the order of the library's enumeration: CommonLabel and the types after it are
    // left out.
    if (d.IsNull() ||
        d->GetType() >= XCAFDimTolObjects_DimensionType_CommonLabel)
      return;  // a label or a presentation, not a requirement
    const auto [kind, words] = DimensionKind(d->GetType());
    // The prefix matches both ANGULAR_LOCATION and ANGULAR_SIZE, the kinds whose text must not end
    // in mm.
    Add(label, kind,
        DimensionText(*d, words, std::string(kind).rfind("ANGULAR", 0) == 0));
  }

  void Tolerance(const TDF_Label& label) {
    Handle(XCAFDoc_GeomTolerance) tolerance;
    if (!label.FindAttribute(XCAFDoc_GeomTolerance::GetID(), tolerance)) return;
    const Handle(XCAFDimTolObjects_GeomToleranceObject) t =
        tolerance->GetObject();
    if (t.IsNull()) return;
    Add(label, ToleranceKind(t->GetType()),
        ToleranceText(*t, DatumNames(myGdt, label)));
  }

  void Datum(const TDF_Label& label) {
    Handle(XCAFDoc_Datum) datum;
    if (!label.FindAttribute(XCAFDoc_Datum::GetID(), datum)) return;
    const Handle(XCAFDimTolObjects_DatumObject) d = datum->GetObject();
    // Without a datum object the name comes from the attribute itself. The element is then listed
    // as a datum feature, since only an object can say that it is a target.
    const Handle(TCollection_HAsciiString) name =
        d.IsNull() ? datum->GetName() : d->GetName();
    const bool target = !d.IsNull() && d->IsDatumTarget();
    Add(label, target ? "DATUM_TARGET" : "DATUM_FEATURE",
        name.IsNull() ? "" : name->ToCString());
  }

  void Add(const TDF_Label& label, const std::string& kind,
           const std::string& text) {
    PmiElement e;
    // Numbered over all kinds together: after three dimensions the first tolerance is PMI-4.
    // Labels skipped by the callers never get here, so the numbers have no gaps.
    e.id = "PMI-" + std::to_string(myElements.size() + 1);
    e.kind = kind;
    e.text = text;
    // A label can refer to two groups of shapes, as a distance between two features does. Both go
    // into the same list of uids, which does not keep the sides apart.
    TDF_LabelSequence first, second;
    myGdt->GetRefShapeLabel(label, first, second);
    for (const TDF_LabelSequence* shapes : {&first, &second}) {
      for (const TDF_Label& shape : *shapes)
        myUids.Add(myShapes->GetShape(shape), e.uids);
    }
    // Added even when no uid was found, so an element without matching geometry still appears.
    myElements.push_back(std::move(e));
  }

  Handle(XCAFDoc_DimTolTool) myGdt;
  Handle(XCAFDoc_ShapeTool) myShapes;
  ShapeUids myUids;
  std::vector<PmiElement> myElements;
};

}  // namespace

std::vector<PmiElement> ReadSemanticPmi(
    const Handle(TDocStd_Document) & doc, const StepPart& part,
    const std::vector<TopoDS_Shape>& elementShapes) {
  // The reader lives for this one call. The document must not be null, and elementShapes must
  // follow the order of part.elements.
  return PmiReading(doc, part, elementShapes).Read();
}

/*
 * Sums up the graphics of a PMI annotation: the length, segment count and length-weighted centre
 * of its curves, and its text. Of unwraps a draughting callout into its occurrences, Occurrence
 * takes the item out of each styled one, and Item recurses through sets until it reaches
 * polylines, tessellated curves or text literals. Polylines and tessellated curves are tallied
 * apart. Coordinates are multiplied by scale as they are read, so the sums are already in the
 * scaled unit.
 */
#include "read/pmi/AnnotationFigures.h"

#include <StepGeom_CartesianPoint.hxx>
#include <StepGeom_Polyline.hxx>
#include <StepShape_GeometricSet.hxx>
#include <StepShape_GeometricSetSelect.hxx>
#include <StepVisual_CoordinatesList.hxx>
#include <StepVisual_DraughtingCallout.hxx>
#include <StepVisual_DraughtingCalloutElement.hxx>
#include <StepVisual_StyledItem.hxx>
#include <StepVisual_TessellatedCurveSet.hxx>
#include <StepVisual_TessellatedGeometricSet.hxx>
#include <StepVisual_TextLiteral.hxx>
#include <TColStd_HSequenceOfInteger.hxx>
#include <TColgp_HArray1OfXYZ.hxx>
#include <TCollection_HAsciiString.hxx>
#include <optional>

namespace idcard {

namespace {

// A point with fewer than three coordinates has 0 for the others.
gp_XYZ Coordinates(const Handle(StepGeom_CartesianPoint) & point,
                   double scale) {
  gp_XYZ at(0, 0, 0);
  for (int i = 1; i <= std::min(3, point->NbCoordinates()); ++i)
    at.SetCoord(i, point->CoordinatesValue(i) * scale);
  return at;
}

}  // namespace

// Adds the segment's midpoint weighted by its length. From (0,0,0) to (4,0,0), length grows by 4
// and moment by (8,0,0); then on to (4,2,0), by 2 and (8,2,0). The centre is (16,2,0) / 6, about
// (2.67, 0.33, 0).
void AnnotationFigures::Curves::Segment(const gp_XYZ& from, const gp_XYZ& to) {
  const double along = (to - from).Modulus();
  length += along;
  moment += (from + to) * (0.5 * along);
  ++segments;
}

std::optional<std::array<double, 3>> AnnotationFigures::Curves::Centre() const {
  // No curves, or only segments of zero length, would mean dividing by zero.
  if (length <= 0.0) return std::nullopt;
  const gp_XYZ centre = moment / length;
  return std::array<double, 3>{centre.X(), centre.Y(), centre.Z()};
}

AnnotationFigures AnnotationFigures::Of(const Handle(Standard_Transient) &
                                            annotation,
                                        double scale) {
  AnnotationFigures figures;
  const auto callout =
      Handle(StepVisual_DraughtingCallout)::DownCast(annotation);
  // Anything but a callout with contents is tried as a single occurrence.
  if (callout.IsNull() || callout->Contents().IsNull()) {
    figures.Occurrence(annotation, scale);
    return figures;
  }
  for (int i = 1; i <= callout->NbContents(); ++i)
    figures.Occurrence(callout->ContentsValue(i).Value(), scale);
  return figures;
}

// Lengths and moments are added, not centres, so the centre of the merged figures stays weighted
// by length.
void AnnotationFigures::Add(const AnnotationFigures& other) {
  for (Curves* mine : {&myPolyline, &myTessellated}) {
    const Curves& theirs =
        mine == &myPolyline ? other.myPolyline : other.myTessellated;
    mine->length += theirs.length;
    mine->moment += theirs.moment;
    mine->segments += theirs.segments;
  }
  Literal(other.myText);
}

void AnnotationFigures::Occurrence(const Handle(Standard_Transient) &
                                       occurrence,
                                   double scale) {
  // An occurrence that is not a styled item adds nothing.
  const auto styled = Handle(StepVisual_StyledItem)::DownCast(occurrence);
  if (!styled.IsNull()) Item(styled->Item(), scale);
}

// The curves and texts an annotation occurrence presents: a polyline, a
// text, or a set of them.
void AnnotationFigures::Item(const Handle(Standard_Transient) & item,
                             double scale) {
  if (const auto polyline = Handle(StepGeom_Polyline)::DownCast(item)) {
    // A damaged file's polyline may miss a point: its neighbours are joined.
    std::optional<gp_XYZ> from;
    // The null test comes before NbPoints, which reads the array; the sets below are guarded in
    // the same way.
    for (int i = 1; !polyline->Points().IsNull() && i <= polyline->NbPoints();
         ++i) {
      const Handle(StepGeom_CartesianPoint) point = polyline->PointsValue(i);
      if (point.IsNull()) continue;
      const gp_XYZ to = Coordinates(point, scale);
      // The first usable point has no predecessor and only sets the start.
      if (from) myPolyline.Segment(*from, to);
      from = to;
    }
  } else if (const auto set = Handle(StepShape_GeometricSet)::DownCast(item)) {
    for (int i = 1; !set->Elements().IsNull() && i <= set->NbElements(); ++i)
      Item(set->ElementsValue(i).Value(), scale);
  } else if (const auto tessellated =
                 Handle(StepVisual_TessellatedGeometricSet)::DownCast(item)) {
    if (tessellated->Items().IsNull()) return;
    for (const Handle(StepVisual_TessellatedItem) & element :
         *tessellated->Items())
      Item(element, scale);
  } else if (const auto curves =
                 Handle(StepVisual_TessellatedCurveSet)::DownCast(item)) {
    if (curves->CoordList().IsNull() || curves->Curves().IsNull()) return;
    const Handle(TColgp_HArray1OfXYZ) points = curves->CoordList()->Points();
    if (points.IsNull()) return;
    for (const Handle(TColStd_HSequenceOfInteger) & curve : *curves->Curves()) {
      // Each curve is a list of indices into the shared points, and consecutive pairs form its
      // segments, hence the start at 2.
      for (int i = 2; !curve.IsNull() && i <= curve->Length(); ++i) {
        const int from = curve->Value(i - 1), to = curve->Value(i);
        // An index outside the points drops both segments that touch it, without joining its
        // neighbours: with 5 points, the curve 1, 2, 9, 3 keeps only the segment from 1 to 2.
        if (from < points->Lower() || from > points->Upper() ||
            to < points->Lower() || to > points->Upper())
          continue;
        myTessellated.Segment(points->Value(from) * scale,
                              points->Value(to) * scale);
      }
    }
  } else if (const auto text = Handle(StepVisual_TextLiteral)::DownCast(item)) {
    if (!text->Literal().IsNull()) Literal(text->Literal()->ToCString());
  }
}

// Texts are joined by one space in the order met; empty ones are skipped so that they leave no
// stray spaces.
void AnnotationFigures::Literal(const std::string& text) {
  if (text.empty()) return;
  myText += (myText.empty() ? "" : " ") + text;
}

}  // namespace idcard

#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_ANNOTATIONFIGURES_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_ANNOTATIONFIGURES_H_

#include <Standard_Transient.hxx>
#include <array>
#include <gp_XYZ.hxx>
#include <optional>
#include <string>

namespace idcard {

// What the curves and texts of one annotation, or of several, add up to,
// in millimetres: the length of their polylines and of their tessellated
// curves, each with its centre point (the mean of the segments' midpoints
// weighted by their lengths; none where they have no length), their
// segments, and their text.
class AnnotationFigures {
 public:
  // The figures of one annotation occurrence, or of a draughting callout
  // and all it holds; points taken to millimetres by scale.
  static AnnotationFigures Of(const Handle(Standard_Transient) & annotation,
                              double scale);

  void Add(const AnnotationFigures& other);

  double PolylineLength() const { return myPolyline.length; }
  std::optional<std::array<double, 3>> PolylineCentre() const {
    return myPolyline.Centre();
  }
  double TessellatedLength() const { return myTessellated.length; }
  std::optional<std::array<double, 3>> TessellatedCentre() const {
    return myTessellated.Centre();
  }
  long Segments() const { return myPolyline.segments + myTessellated.segments; }
  // The literals of its texts, in the order the file gives them, a space
  // between two; empty where it holds none.
  const std::string& Text() const { return myText; }

 private:
  struct Curves {
    double length = 0.0;
    gp_XYZ moment = gp_XYZ(0, 0, 0);  // each midpoint by its length
    long segments = 0;

    void Segment(const gp_XYZ& from, const gp_XYZ& to);
    std::optional<std::array<double, 3>> Centre() const;
  };

  void Occurrence(const Handle(Standard_Transient) & occurrence, double scale);
  void Item(const Handle(Standard_Transient) & item, double scale);
  void Literal(const std::string& text);

  Curves myPolyline;
  Curves myTessellated;
  std::string myText;
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_ANNOTATIONFIGURES_H_

/*
 * Turns one shape into a flat list of elements that refer to each other by uid. Build first
 * numbers the solids, shells, faces and edges in myMaps, then adds the part, its bodies and each
 * kind from solids down to edges. Add appends the element and its shape together, which keeps the
 * two lists in step. Colours travel downwards through myParentColor, so a kind must be added
 * before the kind it contains. Build takes the first element for the part, so it needs a list that
 * is empty at the start.
 */
#include "read/step/PartBuilder.h"

#include <TopExp.hxx>
#include <TopoDS_Iterator.hxx>
#include <XCAFDoc_Area.hxx>
#include <XCAFDoc_Centroid.hxx>
#include <XCAFDoc_Volume.hxx>
#include <cmath>

#include "read/step/LabelName.h"

namespace idcard {

namespace {

// Each component is clamped to 0..1 before scaling, so 1.2 gives 255; 0.5 gives 127.5, which
// rounds to 128.
std::array<int, 3> ToSrgb(const Quantity_Color& color) {
  Standard_Real r, g, b;
  color.Values(r, g, b, Quantity_TOC_sRGB);
  auto component = [](Standard_Real v) {
    return static_cast<int>(
        std::lround(std::fmin(1.0, std::fmax(0.0, v)) * 255.0));
  };
  return {component(r), component(g), component(b)};
}

// The validation properties filed on the shape's label. The file gives the
// centroid in the coordinates of the shape's own definition: it is moved to
// where this instance of the shape stands, as the measured one is.
EmbeddedProperties EmbeddedOf(const TDF_Label& label, const TopoDS_Shape& shape,
                              const TopoDS_Shape& definition) {
  EmbeddedProperties props;
  if (label.IsNull()) return props;
  Standard_Real value = 0.0;
  if (XCAFDoc_Volume::Get(label, value)) props.volume = value;
  if (XCAFDoc_Area::Get(label, value)) props.area = value;
  gp_Pnt point;
  if (XCAFDoc_Centroid::Get(label, point)) {
    // Undoes the definition's placement, then applies the instance's: with the definition moved 10
    // along x and the instance 25, the point moves by 15. For the part itself both are the same
    // shape, so the point stays put.
    const TopLoc_Location toInstance =
        shape.Location() * definition.Location().Inverted();
    point.Transform(toInstance.Transformation());
    props.centroid = std::array<double, 3>{point.X(), point.Y(), point.Z()};
  }
  return props;
}

// Rows 0 to 2 take the 3 by 3 matrix and row 3 the translation; gp_Trsf counts from 1, hence the
// shifted indices.
void SetPosition(MeasuredElement& e, const TopoDS_Shape& shape) {
  const gp_Trsf transform = shape.Location().Transformation();
  for (int row = 1; row <= 3; ++row) {
    for (int column = 1; column <= 3; ++column) {
      e.position[row - 1][column - 1] = transform.Value(row, column);
    }
  }
  const gp_XYZ move = transform.TranslationPart();
  e.position[3][0] = move.X();
  e.position[3][1] = move.Y();
  e.position[3][2] = move.Z();
}

// A compound gives its direct children, already placed by the compound's own location; a compound
// inside it stays one body. Any other shape is its own single body.
std::vector<TopoDS_Shape> TopLevelShapes(const TopoDS_Shape& shape) {
  std::vector<TopoDS_Shape> top;
  if (shape.ShapeType() == TopAbs_COMPOUND) {
    for (TopoDS_Iterator it(shape); it.More(); it.Next())
      top.push_back(it.Value());
  } else {
    top.push_back(shape);
  }
  return top;
}

}  // namespace

// part, elementShapes and progress are kept as references and must outlive the builder.
PartBuilder::PartBuilder(StepPart& part,
                         std::vector<TopoDS_Shape>& elementShapes,
                         const Handle(XCAFDoc_ShapeTool) & shapes,
                         const Handle(XCAFDoc_ColorTool) & colors,
                         const ProgressReport& progress)
    : myPart(part),
      myElementShapes(elementShapes),
      myShapes(shapes),
      myLabels(shapes),
      myColors(colors),
      myProgress(progress) {}

void PartBuilder::Build(const TopoDS_Shape& shape, const TDF_Label& label) {
  // MapShapes gives each distinct shape one index from 1, so a face shared by two shells counts
  // once. All four maps are filled before any element is added, because ChildUids looks children
  // up in them.
  TopExp::MapShapes(shape, TopAbs_SOLID, myMaps[ElemSolid]);
  TopExp::MapShapes(shape, TopAbs_SHELL, myMaps[ElemShell]);
  TopExp::MapShapes(shape, TopAbs_FACE, myMaps[ElemFace]);
  TopExp::MapShapes(shape, TopAbs_EDGE, myMaps[ElemEdge]);
  // The 1 is the part itself; bodies are not counted.
  const long total = 1 + myMaps[ElemSolid].Extent() +
                     myMaps[ElemShell].Extent() + myMaps[ElemFace].Extent() +
                     myMaps[ElemEdge].Extent();
  if (myProgress) myProgress("looking up", 0, total);

  // The label found for the part's shape may not be the free shape's own
  // (a free instance's is its definition's): its colour comes first.
  MeasuredElement& root =
      Add(ElemPart, "PART-1", shape, label, nullptr, myLabels.Find(shape));
  root.embedded = EmbeddedOf(label, shape, shape);
  const std::vector<TopoDS_Shape> bodies = TopLevelShapes(shape);
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    myPart.elements.front().children.push_back("BODY-" + std::to_string(i + 1));
  }
  // A copy, so that the colour handed to the later calls does not depend on where the growing list
  // keeps the part.
  const std::array<int, 3> rootColor = myPart.elements.front().color;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    const TDF_Label bodyLabel = myLabels.Find(bodies[i]);
    MeasuredElement& body = Add(ElemBody, "BODY-" + std::to_string(i + 1),
                                bodies[i], bodyLabel, &rootColor, bodyLabel);
    // Shells are listed only for a body without solids; beside a solid, a loose shell is still
    // added as an element but is not named here.
    body.children = ChildUids(bodies[i], TopAbs_SOLID, ElemSolid);
    if (body.children.empty()) {
      body.children = ChildUids(bodies[i], TopAbs_SHELL, ElemShell);
    }
  }
  // The order matters: each call records the colours that the next kind inherits. Nothing is
  // recorded for solids, so they fall back on the part's colour.
  AddKind(ElemSolid, TopAbs_SHELL, ElemShell, rootColor);
  AddKind(ElemShell, TopAbs_FACE, ElemFace, rootColor);
  AddKind(ElemFace, TopAbs_EDGE, ElemEdge, rootColor);
  // Edges end the chain: TopAbs_SHAPE tells AddKind to look for no children.
  AddKind(ElemEdge, TopAbs_SHAPE, ElemEdge, rootColor);
}

std::string PartBuilder::UidOf(TypeOfElement kind, int index) const {
  return std::string(TypeOfElementName(kind)) + "-" + std::to_string(index);
}

// Children are collected from the shape alone but numbered by the whole part's map, so a second
// solid's shell may be number 2 although it is the first one found here. The maps ignore
// orientation, so an edge that two faces run in opposite directions has one uid.
std::vector<std::string> PartBuilder::ChildUids(const TopoDS_Shape& shape,
                                                TopAbs_ShapeEnum type,
                                                TypeOfElement kind) const {
  std::vector<std::string> uids;
  TopTools_IndexedMapOfShape children;
  TopExp::MapShapes(shape, type, children);
  for (int i = 1; i <= children.Extent(); ++i) {
    const int index = myMaps[kind].FindIndex(children(i));
    if (index > 0) uids.push_back(UidOf(kind, index));
  }
  return uids;
}

// The colour the file gives the shape itself, or none: that of the label
// found for it, else that of the label it was given.
bool PartBuilder::OwnColor(const TDF_Label& found, const TDF_Label& given,
                           XCAFDoc_ColorType type,
                           Quantity_Color& color) const {
  for (const TDF_Label& label : {found, given}) {
    // On each label the colour of the asked type goes before the general one.
    if (!label.IsNull() && (myColors->GetColor(label, type, color) ||
                            myColors->GetColor(label, XCAFDoc_ColorGen, color)))
      return true;
  }
  return false;
}

// Fills in what all kinds share. Name and visibility come from label, while the colour is sought
// on found first, then on label, then taken from parentColor; the part has no parent and otherwise
// keeps the default colour. Callers finish the returned element before adding another.
MeasuredElement& PartBuilder::Add(TypeOfElement kind, const std::string& uid,
                                  const TopoDS_Shape& shape,
                                  const TDF_Label& label,
                                  const std::array<int, 3>* parentColor,
                                  const TDF_Label& found) {
  myPart.elements.emplace_back();
  MeasuredElement& e = myPart.elements.back();
  e.uid = uid;
  e.kind = kind;
  e.name = LabelName(label);
  myElementShapes.push_back(shape);
  SetPosition(e, shape);
  Quantity_Color color;
  const XCAFDoc_ColorType type =
      kind == ElemEdge ? XCAFDoc_ColorCurv : XCAFDoc_ColorSurf;
  if (OwnColor(found, label, type, color)) {
    e.color = ToSrgb(color);
  } else if (parentColor != nullptr) {
    e.color = *parentColor;
  }
  // Visibility is read from the element's own label and is not handed down to its children.
  if (!label.IsNull() && !myColors->IsVisible(label)) e.visible = 0;
  return e;
}

// Adds every element of one kind, with its children of the next kind; a
// child that has no colour of its own takes that of its first parent.
void PartBuilder::AddKind(TypeOfElement kind, TopAbs_ShapeEnum childType,
                          TypeOfElement childKind,
                          const std::array<int, 3>& rootColor) {
  const TopTools_IndexedMapOfShape& map = myMaps[kind];
  for (int i = 1; i <= map.Extent(); ++i) {
    const TopoDS_Shape& shape = map(i);
    const std::string uid = UidOf(kind, i);
    const auto parent = myParentColor.find(uid);
    const std::array<int, 3>& inherited =
        parent != myParentColor.end() ? parent->second : rootColor;
    const TDF_Label label = myLabels.Find(shape);
    MeasuredElement& e = Add(kind, uid, shape, label, &inherited, label);
    if (kind == ElemSolid) {
      // The shape stored on the label serves as the definition, in whose coordinates the file
      // gives the centroid.
      e.embedded = EmbeddedOf(label, shape, myShapes->GetShape(label));
    }
    if (childType == TopAbs_SHAPE) continue;
    e.children = ChildUids(shape, childType, childKind);
    // emplace leaves an existing entry alone, so a face shared by shells 1 and 2 inherits from
    // shell 1. The colour passed on may itself be inherited, which lets a solid's colour reach its
    // edges.
    for (const std::string& child : e.children)
      myParentColor.emplace(child, e.color);
  }
}

}  // namespace idcard

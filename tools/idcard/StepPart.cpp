/*
 * Reads a STEP file through Open CASCADE and turns its shapes into a flat list of measured
 * elements, from the whole part down to its edges. ReadStepPart checks the path, transfers the
 * file into an XCAF document, brings its free shapes together as one shape and hands that to
 * PartBuilder, which numbers, measures, names and colours the elements. The document has to stay
 * open during the build, because names, colours and embedded properties are looked up on its
 * labels. Elements refer to their children by uid, and the root part is added first, so
 * elements.front() is the root.
 */
#include "StepPart.h"

#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <BRep_Builder.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <Interface_Static.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_PrinterOStream.hxx>
#include <Message_ProgressIndicator.hxx>
#include <Message_ProgressScope.hxx>
#include <Quantity_Color.hxx>
#include <STEPCAFControl_Controller.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <STEPControl_Reader.hxx>
#include <TColStd_SequenceOfAsciiString.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_Area.hxx>
#include <XCAFDoc_Centroid.hxx>
#include <XCAFDoc_ColorTool.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <XCAFDoc_Volume.hxx>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

int StepPart::Count(TypeOfElement kind) const {
  int count = 0;
  for (const MeasuredElement& e : elements) count += e.kind == kind;
  return count;
}

namespace {

// Open CASCADE reports on standard output unless told not to; the tool's
// output is its own.
void SilenceOpenCascade() {
  // The default messenger is shared by the whole process, so the printers stay removed after the
  // read as well.
  const Handle(Message_Messenger)& messenger = Message::DefaultMessenger();
  messenger->RemovePrinters(STANDARD_TYPE(Message_PrinterOStream));
}

// Relays the transfer's progress to the tool's report, a few times a second
// at most.
class TransferProgress : public Message_ProgressIndicator {
 public:
  explicit TransferProgress(const ProgressReport& report) : _Report(report) {}

 protected:
  void Show(const Message_ProgressScope&, const Standard_Boolean) override {
    const long percent = static_cast<long>(GetPosition() * 100.0);
    // The position is cut to a whole percent, 0.427 giving 42, and a call that would repeat the
    // last figure is dropped. As _Shown starts at -1, 0 percent is reported too. An empty report
    // is skipped.
    if (percent != _Shown && _Report) {
      _Shown = percent;
      _Report("reading", percent, 100);
    }
  }

 private:
  // Held by reference: the caller's report must outlive the transfer.
  const ProgressReport& _Report;
  long _Shown = -1;
};

std::string NameOf(const TDF_Label& label) {
  Handle(TDataStd_Name) name;
  if (label.IsNull() || !label.FindAttribute(TDataStd_Name::GetID(), name)) {
    return "";
  }
  const TCollection_ExtendedString& text = name->Get();
  std::string utf8(static_cast<std::size_t>(text.LengthOfCString()), '\0');
  // ToUTF8CString takes its pointer by reference, so it needs a named variable. The buffer already
  // has the UTF-8 length in bytes, which exceeds the character count for non-ASCII names; the
  // resize then cuts it at the first null.
  Standard_PCharacter out = utf8.data();
  text.ToUTF8CString(out);
  utf8.resize(std::char_traits<char>::length(utf8.c_str()));
  return utf8;
}

std::array<int, 3> ToSrgb(const Quantity_Color& color) {
  Standard_Real r, g, b;
  color.Values(r, g, b, Quantity_TOC_sRGB);
  auto component = [](Standard_Real v) {
    // Clamping comes before scaling, so that a component slightly out of range still lands in 0 to
    // 255: 1.02 gives 255, and 0.5 gives 127.5, rounded to 128.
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
    // Read from right to left: undo the definition's placement, then apply the instance's. With
    // the definition at the origin and the instance moved by (10, 0, 0), a centroid of (1, 2, 3)
    // becomes (11, 2, 3). For the root, Build passes one shape as both, so the point stays as
    // filed.
    const TopLoc_Location toInstance =
        shape.Location() * definition.Location().Inverted();
    point.Transform(toInstance.Transformation());
    props.centroid = std::array<double, 3>{point.X(), point.Y(), point.Z()};
  }
  return props;
}

// Fills four rows of three: the matrix entries first, then the translation as the last row.
// gp_Trsf counts rows and columns from 1, the array from 0. An unrotated shape moved by (10, 0, 5)
// gets the identity followed by {10, 0, 5}.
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

std::array<double, 3> CentroidOf(const GProp_GProps& props) {
  const gp_Pnt c = props.CentreOfMass();
  return {c.X(), c.Y(), c.Z()};
}

// Relative precision of the adaptive integration: the fixed-order default
// is off by 1e-3 on some freeform faces.
constexpr Standard_Real kPrecision = 1e-7;

// Mass is the plain volume, area or length here, since no density is applied. Which fields are set
// depends on the kind: solids, bodies and the part get volume and area, shells and faces only
// area, edges only length. The others keep their defaults.
void Measure(MeasuredElement& e, const TopoDS_Shape& shape) {
  GProp_GProps props;
  switch (e.kind) {
    case ElemPart:
    case ElemBody:
    case ElemSolid: {
      BRepGProp::VolumeProperties(shape, props, kPrecision);
      e.volume = props.Mass();
      e.centroid = CentroidOf(props);
      GProp_GProps surface;
      BRepGProp::SurfaceProperties(shape, surface, kPrecision);
      e.area = surface.Mass();
      // A body of faces alone has no volume: its centroid is its surface's.
      if (e.volume == 0.0) e.centroid = CentroidOf(surface);
      break;
    }
    case ElemShell:
    case ElemFace: {
      BRepGProp::SurfaceProperties(shape, props, kPrecision);
      e.area = props.Mass();
      e.centroid = CentroidOf(props);
      break;
    }
    case ElemEdge: {
      BRepGProp::LinearProperties(shape, props);
      e.length = props.Mass();
      e.centroid = CentroidOf(props);
      break;
    }
  }
}

// The prefixes become part of the uids. Build writes "PART-1" and "BODY-" itself, so a change to
// those two has to be made there as well.
const char* KindPrefix(TypeOfElement kind) {
  switch (kind) {
    case ElemPart:
      return "PART";
    case ElemBody:
      return "BODY";
    case ElemSolid:
      return "SOLID";
    case ElemShell:
      return "SHELL";
    case ElemFace:
      return "FACE";
    case ElemEdge:
      return "EDGE";
  }
  return "ELEMENT";
}

// Builds the elements of one part shape: numbering per kind from one map of
// that kind over the whole part, so that a shared face or edge is one
// element.
class PartBuilder {
 public:
  PartBuilder(StepPart& part, const Handle(XCAFDoc_ShapeTool) & shapes,
              const Handle(XCAFDoc_ColorTool) & colors,
              const ProgressReport& progress)
      : _Part(part), _Shapes(shapes), _Colors(colors), _Progress(progress) {}

  void Build(const TopoDS_Shape& shape, const TDF_Label& label) {
    _RootLabel = label;
    // MapShapes keeps one entry for shapes that differ only in orientation, and its indices, from
    // 1, become the uid numbers. Two cubes joined at one shared face give 2 solids, 11 faces and
    // 20 edges, not 12 and 24. It adds to a map without clearing it, so a builder serves for one
    // Build.
    TopExp::MapShapes(shape, TopAbs_SOLID, _Maps[ElemSolid]);
    TopExp::MapShapes(shape, TopAbs_SHELL, _Maps[ElemShell]);
    TopExp::MapShapes(shape, TopAbs_FACE, _Maps[ElemFace]);
    TopExp::MapShapes(shape, TopAbs_EDGE, _Maps[ElemEdge]);
    _Total = 1 + _Maps[ElemSolid].Extent() + _Maps[ElemShell].Extent() +
             _Maps[ElemFace].Extent() + _Maps[ElemEdge].Extent();

    MeasuredElement& root = Add(ElemPart, "PART-1", shape, label, nullptr);
    root.embedded = EmbeddedOf(label, shape, shape);
    const std::vector<TopoDS_Shape> bodies = TopLevelShapes(shape);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      _Part.elements.front().children.push_back("BODY-" +
                                                std::to_string(i + 1));
    }
    // A copy, because the Add calls below grow the element list, and a reference into a growing
    // vector would dangle.
    const std::array<int, 3> rootColor = _Part.elements.front().color;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      MeasuredElement& body = Add(ElemBody, "BODY-" + std::to_string(i + 1),
                                  bodies[i], Label(bodies[i]), &rootColor);
      body.children = ChildUids(bodies[i], TopAbs_SOLID, ElemSolid);
      // Shells are listed only for a body without solids; otherwise they are reached through their
      // solids.
      if (body.children.empty()) {
        body.children = ChildUids(bodies[i], TopAbs_SHELL, ElemShell);
      }
    }
    // The order matters: each call records colours for the children that the next call adds, so
    // parents must come before children for a colour to pass down.
    AddKind(ElemSolid, TopAbs_SHELL, ElemShell, rootColor);
    AddKind(ElemShell, TopAbs_FACE, ElemFace, rootColor);
    AddKind(ElemFace, TopAbs_EDGE, ElemEdge, rootColor);
    // TopAbs_SHAPE marks a kind without children; the child kind passed with it is then not used.
    AddKind(ElemEdge, TopAbs_SHAPE, ElemEdge, rootColor);
  }

 private:
  static std::vector<TopoDS_Shape> TopLevelShapes(const TopoDS_Shape& shape) {
    std::vector<TopoDS_Shape> top;
    // Only one level of a compound is opened, so a compound nested in it counts as a single body.
    // Any other shape is its own sole body.
    if (shape.ShapeType() == TopAbs_COMPOUND) {
      for (TopoDS_Iterator it(shape); it.More(); it.Next())
        top.push_back(it.Value());
    } else {
      top.push_back(shape);
    }
    return top;
  }

  std::string UidOf(TypeOfElement kind, int index) const {
    return std::string(KindPrefix(kind)) + "-" + std::to_string(index);
  }

  std::vector<std::string> ChildUids(const TopoDS_Shape& shape,
                                     TopAbs_ShapeEnum type,
                                     TypeOfElement kind) const {
    std::vector<std::string> uids;
    TopTools_IndexedMapOfShape children;
    TopExp::MapShapes(shape, type, children);
    for (int i = 1; i <= children.Extent(); ++i) {
      // The uid number comes from the map of the whole part, not from the place in this shape, so
      // two solids sharing a face both list the same uid. FindIndex gives 0 for a shape not in the
      // map, which is left out.
      const int index = _Maps[kind].FindIndex(children(i));
      if (index > 0) uids.push_back(UidOf(kind, index));
    }
    return uids;
  }

  // The shape's label: its own, or the sub-shape label the file gave it
  // under the part.
  TDF_Label Label(const TopoDS_Shape& shape) const {
    TDF_Label label;
    if (_Shapes->Search(shape, label, Standard_True, Standard_True,
                        Standard_True)) {
      return label;
    }
    if (!_RootLabel.IsNull() &&
        _Shapes->FindSubShape(_RootLabel, shape, label)) {
      return label;
    }
    // A null label is an ordinary result: the element then has an empty name and no embedded
    // properties, and its colour can come only from the shape or a parent.
    return TDF_Label();
  }

  // The colour the file gives the shape itself, or none.
  bool OwnColor(const TopoDS_Shape& shape, const TDF_Label& label,
                XCAFDoc_ColorType type, Quantity_Color& color) const {
    // A colour of the requested type wins over a generic one, and one found through the shape wins
    // over one found through its label.
    if (_Colors->GetColor(shape, type, color)) return true;
    if (_Colors->GetColor(shape, XCAFDoc_ColorGen, color)) return true;
    return !label.IsNull() &&
           (_Colors->GetColor(label, type, color) ||
            _Colors->GetColor(label, XCAFDoc_ColorGen, color));
  }

  // Appends the element first and fills it in place. The returned reference is meant for use
  // before the next Add, which may move the elements.
  MeasuredElement& Add(TypeOfElement kind, const std::string& uid,
                       const TopoDS_Shape& shape, const TDF_Label& label,
                       const std::array<int, 3>* parentColor) {
    _Part.elements.emplace_back();
    MeasuredElement& e = _Part.elements.back();
    e.uid = uid;
    e.kind = kind;
    e.name = NameOf(label);
    Measure(e, shape);
    SetPosition(e, shape);
    Quantity_Color color;
    const XCAFDoc_ColorType type =
        kind == ElemEdge ? XCAFDoc_ColorCurv : XCAFDoc_ColorSurf;
    if (OwnColor(shape, label, type, color)) {
      e.color = ToSrgb(color);
    } else if (parentColor != nullptr) {
      e.color = *parentColor;
    }
    if (!label.IsNull() && !_Colors->IsVisible(label)) e.visible = 0;
    // The count advances only when there is a report to call, and every 500th element is told:
    // 1,234 elements give calls at 500 and 1,000.
    if (_Progress && ++_Measured % 500 == 0)
      _Progress("measuring", _Measured, _Total);
    return e;
  }

  // Adds every element of one kind, with its children of the next kind; a
  // child that has no colour of its own takes that of its first parent.
  void AddKind(TypeOfElement kind, TopAbs_ShapeEnum childType,
               TypeOfElement childKind, const std::array<int, 3>& rootColor) {
    const TopTools_IndexedMapOfShape& map = _Maps[kind];
    for (int i = 1; i <= map.Extent(); ++i) {
      const TopoDS_Shape& shape = map(i);
      const std::string uid = UidOf(kind, i);
      const auto parent = _ParentColor.find(uid);
      const std::array<int, 3>& inherited =
          parent != _ParentColor.end() ? parent->second : rootColor;
      const TDF_Label label = Label(shape);
      MeasuredElement& e = Add(kind, uid, shape, label, &inherited);
      if (kind == ElemSolid) {
        e.embedded = EmbeddedOf(label, shape, _Shapes->GetShape(label));
      }
      if (childType == TopAbs_SHAPE) continue;
      e.children = ChildUids(shape, childType, childKind);
      // This is the colour just settled, own or inherited, so a red solid passes red through
      // uncoloured shells and faces to the edges. emplace keeps an existing entry, so a face
      // shared by a red and then a blue shell stays with red.
      for (const std::string& child : e.children)
        _ParentColor.emplace(child, e.color);
    }
  }

  StepPart& _Part;
  Handle(XCAFDoc_ShapeTool) _Shapes;
  Handle(XCAFDoc_ColorTool) _Colors;
  const ProgressReport& _Progress;
  TDF_Label _RootLabel;
  // Indexed by the TypeOfElement value, so a kind used as an index must be below 6.
  TopTools_IndexedMapOfShape _Maps[6];
  std::map<std::string, std::array<int, 3>> _ParentColor;
  long _Measured = 0;
  long _Total = 0;
};

std::string FileUnits(STEPControl_Reader& reader) {
  TColStd_SequenceOfAsciiString lengths, angles, solidAngles;
  reader.FileUnits(lengths, angles, solidAngles);
  // Only the first length unit is considered. A name not matched below is returned as it stands,
  // and a file that names none gives "".
  if (lengths.IsEmpty()) return "";
  const std::string unit = lengths.First().ToCString();
  // The file names the unit as STEP does ("millimetre"); reports use "mm".
  if (unit == "millimetre" || unit == "MM" || unit == "mm") return "mm";
  if (unit == "metre" || unit == "M" || unit == "m") return "m";
  if (unit == "inch" || unit == "INCH") return "in";
  return unit;
}

}  // namespace

bool ReadStepPart(const std::string& path, StepPart& part, std::string& error,
                  const ProgressReport& progress) {
  namespace fs = std::filesystem;
  // With an error code the file system calls do not throw; a path that cannot be examined is
  // reported as missing.
  std::error_code code;
  if (!fs::exists(path, code)) {
    error = "no such file";
    return false;
  }
  if (fs::is_directory(path, code)) {
    error = "is a folder, not a STEP file";
    return false;
  }
  // Opening the file here keeps a permission problem apart from bad content, which ReadFile
  // reports further down.
  if (!std::ifstream(path).good()) {
    error = "cannot be read";
    return false;
  }
  SilenceOpenCascade();

  Handle(XCAFApp_Application) app = XCAFApp_Application::GetApplication();
  Handle(TDocStd_Document) doc;
  app->NewDocument("MDTV-XCAF", doc);
  STEPCAFControl_Controller::Init();  // registers the settings below
  // Names that the file gives faces and edges are read too.
  Interface_Static::SetIVal("read.stepcaf.subshapes.name", 1);
  STEPCAFControl_Reader reader;
  reader.SetColorMode(Standard_True);
  reader.SetNameMode(Standard_True);
  reader.SetLayerMode(Standard_True);
  // EmbeddedOf depends on this mode, as NameOf and OwnColor do on the name and colour modes: what
  // is not transferred to the document cannot be found on its labels.
  reader.SetPropsMode(Standard_True);
  if (reader.ReadFile(path.c_str()) != IFSelect_RetDone) {
    error = "not a readable STEP file";
    return false;
  }
  Handle(TransferProgress) indicator = new TransferProgress(progress);
  if (!reader.Transfer(doc, indicator->Start())) {
    error = "its shapes could not be transferred";
    return false;
  }
  Handle(XCAFDoc_ShapeTool) shapes =
      XCAFDoc_DocumentTool::ShapeTool(doc->Main());
  Handle(XCAFDoc_ColorTool) colors =
      XCAFDoc_DocumentTool::ColorTool(doc->Main());
  TDF_LabelSequence free;
  shapes->GetFreeShapes(free);
  TopoDS_Shape shape;
  TDF_Label rootLabel;
  // A single free shape keeps its label, and with it its name and embedded properties. Several are
  // gathered in a compound that has no label, so rootLabel stays null and each of them becomes a
  // body.
  if (free.Length() == 1) {
    rootLabel = free.First();
    shape = shapes->GetShape(rootLabel);
  } else if (free.Length() > 1) {
    TopoDS_Compound all;
    BRep_Builder builder;
    builder.MakeCompound(all);
    for (const TDF_Label& label : free)
      builder.Add(all, shapes->GetShape(label));
    shape = all;
  }
  TopTools_IndexedMapOfShape faces;
  if (!shape.IsNull()) TopExp::MapShapes(shape, TopAbs_FACE, faces);
  if (shape.IsNull() ||
      (faces.IsEmpty() && shape.ShapeType() == TopAbs_COMPOUND &&
       TopoDS_Iterator(shape).More() == Standard_False)) {
    error = "holds no shape";
    return false;
  }

  // The result is reset only after the last check that can fail, so a false return leaves the
  // caller's part as it was.
  part = StepPart();
  part.source = fs::path(path).filename().string();
  part.units = FileUnits(reader.ChangeReader());
  part.rootName = NameOf(rootLabel);
  if (part.rootName.empty()) part.rootName = fs::path(path).stem().string();
  Bnd_Box box;
  BRepBndLib::Add(shape, box);
  // The extent is the squared diagonal of the bounding box: sides of 3, 4 and 12 give 169, hence
  // 13, slightly more where the box is widened by tolerances. A void box leaves the default.
  if (!box.IsVoid()) part.diagonal = std::sqrt(box.SquareExtent());

  PartBuilder(part, shapes, colors, progress).Build(shape, rootLabel);
  // Build named the root from its label alone; this puts in the fallback, so an unnamed
  // "bracket.step" is called "bracket".
  part.elements.front().name = part.rootName;
  app->Close(doc);
  return true;
}

#include "StepReader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <BRepBndLib.hxx>
#include <BRep_Builder.hxx>
#include <Bnd_Box.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <Interface_Check.hxx>
#include <Interface_CheckIterator.hxx>
#include <Interface_Static.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_Printer.hxx>
#include <Message_PrinterOStream.hxx>
#include <Message_ProgressIndicator.hxx>
#include <Message_ProgressScope.hxx>
#include <Quantity_Color.hxx>
#include <STEPCAFControl_Controller.hxx>
#include <STEPCAFControl_ExternFile.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <STEPControl_Reader.hxx>
#include <TColStd_SequenceOfAsciiString.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <Transfer_Binder.hxx>
#include <Transfer_TransientProcess.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_Area.hxx>
#include <XCAFDoc_Centroid.hxx>
#include <XCAFDoc_ColorTool.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <XCAFDoc_Volume.hxx>
#include <XSControl_TransferReader.hxx>
#include <XSControl_WorkSession.hxx>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "FileText.h"
#include "InputFile.h"
#include "LabelName.h"
#include "ModelProperties.h"
#include "OcctGuard.h"
#include "ShapeLabels.h"
#include "ValidationTargets.h"

namespace {

// Relays the transfer's progress to the tool's report, a few times a second
// at most.
class TransferProgress : public Message_ProgressIndicator {
 public:
  explicit TransferProgress(const ProgressReport& report) : myReport(report) {}

 protected:
  void Show(const Message_ProgressScope&, const Standard_Boolean) override {
    const long percent = static_cast<long>(GetPosition() * 100.0);
    if (percent != myShown && myReport) {
      myShown = percent;
      myReport("reading", percent, 100);
    }
  }

 private:
  const ProgressReport& myReport;
  long myShown = -1;
};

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
    const TopLoc_Location toInstance =
        shape.Location() * definition.Location().Inverted();
    point.Transform(toInstance.Transformation());
    props.centroid = std::array<double, 3>{point.X(), point.Y(), point.Z()};
  }
  return props;
}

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

bool HasFaces(const TopoDS_Shape& shape) {
  return TopExp_Explorer(shape, TopAbs_FACE).More() == Standard_True;
}

// Builds the elements of one part shape: numbering per kind from one map of
// that kind over the whole part, so that a shared face or edge is one
// element.
class PartBuilder {
 public:
  PartBuilder(StepPart& part, std::vector<TopoDS_Shape>& elementShapes,
              const Handle(XCAFDoc_ShapeTool) & shapes,
              const Handle(XCAFDoc_ColorTool) & colors,
              const ProgressReport& progress)
      : myPart(part),
        myElementShapes(elementShapes),
        myShapes(shapes),
        myLabels(shapes),
        myColors(colors),
        myProgress(progress) {}

  void Build(const TopoDS_Shape& shape, const TDF_Label& label) {
    TopExp::MapShapes(shape, TopAbs_SOLID, myMaps[ElemSolid]);
    TopExp::MapShapes(shape, TopAbs_SHELL, myMaps[ElemShell]);
    TopExp::MapShapes(shape, TopAbs_FACE, myMaps[ElemFace]);
    TopExp::MapShapes(shape, TopAbs_EDGE, myMaps[ElemEdge]);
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
      myPart.elements.front().children.push_back("BODY-" +
                                                 std::to_string(i + 1));
    }
    const std::array<int, 3> rootColor = myPart.elements.front().color;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      const TDF_Label bodyLabel = myLabels.Find(bodies[i]);
      MeasuredElement& body = Add(ElemBody, "BODY-" + std::to_string(i + 1),
                                  bodies[i], bodyLabel, &rootColor, bodyLabel);
      body.children = ChildUids(bodies[i], TopAbs_SOLID, ElemSolid);
      if (body.children.empty()) {
        body.children = ChildUids(bodies[i], TopAbs_SHELL, ElemShell);
      }
    }
    AddKind(ElemSolid, TopAbs_SHELL, ElemShell, rootColor);
    AddKind(ElemShell, TopAbs_FACE, ElemFace, rootColor);
    AddKind(ElemFace, TopAbs_EDGE, ElemEdge, rootColor);
    AddKind(ElemEdge, TopAbs_SHAPE, ElemEdge, rootColor);
  }

 private:
  static std::vector<TopoDS_Shape> TopLevelShapes(const TopoDS_Shape& shape) {
    std::vector<TopoDS_Shape> top;
    if (shape.ShapeType() == TopAbs_COMPOUND) {
      for (TopoDS_Iterator it(shape); it.More(); it.Next())
        top.push_back(it.Value());
    } else {
      top.push_back(shape);
    }
    return top;
  }

  std::string UidOf(TypeOfElement kind, int index) const {
    return std::string(TypeOfElementName(kind)) + "-" + std::to_string(index);
  }

  std::vector<std::string> ChildUids(const TopoDS_Shape& shape,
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
  bool OwnColor(const TDF_Label& found, const TDF_Label& given,
                XCAFDoc_ColorType type, Quantity_Color& color) const {
    for (const TDF_Label& label : {found, given}) {
      if (!label.IsNull() &&
          (myColors->GetColor(label, type, color) ||
           myColors->GetColor(label, XCAFDoc_ColorGen, color)))
        return true;
    }
    return false;
  }

  MeasuredElement& Add(TypeOfElement kind, const std::string& uid,
                       const TopoDS_Shape& shape, const TDF_Label& label,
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
    if (!label.IsNull() && !myColors->IsVisible(label)) e.visible = 0;
    return e;
  }

  // Adds every element of one kind, with its children of the next kind; a
  // child that has no colour of its own takes that of its first parent.
  void AddKind(TypeOfElement kind, TopAbs_ShapeEnum childType,
               TypeOfElement childKind, const std::array<int, 3>& rootColor) {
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
        e.embedded = EmbeddedOf(label, shape, myShapes->GetShape(label));
      }
      if (childType == TopAbs_SHAPE) continue;
      e.children = ChildUids(shape, childType, childKind);
      for (const std::string& child : e.children)
        myParentColor.emplace(child, e.color);
    }
  }

  StepPart& myPart;
  std::vector<TopoDS_Shape>& myElementShapes;
  Handle(XCAFDoc_ShapeTool) myShapes;
  ShapeLabels myLabels;
  Handle(XCAFDoc_ColorTool) myColors;
  const ProgressReport& myProgress;
  TopTools_IndexedMapOfShape myMaps[6];
  std::map<std::string, std::array<int, 3>> myParentColor;
};

// Counts the entities that the file's parser could not read: syntax errors
// and references to entities that the file does not hold. The parser reports
// each kind with a closing "Fails Count : N" message, on the process's one
// messenger: each count goes to the read under way on the reporting thread,
// so that files read side by side keep their own.
thread_local bool theCountingParseFailures = false;
thread_local int theParseFailures = 0;

class ParseFailurePrinter : public Message_Printer {
 public:
  ParseFailurePrinter() { SetTraceLevel(Message_Trace); }

 protected:
  void send(const TCollection_AsciiString& text,
            const Message_Gravity) const override {
    static const char kMarker[] = "Fails Count : ";
    if (!theCountingParseFailures) return;
    const char* count = std::strstr(text.ToCString(), kMarker);
    if (count != nullptr)
      theParseFailures += std::atoi(count + sizeof kMarker - 1);
  }
};

// Parses path with reader, counting the failures the parser reports.
IFSelect_ReturnStatus Parse(STEPCAFControl_Reader& reader,
                            const std::string& path, int& failures) {
  theParseFailures = 0;
  theCountingParseFailures = true;
  // The reader looks for an assembly's external files beside the file only
  // when it is given the file's absolute path.
  std::error_code code;
  const std::string absolute = std::filesystem::absolute(path, code).string();
  const IFSelect_ReturnStatus status =
      reader.ReadFile(code ? path.c_str() : absolute.c_str());
  theCountingParseFailures = false;
  failures = theParseFailures;
  return status;
}

// Sets up, once for the process and before any read, what every read
// shares: Open CASCADE's reports off standard output (the tool's output is
// its own), the STEP settings registered, the parse failures counted.
void SetUpOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    const Handle(Message_Messenger)& messenger = Message::DefaultMessenger();
    messenger->RemovePrinters(STANDARD_TYPE(Message_PrinterOStream));
    messenger->AddPrinter(new ParseFailurePrinter());
    STEPCAFControl_Controller::Init();
  });
}

// Open CASCADE 7.6 keeps state for the whole process that a transfer reads
// and changes (the unit factors of StepData_GlobalFactors, the setting
// read.stepcaf.subshapes.name) and a list of open documents: reads side by
// side take turns for those. The work runs under a guard of its own, so that
// a fault is caught before the lock is left.
template <typename Work>
bool RunShared(Work&& work, std::string& fault) {
  static std::mutex shared;
  const std::lock_guard<std::mutex> lock(shared);
  return RunGuarded(std::forward<Work>(work), fault);
}

// Keeps what a fault left half-built: never used again, and never freed,
// since freeing it may fault again.
void Abandon(std::unique_ptr<STEPCAFControl_Reader> reader,
             const Handle(TDocStd_Document) & doc) {
  struct Remains {
    std::unique_ptr<STEPCAFControl_Reader> reader;
    Handle(TDocStd_Document) doc;
  };
  static std::mutex lock;
  static auto* const remains = new std::vector<Remains>();
  const std::lock_guard<std::mutex> locked(lock);
  remains->push_back({std::move(reader), doc});
}

// The files an assembly refers to, by the names the file gives them: those
// read, and those that could not be.
void ExternalFiles(const STEPCAFControl_Reader& reader,
                   std::vector<std::string>& read,
                   std::vector<std::string>& missing) {
  for (NCollection_DataMap<TCollection_AsciiString,
                           Handle(STEPCAFControl_ExternFile)>::Iterator
           it(reader.ExternFiles());
       it.More(); it.Next()) {
    const bool loaded = it.Value()->GetLoadStatus() == IFSelect_RetDone;
    (loaded ? read : missing).push_back(CleanFileText(it.Key().ToCString()));
  }
  std::sort(read.begin(), read.end());
  std::sort(missing.begin(), missing.end());
}

// The entities whose transfer failed, and the roots that gave no shape.
int TransferFailures(STEPControl_Reader& reader) {
  const Handle(Transfer_TransientProcess) process =
      reader.WS()->TransferReader()->TransientProcess();
  if (process.IsNull()) return 0;
  int failed = 0;
  Interface_CheckIterator checks = process->CheckList(Standard_False);
  for (checks.Start(); checks.More(); checks.Next())
    failed += checks.Value()->HasFailed() ? 1 : 0;
  for (int i = 1; i <= reader.NbRootsForTransfer(); ++i) {
    const Handle(Transfer_Binder) binder =
        process->Find(reader.RootForTransfer(i));
    if (binder.IsNull() || !binder->HasResult()) ++failed;
  }
  return failed;
}

// The part's shape: its one free shape, or a compound of all of them. Gives
// the free shape's label when there is one.
TopoDS_Shape PartShape(const Handle(XCAFDoc_ShapeTool) & shapes,
                       TDF_Label& rootLabel) {
  TDF_LabelSequence free;
  shapes->GetFreeShapes(free);
  if (free.Length() == 1) {
    rootLabel = free.First();
    return shapes->GetShape(rootLabel);
  }
  TopoDS_Compound all;
  if (free.IsEmpty()) return all;
  BRep_Builder builder;
  builder.MakeCompound(all);
  for (const TDF_Label& label : free) builder.Add(all, shapes->GetShape(label));
  return all;
}

bool HoldsShape(const TopoDS_Shape& shape) {
  return !shape.IsNull() && (shape.ShapeType() != TopAbs_COMPOUND ||
                             HasFaces(shape) || TopoDS_Iterator(shape).More());
}

// One reading of the file into a document of its own, closed on every path.
// After a fault the reader and document are abandoned, never used again.
class StepRead {
 public:
  StepRead() : myApp(XCAFApp_Application::GetApplication()) {}
  ~StepRead() {
    std::string ignored;
    RunShared(
        [this] {
          myReader.reset();
          if (!myDoc.IsNull()) myApp->Close(myDoc);
        },
        ignored);
  }
  StepRead(const StepRead&) = delete;
  StepRead& operator=(const StepRead&) = delete;

  // Reads and transfers path, with or without the names of sub-shapes, and
  // gathers its elements; false with a one-line cause in error when the
  // file gives no part, or with the cause in fault when Open CASCADE faulted.
  bool Run(const std::string& path, bool subShapeNames, StepPart& part,
           std::vector<TopoDS_Shape>& shapes, std::string& error,
           std::string& fault, const ProgressReport& progress) {
    if (!RunShared([this] { Open(); }, fault)) return Abandoned();
    STEPCAFControl_Reader& reader = *myReader;
    int parseFailures = 0;
    if (Parse(reader, path, parseFailures) != IFSelect_RetDone) {
      error = "not a readable STEP file";
      return false;
    }
    Handle(TransferProgress) indicator = new TransferProgress(progress);
    const bool transferred = RunShared(
        [&] {
          Interface_Static::SetIVal("read.stepcaf.subshapes.name",
                                    subShapeNames ? 1 : 0);
          reader.Transfer(myDoc, indicator->Start());
        },
        fault);
    if (!transferred) return Abandoned();
    const int failures =
        parseFailures + TransferFailures(reader.ChangeReader());
    const std::string units = FileUnit(reader.ChangeReader());
    std::vector<std::string> externalFiles, missingFiles;
    ExternalFiles(reader, externalFiles, missingFiles);
    // What the reader leaves out of the document is read from its model,
    // while the model is there.
    std::vector<ValidationTarget> modelTargets = ModelPropertiesOf(
        reader.ChangeReader(), XCAFDoc_DocumentTool::ShapeTool(myDoc->Main()),
        MillimetresPer(units));
    // The file's model is no longer needed: its memory serves what follows.
    if (!RunShared([this] { myReader.reset(); }, fault)) return Abandoned();

    Handle(XCAFDoc_ShapeTool) shapeTool =
        XCAFDoc_DocumentTool::ShapeTool(myDoc->Main());
    Handle(XCAFDoc_ColorTool) colors =
        XCAFDoc_DocumentTool::ColorTool(myDoc->Main());
    TDF_Label rootLabel;
    const TopoDS_Shape shape = PartShape(shapeTool, rootLabel);
    if (!HoldsShape(shape)) {
      error = failures > 0
                  ? "damaged: holds no shape that could be read (" +
                        std::to_string(failures) + " of its entities failed)"
                  : "holds no shape";
      return false;
    }
    namespace fs = std::filesystem;
    part = StepPart();
    part.source = CleanFileText(fs::path(path).filename().string());
    part.units = units;
    part.readFailures = failures;
    part.externalFiles = externalFiles;
    part.missingFiles = missingFiles;
    part.rootName = LabelName(rootLabel);
    if (part.rootName.empty())
      part.rootName = CleanFileText(fs::path(path).stem().string());
    Bnd_Box box;
    BRepBndLib::Add(shape, box);
    if (!box.IsVoid()) part.diagonal = std::sqrt(box.SquareExtent());
    TDF_LabelSequence free;
    shapeTool->GetFreeShapes(free);
    part.targets = ValidationTargetsOf(shapeTool, free, part.rootName);
    for (ValidationTarget& target : modelTargets)
      part.targets.push_back(std::move(target));
    shapes.clear();
    PartBuilder(part, shapes, shapeTool, colors, progress)
        .Build(shape, rootLabel);
    part.elements.front().name = part.rootName;
    return true;
  }

 private:
  void Open() {
    myApp->NewDocument("MDTV-XCAF", myDoc);
    myReader = std::make_unique<STEPCAFControl_Reader>();
    myReader->SetColorMode(Standard_True);
    myReader->SetNameMode(Standard_True);
    myReader->SetLayerMode(Standard_True);
    myReader->SetPropsMode(Standard_True);
  }

  bool Abandoned() {
    Abandon(std::move(myReader), myDoc);
    myDoc.Nullify();
    return false;
  }

  static std::string FileUnit(STEPControl_Reader& reader) {
    TColStd_SequenceOfAsciiString lengths, angles, solidAngles;
    reader.FileUnits(lengths, angles, solidAngles);
    return lengths.IsEmpty() ? "" : NormalUnit(lengths.First().ToCString());
  }

  Handle(XCAFApp_Application) myApp;
  Handle(TDocStd_Document) myDoc;
  std::unique_ptr<STEPCAFControl_Reader> myReader;
};

// One read of path under the fault guard, with or without the names of
// sub-shapes. A fault gives false with its cause in fault.
bool GuardedRead(const std::string& path, bool subShapeNames, StepPart& part,
                 std::vector<TopoDS_Shape>& shapes, std::string& error,
                 std::string& fault, const ProgressReport& progress) {
  bool read = false;
  RunGuarded(
      [&] {
        SetUpOnce();
        StepRead once;
        read =
            once.Run(path, subShapeNames, part, shapes, error, fault, progress);
      },
      fault);
  if (!read) {
    part = StepPart();
    shapes.clear();
  }
  return read;
}

}  // namespace

bool ReadStepFile(const std::string& path, StepPart& part,
                  std::vector<TopoDS_Shape>& shapes, std::string& error,
                  const ProgressReport& progress) {
  if (!IsReadableFile(path, error)) return false;
  std::string fault;
  if (GuardedRead(path, true, part, shapes, error, fault, progress))
    return true;
  if (fault.empty()) return false;
  // The reader's expansion of named sub-shapes is the part of it that
  // faults on some real files: the part is read again without those names.
  const std::string firstFault = fault;
  fault.clear();
  if (GuardedRead(path, false, part, shapes, error, fault, progress)) {
    part.subShapeNamesFault = firstFault;
    return true;
  }
  if (!fault.empty())
    error = "damaged: the reader failed on it (" + fault + ")";
  return false;
}

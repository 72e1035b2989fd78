#include "read/step/StepReader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <BRepBndLib.hxx>
#include <BRep_Builder.hxx>
#include <Bnd_Box.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <Message_ProgressIndicator.hxx>
#include <Message_ProgressScope.hxx>
#include <STEPCAFControl_ExternFile.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <STEPControl_Reader.hxx>
#include <TColStd_SequenceOfAsciiString.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <Transfer_TransientProcess.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_ColorTool.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <XSControl_TransferReader.hxx>
#include <XSControl_WorkSession.hxx>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>

#include "part/FileText.h"
#include "part/OcctGuard.h"
#include "part/TestFault.h"
#include "read/pmi/PmiCounts.h"
#include "read/pmi/PmiProperties.h"
#include "read/pmi/PmiRecords.h"
#include "read/pmi/SemanticPmi.h"
#include "read/scan/SchemaTypes.h"
#include "read/scan/StepScan.h"
#include "read/step/DeclaredSolids.h"
#include "read/step/GeometricProperties.h"
#include "read/step/HasFaces.h"
#include "read/step/InputFile.h"
#include "read/step/LabelName.h"
#include "read/step/ModelProperties.h"
#include "read/step/PartBuilder.h"
#include "read/step/ReaderFailures.h"
#include "read/step/ReaderSettings.h"
#include "read/step/SharedReading.h"
#include "read/step/StampTargets.h"
#include "read/step/ValidationTargets.h"

namespace idcard {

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

// What a reading asks for beyond the shapes, colours, names and validation
// properties: the reader's names of sub-shapes, which it faults on in some
// real files, and the semantic PMI of a file that holds some, read from its
// records with the shapes the reader transferred for the items it applies
// to. A file is read again without the one that faulted.
struct ReadWith {
  bool subShapeNames = true;
  bool pmi = true;
};

// Why a reading was abandoned, and whether in the semantic PMI (leaving it
// out may then read the file) or elsewhere (leaving it out cannot help: the
// reader transfers the file alike without it).
struct ReadFault {
  std::string cause;
  bool inPmi = false;
};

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

  // Reads and transfers path as with says, and gathers its elements, with
  // what the check of its records found (scan); false with a one-line cause
  // in error when the file gives no part, or with fault's cause when a
  // stage faulted. heldPmi says, once the file is parsed, whether it holds
  // semantic PMI.
  bool Run(const std::string& path, ReadWith with, const StepScan& scan,
           StepPart& part, PartShapes& shapes, std::string& error,
           ReadFault& fault, bool& heldPmi, const ProgressReport& progress,
           std::vector<StampAnchor>* anchors) {
    if (!RunShared([this] { Open(); }, fault.cause)) return Abandoned();
    STEPCAFControl_Reader& reader = *myReader;
    if (ParseFile(reader, path) != IFSelect_RetDone) {
      error = "not a readable STEP file";
      return false;
    }
    // The reader is asked for semantic PMI only where the file holds some,
    // so that reading the others costs nothing more.
    const PmiCounts pmi(scan.records);
    heldPmi = pmi.Semantic();
    const bool readPmi = with.pmi && heldPmi;
    Handle(TransferProgress) indicator = new TransferProgress(progress);
    const bool transferred = RunShared(
        [&] {
          ApplyReaderSettings(reader, with.subShapeNames);
          // The tool reads semantic PMI from the file's records, in every
          // form exporters write it; the reader's own reading of it is not
          // asked for.
          reader.SetGDTMode(false);
          reader.Transfer(myDoc, indicator->Start());
        },
        fault.cause);
    if (!transferred) return Abandoned();
    const std::string units = FileUnit(reader.ChangeReader());
    const int declaredSolids = DeclaredSolids(reader.ChangeReader().Model());
    std::vector<std::string> externalFiles, missingFiles;
    ExternalFiles(reader, externalFiles, missingFiles);
    // What the reader leaves out of the document is read from its model,
    // while the model is there.
    std::vector<ValidationTarget> modelTargets;
    std::vector<TopoDS_Shape> modelShapes;
    // What failed, and whether it bears on the shape, from the model's
    // graph; a validation property that cannot be evaluated fails the read
    // wherever it is: a check must not pass on what it could not check.
    std::vector<ReadFinding> failures;
    std::vector<ReadFinding> findings = scan.damage;
    const bool told = RunShared(
        [&] {
          failures = ReaderFailures(reader.ChangeReader(), scan.damage);
          MarkShapeBearing(reader.ChangeReader(), findings);
        },
        fault.cause);
    if (!told) return Abandoned();
    AddModelProperties(
        reader.ChangeReader(), XCAFDoc_DocumentTool::ShapeTool(myDoc->Main()),
        MillimetresPer(units), modelTargets, modelShapes, findings);
    const DefinitionLabels figures = DefinitionFigures(
        scan.records, reader.ChangeReader().WS()->Model(),
        reader.ChangeReader().WS()->TransferReader()->TransientProcess(),
        XCAFDoc_DocumentTool::ShapeTool(myDoc->Main()));
    std::vector<PmiItem> pmiItems = ReadPmiProperties(
        scan.records, reader.ChangeReader().WS()->Model(),
        reader.ChangeReader().WS()->TransferReader()->TransientProcess(),
        MillimetresPer(units), findings);
    for (PmiItem& item : UncheckedGeometricItems(scan.records))
      pmiItems.push_back(std::move(item));
    std::vector<ValidationTarget> stampTargets;
    std::vector<TopoDS_Shape> stampShapes;
    if (anchors) {
      AddStampTargets(
          reader.ChangeReader(), XCAFDoc_DocumentTool::ShapeTool(myDoc->Main()),
          MillimetresPer(units), pmi, stampTargets, stampShapes, *anchors);
    }
    std::vector<FilePmiElement> semantic;
    PmiItemShapes pmiShapes;
    // A fault here is the PMI's: the tool's reading of its records, or the
    // lookup of the shapes the reader transferred for its items.
    if (readPmi) {
      fault.inPmi = !RunShared(
          [&] {
            PmiFaultForTests(path);
            semantic = ReadPmiRecords(scan.records);
            pmiShapes = ReadPmiItemShapes(reader.ChangeReader().WS()->Model(),
                                          reader.ChangeReader()
                                              .WS()
                                              ->TransferReader()
                                              ->TransientProcess(),
                                          semantic);
          },
          fault.cause);
      if (fault.inPmi) return Abandoned();
    }
    // The file's model is no longer needed: its memory serves what follows.
    if (!RunShared([this] { myReader.reset(); }, fault.cause))
      return Abandoned();

    Handle(XCAFDoc_ShapeTool) shapeTool =
        XCAFDoc_DocumentTool::ShapeTool(myDoc->Main());
    Handle(XCAFDoc_ColorTool) colors =
        XCAFDoc_DocumentTool::ColorTool(myDoc->Main());
    TDF_Label rootLabel;
    const TopoDS_Shape shape = PartShape(shapeTool, rootLabel);
    if (!HoldsShape(shape)) {
      error = failures.empty()
                  ? "holds no shape"
                  : "damaged: holds no shape that could be read (" +
                        FindingsText(failures) + ")";
      return false;
    }
    namespace fs = std::filesystem;
    part = StepPart();
    part.source = CleanFileText(fs::path(path).filename().string());
    part.units = units;
    part.readFailures = static_cast<int>(failures.size());
    part.failures = std::move(failures);
    part.findings = std::move(findings);
    part.pmiItems = std::move(pmiItems);
    part.declaredSolids = declaredSolids;
    part.externalFiles = externalFiles;
    part.missingFiles = missingFiles;
    part.rootName = LabelName(rootLabel);
    if (part.rootName.empty())
      part.rootName = CleanFileText(fs::path(path).stem().string());
    Bnd_Box box;
    BRepBndLib::Add(shape, box);
    if (!box.IsVoid()) part.diagonal = std::sqrt(box.SquareExtent());
    shapes = PartShapes();
    TDF_LabelSequence free;
    shapeTool->GetFreeShapes(free);
    AddValidationTargets(shapeTool, free, part.rootName, figures, part.targets,
                         shapes.targets);
    for (ValidationTarget& target : modelTargets)
      part.targets.push_back(std::move(target));
    for (TopoDS_Shape& shape : modelShapes) shapes.targets.push_back(shape);
    if (anchors) AddAfter(part.targets.size(), *anchors);
    for (ValidationTarget& target : stampTargets)
      part.targets.push_back(std::move(target));
    for (TopoDS_Shape& shape : stampShapes) shapes.targets.push_back(shape);
    PartBuilder(part, shapes.elements, shapeTool, colors, progress)
        .Build(shape, rootLabel);
    part.elements.front().name = part.rootName;
    // Placing the PMI on the part's faces and edges is the PMI's too.
    fault.inPmi = !RunGuarded(
        [&] {
          part.pmi.elements = PlaceSemanticPmi(std::move(semantic), pmiShapes,
                                               part, shapes.elements);
        },
        fault.cause);
    if (fault.inPmi) return Abandoned();
    part.pmi.annotations =
        static_cast<int>(*pmi.Count("number of annotations"));
    part.pmi.views = static_cast<int>(*pmi.Count("number of views"));
    if (readPmi) part.pmi.counted = pmi.Categories();
    return true;
  }

 private:
  void Open() {
    myApp->NewDocument("MDTV-XCAF", myDoc);
    myReader = std::make_unique<STEPCAFControl_Reader>();
  }

  bool Abandoned() {
    Abandon(std::move(myReader), myDoc);
    myDoc.Nullify();
    return false;
  }

  // Anchors whose targets follow the first of the part's.
  static void AddAfter(std::size_t first, std::vector<StampAnchor>& anchors) {
    for (StampAnchor& anchor : anchors) {
      anchor.target += first;
      anchor.solidTarget += first;
    }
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

// One read of path under the fault guard, as with says. A fault gives false
// with its cause in fault.
bool GuardedRead(const std::string& path, ReadWith with, const StepScan& scan,
                 StepPart& part, PartShapes& shapes, std::string& error,
                 ReadFault& fault, bool& heldPmi,
                 const ProgressReport& progress,
                 std::vector<StampAnchor>* anchors) {
  bool read = false;
  RunGuarded(
      [&] {
        SetUpReadingOnce();
        StepRead once;
        if (anchors) anchors->clear();
        read = once.Run(path, with, scan, part, shapes, error, fault, heldPmi,
                        progress, anchors);
      },
      fault.cause);
  if (!read) {
    part = StepPart();
    shapes = PartShapes();
  }
  return read;
}

// Checks the file's records before the reader sees them: false with the
// cause in error when the reader is not to be given the file; scan gets
// what makes the read damaged, and what the reader leaves out.
bool ScanFile(const std::string& path, StepScan& scan, std::string& error) {
  if (UncheckedForTests(path)) return true;
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::string text(
      static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
  in.seekg(0);
  if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
    error = "cannot be read";
    return false;
  }
  scan = ScanStepText(text, IsKnownEntityType, IsShapeBearingType);
  if (!scan.step) {
    error = "not a readable STEP file";
    return false;
  }
  if (!scan.refusals.empty()) {
    error = "damaged: " + scan.refusals.front().Text();
    if (scan.refusals.size() > 1)
      error += " (and " + std::to_string(scan.refusals.size() - 1) +
               " more findings)";
    error = CleanFileText(error);
    return false;
  }
  std::string unread;
  if (ReadsRecords(text)) scan.records.Read(std::move(text), unread);
  return true;
}

}  // namespace

bool ReadStepFile(const std::string& path, StepPart& part, PartShapes& shapes,
                  std::string& error, const ProgressReport& progress,
                  std::vector<StampAnchor>* anchors) {
  if (!IsReadableFile(path, error)) return false;
  StepScan scan;
  if (!ScanFile(path, scan, error)) return false;
  bool heldPmi = false;
  std::string namesFault, pmiFault;
  // A fault in the PMI is met by reading again without it, one before it by
  // reading again without the sub-shapes' names; what faults without either
  // is damaged. Each fault left out is told on the part.
  ReadWith with;
  ReadFault fault;
  for (;;) {
    fault = ReadFault();
    if (GuardedRead(path, with, scan, part, shapes, error, fault, heldPmi,
                    progress, anchors)) {
      part.subShapeNamesFault = namesFault;
      part.pmiFault = pmiFault;
      return true;
    }
    if (fault.cause.empty()) return false;
    if (fault.inPmi && with.pmi) {
      with.pmi = false;
      pmiFault = fault.cause;
    } else if (with.subShapeNames) {
      with.subShapeNames = false;
      namesFault = fault.cause;
    } else {
      break;
    }
  }
  error = "damaged: the reader failed on it (" + fault.cause + ")";
  return false;
}

}  // namespace idcard

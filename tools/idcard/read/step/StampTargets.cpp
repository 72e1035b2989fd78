/*
 * Works out, from the STEP model and the document made of it, what is to be measured and which
 * entities of the file each measurement belongs to. AddStampTargets takes StampWalk through the
 * entities twice, first to learn which definitions are used as assemblies, then to turn shape
 * definition records into anchors, and hands over the PMI counts last, when the anchors exist.
 * Targets and their shapes are appended in step, so one index serves both lists. Anchors hold such
 * indices, which StepRead::Run shifts once it has put the part's other targets in front.
 */
#include "read/step/StampTargets.h"

#include <Interface_InterfaceModel.hxx>
#include <StepBasic_ConversionBasedUnitAndLengthUnit.hxx>
#include <StepBasic_HArray1OfNamedUnit.hxx>
#include <StepBasic_LengthUnit.hxx>
#include <StepBasic_SiUnitAndLengthUnit.hxx>
#include <StepGeom_GeomRepContextAndGlobUnitAssCtxAndGlobUncertaintyAssCtx.hxx>
#include <StepGeom_GeometricRepresentationContextAndGlobalUnitAssignedContext.hxx>
#include <StepRepr_GlobalUnitAssignedContext.hxx>
#include <StepRepr_NextAssemblyUsageOccurrence.hxx>
#include <StepRepr_ProductDefinitionShape.hxx>
#include <StepRepr_PropertyDefinition.hxx>
#include <StepRepr_Representation.hxx>
#include <StepRepr_RepresentedDefinition.hxx>
#include <StepShape_ShapeDefinitionRepresentation.hxx>
#include <StepShape_SolidModel.hxx>
#include <TDF_Tool.hxx>
#include <TransferBRep.hxx>
#include <Transfer_TransientProcess.hxx>
#include <XSControl_TransferReader.hxx>
#include <XSControl_WorkSession.hxx>
#include <set>
#include <string>
#include <unordered_map>

#include "read/pmi/PmiCounts.h"
#include "read/step/DefinitionShapes.h"
#include "read/step/HasFaces.h"
#include "read/step/LabelName.h"
#include "read/step/StepNames.h"

namespace idcard {

namespace {

// The two combined context classes carry the unit context as a member and do not derive from it,
// so a plain downcast would give null for them. A null context falls through to a null result.
Handle(StepRepr_GlobalUnitAssignedContext)
    UnitsOf(const Handle(StepRepr_RepresentationContext) & context) {
  const auto both = Handle(
      StepGeom_GeometricRepresentationContextAndGlobalUnitAssignedContext)::
      DownCast(context);
  if (!both.IsNull()) return both->GlobalUnitAssignedContext();
  const auto all =
      Handle(StepGeom_GeomRepContextAndGlobUnitAssCtxAndGlobUncertaintyAssCtx)::
          DownCast(context);
  if (!all.IsNull()) return all->GlobalUnitAssignedContext();
  return Handle(StepRepr_GlobalUnitAssignedContext)::DownCast(context);
}

// The length unit of a representation context, as the file holds it.
Handle(StepBasic_NamedUnit)
    LengthUnitOf(const Handle(StepRepr_RepresentationContext) & context) {
  const Handle(StepRepr_GlobalUnitAssignedContext) units = UnitsOf(context);
  if (units.IsNull() || units->Units().IsNull()) return nullptr;
  for (int i = 1; i <= units->NbUnits(); ++i) {
    const Handle(StepBasic_NamedUnit) unit = units->UnitsValue(i);
    if (unit.IsNull()) continue;
    // The combined SI and conversion-based classes do not derive from StepBasic_LengthUnit, so
    // each is tested by itself. The first length unit listed is taken.
    if (unit->IsKind(STANDARD_TYPE(StepBasic_SiUnitAndLengthUnit)) ||
        unit->IsKind(
            STANDARD_TYPE(StepBasic_ConversionBasedUnitAndLengthUnit)) ||
        unit->IsKind(STANDARD_TYPE(StepBasic_LengthUnit)))
      return unit;
  }
  return nullptr;
}

// Usages must all be added before the first definition, and the counts after the last one. The
// three lists are held by reference and must outlive the walk.
class StampWalk {
 public:
  StampWalk(const Handle(Interface_InterfaceModel) & model,
            const Handle(Transfer_TransientProcess) & process,
            const Handle(XCAFDoc_ShapeTool) & shapes, double scale,
            std::vector<ValidationTarget>& targets,
            std::vector<TopoDS_Shape>& targetShapes,
            std::vector<StampAnchor>& anchors)
      : myModel(model),
        myProcess(process),
        myShapes(shapes),
        myScale(scale),
        myTargets(targets),
        myTargetShapes(targetShapes),
        myAnchors(anchors) {}

  // An assembly of the file is a definition that others are used in; the
  // document makes one of a part whose shape is in several
  // representations too, which has no assembly properties.
  void AddUsage(const Handle(StepRepr_NextAssemblyUsageOccurrence) & usage) {
    // The relating definition is the assembly, the related one its component. Pointers can serve
    // as keys because the model keeps its entities alive for as long as the walk holds it.
    myAssemblies.insert(usage->RelatingProductDefinition().get());
  }

  // A definition's shape, by the record that gives it: the first such
  // record of each definition counts.
  void Add(const Handle(StepShape_ShapeDefinitionRepresentation) & given) {
    const auto shape = Handle(StepRepr_ProductDefinitionShape)::DownCast(
        given->Definition().PropertyDefinition());
    const Handle(StepRepr_Representation) representation =
        given->UsedRepresentation();
    if (shape.IsNull() || representation.IsNull()) return;
    const Handle(StepBasic_ProductDefinition) definition =
        shape->Definition().ProductDefinition();
    if (definition.IsNull()) return;
    const TDF_Label label = LabelOf(myProcess, myShapes, definition);
    if (label.IsNull() || !HasFaces(myShapes->GetShape(label))) return;
    StampAnchor anchor;
    anchor.shape = EntityNumber(myModel, shape);
    anchor.context = EntityNumber(myModel, representation->ContextOfItems());
    anchor.lengthUnit =
        EntityNumber(myModel, LengthUnitOf(representation->ContextOfItems()));
    // A number is 0 where the entity has none or is missing, as with a context that lists no
    // length unit. This test stands before the insertion into myDone, so a record dropped here
    // leaves its label open to a later, complete record.
    if (anchor.shape == 0 || anchor.context == 0 || anchor.lengthUnit == 0)
      return;
    TCollection_AsciiString entry;
    TDF_Tool::Entry(label, entry);
    // Definitions that lead to the same label, by an entry such as 0:1:1:2, give one anchor
    // between them.
    if (!myDone.insert(entry.ToCString()).second) return;
    anchor.assembly = XCAFDoc_ShapeTool::IsAssembly(label) &&
                      myAssemblies.count(definition.get()) > 0;
    // The anchor is pushed at the end and nothing in between returns, so the present size is the
    // index it will have.
    if (myPmiAnchor == kNone && myShapes->IsFree(label))
      myPmiAnchor = myAnchors.size();
    anchor.target = Target(LabelName(label), myShapes->GetShape(label));
    if (anchor.assembly) {
      MeasureAssembly(label, myScale, myTargets[anchor.target]);
    } else {
      AddSolid(label, anchor);
    }
    myAnchors.push_back(anchor);
  }

  // The file's PMI counts, on the first definition of the file's own (free)
  // shapes, else on the first anchored: the semantic counts where it holds
  // semantic PMI, those of annotations and views where it holds any PMI.
  void AddPmi(const PmiCounts& counts) {
    if (myAnchors.empty()) return;
    // Where no anchored definition is a free shape, the counts go to anchor 0, which the check
    // above ensures is there.
    StampAnchor& anchor = myAnchors[myPmiAnchor == kNone ? 0 : myPmiAnchor];
    if (counts.Semantic()) Put(counts, PmiCounts::SemanticNames(), anchor);
    if (counts.Semantic() || counts.Presented())
      Put(counts, PmiCounts::PresentationNames(), anchor);
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  static void Put(const PmiCounts& counts,
                  const std::vector<std::string>& names, StampAnchor& anchor) {
    // Count's result is dereferenced as it is, so names must be among those PmiCounts counts;
    // AddPmi passes the lists of PmiCounts itself.
    for (const std::string& name : names)
      anchor.pmiCounts.emplace_back(name, *counts.Count(name));
  }

  // Gives an index rather than a reference, because a later call may move the vector's elements.
  // With four targets present the new one gets index 4, and its shape the same index in
  // myTargetShapes, provided both lists came in equally long.
  std::size_t Target(const std::string& name, const TopoDS_Shape& shape) {
    myTargets.emplace_back();
    myTargets.back().name = name;
    myTargetShapes.push_back(shape);
    return myTargets.size() - 1;
  }

  // The definition's one solid, where the file gives it as an item.
  void AddSolid(const TDF_Label& label, StampAnchor& anchor) {
    const TopoDS_Shape solid = OnlySolid(myShapes, label);
    if (solid.IsNull()) return;
    // Mapping visits every entity of the model, so it waits until a definition with a single solid
    // needs it.
    if (!myMapped) MapSolids();
    // Comparing the underlying TShape matches the solid whatever its location or orientation in
    // the document.
    const auto item = mySolidItems.find(solid.TShape().get());
    if (item == mySolidItems.end()) return;
    anchor.solid = item->second;
    anchor.solidTarget = Target(LabelName(label) + "/solid", solid);
  }

  // The file's solids by the shape each was transferred to: mapped once.
  void MapSolids() {
    myMapped = true;
    for (int i = 1; i <= myModel->NbEntities(); ++i) {
      const auto solid =
          Handle(StepShape_SolidModel)::DownCast(myModel->Value(i));
      if (solid.IsNull()) continue;
      const TopoDS_Shape shape = TransferBRep::ShapeResult(myProcess, solid);
      const long number = EntityNumber(myModel, solid);
      // emplace keeps an existing entry, so where two solids gave one TShape the earlier in the
      // model wins.
      if (!shape.IsNull() && number != 0)
        mySolidItems.emplace(shape.TShape().get(), number);
    }
  }

  Handle(Interface_InterfaceModel) myModel;
  Handle(Transfer_TransientProcess) myProcess;
  Handle(XCAFDoc_ShapeTool) myShapes;
  double myScale;
  std::vector<ValidationTarget>& myTargets;
  std::vector<TopoDS_Shape>& myTargetShapes;
  std::vector<StampAnchor>& myAnchors;
  std::set<std::string> myDone;
  std::set<const Standard_Transient*> myAssemblies;
  bool myMapped = false;
  std::size_t myPmiAnchor = kNone;
  std::unordered_map<const TopoDS_TShape*, long> mySolidItems;
};

}  // namespace

void AddStampTargets(STEPControl_Reader& reader,
                     const Handle(XCAFDoc_ShapeTool) & shapes,
                     double millimetresPerUnit, const PmiCounts& pmi,
                     std::vector<ValidationTarget>& targets,
                     std::vector<TopoDS_Shape>& targetShapes,
                     std::vector<StampAnchor>& anchors) {
  const Handle(XSControl_WorkSession) session = reader.WS();
  const Handle(Interface_InterfaceModel) model = session->Model();
  const Handle(Transfer_TransientProcess) process =
      session->TransferReader()->TransientProcess();
  if (model.IsNull() || process.IsNull()) return;
  StampWalk walk(model, process, shapes, millimetresPerUnit, targets,
                 targetShapes, anchors);
  for (int i = 1; i <= model->NbEntities(); ++i) {
    const auto usage =
        Handle(StepRepr_NextAssemblyUsageOccurrence)::DownCast(model->Value(i));
    if (!usage.IsNull()) walk.AddUsage(usage);
  }
  // A second pass, since a usage may stand after the shape record of the assembly it names, and
  // Add needs the complete set to tell assemblies apart.
  for (int i = 1; i <= model->NbEntities(); ++i) {
    const auto given = Handle(
        StepShape_ShapeDefinitionRepresentation)::DownCast(model->Value(i));
    if (!given.IsNull()) walk.Add(given);
  }
  walk.AddPmi(pmi);
}

}  // namespace idcard

#include "read/step/ModelProperties.h"

#include <Interface_InterfaceModel.hxx>
#include <StepBasic_MeasureValueMember.hxx>
#include <StepBasic_MeasureWithUnit.hxx>
#include <StepBasic_ProductDefinition.hxx>
#include <StepGeom_CartesianPoint.hxx>
#include <StepRepr_CharacterizedDefinition.hxx>
#include <StepRepr_MeasureRepresentationItem.hxx>
#include <StepRepr_ProductDefinitionShape.hxx>
#include <StepRepr_PropertyDefinition.hxx>
#include <StepRepr_PropertyDefinitionRepresentation.hxx>
#include <StepRepr_Representation.hxx>
#include <StepRepr_RepresentedDefinition.hxx>
#include <StepRepr_ShapeAspect.hxx>
#include <StepRepr_ValueRepresentationItem.hxx>
#include <TCollection_HAsciiString.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDF_Tool.hxx>
#include <Transfer_TransientProcess.hxx>
#include <XCAFDoc_Area.hxx>
#include <XCAFDoc_Centroid.hxx>
#include <XCAFDoc_Volume.hxx>
#include <XSControl_TransferReader.hxx>
#include <XSControl_WorkSession.hxx>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include "read/step/DefinitionShapes.h"
#include "read/step/GeometricProperties.h"
#include "read/step/LabelName.h"
#include "read/step/StepNames.h"

namespace idcard {

namespace {

std::optional<std::array<double, 3>> PointOf(
    const Handle(StepRepr_RepresentationItem) & item, double scale) {
  const auto point = Handle(StepGeom_CartesianPoint)::DownCast(item);
  if (point.IsNull() || point->NbCoordinates() < 3) return std::nullopt;
  return std::array<double, 3>{point->CoordinatesValue(1) * scale,
                               point->CoordinatesValue(2) * scale,
                               point->CoordinatesValue(3) * scale};
}

// Reads one assembly validation property into target, a point in
// millimetres by scale.
void ReadProperty(const Handle(StepRepr_Representation) & representation,
                  double scale, ValidationTarget& target) {
  if (representation.IsNull() || representation->NbItems() < 1) return;
  const Handle(StepRepr_RepresentationItem) item =
      representation->ItemsValue(1);
  if (Named(representation->Name(), "number of children")) {
    const auto value = Handle(StepRepr_ValueRepresentationItem)::DownCast(item);
    if (value.IsNull() || value->ValueComponentMember().IsNull()) return;
    target.embedded.children =
        static_cast<int>(value->ValueComponentMember()->Real());
  } else if (Named(representation->Name(), "notional solids centroid") &&
             scale > 0.0) {
    target.embedded.notionalCentroid = PointOf(item, scale);
  }
}

// Why a validation property's representation gives no value: its first
// item must be a point, a measure or a value; empty when it gives one.
std::string Unevaluable(const Handle(StepRepr_Representation) &
                        representation) {
  if (representation.IsNull()) return "it has no representation";
  if (representation->NbItems() < 1) return "its representation is empty";
  const Handle(StepRepr_RepresentationItem) item =
      representation->ItemsValue(1);
  if (item.IsNull()) return "its representation's item is missing";
  if (PointOf(item, 1.0)) return "";
  const auto measure =
      Handle(StepRepr_MeasureRepresentationItem)::DownCast(item);
  if (!measure.IsNull() && !measure->Measure().IsNull()) return "";
  const auto value = Handle(StepRepr_ValueRepresentationItem)::DownCast(item);
  if (!value.IsNull() && !value->ValueComponentMember().IsNull()) return "";
  return "its representation holds a " + StepTypeName(item) +
         ", not a point, measure or value";
}

// A finding on entity of the model, by the number the file gives it.
ReadFinding FindingOn(const Handle(Interface_InterfaceModel) & model,
                      const Handle(Standard_Transient) & entity,
                      const std::string& what) {
  ReadFinding finding;
  finding.entity = EntityNumber(model, entity);
  finding.type = "PROPERTY_DEFINITION_REPRESENTATION";
  finding.what = what;
  return finding;
}

}  // namespace

// A geometric validation property's volume, area and centre, in
// millimetres from the file's unit (mm per file unit: scale), each from the
// item whose name says it is one (read/step/GeometricProperties.h): an
// independent surface's area or a curve's centre is not the solid's.
void ReadGeometric(const Handle(StepRepr_Representation) & representation,
                   double scale, EmbeddedProperties& props) {
  if (representation.IsNull() || representation->Items().IsNull()) return;
  for (int i = 1; i <= representation->NbItems(); ++i) {
    const Handle(StepRepr_RepresentationItem) item =
        representation->ItemsValue(i);
    if (item.IsNull()) continue;
    const SolidFigure figure = FigureNamed(TextOf(item->Name()));
    const auto measure =
        Handle(StepRepr_MeasureRepresentationItem)::DownCast(item);
    const bool number = !measure.IsNull() && !measure->Measure().IsNull();
    const double value = number ? measure->Measure()->ValueComponent() : 0.0;
    if (figure == SolidFigure::Centroid)
      props.centroid = PointOf(item, scale);
    else if (figure == SolidFigure::Volume && number)
      props.volume = value * scale * scale * scale;
    else if (figure == SolidFigure::Area && number)
      props.area = value * scale * scale;
  }
}

// The properties the file embeds for the solid a shape aspect stands for,
// which the reader files on its definition's label with the definition's
// own: a target of their own, to be measured on the definition's one solid.
class SolidTargets {
 public:
  SolidTargets(const Handle(Transfer_TransientProcess) & process,
               const Handle(XCAFDoc_ShapeTool) & shapes, double scale)
      : myProcess(process), myShapes(shapes), myScale(scale) {}

  void Add(const Handle(StepRepr_ShapeAspect) & aspect,
           const Handle(StepRepr_Representation) & representation) {
    const Handle(StepRepr_ProductDefinitionShape) of = aspect->OfShape();
    if (of.IsNull()) return;
    const TDF_Label definition =
        LabelOf(myProcess, myShapes, of->Definition().ProductDefinition());
    if (definition.IsNull()) return;
    const TopoDS_Shape solid = OnlySolid(myShapes, definition);
    if (solid.IsNull() || FiledApart(solid, definition)) return;
    const auto found = myIndex.emplace(aspect.get(), myTargets.size());
    if (found.second) {
      myTargets.emplace_back();
      // Exporters name aspects by entity numbers: "solid" says more.
      myTargets.back().name = LabelName(definition) + "/solid";
      myShapesToMeasure.push_back(solid);
    }
    ReadGeometric(representation, myScale,
                  myTargets[found.first->second].embedded);
  }

  std::vector<ValidationTarget>& Targets() { return myTargets; }
  std::vector<TopoDS_Shape>& Shapes() { return myShapesToMeasure; }

 private:
  static bool HoldsProperties(const TDF_Label& label) {
    return label.IsAttribute(XCAFDoc_Volume::GetID()) ||
           label.IsAttribute(XCAFDoc_Area::GetID()) ||
           label.IsAttribute(XCAFDoc_Centroid::GetID());
  }

  // Where the reader gave the solid a label of its own (a part, or a
  // sub-shape of one), the document holds its properties already.
  bool FiledApart(const TopoDS_Shape& solid, const TDF_Label& definition) {
    if (!myMapped) MapHolders();
    const auto holders = myHolders.equal_range(solid.TShape().get());
    for (auto holder = holders.first; holder != holders.second; ++holder) {
      if (holder->second != definition) return true;
    }
    return false;
  }

  // The labels, and sub-shape labels, that hold properties, by their shape
  // whatever its placement: mapped once, on the first aspect.
  void MapHolders() {
    myMapped = true;
    TDF_LabelSequence labels;
    myShapes->GetShapes(labels);
    for (const TDF_Label& label : labels) {
      TDF_LabelSequence subShapes;
      XCAFDoc_ShapeTool::GetSubShapes(label, subShapes);
      subShapes.Prepend(label);
      for (const TDF_Label& candidate : subShapes) {
        if (HoldsProperties(candidate)) {
          myHolders.emplace(myShapes->GetShape(candidate).TShape().get(),
                            candidate);
        }
      }
    }
  }

  Handle(Transfer_TransientProcess) myProcess;
  Handle(XCAFDoc_ShapeTool) myShapes;
  double myScale;
  std::map<const Standard_Transient*, std::size_t> myIndex;
  bool myMapped = false;
  std::unordered_multimap<const TopoDS_TShape*, TDF_Label> myHolders;
  std::vector<ValidationTarget> myTargets;
  std::vector<TopoDS_Shape> myShapesToMeasure;
};

void AddModelProperties(STEPControl_Reader& reader,
                        const Handle(XCAFDoc_ShapeTool) & shapes,
                        double millimetresPerUnit,
                        std::vector<ValidationTarget>& targets,
                        std::vector<TopoDS_Shape>& targetShapes,
                        std::vector<ReadFinding>& findings) {
  const Handle(XSControl_WorkSession) session = reader.WS();
  const Handle(Interface_InterfaceModel) model = session->Model();
  const Handle(Transfer_TransientProcess) process =
      session->TransferReader()->TransientProcess();
  if (model.IsNull() || process.IsNull()) return;
  SolidTargets solids(process, shapes, millimetresPerUnit);
  std::map<std::string, std::size_t> byLabel;  // one target per definition
  for (int i = 1; i <= model->NbEntities(); ++i) {
    const auto link = Handle(
        StepRepr_PropertyDefinitionRepresentation)::DownCast(model->Value(i));
    if (link.IsNull()) continue;
    const Handle(StepRepr_PropertyDefinition) property =
        link->Definition().PropertyDefinition();
    if (property.IsNull()) continue;
    const bool geometric =
        Named(property->Name(), "geometric validation property");
    if (!geometric && !Named(property->Name(), "assembly validation property"))
      continue;
    const std::string unevaluable = Unevaluable(link->UsedRepresentation());
    if (!unevaluable.empty()) {
      findings.push_back(FindingOn(
          model, link,
          "a validation property that cannot be evaluated: " + unevaluable));
      continue;
    }
    if (geometric) {
      const Handle(StepRepr_ShapeAspect) aspect =
          property->Definition().ShapeAspect();
      if (!aspect.IsNull() && millimetresPerUnit > 0.0)
        solids.Add(aspect, link->UsedRepresentation());
      continue;
    }
    const TDF_Label label = LabelOf(process, shapes, DefinitionOf(property));
    if (label.IsNull()) continue;
    TCollection_AsciiString entry;
    TDF_Tool::Entry(label, entry);
    const auto found = byLabel.emplace(entry.ToCString(), targets.size());
    if (found.second) {
      targets.emplace_back();
      targets.back().name = LabelName(label);
      targetShapes.emplace_back();  // measured here, from its components
      MeasureAssembly(label, millimetresPerUnit, targets.back());
    }
    ReadProperty(link->UsedRepresentation(), millimetresPerUnit,
                 targets[found.first->second]);
  }
  for (ValidationTarget& solid : solids.Targets())
    targets.push_back(std::move(solid));
  for (TopoDS_Shape& solid : solids.Shapes()) targetShapes.push_back(solid);
}

}  // namespace idcard

/*
 * Pairs the number of children a STEP file states for an assembly with the number the document
 * holds. AssemblyPropertiesOf scans the model for assembly validation properties, and LabelOf
 * leads from each one's product definition to a document label. The first property of a label
 * creates its target and has Measure count the components; ReadProperty then adds the stated
 * value. The reader must have transferred the model into the document beforehand, since both the
 * shape lookup and the label names depend on it.
 */
#include "AssemblyProperties.h"

#include <Interface_InterfaceModel.hxx>
#include <StepBasic_MeasureValueMember.hxx>
#include <StepBasic_Product.hxx>
#include <StepBasic_ProductDefinition.hxx>
#include <StepBasic_ProductDefinitionFormation.hxx>
#include <StepRepr_CharacterizedDefinition.hxx>
#include <StepRepr_ProductDefinitionShape.hxx>
#include <StepRepr_PropertyDefinition.hxx>
#include <StepRepr_PropertyDefinitionRepresentation.hxx>
#include <StepRepr_Representation.hxx>
#include <StepRepr_RepresentedDefinition.hxx>
#include <StepRepr_ValueRepresentationItem.hxx>
#include <TCollection_HAsciiString.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDF_Tool.hxx>
#include <TransferBRep.hxx>
#include <Transfer_TransientProcess.hxx>
#include <XSControl_TransferReader.hxx>
#include <XSControl_WorkSession.hxx>
#include <map>
#include <string>

#include "LabelName.h"

namespace {

bool Named(const Handle(TCollection_HAsciiString) & name, const char* text) {
  // The match is exact, case included; a missing name matches nothing.
  return !name.IsNull() && std::string(name->ToCString()) == text;
}

// The product definition a property is about, directly or through its
// shape.
Handle(StepBasic_ProductDefinition)
    DefinitionOf(const Handle(StepRepr_PropertyDefinition) & property) {
  const StepRepr_CharacterizedDefinition& of = property->Definition();
  if (!of.ProductDefinition().IsNull()) return of.ProductDefinition();
  const Handle(StepRepr_ProductDefinitionShape) shape =
      of.ProductDefinitionShape();
  // A property of anything else yields a null handle, for which ProductName gives an empty name.
  if (shape.IsNull()) return nullptr;
  return shape->Definition().ProductDefinition();
}

std::string ProductName(const Handle(StepBasic_ProductDefinition) &
                        definition) {
  if (definition.IsNull() || definition->Formation().IsNull() ||
      definition->Formation()->OfProduct().IsNull())
    return "";
  const Handle(TCollection_HAsciiString) name =
      definition->Formation()->OfProduct()->Name();
  return name.IsNull() ? "" : name->ToCString();
}

// The document's label of a product definition: the one of the shape it
// was transferred to; for an assembly, whose compound the document makes
// anew, the one definition label of the product's name.
TDF_Label LabelOf(const Handle(Transfer_TransientProcess) & process,
                  const Handle(XCAFDoc_ShapeTool) & shapes,
                  const Handle(StepBasic_ProductDefinition) & definition) {
  TDF_Label label;
  const TopoDS_Shape shape = TransferBRep::ShapeResult(process, definition);
  // Standard_False searches for the shape without its location, so the definition is found rather
  // than a placed instance of it.
  if (!shape.IsNull() && shapes->FindShape(shape, label, Standard_False))
    return label;
  const std::string name = ProductName(definition);
  TDF_LabelSequence all;
  shapes->GetShapes(all);
  TDF_Label named;
  for (const TDF_Label& candidate : all) {
    if (name.empty() || LabelName(candidate) != name) continue;
    // A name held by two labels can't tell which one is meant. With one "Bracket" its label is
    // returned; with two the result is a null label, and the caller skips the property.
    if (!named.IsNull()) return TDF_Label();  // not one: none
    named = candidate;
  }
  return named;
}

void Measure(const TDF_Label& label, ValidationTarget& target) {
  TDF_LabelSequence components;
  // Only direct components are listed: four bolts and a subassembly of three parts make 5, not 8.
  // A label that is no assembly leaves the sequence empty, which gives 0.
  XCAFDoc_ShapeTool::GetComponents(label, components);
  target.children = components.Length();
}

// Reads one assembly validation property into target; false when it is
// none of those known.
bool ReadProperty(const Handle(StepRepr_Representation) & representation,
                  ValidationTarget& target) {
  // Only the first item is looked at, and target stays untouched whenever the result is false.
  if (representation.IsNull() || representation->NbItems() < 1) return false;
  const Handle(StepRepr_RepresentationItem) item =
      representation->ItemsValue(1);
  if (Named(representation->Name(), "number of children")) {
    const auto value = Handle(StepRepr_ValueRepresentationItem)::DownCast(item);
    if (value.IsNull() || value->ValueComponentMember().IsNull()) return false;
    // The member holds the count as a real, so 5.0 becomes 5; the cast drops any fraction.
    target.embedded.children =
        static_cast<int>(value->ValueComponentMember()->Real());
    return true;
  }
  return false;
}

}  // namespace

std::vector<ValidationTarget> AssemblyPropertiesOf(
    STEPControl_Reader& reader, const Handle(XCAFDoc_ShapeTool) & shapes) {
  const Handle(XSControl_WorkSession) session = reader.WS();
  const Handle(Interface_InterfaceModel) model = session->Model();
  const Handle(Transfer_TransientProcess) process =
      session->TransferReader()->TransientProcess();
  std::vector<ValidationTarget> targets;
  if (model.IsNull() || process.IsNull()) return targets;
  std::map<std::string, std::size_t> byLabel;  // one target per definition
  for (int i = 1; i <= model->NbEntities(); ++i) {
    const auto link = Handle(
        StepRepr_PropertyDefinitionRepresentation)::DownCast(model->Value(i));
    if (link.IsNull()) continue;
    const Handle(StepRepr_PropertyDefinition) property =
        link->Definition().PropertyDefinition();
    if (property.IsNull() ||
        !Named(property->Name(), "assembly validation property"))
      continue;
    const TDF_Label label = LabelOf(process, shapes, DefinitionOf(property));
    if (label.IsNull()) continue;
    TCollection_AsciiString entry;
    TDF_Tool::Entry(label, entry);
    // The map holds an index, not a pointer, because targets may move its elements as it grows.
    // The size is taken before the new target is added, so it is that target's index: the first
    // label gets 0, and a second property on the same label finds 0 again and adds no target.
    const auto found = byLabel.emplace(entry.ToCString(), targets.size());
    if (found.second) {
      targets.emplace_back();
      targets.back().name = LabelName(label);
      Measure(label, targets.back());
    }
    // The target stays even if the property is not a known one; it then has just its name and
    // counted children.
    ReadProperty(link->UsedRepresentation(), targets[found.first->second]);
  }
  return targets;
}

/*
 * Reads names, type names and numbers off STEP entities as plain values. TextOf turns a null name
 * into an empty string, which LowerText and ProductName rely on.
 */
#include "read/step/StepNames.h"

#include <StepBasic_Product.hxx>
#include <StepBasic_ProductDefinitionFormation.hxx>
#include <StepRepr_CharacterizedDefinition.hxx>
#include <StepRepr_ProductDefinitionShape.hxx>
#include <StepRepr_RepresentedDefinition.hxx>
#include <cctype>
#include <cstdlib>

namespace idcard {

bool Named(const Handle(TCollection_HAsciiString) & name, const char* text) {
  // A null name matches nothing, not even an empty text, although TextOf would give an empty
  // string for it.
  return !name.IsNull() && std::string(name->ToCString()) == text;
}

std::string TextOf(const Handle(TCollection_HAsciiString) & name) {
  return name.IsNull() ? "" : name->ToCString();
}

std::string LowerText(const Handle(TCollection_HAsciiString) & name) {
  return LowerText(TextOf(name));
}

std::string LowerText(std::string text) {
  // tolower is undefined for a negative char, so bytes above 127 go through unsigned char first.
  for (char& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

Handle(StepBasic_ProductDefinition)
    DefinitionOf(const Handle(StepRepr_PropertyDefinition) & property) {
  const StepRepr_CharacterizedDefinition& of = property->Definition();
  if (!of.ProductDefinition().IsNull()) return of.ProductDefinition();
  const Handle(StepRepr_ProductDefinitionShape) shape =
      of.ProductDefinitionShape();
  if (shape.IsNull()) return nullptr;
  return shape->Definition().ProductDefinition();
}

std::string ProductName(const Handle(StepBasic_ProductDefinition) &
                        definition) {
  if (definition.IsNull() || definition->Formation().IsNull() ||
      definition->Formation()->OfProduct().IsNull())
    return "";
  return TextOf(definition->Formation()->OfProduct()->Name());
}

std::string StepTypeName(const Handle(Standard_Transient) & item) {
  const std::string name = item->DynamicType()->Name();
  std::string type;
  for (std::size_t i = name.find('_') + 1; i < name.size(); ++i) {
    const char c = name[i];
    if (std::isupper(static_cast<unsigned char>(c)) && !type.empty())
      type += '_';
    type += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return type;
}

long EntityNumber(const Handle(Interface_InterfaceModel) & model,
                  const Handle(Standard_Transient) & entity) {
  if (entity.IsNull()) return 0;
  const Handle(TCollection_HAsciiString) label = model->StringLabel(entity);
  // A label that does not start with # counts as no number; for #58 the digits are read from the
  // second character on.
  if (label.IsNull() || label->ToCString()[0] != '#') return 0;
  return std::atol(label->ToCString() + 1);
}

}  // namespace idcard

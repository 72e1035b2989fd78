#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_STEPNAMES_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_STEPNAMES_H_

#include <Interface_InterfaceModel.hxx>
#include <StepBasic_ProductDefinition.hxx>
#include <StepRepr_PropertyDefinition.hxx>
#include <TCollection_HAsciiString.hxx>
#include <string>

namespace idcard {

// What the tool reads of the STEP model's entities by name: the names
// they carry, their types as a file spells them, their numbers.

// Whether a name the file gives is text.
bool Named(const Handle(TCollection_HAsciiString) & name, const char* text);

// A name the file gives, empty where it gives none.
std::string TextOf(const Handle(TCollection_HAsciiString) & name);

// A name the file gives, in lower case: the file's case is its writer's.
std::string LowerText(const Handle(TCollection_HAsciiString) & name);
std::string LowerText(std::string text);

// The product definition a property is about, directly or through its
// shape; null where it is about something else.
Handle(StepBasic_ProductDefinition)
    DefinitionOf(const Handle(StepRepr_PropertyDefinition) & property);

// The name of the product a definition is of; empty where it has none.
std::string ProductName(const Handle(StepBasic_ProductDefinition) & definition);

// An item's type as a file names it: StepVisual_StyledItem, STYLED_ITEM.
std::string StepTypeName(const Handle(Standard_Transient) & item);

// The number the file gives an entity (#58: 58); 0 where it gives none,
// or for no entity.
long EntityNumber(const Handle(Interface_InterfaceModel) & model,
                  const Handle(Standard_Transient) & entity);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_STEPNAMES_H_

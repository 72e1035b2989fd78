#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_ASSEMBLYPROPERTIES_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_ASSEMBLYPROPERTIES_H_

#include <STEPControl_Reader.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <vector>

#include "StepPart.h"

// The assembly validation property "number of children", which the reader
// does not bring into the document: read from the STEP model itself, with
// the count of the product definition's direct components in the document.
std::vector<ValidationTarget> AssemblyPropertiesOf(
    STEPControl_Reader& reader, const Handle(XCAFDoc_ShapeTool) & shapes);

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_ASSEMBLYPROPERTIES_H_

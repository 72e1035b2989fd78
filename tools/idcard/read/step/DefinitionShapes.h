#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_DEFINITIONSHAPES_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_DEFINITIONSHAPES_H_

#include <StepBasic_ProductDefinition.hxx>
#include <TDF_Label.hxx>
#include <TopoDS_Shape.hxx>
#include <Transfer_TransientProcess.hxx>
#include <XCAFDoc_ShapeTool.hxx>

#include "part/StepPart.h"

namespace idcard {

// What the document holds of a product definition of the STEP model, for
// the validation properties read from the model and those written into it.

// The document's label of a product definition: the one of the shape it
// was transferred to; for an assembly, whose compound the document makes
// anew, the one definition label of the product's name. Null when none.
TDF_Label LabelOf(const Handle(Transfer_TransientProcess) & process,
                  const Handle(XCAFDoc_ShapeTool) & shapes,
                  const Handle(StepBasic_ProductDefinition) & definition);

// The one solid of a definition's shape, as it stands in the definition;
// null when it has none or several.
TopoDS_Shape OnlySolid(const Handle(XCAFDoc_ShapeTool) & shapes,
                       const TDF_Label& definition);

// An assembly's direct components, and the centroid of their notional
// solids: each the point (10, 10, 10) of the file's unit, in millimetres by
// scale, at the component's placement. No unit (scale 0), no centroid.
void MeasureAssembly(const TDF_Label& label, double scale,
                     ValidationTarget& target);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_DEFINITIONSHAPES_H_

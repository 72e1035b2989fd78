#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_VALIDATIONTARGETS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_VALIDATIONTARGETS_H_

#include <TDF_LabelSequence.hxx>
#include <TopoDS_Shape.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <map>
#include <string>
#include <vector>

#include "part/StepPart.h"

namespace idcard {

// Adds to targets every product definition, instance and sub-shape of the
// document that carries validation properties, not yet measured, and to
// targetShapes the shape of each as its properties were taken: a
// definition's own shape unplaced, an instance placed in its parent
// assembly, a sub-shape as it stands in its definition. A definition used
// several times is one target. A definition's volume, area and centre are
// those of figures (read/step/GeometricProperties.h) where it has an entry
// there, the reader's elsewhere.
using DefinitionLabels = std::map<std::string, EmbeddedProperties>;
void AddValidationTargets(const Handle(XCAFDoc_ShapeTool) & shapes,
                          const TDF_LabelSequence& free,
                          const std::string& rootName,
                          const DefinitionLabels& figures,
                          std::vector<ValidationTarget>& targets,
                          std::vector<TopoDS_Shape>& targetShapes);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_VALIDATIONTARGETS_H_

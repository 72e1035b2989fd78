#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_GEOMETRICPROPERTIES_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_GEOMETRICPROPERTIES_H_

#include <Interface_InterfaceModel.hxx>
#include <Transfer_TransientProcess.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <map>
#include <string>
#include <vector>

#include "part/PmiItem.h"
#include "part/StepPart.h"
#include "read/scan/RecordGraph.h"

namespace idcard {

// What the items of "geometric validation property" and "assembly
// validation property" are, by the names real exporters write: a solid's
// volume, area or centre, or a figure of something else (independent
// surfaces, curves or points, a bounding box, ...), which is never taken
// for a solid's.

enum class SolidFigure { Volume, Area, Centroid, Other };

struct GeometricItemName {
  const char* name;
  SolidFigure figure;
  const char* why;  // for Other: why the tool does not check it
};

// Every name the tool knows.
const std::vector<GeometricItemName>& GeometricItemNames();
// What a name says, Other for one the tool does not know.
SolidFigure FigureNamed(const std::string& name);

// The volume, area and centre each product definition's own geometric
// validation properties give its solid, by item name, in millimetres by
// each item's unit, keyed by the document label (its entry) the definition
// was transferred to; a figure the definition does not give itself is its
// aspects', as the reader files them on its label.
std::map<std::string, EmbeddedProperties> DefinitionFigures(
    const RecordGraph& graph, const Handle(Interface_InterfaceModel) & model,
    const Handle(Transfer_TransientProcess) & process,
    const Handle(XCAFDoc_ShapeTool) & shapes);

// The items of the file's geometric validation properties that name no
// solid's figure, each not checked with why, on what it hangs on.
std::vector<PmiItem> UncheckedGeometricItems(const RecordGraph& graph);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_GEOMETRICPROPERTIES_H_

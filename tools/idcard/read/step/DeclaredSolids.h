#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_DECLAREDSOLIDS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_DECLAREDSOLIDS_H_

#include <Interface_InterfaceModel.hxx>

namespace idcard {

// How many solids the file's model declares: its MANIFOLD_SOLID_BREP
// records, BREP_WITH_VOIDS among them. 0 for no model.
int DeclaredSolids(const Handle(Interface_InterfaceModel) & model);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_DECLAREDSOLIDS_H_

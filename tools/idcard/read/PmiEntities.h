#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMIENTITIES_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMIENTITIES_H_

#include <Interface_InterfaceModel.hxx>

// What a STEP model holds of PMI, found in one pass over its entities
// before the transfer: whether it holds semantic PMI (so that the reader is
// asked for it only then), and how many annotations and saved views it
// presents, which the document does not keep for an AP203 or AP214 file.
struct PmiEntities {
  bool semantic = false;  // dimensions, geometric tolerances or datums
  int annotations = 0;    // annotation occurrences, their planes aside
  int views = 0;          // 3D camera models

  static PmiEntities Of(const Handle(Interface_InterfaceModel) & model);
};

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMIENTITIES_H_

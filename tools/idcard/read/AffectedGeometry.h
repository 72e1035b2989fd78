#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_AFFECTEDGEOMETRY_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_AFFECTEDGEOMETRY_H_

#include <Interface_InterfaceModel.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <Transfer_TransientProcess.hxx>
#include <map>
#include <optional>

// The faces and edges a PMI element applies to: those the model's
// geometric item usages identify for it or its shape aspect (a tolerance's
// toleranced aspect, a size's aspect, both aspects of a dimensional
// location), as the reader transferred them; measured in millimetres.
class AffectedGeometry {
 public:
  AffectedGeometry(const Handle(Interface_InterfaceModel) & model,
                   const Handle(Transfer_TransientProcess) & process);

  // The area of the faces element applies to; none where it applies to
  // no face the reader transferred.
  std::optional<double> Area(const Handle(Standard_Transient) & element) const;
  // The length of its edges, likewise.
  std::optional<double> CurveLength(const Handle(Standard_Transient) &
                                    element) const;

 private:
  // The shapes element applies to, of one kind.
  TopTools_IndexedMapOfShape Shapes(const Handle(Standard_Transient) & element,
                                    TopAbs_ShapeEnum kind) const;
  void Aspect(const Handle(Standard_Transient) & aspect, TopAbs_ShapeEnum kind,
              TopTools_IndexedMapOfShape& shapes) const;

  Handle(Transfer_TransientProcess) myProcess;
  // Each aspect's identified items.
  std::multimap<const Standard_Transient*, Handle(Standard_Transient)> myItems;
};

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_AFFECTEDGEOMETRY_H_

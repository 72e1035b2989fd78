/*
 * Ties PMI to the part's faces and edges in two steps. The first looks up, in the model and the
 * transfer process, the shapes of the items that the elements name; the second matches those
 * shapes to the part's elements and fills in UIDs. The map of shapes is all that passes between
 * them, so the second step needs neither model nor process.
 */
#include "read/pmi/SemanticPmi.h"

#include <TopExp_Explorer.hxx>
#include <TransferBRep.hxx>
#include <algorithm>
#include <set>
#include <string>

#include "read/step/StepNames.h"

namespace idcard {

namespace {

// The part's faces and edges by the shape they share with their placements.
class ShapeUids {
 public:
  // Elements and shapes pair up by index, up to the shorter list. Two placements of one face share
  // a TShape, so both UIDs land under one key.
  ShapeUids(const StepPart& part, const std::vector<TopoDS_Shape>& shapes) {
    for (std::size_t i = 0; i < part.elements.size() && i < shapes.size();
         ++i) {
      const MeasuredElement& e = part.elements[i];
      if (e.kind == ElemFace || e.kind == ElemEdge)
        myUids[shapes[i].TShape().get()].push_back(e.uid);
    }
  }

  // Those of the shape, or of the faces in it, or else of its edges.
  void Add(const TopoDS_Shape& shape, std::vector<std::string>& uids) const {
    if (shape.IsNull()) return;
    const std::size_t before = uids.size();
    for (TopAbs_ShapeEnum type : {TopAbs_FACE, TopAbs_EDGE}) {
      for (TopExp_Explorer it(shape, type); it.More(); it.Next()) {
        // A TShape carries no location or orientation, so a face matches wherever it is placed.
        const auto found = myUids.find(it.Current().TShape().get());
        if (found == myUids.end()) continue;
        for (const std::string& uid : found->second) {
          // Needed because the explorer meets an edge once for each face that shares it, and
          // because several items of an element can cover the same face.
          if (std::find(uids.begin(), uids.end(), uid) == uids.end())
            uids.push_back(uid);
        }
      }
      // Once the face pass has added a UID, the edges bounding those faces are not listed as well.
      if (uids.size() > before) return;
    }
  }

 private:
  // The keys are raw pointers that keep nothing alive, so the shapes given to the constructor must
  // outlive this object.
  std::unordered_map<const TopoDS_TShape*, std::vector<std::string>> myUids;
};

}  // namespace

PmiItemShapes ReadPmiItemShapes(const Handle(Interface_InterfaceModel) & model,
                                const Handle(Transfer_TransientProcess) &
                                    process,
                                const std::vector<FilePmiElement>& elements) {
  std::set<long> wanted;
  for (const FilePmiElement& e : elements)
    wanted.insert(e.items.begin(), e.items.end());
  PmiItemShapes shapes;
  if (wanted.empty() || model.IsNull() || process.IsNull()) return shapes;
  // The model counts its entities from 1. That index is not what items hold, so each entity's
  // number is asked for before the lookup.
  for (int i = 1; i <= model->NbEntities(); ++i) {
    const Handle(Standard_Transient) entity = model->Value(i);
    const long number = EntityNumber(model, entity);
    if (wanted.count(number) == 0) continue;
    const TopoDS_Shape shape = TransferBRep::ShapeResult(process, entity);
    if (!shape.IsNull()) shapes.emplace(number, shape);
  }
  return shapes;
}

std::vector<PmiElement> PlaceSemanticPmi(
    std::vector<FilePmiElement> elements, const PmiItemShapes& items,
    const StepPart& part, const std::vector<TopoDS_Shape>& elementShapes) {
  const ShapeUids uids(part, elementShapes);
  std::vector<PmiElement> placed;
  for (FilePmiElement& e : elements) {
    for (const long item : e.items) {
      const auto shape = items.find(item);
      if (shape != items.end()) uids.Add(shape->second, e.element.uids);
    }
    // The move comes last, after the UIDs are added to the element; its order in the list is kept.
    placed.push_back(std::move(e.element));
  }
  return placed;
}

}  // namespace idcard

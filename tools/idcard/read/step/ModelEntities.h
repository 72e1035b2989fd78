#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_MODELENTITIES_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_MODELENTITIES_H_

#include <Interface_InterfaceModel.hxx>
#include <unordered_map>

namespace idcard {

// The reader's entity of each number the file gives one, so that what the
// tool finds in the file's records can be measured on what the reader made
// of them.
class ModelEntities {
 public:
  explicit ModelEntities(const Handle(Interface_InterfaceModel) & model);

  // Null where the reader holds no entity of this number.
  Handle(Standard_Transient) Of(long number) const;

 private:
  std::unordered_map<long, Handle(Standard_Transient)> myByNumber;
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_MODELENTITIES_H_

#include "read/step/ReaderFailures.h"

#include <Interface_Check.hxx>
#include <Interface_CheckIterator.hxx>
#include <Interface_EntityIterator.hxx>
#include <Interface_Graph.hxx>
#include <StepBasic_ProductDefinition.hxx>
#include <StepData_StepModel.hxx>
#include <StepRepr_AssemblyComponentUsage.hxx>
#include <StepRepr_ProductDefinitionShape.hxx>
#include <StepRepr_RepresentationRelationship.hxx>
#include <StepSelect_StepType.hxx>
#include <StepShape_ContextDependentShapeRepresentation.hxx>
#include <StepShape_ShapeDefinitionRepresentation.hxx>
#include <StepShape_ShapeRepresentation.hxx>
#include <StepVisual_CompositeText.hxx>
#include <StepVisual_PresentationStyleAssignment.hxx>
#include <StepVisual_StyledItem.hxx>
#include <StepVisual_TextLiteral.hxx>
#include <Transfer_Binder.hxx>
#include <Transfer_TransientProcess.hxx>
#include <XSControl_TransferReader.hxx>
#include <XSControl_WorkSession.hxx>
#include <set>
#include <string>
#include <unordered_map>

#include "part/FileText.h"

namespace idcard {

namespace {

// The entities the reach of the shape starts from.
bool StartsTheShape(const Handle(Standard_Transient) & entity) {
  return !entity.IsNull() &&
         (entity->IsKind(STANDARD_TYPE(StepShape_ShapeRepresentation)) ||
          entity->IsKind(
              STANDARD_TYPE(StepShape_ShapeDefinitionRepresentation)) ||
          entity->IsKind(
              STANDARD_TYPE(StepShape_ContextDependentShapeRepresentation)) ||
          entity->IsKind(STANDARD_TYPE(StepRepr_RepresentationRelationship)));
}

// Presentation, which the shape representations may hold beside their
// geometry (texts, styles): the reach of the shape stops there.
bool IsPresentation(const Handle(Standard_Transient) & entity) {
  return entity.IsNull() ||
         entity->IsKind(STANDARD_TYPE(StepVisual_StyledItem)) ||
         entity->IsKind(
             STANDARD_TYPE(StepVisual_PresentationStyleAssignment)) ||
         entity->IsKind(STANDARD_TYPE(StepVisual_CompositeText)) ||
         entity->IsKind(STANDARD_TYPE(StepVisual_TextLiteral));
}

// Each entity of the model by its number in the file, and whether it bears
// on the shape: what the starting entities refer to, directly or not.
std::unordered_map<long, bool> ShapeReach(const Handle(XSControl_WorkSession) &
                                          session) {
  std::unordered_map<long, bool> reach;
  const auto model = Handle(StepData_StepModel)::DownCast(session->Model());
  if (model.IsNull()) return reach;
  const Interface_Graph& graph = session->Graph();
  const int count = model->NbEntities();
  std::vector<char> reached(static_cast<std::size_t>(count) + 1, 0);
  std::vector<int> open;
  for (int i = 1; i <= count; ++i) {
    if (StartsTheShape(model->Value(i))) open.push_back(i);
  }
  while (!open.empty()) {
    const int at = open.back();
    open.pop_back();
    if (reached[static_cast<std::size_t>(at)] ||
        IsPresentation(model->Value(at)))
      continue;
    reached[static_cast<std::size_t>(at)] = 1;
    for (Interface_EntityIterator shared = graph.Shareds(model->Value(at));
         shared.More(); shared.Next()) {
      const int number = model->Number(shared.Value());
      if (number > 0 && !reached[static_cast<std::size_t>(number)])
        open.push_back(number);
    }
  }
  for (int i = 1; i <= count; ++i)
    reach[model->IdentLabel(model->Value(i))] = reached[i] != 0;
  return reach;
}

// Whether a root of the transfer was meant to give a shape: all but a
// product definition that no shape representation is given for and that
// assembles nothing (a material the part is made from, which the reader
// takes for a root of its own as nothing places it).
bool IsMeantToHaveShape(const Interface_Graph& graph,
                        const Handle(Standard_Transient) & root) {
  if (!root->IsKind(STANDARD_TYPE(StepBasic_ProductDefinition))) return true;
  for (Interface_EntityIterator users = graph.Sharings(root); users.More();
       users.Next()) {
    const auto usage =
        Handle(StepRepr_AssemblyComponentUsage)::DownCast(users.Value());
    if (!usage.IsNull() && usage->RelatingProductDefinition() == root)
      return true;
    if (!users.Value()->IsKind(STANDARD_TYPE(StepRepr_ProductDefinitionShape)))
      continue;
    for (Interface_EntityIterator shapes = graph.Sharings(users.Value());
         shapes.More(); shapes.Next()) {
      if (shapes.Value()->IsKind(
              STANDARD_TYPE(StepShape_ShapeDefinitionRepresentation)))
        return true;
    }
  }
  return false;
}

// The reader's failures, gathered once per entity.
class FailureList {
 public:
  explicit FailureList(const Handle(XSControl_WorkSession) & session)
      : myModel(Handle(StepData_StepModel)::DownCast(session->Model())),
        myType(new StepSelect_StepType()) {
    myType->SetProtocol(session->Protocol());
  }

  // The entities whose checks failed; where some of them are among those
  // numbered in only, those alone.
  void AddFailed(Interface_CheckIterator checks,
                 const std::set<long>& only = {}) {
    std::vector<Handle(Interface_Check)> failed;
    bool anyOfOnly = false;
    for (checks.Start(); checks.More(); checks.Next()) {
      const Handle(Interface_Check)& check = checks.Value();
      if (!check->HasFailed() || check->Entity().IsNull()) continue;
      failed.push_back(check);
      anyOfOnly = anyOfOnly || only.count(Number(check->Entity())) > 0;
    }
    for (const Handle(Interface_Check) & check : failed) {
      if (!anyOfOnly || only.count(Number(check->Entity())) > 0)
        Add(check->Entity(), Messages(*check));
    }
  }

  void Add(const Handle(Standard_Transient) & entity, const std::string& what) {
    const bool known = !myModel.IsNull() && !entity.IsNull();
    const long number = known ? Number(entity) : 0;
    if (number > 0 && !myNumbers.insert(number).second) return;
    const std::string type = known ? myType->Value(entity, myModel) : "";
    failures.push_back({number, CleanFileText(type), what});
  }

  long Number(const Handle(Standard_Transient) & entity) const {
    return myModel.IsNull() ? 0 : myModel->IdentLabel(entity);
  }

  // The parser's messages on the file, one failure each.
  void AddMessages(const Interface_Check& check) {
    for (int i = 1; i <= check.NbFails(); ++i)
      failures.push_back({0, "", CleanFileText(check.CFail(i))});
  }

  std::vector<ReadFinding> failures;

 private:
  // The first of the check's messages, and how many more there are.
  static std::string Messages(const Interface_Check& check) {
    std::string text = CleanFileText(check.CFail(1));
    if (check.NbFails() > 1)
      text += " (and " + std::to_string(check.NbFails() - 1) + " more)";
    return text;
  }

  Handle(StepData_StepModel) myModel;
  Handle(StepSelect_StepType) myType;
  std::set<long> myNumbers;
};

}  // namespace

std::vector<ReadFinding> ReaderFailures(
    STEPControl_Reader& reader, const std::vector<ReadFinding>& damaged) {
  const Handle(XSControl_WorkSession) session = reader.WS();
  const Handle(Interface_InterfaceModel) model = session->Model();
  if (model.IsNull()) return {};
  FailureList list(session);
  // Where the parser failed on the file, the entities it could not then
  // read whole name what it lost (else its messages stand for them): those
  // the check of the records found damaged, where it found any of them. A
  // sound export's read trips on entities of its own too (a parameter of a
  // type the reader does not take, in presentation): those are how it is
  // read, not failures.
  const Handle(Interface_Check) parsed = model->GlobalCheck();
  if (parsed->HasFailed()) {
    std::set<long> numbers;
    for (const ReadFinding& finding : damaged) numbers.insert(finding.entity);
    list.AddFailed(session->ModelCheckList(Standard_False), numbers);
    if (list.failures.empty()) list.AddMessages(*parsed);
  }
  const Handle(Transfer_TransientProcess) process =
      session->TransferReader()->TransientProcess();
  if (!process.IsNull()) {
    list.AddFailed(process->CheckList(Standard_False));
    for (int i = 1; i <= reader.NbRootsForTransfer(); ++i) {
      const Handle(Transfer_Binder) binder =
          process->Find(reader.RootForTransfer(i));
      if ((binder.IsNull() || !binder->HasResult()) &&
          IsMeantToHaveShape(session->Graph(), reader.RootForTransfer(i)))
        list.Add(reader.RootForTransfer(i), "gave no shape");
    }
  }
  MarkShapeBearing(reader, list.failures);
  return list.failures;
}

void MarkShapeBearing(STEPControl_Reader& reader,
                      std::vector<ReadFinding>& findings) {
  if (findings.empty()) return;
  const std::unordered_map<long, bool> reach = ShapeReach(reader.WS());
  for (ReadFinding& finding : findings) {
    const auto found = reach.find(finding.entity);
    // A finding already known not to bear on the shape (a loop of
    // references outside it) keeps that.
    finding.shape = finding.shape && (found == reach.end() || found->second);
  }
}

}  // namespace idcard

#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PART_OCCTGUARD_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PART_OCCTGUARD_H_

#include <Standard_ErrorHandler.hxx>
#include <Standard_Failure.hxx>
#include <exception>
#include <string>

namespace idcard {

// Open CASCADE's own signal handling for the calls that read, transfer and
// measure: an access violation or arithmetic fault inside the library is
// turned into a Standard_Failure at the guard instead of ending the tool.
// Needs OCC_CONVERT_SIGNALS, which the tool's targets define.

// Installs the fault handlers once per process. Interrupts keep the handling
// they had, so that the tool's own clean-up sees them.
void CatchOcctFaults();

// A one-line description of a failure caught at a guard.
std::string DescribeFailure(const Standard_Failure& failure);

// Runs work() under the guard. Gives true when it returned; false with the
// cause in failure when Open CASCADE faulted or threw. Control leaves a
// faulting call by a long jump: what that call was building is not to be
// used again.
template <typename Work>
bool RunGuarded(Work&& work, std::string& failure) {
  CatchOcctFaults();
  try {
    OCC_CATCH_SIGNALS
    work();
    return true;
  } catch (const Standard_Failure& caught) {
    failure = DescribeFailure(caught);
  } catch (const std::exception& caught) {
    failure = caught.what();
  }
  return false;
}

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PART_OCCTGUARD_H_

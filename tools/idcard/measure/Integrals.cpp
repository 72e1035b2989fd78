#include "Integrals.h"

#include <BRepGProp.hxx>
#include <atomic>
#include <thread>

#include "GuardedFor.h"

namespace {

// Relative precision of the adaptive integration: the fixed-order default
// is off by 1e-3 on some freeform faces.
constexpr Standard_Real kPrecision = 1e-7;

// Counts the shapes integrated, and relays the count now and then from the
// thread that started the work: a progress report need not be thread-safe.
class IntegralsProgress {
 public:
  IntegralsProgress(const ProgressReport& report, std::size_t total)
      : myReport(report),
        myTotal(static_cast<long>(total)),
        myCaller(std::this_thread::get_id()) {
    if (myReport) myReport("measuring", 0, myTotal);
  }

  void Done() {
    const long done = ++myDone;
    if (myReport && std::this_thread::get_id() == myCaller &&
        done - myShown >= 500) {
      myShown = done;
      myReport("measuring", done, myTotal);
    }
  }

 private:
  const ProgressReport& myReport;
  const long myTotal;
  const std::thread::id myCaller;
  std::atomic<long> myDone{0};
  long myShown = 0;
};

}  // namespace

bool Integrals::Compute(const std::vector<TopoDS_Shape>& faces,
                        const std::vector<TopoDS_Shape>& solids,
                        const std::vector<TopoDS_Shape>& edges,
                        std::string& fault, const ProgressReport& progress) {
  mySurfaces.assign(faces.size(), GProp_GProps());
  myVolumes.assign(solids.size(), GProp_GProps());
  myLengths.assign(edges.size(), GProp_GProps());
  const std::size_t afterFaces = faces.size();
  const std::size_t afterSolids = afterFaces + solids.size();
  const std::size_t total = afterSolids + edges.size();
  IntegralsProgress counted(progress, total);
  return GuardedFor(
      total,
      [&](std::size_t i) {
        if (i < afterFaces) {
          BRepGProp::SurfaceProperties(faces[i], mySurfaces[i], kPrecision);
        } else if (i < afterSolids) {
          const std::size_t solid = i - afterFaces;
          BRepGProp::VolumeProperties(solids[solid], myVolumes[solid],
                                      kPrecision);
        } else {
          const std::size_t edge = i - afterSolids;
          BRepGProp::LinearProperties(edges[edge], myLengths[edge]);
        }
        counted.Done();
      },
      fault);
}

#include "print/AuditTrail.h"

#include <utility>

AuditTrail AuditTrail::Now(const std::vector<std::string>& arguments) {
  AuditTrail audit;
  audit.stamp = RunStamp::Now();
  audit.arguments = arguments;
  return audit;
}

bool AuditTrail::AddInput(const std::string& path, std::string& error) {
  Input input{path, {}};
  if (!FileDigest::Of(path, input.digest, error)) {
    error = "cannot be read for its digest: " + error;
    return false;
  }
  inputs.push_back(std::move(input));
  return true;
}

void AuditTrail::Judged(const Validation& v, double relativeTolerance) {
  relative = relativeTolerance;
  centroidMm.reset();
  if (v.MeasuredACentroid()) centroidMm = v.centroidTolerance;
  shapeMm = v.shapeTolerance;
}

/*
 * Gathers the facts of one run: the stamp and arguments, the digests of the input and policy
 * files, and the levels a validation applied. AddInput and SetPolicy complete an Input aside and
 * store it only when its digests are made, so a failure leaves the trail as it was.
 */
#include "print/AuditTrail.h"

#include <utility>

namespace idcard {

AuditTrail AuditTrail::Now(const std::vector<std::string>& arguments) {
  AuditTrail audit;
  audit.stamp = RunStamp::Now();
  audit.arguments = arguments;
  return audit;
}

namespace {

bool Digested(const std::string& path, AuditTrail::Input& input,
              std::string& error) {
  // Clears what the caller's Input held, so that only the path and the new digest remain.
  input = {path, {}, {}};
  if (FileDigest::Of(path, input.digest, error)) return true;
  error = "cannot be read for its digest: " + error;
  return false;
}

// A distance's level in mm, as the part's diagonal makes it.
ToleranceBound InMm(ToleranceKind kind, ToleranceBound bound, double diagonal) {
  // Bounds that are no distance, or are absolute already, pass through unchanged.
  if (!IsDistance(kind) || bound.absolute) return bound;
  // The value and its mark change together; otherwise a length in mm would still be printed as
  // relative.
  bound.value = bound.In(kind, diagonal);
  bound.absolute = true;
  return bound;
}

}  // namespace

bool AuditTrail::AddInput(const std::string& path,
                          const std::vector<std::string>& partFiles,
                          std::string& error) {
  Input input;
  if (!Digested(path, input, error)) return false;
  for (const std::string& partFile : partFiles) {
    Input part;
    if (!Digested(partFile, part, error)) {
      // Wraps the cause from Digested, which reads on after the name: "its part file P cannot be
      // read for its digest: ...".
      error = "its part file " + partFile + " " + error;
      return false;
    }
    input.partFiles.push_back(std::move(part));
  }
  inputs.push_back(std::move(input));
  return true;
}

bool AuditTrail::SetPolicy(const std::string& path, std::string& error) {
  Input input;
  if (!Digested(path, input, error)) return false;
  policy = std::move(input);
  return true;
}

void AuditTrail::Judged(const Validation& v) {
  // Replaces the levels of an earlier call, so the trail holds those of the last validation given.
  applied.clear();
  for (ToleranceKind kind : v.KindsJudged()) {
    const ToleranceLevels& levels = v.policy[kind];
    applied.push_back({kind,
                       {InMm(kind, levels.warning, v.diagonal),
                        InMm(kind, levels.failure, v.diagonal)}});
  }
}

}  // namespace idcard

#include "print/CardPairs.h"

#include "part/CardFormat.h"
#include "part/FileText.h"

namespace idcard {

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

std::string Numbers(const std::array<double, 3>& v) {
  return card::Number(v[0]) + " " + card::Number(v[1]) + " " +
         card::Number(v[2]);
}

std::string Numbers(const std::array<int, 3>& v) {
  return std::to_string(v[0]) + " " + std::to_string(v[1]) + " " +
         std::to_string(v[2]);
}

void PutMeasure(Pairs& pairs, const char* key, double value) {
  if (value != kPyxNeverSetMeasure)
    pairs.emplace_back(key, card::Number(value));
}

// What was measured and shown, so that the card is the record a translation
// is judged by.
void PutMeasures(Pairs& pairs, const MeasuredElement& e) {
  pairs.emplace_back(card::kKind, TypeOfElementName(e.kind));
  PutMeasure(pairs, card::kVolume, e.volume);
  PutMeasure(pairs, card::kArea, e.area);
  PutMeasure(pairs, card::kLength, e.length);
  if (e.centroid[0] != kPyxNeverSetMeasure)
    pairs.emplace_back(card::kCentroid, Numbers(e.centroid));
  if (e.color[0] != kPyxNeverSetColor)
    pairs.emplace_back(card::kColour, Numbers(e.color));
  pairs.emplace_back(card::kChildren, std::to_string(e.children.size()));
}

void PutPart(Pairs& pairs, const StepPart& part) {
  pairs.emplace_back(card::kUnits, part.units);
  pairs.emplace_back(card::kSource, part.source);
  pairs.emplace_back(card::kDiagonal, card::Number(part.diagonal));
  if (part.precision > 0.0)
    pairs.emplace_back(card::kPrecision, card::Number(part.precision));
  // A card read back stands for a damaged read as the file did.
  const std::size_t warnings = part.readFailures + part.findings.size();
  if (warnings > 0)
    pairs.emplace_back(card::kReadWarnings, std::to_string(warnings));
  if (!part.missingFiles.empty())
    pairs.emplace_back(card::kMissingFiles, JoinedNames(part.missingFiles));
  if (!part.foundFiles.empty())
    pairs.emplace_back(card::kFoundFiles, JoinedNames(part.foundFiles));
}

void PutEmbedded(Pairs& pairs, const EmbeddedProperties& embedded) {
  if (embedded.volume)
    pairs.emplace_back(card::kFileVolume, card::Number(*embedded.volume));
  if (embedded.area)
    pairs.emplace_back(card::kFileArea, card::Number(*embedded.area));
  if (embedded.centroid)
    pairs.emplace_back(card::kFileCentroid, Numbers(*embedded.centroid));
}

void PutCount(Pairs& pairs, const char* key, int count) {
  if (count > 0) pairs.emplace_back(key, std::to_string(count));
}

// The part's counts of PMI by kind, the fault that left its semantic PMI
// unread, and the elements that apply to none of its faces and edges.
void PutPartPmi(Pairs& pairs, const PartPmi& pmi, const std::string& fault) {
  for (PmiCategory category : kPmiCategories)
    PutCount(pairs, PmiCategoryName(category), pmi.Count(category));
  PutCount(pairs, card::kPmiAnnotations, pmi.annotations);
  PutCount(pairs, card::kPmiViews, pmi.views);
  if (!fault.empty()) pairs.emplace_back(card::kPmiNotRead, fault);
  for (const PmiElement& e : pmi.elements) {
    if (e.uids.empty()) pairs.emplace_back(e.id, e.Line());
  }
}

// Each PMI element on the face or edge, so that the card alone shows which
// geometry carries which requirement.
void PutElementPmi(Pairs& pairs, const PartPmi& pmi, const std::string& uid) {
  for (const PmiElement* e : pmi.On(uid)) pairs.emplace_back(e->id, e->Line());
}

}  // namespace

Pairs CardPairsOf(const StepPart& part, const MeasuredElement& e) {
  Pairs pairs = {{card::kName, e.name.empty() ? e.uid : e.name}};
  PutMeasures(pairs, e);
  if (e.kind == ElemPart) PutPart(pairs, part);
  PutEmbedded(pairs, e.embedded);
  if (e.kind == ElemPart) PutPartPmi(pairs, part.pmi, part.pmiFault);
  if ((e.kind == ElemFace || e.kind == ElemEdge) && !part.pmi.elements.empty())
    PutElementPmi(pairs, part.pmi, e.uid);
  if (!e.quality.empty())
    pairs.emplace_back(card::kQuality, JoinedNames(e.quality));
  return pairs;
}

Pairs AuditPairsOf(const AuditTrail& audit) {
  Pairs pairs = {{card::kTool, audit.stamp.tool},
                 {card::kDate, audit.stamp.date}};
  if (!audit.inputs.empty()) {
    const FileDigest& source = audit.inputs.front().digest;
    pairs.emplace_back(card::kSourceSize, std::to_string(source.bytes));
    pairs.emplace_back(card::kSourceSha256, source.sha256);
  }
  return pairs;
}

}  // namespace idcard

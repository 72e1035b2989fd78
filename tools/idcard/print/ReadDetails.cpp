/*
 * Words a read's outcome for three uses: one cell of a row, the lines beneath it, and JSON. The
 * text forms count and shorten, while ReadJson passes on every failure and finding that the read
 * holds.
 */
#include "print/ReadDetails.h"

#include <variant>

#include "part/FileText.h"

namespace idcard {

namespace {

// How many of the entities a read row names beneath it.
constexpr std::size_t kLinesShown = 5;

std::string FindingLine(const ReadFinding& finding) {
  return finding.Text() + (finding.shape ? " (bears on the shape)"
                                         : " (does not bear on the shape)");
}

Json FindingsJson(const std::vector<ReadFinding>& findings) {
  Json list = Json::array();
  for (const ReadFinding& f : findings) {
    list.push_back({{"entity", f.entity},
                    {"type", f.type},
                    {"what", f.what},
                    {"shape", f.shape}});
  }
  return list;
}

}  // namespace

std::string ReadText(const side::Read& read) {
  // Missing files are reported alone, ahead of failed entities and damaged records.
  if (!read.missingFiles.empty())
    return "missing files: " + JoinedNames(read.missingFiles);
  std::vector<std::string> said;
  if (read.failedEntities > 0)
    said.push_back(std::to_string(read.failedEntities) +
                   " of its entities failed");
  if (!read.findings.empty())
    said.push_back(
        std::to_string(read.findings.size()) +
        (read.findings.size() == 1 ? " damaged record" : " damaged records"));
  if (said.empty()) return "read whole";
  return JoinedNames(said) +
         (read.shape ? ", in the shape" : ", none in the shape");
}

std::vector<std::string> ReadLines(const ValidationRow& row) {
  const auto* read = std::get_if<side::Read>(&row.actual);
  if (row.property != Property::Read || read == nullptr) return {};
  std::vector<std::string> lines;
  // Failures come before findings, so when both are many the findings are the ones left out.
  for (const auto* named : {&read->failures, &read->findings}) {
    for (const ReadFinding& finding : *named) {
      if (lines.size() < kLinesShown) lines.push_back(FindingLine(finding));
    }
  }
  // Failures are counted by failedEntities, not by the length of the failures list: with 7 failed
  // entities and 1 finding there are 8 in all, and five lines shown are followed by "and 3 more".
  const std::size_t all =
      static_cast<std::size_t>(read->failedEntities) + read->findings.size();
  // Where no entity is named, a count of more would follow nothing, so it is left out.
  if (all > lines.size() && !lines.empty())
    lines.push_back("and " + std::to_string(all - lines.size()) + " more");
  return lines;
}

Json ReadJson(const side::Read& read) {
  return {{"failed_entities", read.failedEntities},
          {"failures", FindingsJson(read.failures)},
          {"missing_files", read.missingFiles},
          {"findings", FindingsJson(read.findings)},
          {"shape", read.shape}};
}

}  // namespace idcard

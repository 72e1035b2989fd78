/*
 * Holds the two ways a batch's options become words, and their way to JSON and back. Given spells
 * them as the batch's own command line would, for records and messages, while JobArguments picks
 * those that one job's command takes. ToJson and FromJson must agree on member names and types. A
 * new option therefore has to be considered in all four.
 */
#include "batch/JobOptions.h"

#include <cstdio>

namespace idcard {

namespace fs = std::filesystem;

namespace {

std::string NumberText(double value) {
  char text[32];
  // %g keeps six significant digits and drops trailing zeros: 600.0 becomes "600" and 1e-2 becomes
  // "0.01".
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string Whole(const std::string& path) {
  // Taken from the current directory, so that the path no longer depends on where the job runs:
  // from /work, ../p.json becomes /p.json. The normalizing is on the text alone and follows no
  // symbolic links.
  return fs::absolute(path).lexically_normal().string();
}

std::vector<std::string> PathTexts(const std::vector<fs::path>& paths) {
  std::vector<std::string> texts;
  for (const fs::path& path : paths) texts.push_back(path.string());
  return texts;
}

}  // namespace

std::vector<std::vector<std::string>> JobOptions::Given() const {
  // The option's name comes first in each entry, which BatchRecord relies on to group repeated
  // ones.
  std::vector<std::vector<std::string>> given = {
      {"--timeout", NumberText(timeout)},
      {"--threads", std::to_string(read.threads.value_or(1))}};
  if (read.timeout != kDefaultReadTimeout)
    given.push_back({"--read-timeout", NumberText(read.timeout)});
  for (const fs::path& folder : read.searchPaths)
    given.push_back({"--search-path", folder.string()});
  if (requireProperties) given.push_back({"--require-properties"});
  if (shape) given.push_back({"--shape"});
  if (quality) given.push_back({"--quality"});
  if (html) given.push_back({"--html"});
  if (strict) given.push_back({"--strict"});
  if (!policy.empty()) given.push_back({"--policy", policy});
  return given;
}

std::vector<std::string> JobOptions::JobArguments(Command command,
                                                  const fs::path& page) const {
  // A stamp checks the values it measured itself and refuses external
  // files: only how it reads bears on it.
  const bool verdict = command != Command::Stamp;
  // The batch's --timeout is not added here, unlike in Given: these are just the words for the job
  // itself.
  std::vector<std::string> words = {"--threads",
                                    std::to_string(read.threads.value_or(1))};
  if (read.timeout != kDefaultReadTimeout)
    words.insert(words.end(), {"--read-timeout", NumberText(read.timeout)});
  for (const fs::path& folder : read.searchPaths) {
    if (verdict) words.insert(words.end(), {"--search-path", Whole(folder)});
  }
  if (shape && command == Command::Compare) words.push_back("--shape");
  // The rules go to each job that takes them, so that its verdict is the
  // batch's: stamp's check takes neither, compare no --require-properties.
  if (strict && verdict) words.push_back("--strict");
  if (requireProperties && command == Command::Check)
    words.push_back("--require-properties");
  if (quality && verdict) words.push_back("--quality");
  // page matters only here, so without html its value has no effect.
  if (html && verdict) words.insert(words.end(), {"--html", page.string()});
  if (!policy.empty() && verdict)
    words.insert(words.end(), {"--policy", Whole(policy)});
  // Last, behind the batch's own options: where a name is given twice and the last one counts, the
  // passed one is in force.
  words.insert(words.end(), passed.begin(), passed.end());
  return words;
}

Json JobOptions::ToJson(const FileDigest& policyDigest) const {
  return {{"timeout", timeout},
          {"threads", read.threads.value_or(1)},
          {"read_timeout", read.timeout},
          {"search_paths", PathTexts(read.searchPaths)},
          {"require_properties", requireProperties},
          {"shape", shape},
          {"quality", quality},
          {"html", html},
          {"strict", strict},
          {"policy", policy.empty() ? Json(nullptr)
                                    : Json{{"path", policy},
                                           {"bytes", policyDigest.bytes},
                                           {"sha256", policyDigest.sha256}}},
          {"job_options", passed}};
}

// Members read with at are required; those read with value fall back to their default when absent,
// but still throw when of another type.
JobOptions JobOptions::FromJson(const Json& json, FileDigest& policyDigest) {
  JobOptions o;
  o.timeout = json.at("timeout").get<double>();
  o.read.threads = json.at("threads").get<int>();
  o.read.timeout = json.value("read_timeout", kDefaultReadTimeout);
  for (const std::string& folder :
       json.value("search_paths", std::vector<std::string>()))
    o.read.searchPaths.emplace_back(folder);
  o.requireProperties = json.at("require_properties").get<bool>();
  o.shape = json.at("shape").get<bool>();
  o.quality = json.value("quality", false);
  o.html = json.at("html").get<bool>();
  o.strict = json.value("strict", false);
  const Json policy = json.value("policy", Json(nullptr));
  // Reset first, so that a record without a policy does not keep a digest the caller's variable
  // held before.
  policyDigest = FileDigest();
  if (!policy.is_null()) {
    o.policy = policy.at("path").get<std::string>();
    policyDigest.bytes = policy.at("bytes").get<std::uintmax_t>();
    policyDigest.sha256 = policy.at("sha256").get<std::string>();
  }
  o.passed = json.at("job_options").get<std::vector<std::string>>();
  return o;
}

}  // namespace idcard

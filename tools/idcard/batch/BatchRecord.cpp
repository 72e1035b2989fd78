/*
 * Builds, writes, reads back and compares the record that ties a batch's verdicts to what decided
 * them. ForRun digests the input files of a new run, Text turns the record into JSON, and Read
 * parses such JSON again through FromJson, which expects the members that Text writes. Difference
 * sets two records against each other: SettingsOf flattens each one's options into a map of shown
 * texts, and Differences goes through the tool, the manifest's digest and the keys of both maps.
 * Two spellings of an option count as equal when they come out of this flattening with the same
 * text.
 */
#include "batch/BatchRecord.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "print/JsonText.h"

namespace idcard {

namespace {

// One option in force: its name, and how a command line gives it.
struct Setting {
  std::string name;   // "--rel-tol"
  std::string shown;  // "--rel-tol 1e-2"
};

// By where the option is given ("batch" or "job") and its name.
using Settings = std::map<std::string, Setting>;

// The batch's own options, which a job option of the same name is told
// apart from.
const std::set<std::string> kBatchOptions = {
    "--timeout", "--threads", "--read-timeout", "--search-path",
    "--shape",   "--html",    "--shard",        "--require-properties",
    "--jobs",    "--resume",  "--strict",       "--policy",
    "--quality"};

// Options given once per kind of measure, each kind's last in force: named
// with their kind, "--tol area", their value "=2e-3".
const std::set<std::string> kPerKind = {"--tol", "--warn"};

// The options after --, each --name with the words that follow it up to the
// next (or its =value), as the tool's command line reads them: the last of
// a name given twice is the one in force (of --tol and --warn, the last of
// each kind). A word before any option stands for itself.
std::map<std::string, std::string> JobOptionValues(
    const std::vector<std::string>& words) {
  // With --rel-tol 1e-3 --rel-tol=1e-2 the second use assigns afresh and leaves "1e-2"; an option
  // followed by the words a and b gathers them into "a b".
  std::map<std::string, std::string> values;
  std::string name;
  // Files a measure's setting under a key of its own: for --tol area=2e-3 the kind is "area", the
  // bare "--tol" entry goes and "--tol area" gets "=2e-3". Clearing name ends the option, so that
  // a further word is not added to it.
  const auto perKind = [&values, &name](const std::string& setting) {
    const std::string kind = setting.substr(0, setting.find('='));
    values.erase(name);
    values[name + " " + kind] = setting.substr(kind.size());
    name.clear();
  };
  for (const std::string& word : words) {
    if (word.rfind("--", 0) == 0) {
      const std::size_t equals = word.find('=');
      name = word.substr(0, equals);
      // Just the first = splits the word, so --tol=area=2e-3 leaves "area=2e-3" for perKind.
      values[name] = equals == std::string::npos ? "" : word.substr(equals + 1);
      if (kPerKind.count(name) > 0 && equals != std::string::npos)
        perKind(word.substr(equals + 1));
    } else if (kPerKind.count(name) > 0) {
      perKind(word);
    } else if (name.empty()) {
      values[word] = "";
    } else {
      std::string& value = values[name];
      value += (value.empty() ? "" : " ") + word;
    }
  }
  return values;
}

// Keys carry "batch" or "job" before the name, so that the batch's --timeout and a job's --timeout
// stay two entries. With shards false the selection is left out, and records of different shards
// can agree.
Settings SettingsOf(const BatchRecord& r, bool shards) {
  Settings settings;
  const auto put = [&settings](const std::string& where,
                               const std::string& name,
                               const std::string& value) {
    // A per-kind value still starts with its =, so "--tol area" and "=2e-3" join as "--tol
    // area=2e-3", while "--rel-tol" and "1e-2" need the space.
    const std::string between = value.rfind('=', 0) == 0 ? "" : " ";
    settings[where + " " + name] = {
        name, value.empty() ? name : name + between + value};
  };
  // A repeatable option is one setting: all its values, in their order.
  std::map<std::string, std::string> given;
  // JobOptions::Given lists --search-path once per folder; folders a and b become the one value "a
  // b", so a change in their order is a difference too.
  for (const std::vector<std::string>& words : r.job.Given()) {
    std::string& value = given[words.front()];
    for (std::size_t w = 1; w < words.size(); ++w)
      value += (value.empty() ? "" : " ") + words[w];
  }
  // The policy's digest is part of its shown text, so that a policy file edited under the same
  // path still tells two records apart.
  for (const auto& [name, value] : given) {
    put("batch", name,
        name == "--policy"
            ? value + " of SHA-256 " + r.policyDigest.sha256.substr(0, 12)
            : value);
  }
  if (shards && r.shards > 1) put("batch", "--shard", r.ShardText());
  for (const auto& [name, value] : JobOptionValues(r.job.passed))
    put("job", kBatchOptions.count(name) > 0 ? "-- " + name : name, value);
  return settings;
}

// For messages: the manifests themselves are compared by their whole digests.
std::string Short(const std::string& sha256) { return sha256.substr(0, 12); }

// What decides verdicts beside the options: the tool and the manifest.
std::vector<std::pair<std::string, std::string>> Differences(
    const BatchRecord& now, const BatchRecord& earlier, bool shards) {
  std::vector<std::pair<std::string, std::string>> differences;
  if (now.stamp.tool != earlier.stamp.tool)
    differences.emplace_back(now.stamp.tool, earlier.stamp.tool);
  // Only the bytes decide: a manifest moved to another path still agrees, and the paths serve the
  // message alone.
  if (now.manifestDigest.sha256 != earlier.manifestDigest.sha256) {
    differences.emplace_back(
        now.manifest + " of SHA-256 " + Short(now.manifestDigest.sha256),
        earlier.manifest + " of SHA-256 " +
            Short(earlier.manifestDigest.sha256));
  }
  const Settings mine = SettingsOf(now, shards);
  const Settings theirs = SettingsOf(earlier, shards);
  // The keys of both sides, so that an option which just one of them has is compared as well. The
  // set also puts the differences in a fixed order, the batch's options before the jobs'.
  std::set<std::string> keys;
  for (const auto& setting : mine) keys.insert(setting.first);
  for (const auto& setting : theirs) keys.insert(setting.first);
  for (const std::string& key : keys) {
    const auto a = mine.find(key);
    const auto b = theirs.find(key);
    // Each key comes from at least one of the maps, so b can be read whenever a is at its end.
    const std::string name = a != mine.end() ? a->second.name : b->second.name;
    const std::string shownA = a != mine.end() ? a->second.shown : "no " + name;
    const std::string shownB =
        b != theirs.end() ? b->second.shown : "no " + name;
    if (shownA != shownB) differences.emplace_back(shownA, shownB);
  }
  return differences;
}

std::string Joined(const std::vector<std::string>& words,
                   const std::string& between) {
  std::string text;
  for (const std::string& word : words)
    text += (text.empty() ? "" : between) + word;
  return text;
}

void ReadShard(const std::string& text, BatchRecord& r) {
  // The defaults stand for the whole manifest and are set first, since r may hold an earlier
  // shard. "2/4" gives shard 2 of 4; a text that does not yield both numbers throws.
  r.shard = 0;
  r.shards = 1;
  if (!text.empty() &&
      std::sscanf(text.c_str(), "%d/%d", &r.shard, &r.shards) != 2)
    throw std::invalid_argument("shard");
}

// A missing member or one of another type throws, which Read turns into its error. At this level
// "merged" alone may be absent, as Text writes it just for a merge.
void FromJson(const Json& json, BatchRecord& r) {
  r.stamp.tool = json.at("tool").get<std::string>();
  r.stamp.date = json.at("date").get<std::string>();
  r.resumed = json.at("resumed").get<std::vector<std::string>>();
  const Json& manifest = json.at("manifest");
  r.manifest = manifest.at("path").get<std::string>();
  r.manifestDigest.bytes = manifest.at("bytes").get<std::uintmax_t>();
  r.manifestDigest.sha256 = manifest.at("sha256").get<std::string>();
  ReadShard(
      json.at("shard").is_null() ? "" : json.at("shard").get<std::string>(), r);
  // Fills two members: the options, and through the reference the policy file's digest, which the
  // JSON keeps inside them.
  r.job = JobOptions::FromJson(json.at("options"), r.policyDigest);
  r.merged.clear();
  for (const Json& merged : json.value("merged", Json::array())) {
    r.merged.push_back({merged.at("folder").get<std::string>(),
                        merged.at("date").get<std::string>(),
                        merged.at("shard").is_null()
                            ? ""
                            : merged.at("shard").get<std::string>()});
  }
}

Json ShardJson(const std::string& shard) {
  return shard.empty() ? Json(nullptr) : Json(shard);
}

}  // namespace

bool BatchRecord::ForRun(const BatchOptions& options, BatchRecord& record,
                         std::string& error) {
  record = BatchRecord();
  record.stamp = RunStamp::Now();
  record.manifest = options.manifest;
  if (!FileDigest::Of(options.manifest, record.manifestDigest, error))
    return false;
  record.shard = options.shard;
  record.shards = options.shards;
  record.job = options.job;
  // With no policy there is nothing to digest, and policyDigest keeps its default.
  return record.job.policy.empty() ||
         FileDigest::Of(record.job.policy, record.policyDigest, error);
}

bool BatchRecord::Read(const std::string& path, BatchRecord& record,
                       std::string& error) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // A file that did not open is caught here; an empty one gets past and is refused below as not
  // JSON.
  if (!in) return error = "cannot be read", false;
  const Json json = Json::parse(text.str(), nullptr, false);
  try {
    if (json.is_discarded()) throw std::invalid_argument("not JSON");
    FromJson(json, record);
  } catch (const std::exception&) {
    // FromJson fills record as it goes, so after a false its members may be a mix and are not to
    // be used.
    return error = "is not the record of a batch", false;
  }
  return true;
}

std::string BatchRecord::Text() const {
  Json json = {{"tool", stamp.tool},
               {"date", stamp.date},
               {"resumed", resumed},
               {"manifest",
                {{"path", manifest},
                 {"bytes", manifestDigest.bytes},
                 {"sha256", manifestDigest.sha256}}},
               {"shard", ShardJson(ShardText())},
               {"options", job.ToJson(policyDigest)}};
  if (!merged.empty()) {
    Json folders = Json::array();
    for (const Merged& m : merged)
      folders.push_back({{"folder", m.folder},
                         {"date", m.date},
                         {"shard", ShardJson(m.shard)}});
    json["merged"] = folders;
  }
  return json::Dump(json, 2) + "\n";
}

std::string BatchRecord::Difference(const BatchRecord& earlier,
                                    const std::string& ran,
                                    const std::string& earlierRan,
                                    bool shards) const {
  // Both lists grow in step, so testing one for emptiness is enough, and the nth text of one
  // answers the nth of the other.
  std::vector<std::string> now, then;
  for (const auto& [a, b] : Differences(*this, earlier, shards)) {
    now.push_back(a);
    then.push_back(b);
  }
  if (now.empty()) return "";
  return ran + " with " + Joined(now, ", ") + " where " + earlierRan +
         " with " + Joined(then, ", ");
}

std::string BatchRecord::OptionsText() const {
  std::vector<std::string> words;
  for (const std::vector<std::string>& option : job.Given())
    words.insert(words.end(), option.begin(), option.end());
  // Given leaves out what followed --, so these words are added behind a -- of their own.
  if (!job.passed.empty()) {
    words.push_back("--");
    words.insert(words.end(), job.passed.begin(), job.passed.end());
  }
  return Joined(words, " ");
}

std::string BatchRecord::ShardText() const {
  // One shard is the whole manifest: 0 of 1 gives an empty text, which ShardJson stores as null.
  return shards > 1 ? std::to_string(shard) + "/" + std::to_string(shards) : "";
}

}  // namespace idcard

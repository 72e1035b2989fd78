#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_JOBOPTIONS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_JOBOPTIONS_H_

#include <filesystem>
#include <string>
#include <vector>

#include "part/Command.h"
#include "part/FileDigest.h"
#include "part/ReadOptions.h"
#include "print/JsonText.h"

namespace idcard {

// The options of a batch that decide its jobs' verdicts: what every job
// reads and measures with, and how the batch judges what it gave. The
// batch reads them from its command line, DIR/batch.json records them, and
// the job runner turns them into each job's command line: all three hold
// this one struct, so that none can drop an option the others know.
struct JobOptions {
  double timeout = 600.0;                           // seconds a job may take
  ReadOptions read = {1, kDefaultReadTimeout, {}};  // each job's
  bool requireProperties = false;   // a job with nothing to check fails
  bool shape = false;               // each compare measures the shape too
  bool quality = false;             // each check and compare judges quality
  bool html = false;                // each job writes its visual report
  bool strict = false;              // a job whose rows warn fails
  std::string policy;               // every job's policy file; empty: none
  std::vector<std::string> passed;  // after --, to every job as they are

  // The options set, each as the batch's command line gives it
  // ({"--threads", "2"}); the timeout and the threads always, the others
  // where they differ from their defaults. What follows -- is not among
  // them.
  std::vector<std::vector<std::string>> Given() const;

  // What a job of command is given after its files: the options that bear
  // on that command, the files they name made whole (the job's page at
  // html), then what followed --.
  std::vector<std::string> JobArguments(
      Command command, const std::filesystem::path& html) const;

  // As DIR/batch.json's "options", the policy file with its digest.
  Json ToJson(const FileDigest& policyDigest) const;
  // Those of a record's "options"; throws where one is missing or of
  // another type. A record from before an option was recorded ran with its
  // default.
  static JobOptions FromJson(const Json& json, FileDigest& policyDigest);
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_JOBOPTIONS_H_

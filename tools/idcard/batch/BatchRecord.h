#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_BATCHRECORD_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_BATCHRECORD_H_

#include <string>
#include <vector>

#include "batch/BatchOptions.h"
#include "batch/JobOptions.h"
#include "part/FileDigest.h"
#include "part/RunStamp.h"

namespace idcard {

// DIR/batch.json, beside results.jsonl: what a batch was run with, so that
// its verdicts stay tied to the tool, the manifest and the options that
// decided them, and so that a resume or a merge refuses what would mix
// results judged otherwise.
struct BatchRecord {
  // A result folder that a merge took in.
  struct Merged {
    std::string folder;
    std::string date;   // when its batch began
    std::string shard;  // "I/N", or empty for the whole manifest
  };

  RunStamp stamp;                    // the tool, and when the batch began
  std::vector<std::string> resumed;  // when it was resumed, in order
  std::string manifest;              // its path, as the batch was given it
  FileDigest manifestDigest;
  int shard = 0;
  int shards = 1;
  // The options that decide verdicts, as the batch was given them (the
  // policy file as given, what follows -- word for word).
  JobOptions job;
  FileDigest policyDigest;     // the policy file's bytes, which decide too
  std::vector<Merged> merged;  // a merge's folders, else none

  // This run's record: the tool and the date now, the manifest's digest
  // and the policy file's; false, with the cause, when either cannot be
  // read.
  static bool ForRun(const BatchOptions& options, BatchRecord& record,
                     std::string& error);

  // The record at path; false, with the cause, when it cannot be read or
  // is not a record.
  static bool Read(const std::string& path, BatchRecord& record,
                   std::string& error);

  // As JSON, pretty, with a line end.
  std::string Text() const;

  // Where this record's run differs from earlier's in what decides verdicts
  // (the tool, the manifest's bytes, the options, with shards their
  // selection): "RAN with --rel-tol 1e-2 where EARLIER_RAN with no
  // --rel-tol"; empty when they agree. Job options compare as the tool
  // reads them: --rel-tol=1e-2 is --rel-tol 1e-2, and the last of an
  // option given twice is the one in force.
  std::string Difference(const BatchRecord& earlier, const std::string& ran,
                         const std::string& earlierRan, bool shards) const;

  // The options as a command line would give them:
  // "--timeout 600 --threads 1 --html -- --rel-tol 1e-3".
  std::string OptionsText() const;

  // "I/N", or empty for the whole manifest.
  std::string ShardText() const;
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_BATCHRECORD_H_

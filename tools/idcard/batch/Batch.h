#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_BATCH_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_BATCH_H_

// idcard batch: the checks and compares of a manifest, each in a child
// process of the tool, a number at a time, their results appended to
// DIR/results.jsonl as they end; or the merge of several result folders.
// Gives the exit status: 0 every job passed (or found nothing to check),
// 1 one failed, 2 one had an error or the batch could not run.
// argv starts at the word "batch".
int RunBatch(int argc, char** argv);

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_BATCH_H_

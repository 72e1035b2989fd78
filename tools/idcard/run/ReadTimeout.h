#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_RUN_READTIMEOUT_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_RUN_READTIMEOUT_H_

// How long a file's read may take by default, in seconds: far more than any
// sound file needs, so that only a read that will not end reaches it.
constexpr double kDefaultReadTimeout = 300.0;

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_RUN_READTIMEOUT_H_

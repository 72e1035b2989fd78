#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_RUN_OPTIONS_OPTIONCHECKS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_RUN_OPTIONS_OPTIONCHECKS_H_

#include <CLI/CLI.hpp>
#include <functional>
#include <stdexcept>
#include <string>

namespace idcard {

// The checks of the command line's values, one of each kind for every
// command, so that --threads or a tolerance means the same everywhere.

// A command line the tool refuses, with the one line that says why.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What an option's value must be: the words that say it ("a whole number, 1
// or more") and the test of a value.
struct ValueNeed {
  std::string words;
  std::function<bool(const std::string&)> test;
};

// A finite number, 0 or more, read whole and without overflow.
ValueNeed Tolerance();
// A whole number, least or more, that fits an int.
ValueNeed WholeNumber(int least);
// A finite number of seconds, more than 0.
ValueNeed Seconds();
// I/N with 0 <= I < N: a shard of a manifest.
ValueNeed ShardOfN();
// The shard that text, I/N, names; false when it names none.
bool ReadShard(const std::string& text, int& index, int& count);
// Any text but the empty one: a file or a folder, which words name.
ValueNeed Named(const std::string& words);
// A folder that is there.
ValueNeed ExistingFolder();

// Makes option refuse a value that need does not take, with a UsageError
// naming both: "--threads needs a whole number, 1 or more".
CLI::Option* Needs(CLI::Option* option, const ValueNeed& need);

// Whether a word where the ID card form takes a part is one: an existing
// file, or a name ending in .stp, .step or .txt (an ID card), in any case.
// Any other word is taken for a mistyped command.
bool IsPartWord(const std::string& word);

// The text of a number as a person writes it: 1e-4, 600, 0.5.
std::string NumberWords(double value);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_RUN_OPTIONS_OPTIONCHECKS_H_

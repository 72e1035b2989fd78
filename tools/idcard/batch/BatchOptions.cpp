/*
 * Turns the command line of idcard batch into BatchOptions. Parse reads the words once from left
 * to right: flags set their field, options with a value go through TakeValue, and bare words are
 * gathered. Only after the loop are these read as the manifest or as folders to merge, since
 * --merge may come before or after them. A failure returns false with a message in error, and o
 * may then be partly filled.
 */
#include "batch/BatchOptions.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// Nothing ties this text to Parse: an option or default that changes must be changed here too.
const char kHelp[] =
    "usage: idcard batch MANIFEST --out DIR [options] [-- JOB OPTIONS...]\n"
    "       idcard batch --merge DIR... [--out DIR]\n"
    "\n"
    "Runs the check or compare of every row of MANIFEST, each in a child\n"
    "process, and appends each job's result to DIR/results.jsonl as it\n"
    "ends; each job's JSON report goes to DIR/jobs/ROW.json. MANIFEST is CSV\n"
    "with a header: a file column (each row a check) or before and after\n"
    "columns (each row a compare), paths relative to MANIFEST's folder.\n"
    "\n"
    "  --out DIR             folder of the results (needed)\n"
    "  --jobs N              jobs at a time (default: every core)\n"
    "  --timeout S           seconds a job may take before it is killed\n"
    "                        (default: 600)\n"
    "  --resume              go on with DIR's results, skipping the jobs\n"
    "                        they hold\n"
    "  --shard I/N           only every N-th row, starting at row I (from 0)\n"
    "  --require-properties  a file with no validation properties fails\n"
    "  --threads N           each job measures on N threads (default: 1)\n"
    "  --shape               each compare measures the shape too\n"
    "  --html                each job's visual report, DIR/jobs/ROW.html,\n"
    "                        and DIR/index.html, which lists every job,\n"
    "                        those that did not pass first\n"
    "  --merge DIR...        one summary of several result folders; with\n"
    "                        --out, their results into DIR/results.jsonl\n"
    "  -- JOB OPTIONS        the rest is passed to every check or compare\n"
    "                        as it is (--rel-tol, --centroid-tol, ...)\n"
    "  -h, --help            print this help and exit\n"
    "\n"
    "Exit status: 0 every job passed or found nothing to check, 1 a job\n"
    "failed, 2 a job had an error or the batch could not run.\n";

// A whole number from least to INT_MAX with nothing after it: with least 1, "4" gives 4, while
// "0", "4x" and "" are refused. value is written only on success.
bool WholeNumber(const std::string& text, int least, int& value) {
  char* end = nullptr;
  // strtol leaves errno alone when it succeeds, so an old ERANGE would otherwise count against
  // this number.
  errno = 0;
  const long number = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || *end != '\0' || errno == ERANGE ||
      number < least || number > INT_MAX)
    return false;
  value = static_cast<int>(number);
  return true;
}

bool Seconds(const std::string& text, double& value) {
  char* end = nullptr;
  errno = 0;
  value = std::strtod(text.c_str(), &end);
  // strtod also reads "inf" and "nan", which isfinite refuses. value has been overwritten by now
  // even when this returns false.
  return end != text.c_str() && *end == '\0' && errno != ERANGE &&
         std::isfinite(value) && value > 0.0;
}

// "1/4" gives index 1 and count 4. "4/4" fails as the index must be below the count, and "1/2/3"
// fails as "2/3" is not a whole number.
bool Shard(const std::string& text, int& index, int& count) {
  const std::size_t slash = text.find('/');
  return slash != std::string::npos &&
         WholeNumber(text.substr(0, slash), 0, index) &&
         WholeNumber(text.substr(slash + 1), 1, count) && index < count;
}

// The option at argv[i] that takes a value; false when it is not
// well-formed.
bool TakeValue(const std::string& arg, const std::string& value,
               BatchOptions& o) {
  if (arg == "--out") return !(o.out = value).empty();
  if (arg == "--jobs") return WholeNumber(value, 1, o.jobs);
  if (arg == "--threads") return WholeNumber(value, 1, o.threads);
  if (arg == "--timeout") return Seconds(value, o.timeout);
  // Only --shard is left here, as Parse passes no other option; a new one with a value needs its
  // own line above, and one in NeedOf.
  return Shard(value, o.shard, o.shards);
}

const char* NeedOf(const std::string& arg) {
  if (arg == "--out") return "a folder";
  if (arg == "--timeout") return "a number of seconds, more than 0";
  if (arg == "--shard") return "I/N, 0 <= I < N";
  // What --jobs and --threads need.
  return "a whole number, 1 or more";
}

}  // namespace

// Options not given leave their fields in o as the caller had them; where one is repeated, the
// last counts.
bool BatchOptions::Parse(int argc, char** argv, BatchOptions& o,
                         std::string& error) {
  std::vector<std::string> words;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--") {
      // Everything after "--" is kept unread for the jobs, even a word such as --help.
      o.jobOptions.assign(argv + i + 1, argv + argc);
      break;
    } else if (arg == "--help" || arg == "-h") {
      // Help returns before a manifest or --out is asked for, so the caller has to look at print
      // before it uses the rest.
      o.print = kHelp;
      return true;
    } else if (arg == "--out" || arg == "--jobs" || arg == "--threads" ||
               arg == "--timeout" || arg == "--shard") {
      // The next word is taken as the value whatever it looks like, and ++i keeps the loop from
      // reading it again as an option.
      if (i + 1 >= argc || !TakeValue(arg, argv[++i], o))
        return error = arg + " needs " + NeedOf(arg), false;
    } else if (arg == "--resume") {
      o.resume = true;
    } else if (arg == "--require-properties") {
      o.requireProperties = true;
    } else if (arg == "--shape") {
      o.shape = true;
    } else if (arg == "--html") {
      o.html = true;
    } else if (arg == "--merge") {
      o.merge = true;
    } else if (!arg.empty() && arg[0] == '-') {
      return error = "unknown option " + arg +
                     " (options for every job go after --)",
             false;
    } else {
      words.push_back(arg);
    }
  }
  if (o.merge) {
    // At least one folder is needed; --out may be left out here, unlike in a run.
    o.merged = words;
    return !words.empty() || (error = "--merge needs result folders", false);
  }
  if (words.size() != 1) return error = "batch needs one manifest", false;
  o.manifest = words.front();
  // The message is set only when out is empty; the comma then makes the result false.
  return !o.out.empty() || (error = "batch needs --out DIR", false);
}

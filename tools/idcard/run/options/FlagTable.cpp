#include "run/options/FlagTable.h"

#include <filesystem>
#include <optional>

#include "judge/quality/QualityLimits.h"

namespace idcard {

namespace fs = std::filesystem;

namespace {

using Values = Flag::Values;

constexpr Command kCard = Command::Card, kCheck = Command::Check,
                  kCompare = Command::Compare, kBatch = Command::Batch,
                  kStamp = Command::Stamp, kPolicy = Command::Policy;

// The commands that read parts, each with its ReadOptions.
const std::vector<Command> kReaders = {kCard, kCheck, kCompare, kStamp, kBatch};

ReadOptions& ReadOf(ToolOptions& options, Command command) {
  switch (command) {
    case Command::Card:
      return options.card.read;
    case Command::Stamp:
      return options.stamp.read;
    case Command::Batch:
      return options.batch.job.read;
    case Command::Check:
    case Command::Compare:
    case Command::Policy:
      break;
  }
  return options.verdict.read;
}

CLI::Option* AddTo(CLI::App* app, const std::string& name,
                   const std::string& help, bool& value) {
  return app->add_flag(name, value, help);
}

CLI::Option* AddTo(CLI::App* app, const std::string& name,
                   const std::string& help, std::optional<int>& value) {
  return app->add_option_function<int>(
      name, [&value](int given) { value = given; }, help);
}

CLI::Option* AddTo(CLI::App* app, const std::string& name,
                   const std::string& help, std::optional<fs::path>& value) {
  return app->add_option_function<std::string>(
      name, [&value](const std::string& given) { value = given; }, help);
}

template <typename T>
CLI::Option* AddTo(CLI::App* app, const std::string& name,
                   const std::string& help, T& value) {
  return app->add_option(name, value, help);
}

// The bind of a flag stored as it is read, where where(options, command)
// says: a lambda declared "-> auto&".
template <typename Where>
Flag::Bind Into(Where where) {
  return
      [where](CLI::App* app, const std::string& name, const std::string& help,
              ToolOptions& options, Command command) {
        return AddTo(app, name, help, where(options, command));
      };
}

// The bind of a flag whose value is read by read(value, options, command).
template <typename T, typename Read>
Flag::Bind Reading(Read read) {
  return [read](CLI::App* app, const std::string& name, const std::string& help,
                ToolOptions& options, Command command) {
    return app->add_option_function<T>(
        name,
        [read, &options, command](const T& value) {
          read(value, options, command);
        },
        help);
  };
}

// The default failure level of kind, for the help of an older option:
// "1e-3", "1e-4 of the part's bounding-box diagonal".
std::string DefaultFailure(ToleranceKind kind) {
  const ToleranceBound failure = Policy()[kind].failure;
  return NumberWords(failure.value) +
         (IsDistance(kind) ? " of the part's bounding-box diagonal" : "");
}

// A failure level that an older option (--rel-tol, --centroid-tol,
// --shape-tol) sets for kind.
void SetOlder(PolicyOptions& policy, ToleranceKind kind, double value,
              bool absolute) {
  policy.older.push_back(
      {kind, false, {value, absolute, PolicySource::CommandLine}});
}

// Reads each KIND=VALUE of --tol or --warn into policy, in their order,
// refusing the first that is none.
void ReadLevels(const std::string& option, bool warning,
                const std::vector<std::string>& texts, PolicyOptions& policy) {
  for (const std::string& text : texts) {
    PolicyOptions::Setting setting;
    std::string error;
    if (!PolicyOptions::ReadSetting(text, warning, setting, error))
      throw UsageError(option + " needs " + error);
    policy.settings.push_back(setting);
  }
}

Flag::Bind Levels(bool warning) {
  return [warning](CLI::App* app, const std::string& name,
                   const std::string& help, ToolOptions& options, Command) {
    PolicyOptions& policy = options.verdict.policy;
    return app->add_option_function<std::vector<std::string>>(
        name,
        [name, warning, &policy](const std::vector<std::string>& texts) {
          ReadLevels(name, warning, texts, policy);
        },
        help);
  };
}

// What --tol and --warn take; ReadLevels refuses any other.
ValueNeed KindLevel() {
  return {"KIND=VALUE, KIND one of " + ToleranceKindNames(),
          [](const std::string&) { return true; }};
}

std::vector<Flag> MadeTable() {
  const JobOptions job;
  return {
      {"--out",
       "DIR",
       Values::One,
       Named("a folder"),
       {{{kCard}, "folder of the reports", "the current folder"},
        {{kBatch}, "folder of the results (needed, but for --merge)", ""}},
       [](CLI::App* app, const std::string& name, const std::string& help,
          ToolOptions& o, Command c) {
         return c == kBatch ? AddTo(app, name, help, o.batch.out)
                            : AddTo(app, name, help, o.card.out);
       }},
      {"--jobs",
       "N",
       Values::One,
       WholeNumber(1),
       {{{kBatch}, "jobs at a time", "every core"}},
       Into([](ToolOptions & o, Command) -> auto& { return o.batch.jobs; })},
      {"--timeout",
       "S",
       Values::One,
       Seconds(),
       {{{kBatch},
         "seconds a job may take before it is killed",
         NumberWords(job.timeout)}},
       Into([](ToolOptions & o, Command) -> auto& {
         return o.batch.job.timeout;
       })},
      {"--resume",
       "",
       Values::None,
       {},
       {{{kBatch},
         "go on with DIR's results, skipping the jobs they hold (with the "
         "options DIR/batch.json records, or refused)",
         ""}},
       Into([](ToolOptions & o, Command) -> auto& { return o.batch.resume; })},
      {"--retry-errors",
       "",
       Values::None,
       {},
       {{{kBatch},
         "with --resume, run again the jobs that ended in an error or a "
         "time-out",
         ""}},
       Into([](ToolOptions & o, Command) -> auto& {
         return o.batch.retryErrors;
       })},
      {"--shard",
       "I/N",
       Values::One,
       ShardOfN(),
       {{{kBatch}, "only every N-th row, starting at row I (from 0)", ""}},
       Reading<std::string>(
           [](const std::string& text, ToolOptions& o, Command) {
             ReadShard(text, o.batch.shard, o.batch.shards);
           })},
      {"--check",
       "",
       Values::None,
       {},
       {{{kStamp},
         "then read OUT back and check it: every property written must pass",
         ""}},
       Into([](ToolOptions & o, Command) -> auto& { return o.stamp.check; })},
      {"--replace",
       "",
       Values::None,
       {},
       {{{kStamp},
         "write anew the validation properties IN embeds: those and their "
         "representations are taken out, every other record kept as it is",
         ""}},
       Into([](ToolOptions & o, Command) -> auto& { return o.stamp.replace; })},
      {"--list",
       "",
       Values::None,
       {},
       {{{kCard}, "also print one line per element", ""}},
       Into([](ToolOptions & o, Command) -> auto& { return o.card.list; })},
      {"--policy",
       "FILE",
       Values::One,
       Named("a file"),
       {{{kCheck, kCompare, kPolicy},
         "the levels of a policy file, TOML or JSON, over the defaults "
         "(idcard policy --help)",
         ""},
        {{kBatch},
         "every job's policy file (idcard policy --help), its SHA-256 "
         "recorded",
         ""}},
       Into([](ToolOptions & o, Command c) -> auto& {
         return c == kBatch ? o.batch.job.policy : o.verdict.policy.file;
       })},
      {"--rel-tol",
       "R",
       Values::One,
       Tolerance(),
       {{{kCheck, kCompare, kPolicy},
         "failure level of volume, area and lengths (PMI's too), relative",
         DefaultFailure(ToleranceKind::Volume) + " for volume and lengths, " +
             DefaultFailure(ToleranceKind::Area) + " for areas"}},
       Reading<double>([](double value, ToolOptions& o, Command) {
         for (ToleranceKind kind : kToleranceKinds) {
           if (!IsDistance(kind))
             SetOlder(o.verdict.policy, kind, value, false);
         }
       })},
      {"--centroid-tol",
       "D",
       Values::One,
       Tolerance(),
       {{{kCheck, kCompare, kPolicy},
         "failure level of the distance between centroids (and notional "
         "centroids), in mm",
         DefaultFailure(ToleranceKind::Centroid)}},
       Reading<double>([](double value, ToolOptions& o, Command) {
         for (ToleranceKind kind :
              {ToleranceKind::Centroid, ToleranceKind::NotionalCentroid})
           SetOlder(o.verdict.policy, kind, value, true);
       })},
      {"--tol",
       "KIND=VALUE",
       Values::Repeated,
       KindLevel(),
       {{{kCheck, kCompare, kPolicy},
         "failure level of one kind (repeatable), after --rel-tol, "
         "--centroid-tol and --shape-tol: a number relative to the expected "
         "value (to the part's diagonal for a distance), or with its unit: "
         "area=2e-3, volume=0.1%, centroid=0.05mm; the kinds are " +
             ToleranceKindNames(),
         ""}},
       Levels(false)},
      {"--warn",
       "KIND=VALUE",
       Values::Repeated,
       KindLevel(),
       {{{kCheck, kCompare, kPolicy},
         "warning level of one kind (repeatable), given as --tol gives a "
         "failure level: a row over it and within its failure level warns",
         ""}},
       Levels(true)},
      {"--require-properties",
       "",
       Values::None,
       {},
       {{{kCheck}, "a file with no validation properties fails (exit 1)", ""},
        {{kBatch}, "a file with no validation properties fails", ""}},
       Into([](ToolOptions & o, Command c) -> auto& {
         return c == kBatch ? o.batch.job.requireProperties
                            : o.verdict.requireProperties;
       })},
      {"--strict",
       "",
       Values::None,
       {},
       {{{kCheck, kCompare},
         "a row that warns fails the exit status too (exit 1)",
         ""},
        {{kBatch}, "a job whose rows warn fails", ""}},
       Into([](ToolOptions & o, Command c) -> auto& {
         return c == kBatch ? o.batch.job.strict : o.verdict.strict;
       })},
      {"--shape",
       "",
       Values::None,
       {},
       {{{kCompare},
         "also the distance between the boundaries of each pair of solids, "
         "both ways, from points sampled on every face and edge (STEP files "
         "only)",
         ""},
        {{kBatch}, "each compare measures the shape too", ""}},
       Into([](ToolOptions & o, Command c) -> auto& {
         return c == kBatch ? o.batch.job.shape : o.verdict.shape;
       })},
      // In compare a level for the shape's rows asks for them.
      {"--shape-tol",
       "D",
       Values::One,
       Tolerance(),
       {{{kCompare},
         "failure level of the distance between shapes, in mm; implies "
         "--shape",
         DefaultFailure(ToleranceKind::Shape)},
        {{kPolicy},
         "failure level of the distance between shapes, in mm",
         DefaultFailure(ToleranceKind::Shape)}},
       Reading<double>([](double value, ToolOptions& o, Command c) {
         SetOlder(o.verdict.policy, ToleranceKind::Shape, value, true);
         if (c == kCompare) o.verdict.shape = true;
       })},
      {"--quality",
       "",
       Values::None,
       {},
       {{{kCard},
         "each element's card also carries what the quality check (idcard "
         "check --quality) found on it, as its Quality pair",
         ""},
        {{kCheck, kCompare},
         "also judge each solid's quality: valid, closed and without "
         "crossing faces (these fail); without gaps over " +
             NumberWords(QualityLimits::kDefaultGapShare) +
             " of the part's bounding-box diagonal, or edges or faces under " +
             NumberWords(QualityLimits::kDefaultSmallShare) +
             " of it (these warn); STEP files only",
         ""},
        {{kBatch}, "each check and compare judges model quality", ""}},
       Into([](ToolOptions & o, Command c) -> auto& {
         return c == kCard    ? o.card.quality
                : c == kBatch ? o.batch.job.quality
                              : o.verdict.quality;
       })},
      {"--json",
       "",
       Values::None,
       {},
       {{{kCheck, kCompare}, "print the rows as JSON", ""},
        {{kStamp},
         "print the check's rows as JSON (what was written then goes to "
         "standard error)",
         ""}},
       Into([](ToolOptions & o, Command c) -> auto& {
         return c == kStamp ? o.stamp.json : o.verdict.json;
       })},
      {"--html",
       "FILE",
       Values::One,
       Named("a file"),
       {{{kCard},
         "also write FILE, a page that shows the part in 3D beside its "
         "element tree (opens offline)",
         ""},
        {{kCheck, kCompare},
         "also write FILE, a page that shows the part in 3D with what failed "
         "in red, and the rows (opens offline)",
         ""}},
       Into([](ToolOptions & o, Command c) -> auto& {
         return c == kCard ? o.card.html : o.verdict.html;
       })},
      // A batch's pages go beside its jobs' reports: the switch alone.
      {"--html",
       "",
       Values::None,
       {},
       {{{kBatch},
         "each job's visual report, DIR/jobs/ROW.html, and DIR/index.html, "
         "which lists every job, those that did not pass first",
         ""}},
       Into(
           [](ToolOptions & o, Command) -> auto& { return o.batch.job.html; })},
      {"--junit",
       "FILE",
       Values::One,
       Named("a file"),
       {{{kCheck, kCompare, kBatch},
         "also write the rows to FILE as JUnit XML, for a CI server (a test "
         "case per row; warnings in its output)",
         ""},
        {{kStamp},
         "with --check: also write its rows to FILE as JUnit XML",
         ""}},
       Into([](ToolOptions & o, Command c) -> auto& {
         return c == kBatch   ? o.batch.junit
                : c == kStamp ? o.stamp.junit
                              : o.verdict.junit;
       })},
      {"--csv",
       "FILE",
       Values::One,
       Named("a file"),
       {{{kCheck, kCompare, kBatch}, "also write the rows to FILE as CSV", ""},
        {{kStamp}, "with --check: also write its rows to FILE as CSV", ""}},
       Into([](ToolOptions & o, Command c) -> auto& {
         return c == kBatch   ? o.batch.csv
                : c == kStamp ? o.stamp.csv
                              : o.verdict.csv;
       })},
      {"--threads",
       "N",
       Values::One,
       WholeNumber(1),
       {{{kCard, kCheck, kCompare, kStamp},
         "measure on N threads",
         "every core"},
        {{kBatch},
         "each job measures on N threads",
         std::to_string(job.read.threads.value_or(1))}},
       Into([](ToolOptions & o, Command c) -> auto& {
         return ReadOf(o, c).threads;
       })},
      {"--read-timeout",
       "S",
       Values::One,
       Seconds(),
       {{kReaders, "seconds a file's read may take before the run ends",
         NumberWords(kDefaultReadTimeout)}},
       Into([](ToolOptions & o, Command c) -> auto& {
         return ReadOf(o, c).timeout;
       })},
      // A stamp refuses an assembly of external files: it looks for none.
      {"--search-path",
       "DIR",
       Values::Repeated,
       ExistingFolder(),
       {{{kCard, kCheck, kCompare, kBatch},
         "also look for an assembly's part files in DIR when they are not "
         "beside it (repeatable, in order)",
         ""}},
       Into([](ToolOptions & o, Command c) -> auto& {
         return ReadOf(o, c).searchPaths;
       })},
      {"--merge",
       "DIR",
       Values::Several,
       Named("result folders"),
       {{{kBatch},
         "one summary of several result folders; with --out, their results "
         "into DIR/results.jsonl",
         ""}},
       Into([](ToolOptions & o, Command) -> auto& { return o.batch.merged; })},
  };
}

}  // namespace

const std::vector<Flag>& FlagTable() {
  static const std::vector<Flag> table = MadeTable();
  return table;
}

}  // namespace idcard

/*
 * Turns the words of the command line into a ToolOptions, or into an exit status when the run ends
 * here. The constructor builds CLI11's tree of options, bound by reference to fields of the
 * caller's ToolOptions, and files beside it the words to say when an argument is refused. Read
 * cuts the line at the first --, lets CLI11 parse what precedes it, then has Finish check what
 * CLI11 leaves over and set the command. Refusals by CLI11, by the callbacks and by Finish end
 * alike in Refuse: one cause, a pointer to the right help, and status 2.
 */
#include "run/CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "judge/QualityLimits.h"
#include "print/Console.h"
#include "run/HelpFormatter.h"
#include "run/OptionChecks.h"
#include "run/OutputFolders.h"

#ifndef PYX_SAMPLE_PART
// Stands in when the build defines no path of its own. Being a bare name, it is looked up in the
// current folder.
#define PYX_SAMPLE_PART "bracket.step"
#endif

namespace fs = std::filesystem;

namespace {

// The default failure level of kind, for the help of an older option:
// "1e-3", "1e-4 of the part's bounding-box diagonal".
std::string DefaultFailure(ToleranceKind kind) {
  // Read from a Policy built without settings, so the help quotes the real default and needs no
  // edit when that default changes.
  const ToleranceBound failure = Policy()[kind].failure;
  return NumberWords(failure.value) +
         (IsDistance(kind) ? " of the part's bounding-box diagonal" : "");
}

PolicyOptions::Setting OlderSetting(ToleranceKind kind, double value,
                                    bool absolute) {
  return {kind, false, {value, absolute, PolicySource::CommandLine}};
}

// Reads each KIND=VALUE of --tol or --warn into settings, in their order,
// refusing the first that is none.
void ReadSettings(const std::string& option, bool warning,
                  const std::vector<std::string>& texts,
                  std::vector<PolicyOptions::Setting>& settings) {
  // Settings are appended one by one, so those before a refused text are already in the list when
  // the exception leaves. That does no harm to a run, since Read answers the exception with status
  // 2.
  for (const std::string& text : texts) {
    PolicyOptions::Setting setting;
    std::string error;
    if (!PolicyOptions::ReadSetting(text, warning, setting, error))
      throw UsageError(option + " needs " + error);
    settings.push_back(setting);
  }
}

// --quality's help, the same for every command that takes it.
const std::string kQualityHelp =
    "also judge each solid's quality: valid, closed and without crossing "
    "faces (these fail); without gaps over " +
    NumberWords(QualityLimits::kDefaultGapShare) +
    " of the part's bounding-box diagonal, or edges or faces under " +
    NumberWords(QualityLimits::kDefaultSmallShare) +
    " of it (these warn); STEP files only";

// A usage error's line: the cause, then where the help is.
int Refuse(const std::string& cause, const std::string& command) {
  // Goes to standard error, so that standard output holds no refusal for a program that reads the
  // rows.
  std::fprintf(stderr, "idcard: %s\nTry '%s --help' for more.\n",
               Shown(cause).c_str(), command.c_str());
  return 2;
}

// Holds the option tree for one parse. The callbacks given to CLI11 keep references into the
// ToolOptions passed in, so that object must outlive the call to Read.
class CommandLine {
 public:
  explicit CommandLine(ToolOptions& options);
  // A value is the exit status to end with, after help, the version or a refusal. An empty result
  // means that the line was accepted and myOptions is filled in.
  std::optional<int> Read(int argc, char** argv);

 private:
  void AddCard();
  CLI::App* AddVerdict(Command command, const std::string& description);
  void AddBatch();
  void AddPolicy(CLI::App* app, PolicyOptions& policy);
  void AddShapeTolerance(CLI::App* app, PolicyOptions& policy, bool* shape);
  void AddPolicyCommand();
  CLI::Option* AddLevels(CLI::App* app, const std::string& name, bool warning,
                         PolicyOptions& policy);
  void AddStamp();
  CLI::Option* AddValue(CLI::Option* option, const std::string& valueName,
                        const ValueNeed& need);
  CLI::Option* AddThreads(CLI::App* app, std::optional<int>& threads);
  CLI::Option* AddReadTimeout(CLI::App* app, double& seconds);
  CLI::Option* AddSearchPath(CLI::App* app, std::vector<fs::path>& paths);
  CLI::Option* AddHtml(CLI::App* app, std::optional<fs::path>& html,
                       const std::string& description);
  CLI::Option* AddFile(CLI::App* app, const std::string& name,
                       std::optional<fs::path>& file,
                       const std::string& description);
  // --junit FILE and --csv FILE.
  std::vector<CLI::Option*> AddCiResults(CLI::App* app,
                                         std::optional<fs::path>& junit,
                                         std::optional<fs::path>& csv);
  CLI::Option* AddFlag(CLI::App* app, const std::string& name, bool& value,
                       const std::string& description);
  const CLI::App* Chosen() const;
  std::string HelpCommand() const;
  std::string CauseOf(const CLI::ParseError& error) const;
  std::string Finish(const std::vector<std::string>& passed);

  ToolOptions& myOptions;
  CLI::App myApp;
  // Shared with myApp, and kept here under its own type so that AddBatch can still add a usage
  // tail once it is installed.
  std::shared_ptr<HelpFormatter> myFormatter;
  // The subcommands, owned by myApp. The card command has no entry, since it is the tool itself:
  // Finish reads a failed lookup as Command::Card.
  std::map<Command, CLI::App*> myCommands;
  // What the tool says where CLI11 refuses an argument, by the name CLI11
  // gives it: the value an option needs, the files a command takes.
  std::map<std::string, std::string> myCauses;
};

CommandLine::CommandLine(ToolOptions& options)
    : myOptions(options),
      myApp(
          "Reads a STEP part, measures every element and writes its ID "
          "card, IdCard_<part>.txt, into DIR and its area-and-centroid "
          "report into DIR/area-centroid. Without a file it writes those "
          "of the built-in sample bracket.",
          "idcard"),
      myFormatter(std::make_shared<HelpFormatter>()) {
  // The formatter, the leave to keep extra words and the option defaults must be set before the
  // first Add call: CLI11 copies them into a subcommand when it is created, and the multi-option
  // policy into an option when it is added. Set later, they would miss what already exists.
  myApp.formatter(myFormatter);
  // The words CLI11 does not take are refused in the tool's terms.
  myApp.allow_extras();
  // An option given twice takes its last value, so that a batch's options
  // for every job (after --) can override those it gives each job itself.
  myApp.option_defaults()->multi_option_policy(
      CLI::MultiOptionPolicy::TakeLast);
  myApp.set_help_flag("-h,--help", "print this help and exit");
  myApp.set_version_flag("--version", "idcard " PYX_VERSION,
                         "print the version and exit");
  myApp.footer(
      "Exit status: 0 done (check, compare: every row within tolerance), 1 "
      "a row out of tolerance, 2 an error.");
  AddCard();
  AddVerdict(Command::Check,
             "Compares what is measured, for the part and each solid, with "
             "the validation properties that the file embeds (volume, area, "
             "centroid).");
  CLI::App* compare = AddVerdict(
      Command::Compare,
      "Compares the volume, area and centroid of the part and of each solid "
      "in two files, before and after a translation, solids matched by "
      "name, then by volume and centroid. The two files are read at the "
      "same time.");
  // check and compare write into this same VerdictOptions, so a field that only one of them offers
  // keeps its initial value under the other.
  VerdictOptions& v = myOptions.verdict;
  AddFlag(compare, "--shape", v.shape,
          "also the distance between the boundaries of each pair of solids, "
          "both ways, from points sampled on every face and edge (STEP files "
          "only)");
  AddShapeTolerance(compare, v.policy, &v.shape);
  // Both commands must have been added by AddVerdict before this loop, because operator[] would
  // quietly insert a null pointer for one that is not in the map.
  for (const Command command : {Command::Check, Command::Compare}) {
    AddFlag(myCommands[command], "--quality", v.quality, kQualityHelp);
  }
  AddFlag(myCommands[Command::Check], "--require-properties",
          v.requireProperties,
          "a file with no validation properties fails (exit 1)");
  AddBatch();
  AddStamp();
  AddPolicyCommand();
}

// --shape-tol D, the shape's failure level in mm; in compare it implies
// --shape.
void CommandLine::AddShapeTolerance(CLI::App* app, PolicyOptions& policy,
                                    bool* shape) {
  // Under the TakeLast default the callback runs once, with the last value given, so older gains
  // one Shape entry however often the option is repeated. A null shape means that the command has
  // no --shape to switch on.
  AddValue(app->add_option_function<double>(
               "--shape-tol",
               [&policy, shape](double value) {
                 policy.older.push_back(
                     OlderSetting(ToleranceKind::Shape, value, true));
                 if (shape != nullptr) *shape = true;
               },
               "failure level of the distance between shapes, in mm "
               "(default: " +
                   DefaultFailure(ToleranceKind::Shape) + ")" +
                   (shape != nullptr ? "; implies --shape" : "")),
           "D", Tolerance());
}

// --tol or --warn KIND=VALUE, repeatable, each applied in its order.
CLI::Option* CommandLine::AddLevels(CLI::App* app, const std::string& name,
                                    bool warning, PolicyOptions& policy) {
  // A vector option in CLI11 would go on taking the words that follow it. One value per use, with
  // no extra ones, leaves PART.step to the command in "--tol area=2e-3 PART.step". TakeAll then
  // replaces the TakeLast default, so that two uses, one for area and one for volume, both reach
  // the callback.
  return app
      ->add_option_function<std::vector<std::string>>(
          name,
          [name, warning, &policy](const std::vector<std::string>& texts) {
            ReadSettings(name, warning, texts, policy.settings);
          },
          warning ? std::string("warning level of one kind (repeatable), "
                                "given as --tol gives a failure level: a "
                                "row over it and within its failure level "
                                "warns")
                  : "failure level of one kind (repeatable), after --rel-tol, "
                    "--centroid-tol and --shape-tol: a number relative to "
                    "the expected value (to the part's diagonal for a "
                    "distance), or with its unit: area=2e-3, volume=0.1%, "
                    "centroid=0.05mm; the kinds are " +
                        ToleranceKindNames())
      ->type_name("KIND=VALUE")
      ->expected(1)
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

// --policy FILE, the older tolerances and --tol, --warn: the levels of
// check, compare and policy.
void CommandLine::AddPolicy(CLI::App* app, PolicyOptions& policy) {
  AddValue(app->add_option("--policy", policy.file,
                           "the levels of a policy file, TOML or JSON, over "
                           "the defaults (idcard policy --help)"),
           "FILE", Named("a file"));
  AddValue(app->add_option_function<double>(
               "--rel-tol",
               [&policy](double value) {
                 // One number becomes a setting for each kind that is not a distance. Distances
                 // are passed over because this value is relative, while their older options give
                 // a length in mm.
                 for (ToleranceKind kind : kToleranceKinds) {
                   if (!IsDistance(kind))
                     policy.older.push_back(OlderSetting(kind, value, false));
                 }
               },
               "failure level of volume, area and lengths (PMI's too), "
               "relative (default: " +
                   DefaultFailure(ToleranceKind::Volume) +
                   " for volume and lengths, " +
                   DefaultFailure(ToleranceKind::Area) + " for areas)"),
           "R", Tolerance());
  AddValue(app->add_option_function<double>(
               "--centroid-tol",
               [&policy](double value) {
                 // The value sets both kinds of centroid, and true marks it as a length: 0.05
                 // means 0.05 mm, not 0.05 of the part's diagonal.
                 for (ToleranceKind kind : {ToleranceKind::Centroid,
                                            ToleranceKind::NotionalCentroid})
                   policy.older.push_back(OlderSetting(kind, value, true));
               },
               "failure level of the distance between centroids (and "
               "notional centroids), in mm (default: " +
                   DefaultFailure(ToleranceKind::Centroid) + ")"),
           "D", Tolerance());
  AddLevels(app, "--tol", false, policy);
  AddLevels(app, "--warn", true, policy);
}

// Fills the same PolicyOptions as check and compare, through the same AddPolicy, so that the
// levels it prints come from options read exactly as theirs are. It takes --shape-tol with a null
// shape, as there is nothing here to measure.
void CommandLine::AddPolicyCommand() {
  CLI::App* app = myApp.add_subcommand(
      "policy",
      "Prints the policy in force: each kind's warning and failure levels, "
      "and where each came from (the default, the policy file, the command "
      "line). A row whose deviation is over the warning level warns; over "
      "the failure level, it fails; counts are exact.");
  myCommands[Command::Policy] = app;
  app->set_help_flag("-h,--help", "print this help and exit");
  app->footer(
      "A policy file holds a table per kind with its levels, each a number "
      "(relative) or a text with its unit: in TOML, [area] warning = 1e-4 "
      "failure = \"0.2%\"; in JSON, {\"area\": {\"warning\": 1e-4, "
      "\"failure\": \"0.2%\"}}.\n\n"
      "Exit status: 0 done, 2 an error (a malformed policy file, named by "
      "its line).");
  AddPolicy(app, myOptions.verdict.policy);
  AddShapeTolerance(app, myOptions.verdict.policy, nullptr);
}

// Files the refusal before attaching the check, so that a missing value is told in the same words
// as a bad one. The key is the option's name alone, whatever the command, because CauseOf has only
// the start of CLI11's message to go by.
CLI::Option* CommandLine::AddValue(CLI::Option* option,
                                   const std::string& valueName,
                                   const ValueNeed& need) {
  myCauses[option->get_name()] = option->get_name() + " needs " + need.words;
  return Needs(option, need)->type_name(valueName);
}

// Adds a switch that is either present or absent, and files what to say when it is given a value.
CLI::Option* CommandLine::AddFlag(CLI::App* app, const std::string& name,
                                  bool& value, const std::string& description) {
  CLI::Option* flag = app->add_flag(name, value, description);
  // CLI11 names a flag given a value by its name without the dashes.
  myCauses[flag->get_name(false, false).substr(2)] = name + " takes no value";
  // Makes CLI11 refuse --strict=false instead of reading it as a switch turned off.
  return flag->disable_flag_override();
}

// Goes through a callback so that the optional stays empty when the option is absent, which keeps
// "no number chosen" apart from every number.
CLI::Option* CommandLine::AddThreads(CLI::App* app,
                                     std::optional<int>& threads) {
  return AddValue(app->add_option_function<int>(
                      "--threads", [&threads](int count) { threads = count; },
                      "measure on N threads (default: every core)"),
                  "N", WholeNumber(1));
}

CLI::Option* CommandLine::AddReadTimeout(CLI::App* app, double& seconds) {
  return AddValue(app->add_option("--read-timeout", seconds,
                                  "seconds a file's read may take before the "
                                  "run ends (default: " +
                                      NumberWords(kDefaultReadTimeout) + ")"),
                  "S", Seconds());
}

CLI::Option* CommandLine::AddSearchPath(CLI::App* app,
                                        std::vector<fs::path>& paths) {
  // One folder each time it is given, all kept in their order.
  return AddValue(app->add_option("--search-path", paths,
                                  "also look for an assembly's part files in "
                                  "DIR when they are not beside it "
                                  "(repeatable, in order)")
                      ->expected(1)
                      ->allow_extra_args(false)
                      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll),
                  "DIR", ExistingFolder());
}

CLI::Option* CommandLine::AddHtml(CLI::App* app, std::optional<fs::path>& html,
                                  const std::string& description) {
  return AddFile(app, "--html", html, description);
}

// The callback runs only when the option is given, so an empty optional means that this output was
// not asked for.
CLI::Option* CommandLine::AddFile(CLI::App* app, const std::string& name,
                                  std::optional<fs::path>& file,
                                  const std::string& description) {
  return AddValue(
      app->add_option_function<std::string>(
          name, [&file](const std::string& path) { file = path; }, description),
      "FILE", Named("a file"));
}

// Returns the two options so that a caller can tie its own rules to them: batch bars them from
// --merge, and stamp makes them need --check.
std::vector<CLI::Option*> CommandLine::AddCiResults(
    CLI::App* app, std::optional<fs::path>& junit,
    std::optional<fs::path>& csv) {
  return {AddFile(app, "--junit", junit,
                  "also write the rows to FILE as JUnit XML, for a CI server "
                  "(a test case per row; warnings in its output)"),
          AddFile(app, "--csv", csv, "also write the rows to FILE as CSV")};
}

// These options sit on the tool itself and not on a subcommand, so CLI11 also accepts them ahead
// of a command's name. Finish refuses them there.
void CommandLine::AddCard() {
  CardOptions& card = myOptions.card;
  // A first word that names no subcommand lands here as the file, so a mistyped command would
  // otherwise be opened as a part. The validator throws UsageError instead of returning a text,
  // because CLI11 would put the option's name before a returned one. An empty return accepts the
  // word.
  myApp.add_option("PART.step", card.file)
      ->check(CLI::Validator(
          [](std::string& word) -> std::string {
            if (!IsPartWord(word))
              throw UsageError("unknown command '" + word +
                               "' (the commands are check, compare, batch, "
                               "stamp and policy)");
            return "";
          },
          ""));
  AddValue(myApp.add_option("--out", card.out,
                            "folder of the reports (default: the current "
                            "folder)"),
           "DIR", Named("a folder"));
  AddFlag(&myApp, "--list", card.list, "also print one line per element");
  AddFlag(&myApp, "--quality", card.quality,
          "each element's card also carries what the quality check (idcard "
          "check --quality) found on it, as its Quality pair");
  AddHtml(&myApp, card.html,
          "also write FILE, a page that shows the part in 3D beside its "
          "element tree (opens offline)");
  AddThreads(&myApp, card.threads);
  AddReadTimeout(&myApp, card.readTimeout);
  AddSearchPath(&myApp, card.searchPaths);
}

// Builds what check and compare have in common. The constructor adds to the returned app, or
// through myCommands, what only one of them takes.
CLI::App* CommandLine::AddVerdict(Command command,
                                  const std::string& description) {
  CLI::App* app = myApp.add_subcommand(CommandName(command), description);
  myCommands[command] = app;
  app->set_help_flag("-h,--help", "print this help and exit");
  app->footer(
      "Exit status: 0 every row within its failure level (a row that warns "
      "too, but with --strict), 1 a row out of tolerance, 2 an error.");
  VerdictOptions& v = myOptions.verdict;
  const bool check = command == Command::Check;
  const std::string files = check ? "PART.step" : "BEFORE.step AFTER.step";
  // As many files as the command compares, never the last of more.
  app->add_option(files, v.files)
      ->required()
      ->expected(check ? 1 : 2)
      ->multi_option_policy(CLI::MultiOptionPolicy::Throw);
  // The key has to be the very string given to add_option, spaces included, since CLI11 begins its
  // message with that name and CauseOf compares the two.
  myCauses[files] =
      check ? "check needs 1 STEP file" : "compare needs 2 STEP files";
  AddPolicy(app, v.policy);
  AddFlag(app, "--strict", v.strict,
          "a row that warns fails the exit status too (exit 1)");
  AddFlag(app, "--json", v.json, "print the rows as JSON");
  AddHtml(app, v.html,
          "also write FILE, a page that shows the part in 3D with what "
          "failed in red, and the rows (opens offline)");
  AddCiResults(app, v.junit, v.csv);
  AddThreads(app, v.threads);
  AddReadTimeout(app, v.readTimeout);
  AddSearchPath(app, v.searchPaths);
  return app;
}

void CommandLine::AddBatch() {
  BatchOptions& b = myOptions.batch;
  // A fresh BatchOptions supplies the defaults quoted in the help, whatever the caller's own
  // object holds.
  const BatchOptions defaults;
  CLI::App* app = myApp.add_subcommand(
      "batch",
      "Runs the check, compare or stamp of every row of a manifest, each in a "
      "process of its own, several at a time.");
  myCommands[Command::Batch] = app;
  // Read cuts the line before the first --, so CLI11 knows nothing of the job options and its
  // usage line would not show them.
  myFormatter->AddUsageTail(app, "[-- JOB OPTIONS...]");
  app->set_help_flag("-h,--help", "print this help and exit");
  app->footer(
      "Each job's result is appended to DIR/results.jsonl as it ends; each "
      "job's JSON report goes to DIR/jobs/ROW.json; DIR/batch.json records "
      "the tool, the date, the manifest and the options the jobs ran with. "
      "MANIFEST is CSV with a "
      "header: a file column (each row a check), before and after columns "
      "(each row a compare) or in and out columns (each row a stamp of in "
      "into out, with --check), paths relative to MANIFEST's folder. What "
      "follows -- is passed to every check or compare as it is (--rel-tol, "
      "--centroid-tol, ...).\n\n"
      "Exit status: 0 every job passed or found nothing to check, 1 a job "
      "failed, 2 a job had an error or the batch could not run.");
  // Not marked required, because --merge works without a manifest. Finish refuses a batch that has
  // neither.
  CLI::Option* manifest = app->add_option("MANIFEST", b.manifest);
  CLI::Option* out = AddValue(
      app->add_option("--out", b.out,
                      "folder of the results (needed, but for --merge)"),
      "DIR", Named("a folder"));
  // "batch jobs.csv" alone breaks this rule, and CLI11's message then starts with MANIFEST, which
  // the entry below turns into the tool's own words.
  manifest->needs(out);
  myCauses["MANIFEST"] = "batch needs --out DIR";
  // Gathers the options that only make sense when jobs are run, so that the loop at the end can
  // bar each from --merge. A new option of that sort must be pushed here too. --out stays off the
  // list, since a merge may write into a folder as well.
  std::vector<CLI::Option*> runOnly = {manifest};
  runOnly.push_back(AddValue(
      app->add_option("--jobs", b.jobs, "jobs at a time (default: every core)"),
      "N", WholeNumber(1)));
  runOnly.push_back(AddValue(
      app->add_option("--timeout", b.timeout,
                      "seconds a job may take before it is killed (default: " +
                          NumberWords(defaults.timeout) + ")"),
      "S", Seconds()));
  CLI::Option* resume =
      AddFlag(app, "--resume", b.resume,
              "go on with DIR's results, skipping the jobs they hold (with "
              "the options DIR/batch.json records, or refused)");
  runOnly.push_back(resume);
  runOnly.push_back(
      AddFlag(app, "--retry-errors", b.retryErrors,
              "with --resume, run again the jobs that ended in an error or a "
              "time-out")
          ->needs(resume));
  myCauses["--retry-errors"] = "--retry-errors goes with --resume";
  // By the help, 1/4 takes rows 1, 5, 9 and so on, so the runs 0/4, 1/4, 2/4 and 3/4 share out a
  // manifest with no row done twice.
  runOnly.push_back(AddValue(
      app->add_option_function<std::string>(
          "--shard",
          [&b](const std::string& text) { ReadShard(text, b.shard, b.shards); },
          "only every N-th row, starting at row I (from 0)"),
      "I/N", ShardOfN()));
  runOnly.push_back(AddFlag(app, "--require-properties", b.requireProperties,
                            "a file with no validation properties fails"));
  runOnly.push_back(AddValue(
      app->add_option("--policy", b.policy,
                      "every job's policy file (idcard policy --help), its "
                      "SHA-256 recorded"),
      "FILE", Named("a file")));
  runOnly.push_back(
      AddFlag(app, "--strict", b.strict, "a job whose rows warn fails"));
  runOnly.push_back(
      AddValue(app->add_option("--threads", b.threads,
                               "each job measures on N threads (default: " +
                                   std::to_string(defaults.threads) + ")"),
               "N", WholeNumber(1)));
  runOnly.push_back(
      AddFlag(app, "--shape", b.shape, "each compare measures the shape too"));
  runOnly.push_back(AddFlag(app, "--quality", b.quality,
                            "each check and compare judges model quality"));
  runOnly.push_back(AddFlag(
      app, "--html", b.html,
      "each job's visual report, DIR/jobs/ROW.html, and DIR/index.html, "
      "which lists every job, those that did not pass first"));
  for (CLI::Option* option : AddCiResults(app, b.junit, b.csv))
    runOnly.push_back(option);
  // Takes one folder or more after a single --merge, so in "--merge a b" the word b is a second
  // folder and not a manifest.
  CLI::Option* merge = AddValue(
      app->add_option("--merge", b.merged,
                      "one summary of several result folders; with --out, "
                      "their results into DIR/results.jsonl")
          ->expected(1, CLI::detail::expected_max_vector_size),
      "DIR", Named("result folders"));
  // CLI11 refuses such a pair in its own words, as CauseOf does not replace the message of an
  // exclusion.
  for (CLI::Option* option : runOnly) merge->excludes(option);
}

// Builds the stamp command, which takes neither the policy options nor --strict. Its --check reads
// the written file back, and the outputs that carry rows hang on that flag.
void CommandLine::AddStamp() {
  StampOptions& s = myOptions.stamp;
  CLI::App* app = myApp.add_subcommand(
      "stamp",
      "Writes OUT, a copy of IN with the validation properties the tool "
      "measures (volume, area and centroid of the part, of each product "
      "definition and of its solid; an assembly's number of children and "
      "notional solids centroid) added as new records at the end of its "
      "data section: every other line is IN's own. Refused, with nothing "
      "written, for OUT the same file as IN, a damaged IN, an assembly of "
      "external files, and an IN that embeds validation properties already "
      "(but for --replace).");
  myCommands[Command::Stamp] = app;
  app->set_help_flag("-h,--help", "print this help and exit");
  app->footer(
      "Exit status: 0 written (with --check, every property read back "
      "within tolerance), 1 a property read back out of tolerance, 2 "
      "refused or an error.");
  app->add_option("IN.step OUT.step", s.files)
      ->required()
      ->expected(2)
      ->multi_option_policy(CLI::MultiOptionPolicy::Throw);
  myCauses["IN.step OUT.step"] = "stamp needs IN.step and OUT.step";
  CLI::Option* check =
      AddFlag(app, "--check", s.check,
              "then read OUT back and check it: every property written must "
              "pass");
  // Rows exist only once OUT has been read back, so --json without --check would have nothing to
  // print and is refused.
  AddFlag(app, "--json", s.json,
          "print the check's rows as JSON (what was written then goes to "
          "standard error)")
      ->needs(check);
  myCauses["--json"] = "--json goes with --check";
  for (CLI::Option* option : AddCiResults(app, s.junit, s.csv)) {
    option->needs(check);
    myCauses[option->get_name()] = option->get_name() + " goes with --check";
  }
  AddFlag(app, "--replace", s.replace,
          "write anew the validation properties IN embeds: those and their "
          "representations are taken out, every other record kept as it is");
  AddThreads(app, s.threads);
  AddReadTimeout(app, s.readTimeout);
}

// The command whose options were read: a subcommand, or the tool itself.
const CLI::App* CommandLine::Chosen() const {
  // CLI11 counts a subcommand as parsed when it enters it, not when it has finished. A line
  // refused halfway through check is therefore still pointed to "idcard check --help".
  for (const auto& command : myCommands) {
    if (command.second->parsed()) return command.second;
  }
  return &myApp;
}

// The command line whose --help tells more: "idcard", "idcard check".
std::string CommandLine::HelpCommand() const {
  const CLI::App* chosen = Chosen();
  return chosen == &myApp ? "idcard" : "idcard " + chosen->get_name();
}

// CLI11 starts a refusal with the name of what it refused: a value missing
// or given to a flag, files too few or too many, an option another needs.
// The tool says it as it does a value it refuses.
std::string CommandLine::CauseOf(const CLI::ParseError& error) const {
  const std::string what = error.what();
  // These three kinds of error open with the name of the option or argument concerned. Any other
  // keeps CLI11's own text.
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr ||
      dynamic_cast<const CLI::RequiredError*>(&error) != nullptr ||
      dynamic_cast<const CLI::RequiresError*>(&error) != nullptr) {
    for (const auto& cause : myCauses) {
      const std::string& name = cause.first;
      // The name must be followed by the end, a colon or a space, or a short name would answer for
      // a longer one: "--shape" is a prefix of "--shape-tol: 1 required D missing", but the next
      // character is '-', so the search goes on to "--shape-tol".
      if (what.compare(0, name.size(), name) == 0 &&
          (what.size() == name.size() || what[name.size()] == ':' ||
           what[name.size()] == ' '))
        return cause.second;
    }
  }
  return what;
}

// What CLI11 does not check: the words it left, options given before the
// command, what follows --. The cause of a refusal, or empty.
std::string CommandLine::Finish(const std::vector<std::string>& passed) {
  const CLI::App* chosen = Chosen();
  // A stray word stays with the app that was reading when it came: the tool before a command's
  // name, the subcommand after it. Both are searched, the tool first, and the first word found is
  // the one refused.
  const CLI::App* const apps[] = {&myApp, chosen};
  for (const CLI::App* app : apps) {
    for (const std::string& word : app->remaining()) {
      if (word.empty() || word[0] != '-')
        return "unexpected argument '" + word + "'";
      return "unknown option " + word +
             (chosen == myCommands.at(Command::Batch)
                  ? " (options for every job go after --)"
                  : "");
    }
  }
  // Looks the map up backwards, from app to command. The tool's own app is not in it, which is how
  // a plain "idcard PART.step" becomes Command::Card.
  const auto command =
      std::find_if(myCommands.begin(), myCommands.end(),
                   [chosen](const auto& c) { return c.second == chosen; });
  myOptions.command =
      command == myCommands.end() ? Command::Card : command->first;
  if (myOptions.command != Command::Card) {
    // An option ahead of the command was read into the card's options, where the command would not
    // see it. So "idcard --threads 4 check a.step" is refused with "--threads before check"
    // instead of losing the 4.
    for (const CLI::Option* option : myApp.get_options()) {
      if (option->count() > 0)
        return option->get_name() + " before " + chosen->get_name() +
               ": a command's options go after it";
    }
  }
  if (myOptions.command == Command::Batch) {
    BatchOptions& b = myOptions.batch;
    // A merge starts no process that could take job options, and a run needs a manifest. Batch
    // returns here, since it alone may keep what follows --.
    if (b.Merge() && !passed.empty())
      return "--merge runs no job: nothing goes after --";
    if (!b.Merge() && b.manifest.empty()) return "batch needs one manifest";
    b.jobOptions = passed;
    return "";
  }
  // A bare -- with nothing after it leaves passed empty and is accepted.
  if (!passed.empty()) return "only batch passes on what follows --";
  if (myOptions.command == Command::Policy) return "";
  CardOptions& card = myOptions.card;
  // sample must be set before the path is filled in: afterwards file is no longer empty, and the
  // built-in part would look like one the user named.
  card.sample = card.file.empty();
  if (card.sample) card.file = PYX_SAMPLE_PART;
  return "";
}

std::optional<int> CommandLine::Read(int argc, char** argv) {
  // What follows the first -- goes to every job of a batch as it is.
  char** const end = argv + argc;
  // The search starts after the program's name, so argv[0] must exist. In "idcard batch m.csv
  // --out r -- --rel-tol 1e-3" dashes is word 5: CLI11 gets the five words before it, and passed
  // holds the last two.
  char** const dashes = std::find_if(argv + 1, end, [](const char* word) {
    return std::string(word) == "--";
  });
  const std::vector<std::string> passed(dashes == end ? end : dashes + 1, end);
  // The whole line is kept, with -- and what follows it, before the parse can refuse any of it.
  myOptions.card.arguments.assign(argv + 1, end);
  myOptions.verdict.arguments = myOptions.card.arguments;
  myOptions.stamp.arguments = myOptions.card.arguments;
  // CLI11 signals help and version by exceptions that derive from ParseError, so their handlers
  // must come first. Behind the ParseError handler they would be told as errors, with status 2.
  try {
    myApp.parse(static_cast<int>(dashes - argv), argv);
  } catch (const CLI::CallForHelp&) {
    // CLI11 hands this call on to the subcommand that was entered, so "idcard check --help" prints
    // the help of check.
    return PrintAlone(myApp.help());
  } catch (const CLI::CallForVersion& version) {
    return PrintAlone(std::string(version.what()) + "\n");
  } catch (const CLI::ParseError& error) {
    return Refuse(CauseOf(error), HelpCommand());
  } catch (const UsageError& error) {
    return Refuse(error.what(), HelpCommand());
  }
  // Finish sets the command and completes the paths, so it has to run before RefusedOutputs is
  // given the options.
  const std::string cause = Finish(passed);
  if (!cause.empty()) return Refuse(cause, HelpCommand());
  return RefusedOutputs(myOptions);
}

}  // namespace

// The temporary CommandLine lasts only for this statement. What it read stays in options, and the
// status is returned by value.
std::optional<int> ReadCommandLine(int argc, char** argv,
                                   ToolOptions& options) {
  return CommandLine(options).Read(argc, argv);
}

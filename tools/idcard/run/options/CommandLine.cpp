#include "run/options/CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "print/Console.h"
#include "run/OutputFolders.h"
#include "run/options/Completions.h"
#include "run/options/FlagTable.h"
#include "run/options/HelpFormatter.h"
#include "run/options/ManPage.h"
#include "run/options/OptionChecks.h"

#ifndef PYX_SAMPLE_PART
#define PYX_SAMPLE_PART "bracket.step"
#endif
#ifndef PYX_INSTALLED_SAMPLE
#define PYX_INSTALLED_SAMPLE "../share/idcard/bracket.step"
#endif

namespace idcard {

namespace fs = std::filesystem;

namespace {

// The built-in sample bracket: the one installed with the tool (its path
// from the tool's folder), else the source tree's, for a tool run where it
// was built.
std::string SamplePart() {
  std::error_code code;
  const fs::path installed =
      fs::read_symlink("/proc/self/exe", code).parent_path() /
      PYX_INSTALLED_SAMPLE;
  if (!code && fs::is_regular_file(installed, code))
    return installed.lexically_normal().string();
  return PYX_SAMPLE_PART;
}

// A usage error's line: the cause, then where the help is.
int Refuse(const std::string& cause, const std::string& command) {
  std::fprintf(stderr, "idcard: %s\nTry '%s --help' for more.\n",
               Shown(cause).c_str(), command.c_str());
  return 2;
}

class CommandLine {
 public:
  explicit CommandLine(ToolOptions& options);
  std::optional<int> Read(int argc, char** argv);

 private:
  CLI::App* AddCommand(Command command, const std::string& description,
                       const std::string& footer);
  void AddFlags(CLI::App* app, Command command);
  void AddFiles(CLI::App* app, const std::string& name, int count,
                std::vector<std::string>& files, const std::string& cause);
  void AddCard();
  void AddVerdict(Command command, const std::string& description);
  void AddBatch();
  void AddStamp();
  void AddPolicy();
  const CLI::App* Chosen() const;
  std::string HelpCommand() const;
  std::string CauseOf(const CLI::ParseError& error) const;
  std::string Finish(const std::vector<std::string>& passed);
  std::optional<int> Generate(const std::string& what) const;

  ToolOptions& myOptions;
  CLI::App myApp;
  std::shared_ptr<HelpFormatter> myFormatter;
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
  AddVerdict(Command::Compare,
             "Compares the volume, area and centroid of the part and of each "
             "solid in two files, before and after a translation, solids "
             "matched by name, then by volume and centroid. The two files are "
             "read at the same time.");
  AddBatch();
  AddStamp();
  AddPolicy();
}

CLI::App* CommandLine::AddCommand(Command command,
                                  const std::string& description,
                                  const std::string& footer) {
  CLI::App* app = myApp.add_subcommand(CommandName(command), description);
  myCommands[command] = app;
  app->set_help_flag("-h,--help", "print this help and exit");
  app->footer(footer);
  return app;
}

// The options the table gives command, in its order, each with its help,
// its value's name and check, and the words of its refusals.
void CommandLine::AddFlags(CLI::App* app, Command command) {
  for (const Flag& flag : FlagTable()) {
    const Flag::Use* use = flag.UseIn(command);
    if (use == nullptr) continue;
    CLI::Option* option =
        flag.bind(app, flag.name, use->Text(), myOptions, command);
    if (flag.values == Flag::Values::None) {
      // CLI11 names a switch given a value by its name without the dashes.
      myCauses[flag.name.substr(2)] = flag.name + " takes no value";
      option->disable_flag_override();
      continue;
    }
    myCauses[flag.name] = flag.name + " needs " + flag.need.words;
    Needs(option, flag.need)->type_name(flag.valueName);
    if (flag.values == Flag::Values::Repeated)
      option->expected(1)->allow_extra_args(false)->multi_option_policy(
          CLI::MultiOptionPolicy::TakeAll);
    if (flag.values == Flag::Values::Several)
      option->expected(1, CLI::detail::expected_max_vector_size);
  }
}

// The files a command takes, named as its usage names them: as many as it
// reads, never the last of more.
void CommandLine::AddFiles(CLI::App* app, const std::string& name, int count,
                           std::vector<std::string>& files,
                           const std::string& cause) {
  app->add_option(name, files)
      ->required()
      ->expected(count)
      ->multi_option_policy(CLI::MultiOptionPolicy::Throw);
  myCauses[name] = cause;
}

void CommandLine::AddCard() {
  CardOptions& card = myOptions.card;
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
  AddFlags(&myApp, Command::Card);
}

void CommandLine::AddVerdict(Command command, const std::string& description) {
  CLI::App* app = AddCommand(
      command, description,
      "Exit status: 0 every row within its failure level (a row that warns "
      "too, but with --strict), 1 a row out of tolerance, 2 an error.");
  const bool check = command == Command::Check;
  AddFiles(app, check ? "PART.step" : "BEFORE.step AFTER.step", check ? 1 : 2,
           myOptions.verdict.files,
           check ? "check needs 1 STEP file" : "compare needs 2 STEP files");
  AddFlags(app, command);
}

void CommandLine::AddBatch() {
  BatchOptions& b = myOptions.batch;
  CLI::App* app = AddCommand(
      Command::Batch,
      "Runs the check, compare or stamp of every row of a manifest, each in a "
      "process of its own, several at a time.",
      "Each job's result is appended to DIR/results.jsonl as it ends; each "
      "job's JSON report goes to DIR/jobs/ROW.json; DIR/batch.json records "
      "the tool, the date, the manifest and the options the jobs ran with. "
      "MANIFEST is CSV with a header: a file column (each row a check), "
      "before and after columns (each row a compare) or in and out columns "
      "(each row a stamp of in into out, with --check), paths relative to "
      "MANIFEST's folder. What follows -- is passed to every check or "
      "compare as it is (--rel-tol, --centroid-tol, ...).\n\n"
      "Exit status: 0 every job passed or found nothing to check, 1 a job "
      "failed, 2 a job had an error or the batch could not run.");
  myFormatter->AddUsageTail(app, "[-- JOB OPTIONS...]");
  CLI::Option* manifest = app->add_option("MANIFEST", b.manifest);
  AddFlags(app, Command::Batch);
  manifest->needs(app->get_option("--out"));
  myCauses["MANIFEST"] = "batch needs --out DIR";
  app->get_option("--retry-errors")->needs(app->get_option("--resume"));
  myCauses["--retry-errors"] = "--retry-errors goes with --resume";
  // A merge runs no job: of the options, it takes --out alone.
  CLI::Option* merge = app->get_option("--merge");
  for (CLI::Option* option : app->get_options()) {
    if (option != merge && option != app->get_help_ptr() &&
        option->get_name() != "--out")
      merge->excludes(option);
  }
}

void CommandLine::AddStamp() {
  CLI::App* app = AddCommand(
      Command::Stamp,
      "Writes OUT, a copy of IN with the validation properties the tool "
      "measures (volume, area and centroid of the part, of each product "
      "definition and of its solid; an assembly's number of children and "
      "notional solids centroid) added as new records at the end of its "
      "data section: every other line is IN's own. Refused, with nothing "
      "written, for OUT the same file as IN, a damaged IN, an assembly of "
      "external files, and an IN that embeds validation properties already "
      "(but for --replace).",
      "Exit status: 0 written (with --check, every property read back "
      "within tolerance), 1 a property read back out of tolerance, 2 "
      "refused or an error.");
  AddFiles(app, "IN.step OUT.step", 2, myOptions.stamp.files,
           "stamp needs IN.step and OUT.step");
  AddFlags(app, Command::Stamp);
  app->get_option("--json")->needs(app->get_option("--check"));
  myCauses["--json"] = "--json goes with --check";
  for (const char* name : {"--junit", "--csv"}) {
    app->get_option(name)->needs(app->get_option("--check"));
    myCauses[name] = std::string(name) + " goes with --check";
  }
}

void CommandLine::AddPolicy() {
  CLI::App* app = AddCommand(
      Command::Policy,
      "Prints the policy in force: each kind's warning and failure levels, "
      "and where each came from (the default, the policy file, the command "
      "line). A row whose deviation is over the warning level warns; over "
      "the failure level, it fails; counts are exact.",
      "A policy file holds a table per kind with its levels, each a number "
      "(relative) or a text with its unit: in TOML, [area] warning = 1e-4 "
      "failure = \"0.2%\"; in JSON, {\"area\": {\"warning\": 1e-4, "
      "\"failure\": \"0.2%\"}}.\n\n"
      "Exit status: 0 done, 2 an error (a malformed policy file, named by "
      "its line).");
  AddFlags(app, Command::Policy);
}

// What the build installs beside the tool, made from the very options it
// reads: "man", the page idcard(1); "complete-bash", "complete-zsh".
std::optional<int> CommandLine::Generate(const std::string& what) const {
  if (what == "man") return PrintAlone(ManPage(myApp, *myFormatter));
  if (what == "complete-bash") return PrintAlone(BashCompletion(myApp));
  if (what == "complete-zsh") return PrintAlone(ZshCompletion(myApp));
  return Refuse("--generate needs man, complete-bash or complete-zsh",
                "idcard");
}

// The command whose options were read: a subcommand, or the tool itself.
const CLI::App* CommandLine::Chosen() const {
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
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr ||
      dynamic_cast<const CLI::RequiredError*>(&error) != nullptr ||
      dynamic_cast<const CLI::RequiresError*>(&error) != nullptr) {
    for (const auto& cause : myCauses) {
      const std::string& name = cause.first;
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
  const auto command =
      std::find_if(myCommands.begin(), myCommands.end(),
                   [chosen](const auto& c) { return c.second == chosen; });
  myOptions.command =
      command == myCommands.end() ? Command::Card : command->first;
  if (myOptions.command != Command::Card) {
    for (const CLI::Option* option : myApp.get_options()) {
      if (option->count() > 0)
        return option->get_name() + " before " + chosen->get_name() +
               ": a command's options go after it";
    }
  }
  if (myOptions.command == Command::Batch) {
    BatchOptions& b = myOptions.batch;
    if (b.Merge() && !passed.empty())
      return "--merge runs no job: nothing goes after --";
    if (!b.Merge() && b.manifest.empty()) return "batch needs one manifest";
    b.job.passed = passed;
    return "";
  }
  if (!passed.empty()) return "only batch passes on what follows --";
  if (myOptions.command == Command::Policy) return "";
  CardOptions& card = myOptions.card;
  card.sample = card.file.empty();
  if (card.sample) card.file = SamplePart();
  return "";
}

std::optional<int> CommandLine::Read(int argc, char** argv) {
  // What follows the first -- goes to every job of a batch as it is.
  char** const end = argv + argc;
  char** const dashes = std::find_if(argv + 1, end, [](const char* word) {
    return std::string(word) == "--";
  });
  const std::vector<std::string> passed(dashes == end ? end : dashes + 1, end);
  // Hidden: the build's own use, to write the man page and completions.
  if (argc == 3 && std::string(argv[1]) == "--generate")
    return Generate(argv[2]);
  myOptions.card.arguments.assign(argv + 1, end);
  myOptions.verdict.arguments = myOptions.card.arguments;
  myOptions.stamp.arguments = myOptions.card.arguments;
  try {
    myApp.parse(static_cast<int>(dashes - argv), argv);
  } catch (const CLI::CallForHelp&) {
    return PrintAlone(myApp.help());
  } catch (const CLI::CallForVersion& version) {
    return PrintAlone(std::string(version.what()) + "\n");
  } catch (const CLI::ParseError& error) {
    return Refuse(CauseOf(error), HelpCommand());
  } catch (const UsageError& error) {
    return Refuse(error.what(), HelpCommand());
  }
  const std::string cause = Finish(passed);
  if (!cause.empty()) return Refuse(cause, HelpCommand());
  return RefusedOutputs(myOptions);
}

}  // namespace

std::optional<int> ReadCommandLine(int argc, char** argv,
                                   ToolOptions& options) {
  return CommandLine(options).Read(argc, argv);
}

}  // namespace idcard

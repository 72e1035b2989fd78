// The samples of the README and of every file of docs/ are real: each
// "$ idcard ..." block shows lines that the command prints, in the order it
// prints them ("…" stands for lines left out), the row counts the text
// states are the command's, and each sample card is the card the tool
// writes. The item tables are the tool's item names, and the documents'
// links lead somewhere.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "HolePlate.h"
#include "PlacedAssembly.h"
#include "PmiPart.h"
#include "ToolRun.h"
#include "read/pmi/PmiProperties.h"
#include "read/step/GeometricProperties.h"
#include "support/ScratchFolder.h"

namespace idcard {

namespace {

// The date the samples were run at, as SOURCE_DATE_EPOCH:
// 2026-01-01T00:00:00Z.
constexpr char kReadmeDate[] = "1767225600";

// The README and every file of docs/, each by its path from the project's
// root ("README.md", "docs/compare.md"): the README first, then the docs in
// the order of their names. A file added to docs/ is found here without a
// change to the test.
struct Document {
  std::string name;
  std::string text;
};

std::vector<Document> Documents() {
  std::vector<Document> documents{{"README.md", ReadFileBytes(PYX_README)}};
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry :
       std::filesystem::directory_iterator(PYX_DOCS_DIR, error)) {
    if (entry.is_regular_file() && entry.path().extension() == ".md")
      names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    documents.push_back({"docs/" + name, ReadFileBytes(std::string(PYX_DOCS_DIR) +
                                                       "/" + name)});
  }
  return documents;
}

// A heading's level (the number of its #s), or 0 for a line that is none.
int HeadingLevel(const std::string& line) {
  std::size_t hashes = 0;
  while (hashes < line.size() && line[hashes] == '#') ++hashes;
  return hashes > 0 && hashes <= 6 && hashes < line.size() && line[hashes] == ' '
             ? static_cast<int>(hashes)
             : 0;
}

// A document's lines, each with whether it stands outside the fenced
// blocks (a "# comment" in a block is no heading, a "](x)" in one no link).
std::vector<std::pair<std::string, bool>> LinesOutsideBlocks(
    const std::string& text) {
  std::vector<std::pair<std::string, bool>> lines;
  std::istringstream in(text);
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    const bool fence = line.rfind("```", 0) == 0;
    lines.emplace_back(line, !inside && !fence);
    if (fence) inside = !inside;
  }
  return lines;
}

// A line that stands for lines left out: "…", indented or not.
bool IsEllipsis(const std::string& line) {
  const std::size_t first = line.find_first_not_of(' ');
  return first != std::string::npos && line.compare(first, std::string::npos,
                                                    "\xE2\x80\xA6") == 0;
}

// A file a sample run wrote, as a fenced block after the run shows it: the
// block's lines, but for those left out.
struct FileShown {
  std::string path;
  std::vector<std::string> lines;
};

struct SampleRun {
  std::string arguments;           // after "idcard"
  std::vector<std::string> lines;  // what the sample shows it printing
  std::string before;              // the document's text before the block
  std::vector<FileShown> files;    // what it wrote, as the blocks after it show
};

bool IsWordOf(const std::string& word, const std::string& words) {
  std::istringstream in(words);
  for (std::string each; in >> each;)
    if (each == word) return true;
  return false;
}

// The sample runs of a document, in their order: each "$ idcard ..." line
// (the first of a fenced block) and the lines of its block; and after a
// run, each fenced block whose line before it ends in "`PATH`:", where PATH
// is a word of the run's command line (a --junit or --csv file): what the
// run wrote there.
std::vector<SampleRun> SampleRuns(const std::string& document) {
  std::vector<std::string> lines;
  {
    std::istringstream in(document);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
  }
  static const std::regex kNamed("`([^`]+)`:$");
  std::vector<SampleRun> runs;
  std::string text, lastLine;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.rfind("$ idcard ", 0) == 0) {
      SampleRun run{line.substr(9), {}, text, {}};
      for (++i; i < lines.size() && lines[i] != "```"; ++i)
        if (!IsEllipsis(lines[i])) run.lines.push_back(lines[i]);
      runs.push_back(run);
      text.clear();
      lastLine.clear();
      continue;
    }
    std::smatch named;
    if (line.size() > 3 && line.rfind("```", 0) == 0 && !runs.empty() &&
        i + 1 < lines.size() && lines[i + 1].rfind("$ idcard ", 0) != 0 &&
        std::regex_search(lastLine, named, kNamed) &&
        IsWordOf(named[1], runs.back().arguments)) {
      FileShown file{named[1], {}};
      text += line + "\n";
      for (++i; i < lines.size() && lines[i] != "```"; ++i) {
        text += lines[i] + "\n";
        if (!IsEllipsis(lines[i])) file.lines.push_back(lines[i]);
      }
      text += "```\n";
      runs.back().files.push_back(file);
      lastLine.clear();
      continue;
    }
    text += line + "\n";
    if (!line.empty()) lastLine = line;
  }
  return runs;
}

std::string WithSharedParts(const std::string& arguments) {
  const std::string shown = "../shared/step/";
  std::string real;
  std::size_t from = 0;
  for (std::size_t at; (at = arguments.find(shown, from)) != std::string::npos;
       from = at + shown.size()) {
    real += arguments.substr(from, at - from) + PYX_SHARED_STEP_DIR + "/";
  }
  return real + arguments.substr(from);
}

// A manifest that the text before a sample shows (a ```csv block), written
// where the sample's arguments name it: the first word ending in .csv.
void WriteManifestShown(const SampleRun& run) {
  const std::size_t block = run.before.find("```csv\n");
  if (block == std::string::npos) return;
  const std::size_t start = block + 7;
  const std::string manifest = WithSharedParts(
      run.before.substr(start, run.before.find("```", start) - start));
  std::istringstream words(run.arguments);
  for (std::string word; words >> word;) {
    if (word.size() > 4 && word.compare(word.size() - 4, 4, ".csv") == 0) {
      std::ofstream(word, std::ios::binary) << manifest;
      return;
    }
  }
}

// The section of the validation property item tables: its heading names
// this, in whichever document holds it.
constexpr char kItemSection[] = "PMI and attribute validation properties";

// The validation property item names the tables give, in the first cell of
// each row of the section on them, to the next heading of its level or
// above; where names the documents that hold the section.
std::set<std::string> TabledItemNames(const std::vector<Document>& documents,
                                      std::vector<std::string>& where) {
  std::set<std::string> names;
  for (const Document& document : documents) {
    int level = 0;
    for (const auto& [line, outside] : LinesOutsideBlocks(document.text)) {
      const int heading = outside ? HeadingLevel(line) : 0;
      if (level == 0) {
        if (heading > 0 && line.find(kItemSection) != std::string::npos) {
          level = heading;
          where.push_back(document.name);
        }
        continue;
      }
      if (heading > 0 && heading <= level) break;
      if (line.rfind("| `", 0) != 0) continue;
      const std::string cell = line.substr(0, line.find(" |", 2));
      static const std::regex kQuoted("`([^`]+)`");
      for (auto it = std::sregex_iterator(cell.begin(), cell.end(), kQuoted);
           it != std::sregex_iterator(); ++it)
        names.insert((*it)[1]);
    }
  }
  return names;
}

// Every item name the tool knows has its row in the tables, and the tables
// name no item the tool does not know.
TEST(Readme, TheItemTablesNameEveryItemTheToolKnowsAndNoOther) {
  std::set<std::string> known;
  for (const std::string& name : PmiItemNames()) known.insert(name);
  for (const GeometricItemName& name : GeometricItemNames())
    known.insert(name.name);
  std::vector<std::string> where;
  const std::set<std::string> tabled = TabledItemNames(Documents(), where);
  ASSERT_EQ(where.size(), 1U)
      << "the section '" << kItemSection << "' must be in one file alone";
  EXPECT_EQ(tabled, known) << "the tables of " << where.front();
}

// The parts the samples run on, in the folder they run in.
void WriteSampleParts() {
  // The plates of the shape's samples.
  ASSERT_TRUE(WriteHolePlate("holes-before.step", 20.0));
  ASSERT_TRUE(WriteHolePlate("holes-after.step", 22.0));
  // The part of the tour and of the stamp's samples.
  std::filesystem::copy_file(PYX_SAMPLE_PART, "bracket.step");
  // The two exports of the placement's sample.
  ASSERT_TRUE(WriteAssembly("assembly-before.step", gp_Trsf(), false, false));
  ASSERT_TRUE(
      WriteAssembly("assembly-after.step", OtherPlacement(25.4), true, true));
  // The two plates of the PMI's samples.
  ASSERT_TRUE(WritePmiPlate("pmi-before.step").ok);
  ASSERT_TRUE(WritePmiPlate("pmi-after.step", PmiVariant::NoFlatness).ok);
  // The copies of a shared export with one record broken, of the read
  // row's samples: a name unquoted in the shape, and in a colour.
  const std::string as1 =
      ReadFileBytes(std::string(PYX_SHARED_STEP_DIR) + "/as1-oc-214.stp");
  for (const auto& [name, record] :
       {std::pair<std::string, std::string>{"as1-edge.stp",
                                            "#67 = EDGE_LOOP("},
        {"as1-styled.stp", "#6220 = STYLED_ITEM("}}) {
    const std::size_t at = as1.find("\n" + record + "'");
    ASSERT_NE(at, std::string::npos) << record;
    const std::size_t name_end = as1.find('\'', at + record.size() + 2);
    ASSERT_NE(name_end, std::string::npos) << record;
    std::ofstream(name, std::ios::binary)
        << as1.substr(0, at + 1 + record.size()) << "x"
        << as1.substr(name_end + 1);
  }
}

// The lines shown are in the text, in their order, each a whole line.
bool ExpectLinesIn(const std::vector<std::string>& shown,
                   const std::string& text, const std::string& otherwise) {
  std::size_t at = 0;
  for (const std::string& each : shown) {
    const std::string line = WithSharedParts(each);
    const std::size_t found = text.find(line + "\n", at);
    if (found == std::string::npos) {
      ADD_FAILURE() << "the sample shows a line " << otherwise << ":\n"
                    << line << "\nthere is:\n"
                    << text;
      return false;
    }
    at = found + line.size() + 1;
  }
  return true;
}

// The command prints the lines its block shows, in their order, and writes
// the lines the blocks after it show of its files; the "N of its M rows"
// of the text before the block are its counts.
void ExpectTheRunShown(const SampleRun& run) {
  WriteManifestShown(run);
  std::string output;
  RunIdCard(WithSharedParts(run.arguments), output);
  if (!ExpectLinesIn(run.lines, output, "the command no longer prints"))
    return;
  for (const FileShown& file : run.files) {
    SCOPED_TRACE(file.path);
    // A CSV file's lines end CRLF; the block shows them as lines.
    std::string written = ReadFileBytes(file.path);
    written.erase(std::remove(written.begin(), written.end(), '\r'),
                  written.end());
    ExpectLinesIn(file.lines, written, "the command no longer writes");
  }
  // "N of its M rows" in the text before the block: N out of tolerance,
  // of M rows that passed, warned or failed.
  std::smatch counts;
  if (!std::regex_search(run.before, counts,
                         std::regex(R"((\d+)\s+of\s+its\s+(\d+)\s+rows)")))
    return;
  int rows = 0, failing = 0, warned = 0;
  std::istringstream lines(output);
  std::string line;
  std::string verdict, last;
  while (std::getline(lines, line)) {
    last = line;
    if (line.rfind("verdict: ", 0) == 0) {
      verdict = line;
      continue;
    }
    const bool ok =
        line.size() > 3 && line.compare(line.size() - 3, 3, " ok") == 0;
    const bool failed = line.find(" out of tolerance") != std::string::npos;
    const bool warning =
        line.size() > 8 && line.compare(line.size() - 8, 8, " warning") == 0;
    rows += ok || failed || warning;
    failing += failed;
    warned += warning;
  }
  EXPECT_EQ(std::to_string(failing), counts[1].str());
  EXPECT_EQ(std::to_string(rows), counts[2].str());
  // The verdict line, the last, counts them alike.
  EXPECT_EQ(verdict,
            "verdict: fail \u2014 " + counts[1].str() + " of " +
                counts[2].str() + " rows out of tolerance" +
                (warned > 0 ? ", " + std::to_string(warned) + " with a warning"
                            : ""));
  EXPECT_EQ(last, verdict) << "the verdict is not the last line";
}

// Every "$ idcard ..." block of the README and of every file of docs/ is a
// real run. Each file's samples run in their order in a folder of their
// own, so that a sample may use what an earlier one of its file wrote (a
// stamped copy, a batch's results), and no other file's.
TEST(Readme, SampleRunsPrintWhatTheDocumentsShow) {
  if (!std::filesystem::is_directory(PYX_SHARED_STEP_DIR))
    GTEST_SKIP() << "no shared STEP parts: the samples need them";
  // The audit lines the samples show name a date: the documents', fixed.
  ASSERT_EQ(setenv("SOURCE_DATE_EPOCH", kReadmeDate, 1), 0);
  const std::vector<Document> documents = Documents();
  ASSERT_GT(documents.size(), 1U) << "no file in " << PYX_DOCS_DIR;
  std::size_t total = 0;
  for (const Document& document : documents) {
    SCOPED_TRACE(document.name);
    const std::vector<SampleRun> runs = SampleRuns(document.text);
    if (runs.empty()) continue;
    total += runs.size();
    std::string folder = "readme-" + document.name;
    std::replace(folder.begin(), folder.end(), '/', '-');
    const ScratchFolder scratch(folder);
    WriteSampleParts();
    if (HasFatalFailure()) return;
    for (const SampleRun& run : runs) {
      SCOPED_TRACE(run.arguments);
      ExpectTheRunShown(run);
    }
  }
  // The documents hold this many samples at least: a parser that stopped
  // finding them would pass on none.
  EXPECT_GE(total, 20U);
}

// Latin-1 bytes as UTF-8: the documents are UTF-8, the report
// Windows-1252, and the sample's one non-ASCII character is the degree sign.
std::string Utf8FromLatin1(const std::string& text) {
  std::string utf8;
  for (char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      utf8 += c;
    } else {
      utf8 += static_cast<char>(0xC0 | (byte >> 6));
      utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return utf8;
}

// A sample of a card shows lines of the card in their order ("…" for those
// left out).
void ExpectSampleCardIn(const std::string& sample, const std::string& card) {
  std::istringstream lines(sample);
  std::string line;
  std::size_t at = 0;
  while (std::getline(lines, line)) {
    if (IsEllipsis(line) || line.empty()) continue;
    const std::size_t found = card.find(line + "\n", at);
    if (found == std::string::npos) {
      ADD_FAILURE() << "not in the card, or out of order: " << line;
      return;
    }
    at = found + line.size();
  }
}

// Every sample card of the README and of the docs, a ```text block that
// starts with a card's banner (an empty line may come first), is the card
// the tool writes: the bracket's the golden file, which the tool's tests
// hold its output to; the PMI plate's written here from the plate the tests
// build.
TEST(Readme, TheSampleCardsAreTheOnesTheToolWrites) {
  const ScratchFolder scratch(ScratchFolder::ForThisTest("readme"));
  ASSERT_TRUE(WritePmiPlate("pmi-before.step").ok);
  std::string said;
  ASSERT_EQ(RunIdCard("pmi-before.step", said), 0) << said;
  const std::map<std::string, std::string> cards{
      {"IdCard_Bracket.txt",
       Utf8FromLatin1(ReadFileBytes(std::string(PYX_GOLDEN_DIR) +
                                    "/IdCard_Bracket.txt"))},
      {"IdCard_PMI plate.txt",
       Utf8FromLatin1(ReadFileBytes("IdCard_PMI plate.txt"))}};
  const std::string banner = "========================= ";
  std::set<std::string> shown;
  for (const Document& document : Documents()) {
    SCOPED_TRACE(document.name);
    const std::string& text = document.text;
    for (std::size_t start = text.find("```text\n"); start != std::string::npos;
         start = text.find("```text\n", start + 1)) {
      const std::size_t body = start + 8;
      const std::size_t end = text.find("\n```", body - 1);
      const std::string sample = text.substr(body, end + 1 - body);
      const std::size_t first = sample.find_first_not_of('\n');
      if (first == std::string::npos ||
          sample.compare(first, banner.size(), banner) != 0)
        continue;
      const std::size_t from = first + banner.size();
      const std::string name =
          sample.substr(from, sample.find(" =", from) - from);
      const auto card = cards.find(name);
      if (card == cards.end()) {
        ADD_FAILURE() << "a sample card the test cannot make: " << name;
        continue;
      }
      SCOPED_TRACE(name);
      ExpectSampleCardIn(sample, card->second);
      shown.insert(name);
    }
  }
  EXPECT_EQ(shown.size(), cards.size()) << "a sample card is shown nowhere";
}

// The anchor of a heading as GitHub makes it: its text in lower case, each
// space a hyphen, every character but letters, digits, hyphens and
// underscores left out.
std::string Anchor(const std::string& heading) {
  std::string anchor;
  for (char c : heading) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '_') {
      anchor += static_cast<char>(std::tolower(byte));
    } else if (c == ' ') {
      anchor += '-';
    }
  }
  return anchor;
}

std::set<std::string> Anchors(const std::string& text) {
  std::set<std::string> anchors;
  for (const auto& [line, outside] : LinesOutsideBlocks(text)) {
    const int level = outside ? HeadingLevel(line) : 0;
    if (level > 0) anchors.insert(Anchor(line.substr(level + 1)));
  }
  return anchors;
}

// The README's map links every file of docs/, each of them links back to
// the README, and every link to a file of the project leads to a file that
// is there and, with a #, to one of its headings.
TEST(Readme, TheDocumentsLinkEachOtherAndEveryLinkLeadsSomewhere) {
  const std::vector<Document> documents = Documents();
  const std::filesystem::path root =
      std::filesystem::path(PYX_README).parent_path();
  static const std::regex kLink(R"(\]\(([^)\s]+)\))");
  for (const Document& document : documents) {
    SCOPED_TRACE(document.name);
    if (document.name != "README.md") {
      EXPECT_NE(documents.front().text.find("(" + document.name + ")"),
                std::string::npos)
          << "the README's map does not link it";
      EXPECT_NE(document.text.find("(../README.md)"), std::string::npos)
          << "it does not link back to the README";
    }
    const std::filesystem::path folder = (root / document.name).parent_path();
    for (const auto& [line, outside] : LinesOutsideBlocks(document.text)) {
      if (!outside) continue;
      for (auto it = std::sregex_iterator(line.begin(), line.end(), kLink);
           it != std::sregex_iterator(); ++it) {
        const std::string target = (*it)[1];
        if (target.find("://") != std::string::npos) continue;
        const std::size_t hash = target.find('#');
        const std::string file = target.substr(0, hash);
        const std::filesystem::path path =
            file.empty() ? root / document.name : folder / file;
        if (!std::filesystem::exists(path)) {
          ADD_FAILURE() << "a link to a file that is not there: " << target;
          continue;
        }
        if (hash == std::string::npos || path.extension() != ".md") continue;
        EXPECT_EQ(Anchors(ReadFileBytes(path.string()))
                      .count(target.substr(hash + 1)),
                  1U)
            << "a link to a heading that is not there: " << target;
      }
    }
  }
}

}  // namespace

}  // namespace idcard

// The README's sample runs of the tool are real: each "$ idcard ..." block
// shows lines that the command prints, in the order it prints them ("…"
// stands for lines left out), and the row counts the text states are the
// command's.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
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

// The date the README's samples were run at, as SOURCE_DATE_EPOCH:
// 2026-01-01T00:00:00Z.
constexpr char kReadmeDate[] = "1767225600";

struct SampleRun {
  std::string arguments;           // after "idcard"
  std::vector<std::string> lines;  // what the README shows it printing
  std::string before;              // the README's text before the block
};

std::vector<SampleRun> SampleRuns(const std::string& readme) {
  std::vector<SampleRun> runs;
  std::istringstream in(readme);
  std::string line, text;
  SampleRun* run = nullptr;
  while (std::getline(in, line)) {
    if (run != nullptr) {
      if (line == "```") {
        run = nullptr;
      } else if (line != "\xE2\x80\xA6") {
        run->lines.push_back(line);
      }
    } else if (line.rfind("$ idcard ", 0) == 0) {
      runs.push_back({line.substr(9), {}, text});
      run = &runs.back();
      text.clear();
    } else {
      text += line + "\n";
    }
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

// The validation property item names the README's tables give, in the
// first cell of each row of the section on them.
std::set<std::string> TabledItemNames(const std::string& readme) {
  const std::size_t from =
      readme.find("### PMI and attribute validation properties");
  const std::size_t to = readme.find("\n### ", from + 1);
  std::istringstream in(readme.substr(from, to - from));
  std::set<std::string> names;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("| `", 0) != 0) continue;
    const std::string cell = line.substr(0, line.find(" |", 2));
    static const std::regex kQuoted("`([^`]+)`");
    for (auto it = std::sregex_iterator(cell.begin(), cell.end(), kQuoted);
         it != std::sregex_iterator(); ++it)
      names.insert((*it)[1]);
  }
  return names;
}

// Every item name the tool knows has its row in the README's tables, and
// the tables name no item the tool does not know.
TEST(Readme, TheItemTablesNameEveryItemTheToolKnowsAndNoOther) {
  std::set<std::string> known;
  for (const std::string& name : PmiItemNames()) known.insert(name);
  for (const GeometricItemName& name : GeometricItemNames())
    known.insert(name.name);
  EXPECT_EQ(TabledItemNames(ReadFileBytes(PYX_README)), known);
}

TEST(Readme, SampleRunsPrintWhatTheReadmeShows) {
  if (!std::filesystem::is_directory(PYX_SHARED_STEP_DIR))
    GTEST_SKIP() << "no shared STEP parts: the README's samples need them";
  const std::vector<SampleRun> runs = SampleRuns(ReadFileBytes(PYX_README));
  ASSERT_GE(runs.size(), 3U);
  // The audit lines the samples show name a date: the README's, fixed.
  ASSERT_EQ(setenv("SOURCE_DATE_EPOCH", kReadmeDate, 1), 0);
  // The parts of the samples, in the folder they run in: the plates of the
  // shape's.
  const ScratchFolder scratch(ScratchFolder::ForThisTest("readme"));
  ASSERT_TRUE(WriteHolePlate("holes-before.step", 20.0));
  ASSERT_TRUE(WriteHolePlate("holes-after.step", 22.0));
  // The part the stamp's sample writes a copy of.
  std::filesystem::copy_file(PYX_SAMPLE_PART, "bracket.step");
  // The two exports of the placement's sample.
  ASSERT_TRUE(WriteAssembly("assembly-before.step", gp_Trsf(), false, false));
  ASSERT_TRUE(
      WriteAssembly("assembly-after.step", OtherPlacement(25.4), true, true));
  // The two plates of the PMI's sample.
  ASSERT_TRUE(WritePmiPlate("pmi-before.step").ok);
  ASSERT_TRUE(WritePmiPlate("pmi-after.step", PmiVariant::NoFlatness).ok);
  for (const SampleRun& run : runs) {
    SCOPED_TRACE(run.arguments);
    WriteManifestShown(run);
    std::string output;
    RunIdCard(WithSharedParts(run.arguments), output);
    std::size_t at = 0;
    for (const std::string& shown : run.lines) {
      const std::string line = WithSharedParts(shown);
      const std::size_t found = output.find(line + "\n", at);
      ASSERT_NE(found, std::string::npos)
          << "the README shows a line the command no longer prints:\n"
          << line << "\nit prints:\n"
          << output;
      at = found + line.size() + 1;
    }
    // "N of its M rows" in the text before the block: N out of tolerance,
    // of M rows that passed, warned or failed.
    std::smatch counts;
    if (std::regex_search(run.before, counts,
                          std::regex(R"((\d+)\s+of\s+its\s+(\d+)\s+rows)"))) {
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
        const bool warning = line.size() > 8 &&
                             line.compare(line.size() - 8, 8, " warning") == 0;
        rows += ok || failed || warning;
        failing += failed;
        warned += warning;
      }
      EXPECT_EQ(std::to_string(failing), counts[1].str());
      EXPECT_EQ(std::to_string(rows), counts[2].str());
      // The verdict line, the last, counts them alike.
      EXPECT_EQ(verdict, "verdict: fail \u2014 " + counts[1].str() + " of " +
                             counts[2].str() + " rows out of tolerance" +
                             (warned > 0 ? ", " + std::to_string(warned) +
                                               " with a warning"
                                         : ""));
      EXPECT_EQ(last, verdict) << "the verdict is not the last line";
    }
  }
}

// Latin-1 bytes as UTF-8: the README is UTF-8, the report Windows-1252,
// and the sample's one non-ASCII character is the degree sign.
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

// The README's sample of a card, the ```text block that starts with its
// banner, shows lines of card in their order ("…" for those left out).
void ExpectSampleCardIn(const std::string& readme, const std::string& banner,
                        const std::string& card) {
  const std::size_t start = readme.find("```text\n" + banner);
  ASSERT_NE(start, std::string::npos) << banner;
  const std::size_t end = readme.find("\n```", start + 7);
  std::istringstream lines(readme.substr(start + 8, end - start - 8));
  std::string line;
  std::size_t at = 0;
  while (std::getline(lines, line)) {
    if (line == "\xE2\x80\xA6" || line.empty()) continue;
    const std::size_t found = card.find(line + "\n", at);
    ASSERT_NE(found, std::string::npos)
        << "not in the card, or out of order: " << line;
    at = found + line.size();
  }
}

TEST(Readme, TheSampleIdCardIsTheOneTheToolWrites) {
  ExpectSampleCardIn(ReadFileBytes(PYX_README),
                     "\n========================= IdCard_Bracket.txt",
                     Utf8FromLatin1(ReadFileBytes(std::string(PYX_GOLDEN_DIR) +
                                                  "/IdCard_Bracket.txt")));
}

TEST(Readme, TheSamplePmiCardIsTheOneTheToolWrites) {
  const ScratchFolder scratch(ScratchFolder::ForThisTest("readme-pmi"));
  ASSERT_TRUE(WritePmiPlate("pmi-before.step").ok);
  std::string said;
  ASSERT_EQ(RunIdCard("pmi-before.step", said), 0) << said;
  ExpectSampleCardIn(ReadFileBytes(PYX_README),
                     "========================= IdCard_PMI plate.txt",
                     Utf8FromLatin1(ReadFileBytes("IdCard_PMI plate.txt")));
}

}  // namespace

}  // namespace idcard

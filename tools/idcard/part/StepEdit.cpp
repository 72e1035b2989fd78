/*
 * Gathers removals and additions, and applies them in one pass over the original when Text is
 * called. The original text and its records are left alone, so Text may be called again after
 * further edits.
 */
#include "part/StepEdit.h"

#include <utility>

namespace idcard {

namespace {

// The span a record taken out leaves: its whole line, line end included,
// where nothing but blanks shares the line with it; else the record alone.
std::pair<std::size_t, std::size_t> RemovedSpan(const std::string& text,
                                                const StepRecord& record) {
  // A record at offset 0 has nothing before it, and start - 1 would wrap.
  const std::size_t before =
      record.start == 0 ? std::string::npos
                        : text.find_last_not_of(" \t", record.start - 1);
  const std::size_t after = text.find_first_not_of(" \t\r", record.end);
  const bool startsLine = before == std::string::npos || text[before] == '\n';
  const bool endsLine = after == std::string::npos || text[after] == '\n';
  if (!startsLine || !endsLine) return {record.start, record.end};
  // In "#1=A;\n#2=B;\n", record #2 has before at 5 and after at 11, which gives the span 6 to 12.
  const std::size_t first = before == std::string::npos ? 0 : before + 1;
  const std::size_t last = after == std::string::npos ? text.size() : after + 1;
  return {first, last};
}

}  // namespace

StepEdit::StepEdit(const std::string& text, const StepRecords& records)
    : myText(text), myRecords(records), myNext(records.Largest() + 1) {}

void StepEdit::Remove(long number) { myRemoved.insert(number); }

long StepEdit::Add(const std::string& body) {
  myAdded.push_back("#" + std::to_string(myNext) + "=" + body + ";" +
                    myRecords.LineEnd());
  return myNext++;
}

std::string StepEdit::Text() const {
  std::string text;
  text.reserve(myText.size() + 128 * myAdded.size());
  std::size_t kept = 0;  // where the text not yet copied starts
  for (const StepRecord& record : myRecords.Records()) {
    if (myRemoved.count(record.number) == 0) continue;
    const auto span = RemovedSpan(myText, record);
    // The records must come in the text's order: a span starting before kept is passed over, as
    // the length below would wrap.
    if (span.first < kept) continue;
    text.append(myText, kept, span.first - kept);
    kept = span.second;
  }
  const std::size_t insertion = myRecords.InsertionPoint();
  // The insertion point must not lie before kept, for the same reason.
  text.append(myText, kept, insertion - kept);
  for (const std::string& line : myAdded) text += line;
  text.append(myText, insertion, std::string::npos);
  return text;
}

}  // namespace idcard

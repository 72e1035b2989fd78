/*
 * Counts a batch's jobs as they end and prints how far it is. Finished updates the counts before
 * it prints, since Bar works out the rate and the time left from them and from the clock the
 * constructor started.
 */
#include "batch/Progress.h"

#include <cmath>

#include "judge/rows/Verdict.h"
#include "print/Console.h"

namespace idcard {

Progress::Progress(int total, bool terminal, std::FILE* out)
    : myTotal(total),
      myTerminal(terminal),
      myOut(out),
      myStart(std::chrono::steady_clock::now()) {}

std::string Progress::Bar() const {
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - myStart)
          .count();
  const double rate = seconds > 0.0 ? myDone / seconds : 0.0;
  // 10 of 40 jobs in 20 s are 0.5 files/s, so 60 s are left, shown as 1:00.
  const long left = rate > 0.0 ? std::lround((myTotal - myDone) / rate) : 0;
  constexpr int kWidth = 24;
  // Rounds down, so the bar is not full before the last job; 5 of 40 fill 3 places.
  const int filled = myTotal > 0 ? kWidth * myDone / myTotal : kWidth;
  char text[160];
  std::snprintf(
      text, sizeof text,
      "[%s%s] %d of %d, %d failing, %.2f files/s, %ld:%02ld left",
      std::string(static_cast<std::size_t>(filled), '#').c_str(),
      std::string(static_cast<std::size_t>(kWidth - filled), '.').c_str(),
      myDone, myTotal, myFailures, rate, left / 60, left % 60);
  return text;
}

void Progress::Finished(const JobResult& result) {
  ++myDone;
  const std::optional<Verdict> verdict = result.Decided();
  myFailures += !verdict || verdict->Failed();
  if (myTerminal) {
    // Erasing to the line's end keeps a shorter text from leaving the tail of a longer one.
    std::fprintf(myOut, "\r%s\033[K", Bar().c_str());
  } else {
    std::string inputs;
    for (const std::string& input : result.inputs)
      inputs += (inputs.empty() ? "" : " ") + input;
    std::fprintf(
        myOut, "[%d/%d] row %d %s: %s (%.2f s)%s\n", myDone, myTotal,
        result.row, Shown(inputs).c_str(), result.verdict.c_str(),
        result.seconds,
        result.error.empty() ? "" : (": " + Shown(result.error)).c_str());
  }
  std::fflush(myOut);
}

void Progress::End() {
  if (myTerminal && myDone > 0) std::fprintf(myOut, "\r\033[K");
  std::fflush(myOut);
}

}  // namespace idcard

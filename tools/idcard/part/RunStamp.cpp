/*
 * Builds the stamp from the tool's version and one reading of the time, formatted in UTC.
 */
#include "part/RunStamp.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>

namespace idcard {

namespace {

// SOURCE_DATE_EPOCH when it is a whole number of seconds, else the clock.
std::time_t Seconds() {
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  if (epoch != nullptr && *epoch != '\0') {
    char* end = nullptr;
    // strtoll does not clear errno, so an old error would look like an overflow. "12x" leaves end
    // at the x and, like a negative number, falls back to the clock.
    errno = 0;
    const long long seconds = std::strtoll(epoch, &end, 10);
    if (*end == '\0' && errno == 0 && seconds >= 0)
      return static_cast<std::time_t>(seconds);
  }
  return std::time(nullptr);
}

}  // namespace

RunStamp RunStamp::Now() {
  const std::time_t seconds = Seconds();
  std::tm utc{};
  char date[32] = "";
#if defined(_WIN32)
  gmtime_s(&utc, &seconds);
#else
  gmtime_r(&seconds, &utc);
#endif
  std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return {"idcard " PYX_VERSION, date};
}

}  // namespace idcard

/*
 * Writes reports into a scratch folder and renames them into place at the end. The calls go Open,
 * then Write for each report, then Commit. Each folder or file is entered in one process-wide list
 * before it is made; the destructor and the signal handler clear that list newest first, so that
 * contents go before their folders. A Commit that succeeds empties the list, which leaves the
 * destructor nothing to remove.
 */
#include "part/ReportSet.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "part/TestFault.h"

namespace idcard {

namespace fs = std::filesystem;

namespace {

// What the run has made and not yet moved into place, in the order it was
// made: kept in plain memory so that a signal handler can remove it with
// unlink and rmdir alone.
struct Made {
  char path[4096];
  bool folder;
};
// Each folder and each report takes a place, freed only when the whole list is forgotten, so this
// bounds what one run can make.
constexpr int kMaxMade = 32;
Made gMade[kMaxMade];
volatile sig_atomic_t gMadeCount = 0;

const int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction gKeptActions[3];

// Removes, newest first, what was made under prefix (everything, when
// prefix is empty), and forgets the whole list.
void RemoveMade(const char* prefix = "") {
  const std::size_t length = std::strlen(prefix);
  for (int i = gMadeCount - 1; i >= 0; --i) {
    if (std::strncmp(gMade[i].path, prefix, length) != 0) continue;
    if (gMade[i].folder) {
      rmdir(gMade[i].path);  // only when empty: never what others put there
    } else {
      unlink(gMade[i].path);
    }
  }
  gMadeCount = 0;
}

extern "C" void RemoveMadeAndStop(int signal) {
  RemoveMade();
  ::signal(signal, SIG_DFL);
  raise(signal);  // delivered on return, with the default action
}

// Blocks the interrupts while alive, so that the list and the files agree
// whenever a handler runs.
class InterruptsHeld {
 public:
  InterruptsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int s : kInterrupts) sigaddset(&held, s);
    // The mask found here is put back at the end, rather than the signals simply unblocked, so
    // that a hold inside another does not end the outer one.
    sigprocmask(SIG_BLOCK, &held, &myPrevious);
  }
  ~InterruptsHeld() { sigprocmask(SIG_SETMASK, &myPrevious, nullptr); }

 private:
  sigset_t myPrevious;
};

bool Remember(const fs::path& path, bool folder) {
  const std::string text = path.string();
  // A path needs room for its ending null too. Callers stop on false before making anything, so
  // nothing is made that the list does not hold.
  if (gMadeCount >= kMaxMade || text.size() >= sizeof gMade[0].path)
    return false;
  InterruptsHeld held;
  std::memcpy(gMade[gMadeCount].path, text.c_str(), text.size() + 1);
  gMade[gMadeCount].folder = folder;
  gMadeCount = gMadeCount + 1;
  return true;
}

// Reads errno, so it must come straight after the call that failed.
std::string Cause(const std::string& what, const fs::path& path) {
  return what + " " + path.string() + ": " + std::strerror(errno);
}

}  // namespace

ReportSet::ReportSet() {
  struct sigaction action = {};
  action.sa_handler = RemoveMadeAndStop;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < 3; ++i)
    sigaction(kInterrupts[i], &action, &gKeptActions[i]);
}

ReportSet::~ReportSet() {
  {
    InterruptsHeld held;
    RemoveMade();
  }
  for (int i = 0; i < 3; ++i)
    sigaction(kInterrupts[i], &gKeptActions[i], nullptr);
}

// Makes folder and its missing parents, remembering each one made.
bool ReportSet::MakeFolder(const fs::path& folder, std::string& error) {
  // Walks up to the first folder that is there, then makes the missing ones from the top down: for
  // a/b/c with only a there, a/b and then a/b/c.
  std::vector<fs::path> missing;
  for (fs::path p = folder; !p.empty(); p = p.parent_path()) {
    struct stat info;
    if (lstat(p.c_str(), &info) == 0) {
      if (S_ISDIR(info.st_mode) ||
          (stat(p.c_str(), &info) == 0 && S_ISDIR(info.st_mode)))
        break;
      errno = ENOTDIR;
      return error = Cause("cannot make the folder", p), false;
    }
    missing.push_back(p);
    if (p == p.parent_path()) break;
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (!Remember(*it, true)) return error = "output path too long", false;
    if (mkdir(it->c_str(), 0777) != 0 && errno != EEXIST)
      return error = Cause("cannot make the folder", *it), false;
  }
  return true;
}

bool ReportSet::Open(const fs::path& out, std::string& error) {
  myOut = out;
  if (!MakeFolder(out, error)) return false;
  std::string pattern = (out / ".idcard-XXXXXX").string();
  if (!Remember(pattern, true)) return error = "output path too long", false;
  if (mkdtemp(pattern.data()) == nullptr)
    return error = Cause("cannot write in", out), false;
  InterruptsHeld held;
  // mkdtemp has filled in the X's of pattern, so the entry made for the template takes the real
  // name, which has the same length and still fits.
  std::memcpy(gMade[gMadeCount - 1].path, pattern.c_str(), pattern.size() + 1);
  myScratch = pattern;
  return true;
}

bool ReportSet::Write(const fs::path& folder, const fs::path& fileName,
                      const std::function<bool()>& write, std::string& error) {
  const fs::path scratch = myScratch / folder;
  const fs::path written = scratch / fileName;
  if (!MakeFolder(myOut / folder, error) || !MakeFolder(scratch, error))
    return false;
  if (!Remember(written, false)) return error = "output path too long", false;
  // Held open as a descriptor, so that the way back does not depend on a path. A failed return
  // counts as a failed write, since relative paths would then lead elsewhere.
  const int previous = open(".", O_RDONLY | O_DIRECTORY);
  bool whole = false;
  if (chdir(scratch.c_str()) == 0) whole = write();
  if (previous >= 0) {
    if (fchdir(previous) != 0) whole = false;
    close(previous);
  }
  struct stat info;
  // The word of write() is not enough: a regular file must stand under the expected name, and
  // lstat makes a symlink there fail.
  if (!whole || lstat(written.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
    return error = "cannot write " + (myOut / folder / fileName).string(),
           false;
  myReports.push_back({written, myOut / folder / fileName});
  return true;
}

bool ReportSet::Commit(std::string& error) {
  InterruptForTests();
  InterruptsHeld held;
  // A backup is a hard link to the earlier report, so the target keeps its name until the rename
  // replaces it in one step.
  std::vector<fs::path> backups(myReports.size());
  std::size_t moved = 0;
  for (; moved < myReports.size(); ++moved) {
    const Report& report = myReports[moved];
    const fs::path backup = myScratch / (".previous-" + std::to_string(moved));
    if (link(report.target.c_str(), backup.c_str()) == 0)
      backups[moved] = backup;
    if (rename(report.written.c_str(), report.target.c_str()) != 0) {
      error = Cause("cannot move the report to", report.target);
      break;
    }
  }
  // moved counts the renames that succeeded: when the third of three fails it is 2, and reports 0
  // and 1 are undone.
  const bool whole = moved == myReports.size();
  for (std::size_t i = 0; i < moved && !whole; ++i) {
    const fs::path& target = myReports[i].target;
    if (backups[i].empty()) {
      unlink(target.c_str());
    } else {
      rename(backups[i].c_str(), target.c_str());
    }
  }
  // The backups are not in the list of what was made, and one left behind would keep rmdir from
  // removing the scratch folder.
  for (const fs::path& backup : backups) {
    if (!backup.empty()) unlink(backup.c_str());
  }
  // Once the reports are in place the folders that hold them stay; only the
  // scratch folder goes.
  if (whole) RemoveMade(myScratch.c_str());
  return whole;
}

bool WriteWholeFile(const std::filesystem::path& file, const std::string& text,
                    std::string& error) {
  const std::filesystem::path name = file.filename();
  ReportSet reports;
  return reports.Open(file.parent_path(), error) &&
         reports.Write(
             "", name,
             [&] {
               // The bare name is enough, as Write has made the scratch folder current. The close
               // comes before the check because buffered text may fail only then.
               std::ofstream out(name, std::ios::binary);
               out << text;
               out.close();
               return !out.fail();
             },
             error) &&
         reports.Commit(error);
}

}  // namespace idcard

#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PART_RUNSTAMP_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PART_RUNSTAMP_H_

#include <string>

namespace idcard {

// Who made an output and when, for the audit trail every output carries.
struct RunStamp {
  std::string tool;  // "idcard 1.2.3"
  std::string date;  // UTC, ISO 8601: "2026-12-25T09:30:00Z"

  // This run's: the time now, or, where SOURCE_DATE_EPOCH is set (the
  // common convention for reproducible outputs), that many seconds after
  // the epoch.
  static RunStamp Now();
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PART_RUNSTAMP_H_

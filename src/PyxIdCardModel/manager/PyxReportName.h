#ifndef PYXIDCARDMODEL_MANAGER_PYXREPORTNAME_H_
#define PYXIDCARDMODEL_MANAGER_PYXREPORTNAME_H_

#include <cstring>

// The rule for the name a report file is made from ("IdCard_" + name +
// ".txt"): it must address a file in the current directory on every
// platform. A report whose name breaks it is refused.

// Besides control characters: the path separators, the drive and stream
// colon, and the other characters that Windows refuses in a file name.
inline constexpr char kPyxRefusedInReportName[] = "/\\:<>\"|?*";

// True when name, in its narrow Windows-1252 form, holds none of the refused
// characters and no control character.
inline bool PyxIsPlainReportName(const char* name) {
  for (const char* c = name; *c != '\0'; ++c) {
    if (static_cast<unsigned char>(*c) < 0x20) return false;
    if (std::strchr(kPyxRefusedInReportName, *c) != nullptr) return false;
  }
  return true;
}

#endif  // PYXIDCARDMODEL_MANAGER_PYXREPORTNAME_H_

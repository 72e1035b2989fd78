#ifndef PYXIDCARDMODEL_TESTS_SUPPORT_REPORTTEXT_H_
#define PYXIDCARDMODEL_TESTS_SUPPORT_REPORTTEXT_H_

#include <string>

// The banner that opens an ID-card report: its own file name between rules.
inline std::string ReportBanner(const std::string& fileName) {
  return "\n========================= " + fileName +
         " =========================\n\n";
}

#endif  // PYXIDCARDMODEL_TESTS_SUPPORT_REPORTTEXT_H_

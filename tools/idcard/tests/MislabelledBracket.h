#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_TESTS_MISLABELLEDBRACKET_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_TESTS_MISLABELLEDBRACKET_H_

#include <gtest/gtest.h>

#include <string>

#include "support/ScratchFolder.h"

namespace idcard {

// The sample bracket's file with its length unit relabelled from millimetre
// to inch, its numbers unchanged, as some exports do: a loss of a unit's
// factor of 25.4.
inline std::string MislabelledBracket() {
  std::string text = ReadFileBytes(PYX_SAMPLE_PART);
  const std::string units = "GLOBAL_UNIT_ASSIGNED_CONTEXT\n((#826,";
  EXPECT_NE(text.find(units), std::string::npos);
  if (text.find(units) == std::string::npos) return text;
  text.replace(text.find(units), units.size(),
               "GLOBAL_UNIT_ASSIGNED_CONTEXT\n((#9001,");
  text.insert(text.rfind("ENDSEC;"),
              "#9001 = ( CONVERSION_BASED_UNIT('INCH',#9002) LENGTH_UNIT() "
              "NAMED_UNIT(#9003) );\n"
              "#9002 = LENGTH_MEASURE_WITH_UNIT(LENGTH_MEASURE(25.4),#826);\n"
              "#9003 = DIMENSIONAL_EXPONENTS(1.,0.,0.,0.,0.,0.,0.);\n");
  return text;
}

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_TESTS_MISLABELLEDBRACKET_H_

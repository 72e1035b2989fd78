#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_RUN_OPTIONS_TOOLOPTIONS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_RUN_OPTIONS_TOOLOPTIONS_H_

#include "batch/BatchOptions.h"
#include "part/Command.h"
#include "run/options/CardOptions.h"
#include "run/options/StampOptions.h"
#include "run/options/VerdictOptions.h"

namespace idcard {

// What the command line asks for: the command, and the options of that one.
struct ToolOptions {
  Command command = Command::Card;
  CardOptions card;
  VerdictOptions verdict;  // check and compare
  BatchOptions batch;
  StampOptions stamp;
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_RUN_OPTIONS_TOOLOPTIONS_H_

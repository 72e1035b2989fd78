#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_SCHEMATYPES_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_SCHEMATYPES_H_

#include <string>

// Whether type, an entity type's name in upper case, is one that the reader's
// schemas know (the configuration-controlled, automotive and model-based
// design schemas), in its long or its short form. Safe from any thread.
bool IsKnownEntityType(const std::string& type);

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_SCHEMATYPES_H_

#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_SCAN_SCHEMATYPES_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_SCAN_SCHEMATYPES_H_

#include <string>

namespace idcard {

// Whether type, an entity type's name in upper case, is one that the reader's
// schemas know (the configuration-controlled, automotive and model-based
// design schemas), in its long or its short form. Safe from any thread.
bool IsKnownEntityType(const std::string& type);

// Whether the reader recurses through an entity of type (one it knows, or a
// part of a complex entity) while it builds the shape: geometry, topology,
// their placements and mappings, the shape representations and their
// relations, and the property definitions and shape aspects that tie a
// shape to its product. Presentation, the representations of properties
// and the rest are read one level deep. Safe from any thread.
bool IsShapeBearingType(const std::string& type);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_SCAN_SCHEMATYPES_H_

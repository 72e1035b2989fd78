/*
 * Turns on four modes of the reader it is given; the sub-shape flag goes into Interface_Static
 * instead, so it is written either way.
 */
#include "read/step/ReaderSettings.h"

#include <Interface_Static.hxx>

namespace idcard {

void ApplyReaderSettings(STEPCAFControl_Reader& reader, bool subShapeNames) {
  reader.SetColorMode(Standard_True);
  reader.SetNameMode(Standard_True);
  reader.SetLayerMode(Standard_True);
  reader.SetPropsMode(Standard_True);
  Interface_Static::SetIVal("read.stepcaf.subshapes.name",
                            subShapeNames ? 1 : 0);
}

}  // namespace idcard

/*
 * Defines the collections' virtual destructor out of line, in one place.
 */
#include <PyxIdCardModel/platform/QelCollecRoot.h>

QelCollecRoot::~QelCollecRoot() = default;

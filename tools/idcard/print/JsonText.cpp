/*
 * Leaves the formatting to nlohmann's dump, whose replace handler keeps invalid UTF-8 from
 * throwing an exception.
 */
#include "print/JsonText.h"

namespace idcard {

namespace json {

std::string Dump(const Json& value, int indent) {
  return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

Json Point(const std::array<double, 3>& at) {
  return Json::array({at[0], at[1], at[2]});
}

}  // namespace json

}  // namespace idcard

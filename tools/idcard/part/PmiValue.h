#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PART_PMIVALUE_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PART_PMIVALUE_H_

#include <array>
#include <string>
#include <utility>

namespace idcard {

// One value of a PMI or attribute validation property item: a count, a
// length (mm), an area (mm2), a point (mm) or a text, by what the item's
// name says it is; or, found, the absence of what the item measures (a
// centre of no curve), which no value of the file's can match.
struct PmiValue {
  enum class Form { Count, Length, Area, Point, Text, Nothing };

  Form form = Form::Count;
  double number = 0.0;  // a count, a length or an area
  std::array<double, 3> point = {0, 0, 0};
  std::string text;

  static PmiValue Number(Form form, double number) {
    PmiValue value;
    value.form = form;
    value.number = number;
    return value;
  }
  static PmiValue At(const std::array<double, 3>& point) {
    PmiValue value;
    value.form = Form::Point;
    value.point = point;
    return value;
  }
  static PmiValue Words(std::string text) {
    PmiValue value;
    value.form = Form::Text;
    value.text = std::move(text);
    return value;
  }
  // text says what is not there.
  static PmiValue Nothing(std::string text) {
    PmiValue value = Words(std::move(text));
    value.form = Form::Nothing;
    return value;
  }
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PART_PMIVALUE_H_

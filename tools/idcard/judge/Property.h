#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_PROPERTY_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_PROPERTY_H_

// What one row of a check or comparison is about.
enum class Property {
  Read,      // whether the file was read whole
  Volume,    // relative deviation
  Area,      // relative deviation
  Centroid,  // a point; the deviation is a distance
};

// The name rows and JSON give the property: "read", "volume", ...
inline const char* PropertyName(Property property) {
  switch (property) {
    case Property::Read:
      return "read";
    case Property::Volume:
      return "volume";
    case Property::Area:
      return "area";
    case Property::Centroid:
      return "centroid";
  }
  return "?";
}

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_PROPERTY_H_

#ifndef PYXIDCARDMODEL_INTERNAL_ELEMENTSCALARS_H_
#define PYXIDCARDMODEL_INTERNAL_ELEMENTSCALARS_H_

#include <PyxIdCardModel/model/PyxIdCardElement.h>

// The scalar properties of one element, read in one go: what the combined
// query hands out and the console listing prints.
struct ElementScalars {
  explicit ElementScalars(PyxIdCardElement& e) {
    e.GetVolume(volume);
    e.GetArea(area);
    e.GetLength(length);
    e.GetCentroid(centroid);
    e.GetVisible(visible);
    e.GetColor(red, green, blue);
  }

  double volume = 0.0;
  double area = 0.0;
  double length = 0.0;
  double centroid[3] = {0.0, 0.0, 0.0};
  unsigned char visible = 0;
  int red = 0;
  int green = 0;
  int blue = 0;
};

#endif  // PYXIDCARDMODEL_INTERNAL_ELEMENTSCALARS_H_

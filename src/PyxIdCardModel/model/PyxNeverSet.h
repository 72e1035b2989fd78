#ifndef PYXIDCARDMODEL_MODEL_PYXNEVERSET_H_
#define PYXIDCARDMODEL_MODEL_PYXNEVERSET_H_

// What an element's measures (volume, area, length, each coordinate of the
// centroid) and colour components hold until they are set, and keep where
// they do not apply to the element's kind (a face has no volume).
inline constexpr double kPyxNeverSetMeasure = -9999.0;
inline constexpr int kPyxNeverSetColor = -9999;

#endif  // PYXIDCARDMODEL_MODEL_PYXNEVERSET_H_

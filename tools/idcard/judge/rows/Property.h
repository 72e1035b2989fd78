#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_ROWS_PROPERTY_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_ROWS_PROPERTY_H_

namespace idcard {

// What one row of a check or comparison is about.
enum class Property {
  Read,              // whether the file was read whole
  Geometry,          // whether there was any geometry to measure
  Volume,            // relative deviation
  Area,              // relative deviation
  Centroid,          // a point; the deviation is a distance
  Children,          // how many direct components an assembly has
  NotionalCentroid,  // a point: an assembly's placements, shapes aside
  Solids,            // how many solids, before and after
  Missing,           // a solid of before that after lacks
  Extra,             // a solid of after that before lacks
  Scale,             // after is before scaled by a unit's factor
  Shape,             // the largest distance between two solids' boundaries
  Placement,         // after's solids placed otherwise: a rigid motion
  Pmi,               // a PMI element, how many of a kind, or an item of a
                     // pmi validation property by its name
  Attribute,         // an item of an attribute validation property
  GeometricItem,     // an item of a geometric validation property that
                     // names no solid's figure: not checked
  // The quality criteria (QualityCriterion.h), with --quality.
  Solid,         // a solid the file declares, made by the reader
  Validity,      // the shape checker's statuses
  Closed,        // free and non-manifold edges
  Gap,           // tolerances over the gap limit
  Small,         // edges under the small limit
  Thin,          // faces under the thin limit
  Intersection,  // faces crossing one another
};

// A row of --quality (QualityRows.h): those come last.
inline bool IsQualityProperty(Property property) {
  return property >= Property::Solid;
}

// The name rows and JSON give the property: "read", "volume", ...
inline const char* PropertyName(Property property) {
  switch (property) {
    case Property::Read:
      return "read";
    case Property::Geometry:
      return "geometry";
    case Property::Volume:
      return "volume";
    case Property::Area:
      return "area";
    case Property::Centroid:
      return "centroid";
    case Property::Children:
      return "children";
    case Property::NotionalCentroid:
      return "notional";
    case Property::Solids:
      return "solids";
    case Property::Missing:
      return "missing";
    case Property::Extra:
      return "extra";
    case Property::Scale:
      return "scale";
    case Property::Shape:
      return "shape";
    case Property::Placement:
      return "placement";
    case Property::Pmi:
      return "pmi";
    case Property::Attribute:
      return "attribute";
    case Property::GeometricItem:
      return "geometric";
    case Property::Solid:
      return "solid";
    case Property::Validity:
      return "validity";
    case Property::Closed:
      return "closed";
    case Property::Gap:
      return "gap";
    case Property::Small:
      return "small";
    case Property::Thin:
      return "thin";
    case Property::Intersection:
      return "intersect";
  }
  return "?";
}

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_ROWS_PROPERTY_H_

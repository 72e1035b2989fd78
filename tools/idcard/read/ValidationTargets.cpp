/*
 * Collects the shapes of an XCAF document that carry embedded volume, area or centroid, and
 * measures each so that the two can be compared. A Walk goes down from the free shapes through
 * definitions, sub-shapes and component instances, adding a target wherever a label has at least
 * one such property. For an assembly with its own properties it also stores what its components'
 * properties add up to. One Walk serves all free shapes, so its record of visited definitions and
 * its list of targets span the whole document.
 */
#include "ValidationTargets.h"

#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TDF_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <XCAFDoc_Area.hxx>
#include <XCAFDoc_Centroid.hxx>
#include <XCAFDoc_Volume.hxx>
#include <set>

#include "HasFaces.h"
#include "LabelName.h"

namespace {

// Relative precision of the adaptive integration, as for the elements.
constexpr Standard_Real kPrecision = 1e-7;

// Each property is read on its own, and one the label lacks stays unset instead of becoming zero.
EmbeddedProperties PropertiesOn(const TDF_Label& label) {
  EmbeddedProperties props;
  Standard_Real value = 0.0;
  if (XCAFDoc_Volume::Get(label, value)) props.volume = value;
  if (XCAFDoc_Area::Get(label, value)) props.area = value;
  gp_Pnt point;
  if (XCAFDoc_Centroid::Get(label, point))
    props.centroid = std::array<double, 3>{point.X(), point.Y(), point.Z()};
  return props;
}

std::array<double, 3> CentroidOf(const GProp_GProps& props) {
  const gp_Pnt c = props.CentreOfMass();
  return {c.X(), c.Y(), c.Z()};
}

// Holds the state of one traversal: the definitions already seen, by label entry, and the targets
// in the order they were met. Definition does the recursion; Targets is called last.
class Walk {
 public:
  explicit Walk(const Handle(XCAFDoc_ShapeTool) & shapes) : myShapes(shapes) {}

  // A definition under the name path, then its sub-shapes and, for an
  // assembly, its instances and what they refer to.
  void Definition(const TDF_Label& label, const std::string& path) {
    TCollection_AsciiString entry;
    TDF_Tool::Entry(label, entry);
    // A definition used by many instances is walked once, under the path that reached it first;
    // the instances themselves are still added one by one.
    if (!myVisited.insert(entry.ToCString()).second) return;
    // A path without a slash is a root and keeps the name the caller chose. Deeper definitions use
    // their own label name, or the path when that is empty: reached as "Car/Wheel:1", a label
    // named "Wheel" gives targets "Wheel" and "Wheel/..." for its sub-shapes.
    const std::string name =
        path.find('/') == std::string::npos ? path : LabelName(label);
    // An index, not a reference, since the recursion below appends to myTargets and may reallocate
    // it.
    const std::size_t self = myTargets.size();
    Add(name.empty() ? path : name, label);
    const bool targeted = myTargets.size() > self;
    TDF_LabelSequence subShapes;
    XCAFDoc_ShapeTool::GetSubShapes(label, subShapes);
    for (const TDF_Label& sub : subShapes)
      Add((name.empty() ? path : name) + "/" + LabelName(sub), sub);
    if (!XCAFDoc_ShapeTool::IsAssembly(label)) return;
    TDF_LabelSequence components;
    XCAFDoc_ShapeTool::GetComponents(label, components);
    for (const TDF_Label& component : components) {
      const std::string instance = path + "/" + LabelName(component);
      Add(instance, component);
      TDF_Label referred;
      if (XCAFDoc_ShapeTool::GetReferredShape(component, referred))
        Definition(referred, instance);
    }
    // Add may have skipped this label, in which case myTargets[self] would be a component's target
    // or past the end.
    if (targeted) myTargets[self].implied = Implied(components);
  }

  // Moves the list out, so a Walk gives its targets once.
  std::vector<ValidationTarget> Targets() { return std::move(myTargets); }

 private:
  // A component's own properties where the file gives them (its centroid
  // already in its parent's coordinates), else its definition's, placed.
  static EmbeddedProperties ComponentProperties(const TDF_Label& component) {
    EmbeddedProperties own = PropertiesOn(component);
    TDF_Label referred;
    if (!XCAFDoc_ShapeTool::GetReferredShape(component, referred)) return own;
    const EmbeddedProperties definition = PropertiesOn(referred);
    if (!own.volume) own.volume = definition.volume;
    if (!own.area) own.area = definition.area;
    // The definition's centroid is in its own coordinates, so the component's location must be
    // applied before it can be summed with its siblings.
    if (!own.centroid && definition.centroid) {
      const auto& c = *definition.centroid;
      gp_Pnt point(c[0], c[1], c[2]);
      point.Transform(
          XCAFDoc_ShapeTool::GetLocation(component).Transformation());
      own.centroid = std::array<double, 3>{point.X(), point.Y(), point.Z()};
    }
    return own;
  }

  // What the components' properties add up to; each sum only where every
  // component has its term.
  static EmbeddedProperties Implied(const TDF_LabelSequence& components) {
    double volume = 0.0, area = 0.0;
    std::array<double, 3> moment = {0, 0, 0};
    // Starting from false for an empty list keeps an assembly without components from implying
    // sums of zero.
    bool volumes = !components.IsEmpty(), areas = volumes, centroids = volumes;
    for (const TDF_Label& component : components) {
      const EmbeddedProperties p = ComponentProperties(component);
      volumes = volumes && p.volume;
      areas = areas && p.area;
      centroids = centroids && p.volume && p.centroid;
      if (p.volume) volume += *p.volume;
      if (p.area) area += *p.area;
      // Centroids combine weighted by volume: volumes 2 and 6 at x = 0 and x = 4 give a moment of
      // 24, and 24 / 8 puts the implied centroid at x = 3.
      for (int i = 0; i < 3 && p.volume && p.centroid; ++i)
        moment[i] += *p.volume * (*p.centroid)[i];
    }
    EmbeddedProperties implied;
    if (volumes) implied.volume = volume;
    if (areas) implied.area = area;
    // A zero total volume would divide by zero, so no centroid is implied then.
    if (centroids && volume != 0.0) {
      implied.centroid = std::array<double, 3>{
          moment[0] / volume, moment[1] / volume, moment[2] / volume};
    }
    return implied;
  }

  void Add(const std::string& name, const TDF_Label& label) {
    ValidationTarget target;
    target.embedded = PropertiesOn(label);
    // Checked before measuring, so the costly integration runs only on shapes that have something
    // to compare with.
    if (!target.embedded.Any()) return;
    target.name = name;
    Measure(myShapes->GetShape(label), target);
    myTargets.push_back(target);
  }

  static void Measure(const TopoDS_Shape& shape, ValidationTarget& target) {
    // Without faces there is nothing to integrate, and the target keeps its measured fields as
    // they were.
    if (shape.IsNull() || !HasFaces(shape)) return;
    GProp_GProps volume, surface;
    BRepGProp::VolumeProperties(shape, volume, kPrecision);
    BRepGProp::SurfaceProperties(shape, surface, kPrecision);
    target.volume = volume.Mass();
    target.area = surface.Mass();
    // Faces alone have no volume: their centroid is their surface's.
    target.centroid =
        volume.Mass() == 0.0 ? CentroidOf(surface) : CentroidOf(volume);
  }

  Handle(XCAFDoc_ShapeTool) myShapes;
  std::set<std::string> myVisited;
  std::vector<ValidationTarget> myTargets;
};

}  // namespace

std::vector<ValidationTarget> ValidationTargetsOf(
    const Handle(XCAFDoc_ShapeTool) & shapes, const TDF_LabelSequence& free,
    const std::string& rootName) {
  Walk walk(shapes);
  for (const TDF_Label& label : free) {
    const std::string name = LabelName(label);
    // A lone free shape takes rootName whatever its label says; with several, each takes its
    // label's name and falls back to rootName when that is empty.
    walk.Definition(label,
                    free.Length() == 1 || name.empty() ? rootName : name);
  }
  return walk.Targets();
}

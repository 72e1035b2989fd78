/*
 * Walks the product structure of a document and records each label that carries validation
 * properties, pairing a target with its shape at the same index of two vectors. One Walk serves
 * all free shapes; its set of visited entries stops a definition from being walked twice.
 * Definition handles a label, its sub-shapes and its components, and calls itself on what each
 * component refers to. Once an assembly's components are done, its own target also gets the
 * figures they add up to.
 */
#include "read/step/ValidationTargets.h"

#include <TDF_Tool.hxx>
#include <XCAFDoc_Area.hxx>
#include <XCAFDoc_Centroid.hxx>
#include <XCAFDoc_Volume.hxx>
#include <set>

#include "read/step/LabelName.h"

namespace idcard {

namespace {

EmbeddedProperties ReaderProperties(const TDF_Label& label) {
  EmbeddedProperties props;
  Standard_Real value = 0.0;
  if (XCAFDoc_Volume::Get(label, value)) props.volume = value;
  if (XCAFDoc_Area::Get(label, value)) props.area = value;
  gp_Pnt point;
  if (XCAFDoc_Centroid::Get(label, point))
    props.centroid = std::array<double, 3>{point.X(), point.Y(), point.Z()};
  return props;
}

class Walk {
 public:
  Walk(const Handle(XCAFDoc_ShapeTool) & shapes,
       const DefinitionLabels& figures, std::vector<ValidationTarget>& targets,
       std::vector<TopoDS_Shape>& targetShapes)
      : myShapes(shapes),
        myFigures(figures),
        myTargets(targets),
        myTargetShapes(targetShapes) {}

  // A definition under the name path, then its sub-shapes and, for an
  // assembly, its instances and what they refer to.
  void Definition(const TDF_Label& label, const std::string& path) {
    TCollection_AsciiString entry;
    TDF_Tool::Entry(label, entry);
    // The first path to reach a definition names everything below it; a later instance of the same
    // definition still gets its own target from its parent, but nothing beneath it is repeated.
    if (!myVisited.insert(entry.ToCString()).second) return;
    // A path without a slash is a root's and is kept as given. Deeper down the label's own name is
    // used, so a definition reached as "Pump/Bolt:1" and labelled "Bolt" is listed as "Bolt",
    // while its instances go on extending the full path.
    const std::string name =
        path.find('/') == std::string::npos ? path : LabelName(label);
    const std::size_t self = myTargets.size();
    Add(name.empty() ? path : name, label);
    // Add appends nothing for a label without properties, and then index self would belong to a
    // descendant's target, or to none.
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
    // Reached by index because the recursion above may have reallocated the vector, which would
    // leave a reference dangling.
    if (targeted) myTargets[self].implied = Implied(components);
  }

 private:
  // A definition's figures as the file names them; elsewhere, what the
  // reader filed on the label.
  EmbeddedProperties PropertiesOn(const TDF_Label& label) const {
    TCollection_AsciiString entry;
    TDF_Tool::Entry(label, entry);
    const auto named = myFigures.find(entry.ToCString());
    return named == myFigures.end() ? ReaderProperties(label) : named->second;
  }

  // A component's own properties where the file gives them (its centroid
  // already in its parent's coordinates), else its definition's, placed.
  EmbeddedProperties ComponentProperties(const TDF_Label& component) {
    EmbeddedProperties own = PropertiesOn(component);
    TDF_Label referred;
    if (!XCAFDoc_ShapeTool::GetReferredShape(component, referred)) return own;
    const EmbeddedProperties definition = PropertiesOn(referred);
    // Each figure is filled in separately, so a component with only its own volume still takes
    // area and centroid from its definition.
    if (!own.volume) own.volume = definition.volume;
    if (!own.area) own.area = definition.area;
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
  EmbeddedProperties Implied(const TDF_LabelSequence& components) {
    double volume = 0.0, area = 0.0;
    std::array<double, 3> moment = {0, 0, 0};
    // An assembly without components starts with all three flags false, so it implies nothing
    // instead of sums of zero.
    bool volumes = !components.IsEmpty(), areas = volumes, centroids = volumes;
    for (const TDF_Label& component : components) {
      const EmbeddedProperties p = ComponentProperties(component);
      volumes = volumes && p.volume;
      areas = areas && p.area;
      centroids = centroids && p.volume && p.centroid;
      if (p.volume) volume += *p.volume;
      if (p.area) area += *p.area;
      // The centroid is weighted by volume: volumes 2 and 6 with centres at x = 0 and x = 4 give a
      // moment of 24, and 24 / 8 puts the assembly's centre at x = 3.
      for (int i = 0; i < 3 && p.volume && p.centroid; ++i)
        moment[i] += *p.volume * (*p.centroid)[i];
    }
    EmbeddedProperties implied;
    if (volumes) implied.volume = volume;
    if (areas) implied.area = area;
    // Volumes that sum to zero would make the division below meaningless, so no centre is implied.
    if (centroids && volume != 0.0) {
      implied.centroid = std::array<double, 3>{
          moment[0] / volume, moment[1] / volume, moment[2] / volume};
    }
    return implied;
  }

  void Add(const std::string& name, const TDF_Label& label) {
    ValidationTarget target;
    target.embedded = PropertiesOn(label);
    if (!target.embedded.Any()) return;
    target.name = name;
    myTargets.push_back(target);
    myTargetShapes.push_back(myShapes->GetShape(label));
  }

  Handle(XCAFDoc_ShapeTool) myShapes;
  // Held by reference, like the two output vectors, so the caller's map must outlive the walk.
  const DefinitionLabels& myFigures;
  std::set<std::string> myVisited;
  std::vector<ValidationTarget>& myTargets;
  std::vector<TopoDS_Shape>& myTargetShapes;
};

}  // namespace

void AddValidationTargets(const Handle(XCAFDoc_ShapeTool) & shapes,
                          const TDF_LabelSequence& free,
                          const std::string& rootName,
                          const DefinitionLabels& figures,
                          std::vector<ValidationTarget>& targets,
                          std::vector<TopoDS_Shape>& targetShapes) {
  Walk walk(shapes, figures, targets, targetShapes);
  for (const TDF_Label& label : free) {
    const std::string name = LabelName(label);
    // With several free shapes each keeps its own name, and rootName stands in only for an unnamed
    // one.
    walk.Definition(label,
                    free.Length() == 1 || name.empty() ? rootName : name);
  }
}

}  // namespace idcard

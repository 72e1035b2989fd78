#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_TESTS_PLACEDASSEMBLY_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_TESTS_PLACEDASSEMBLY_H_

#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <array>
#include <cctype>
#include <cstddef>
#include <iterator>
#include <string>

namespace idcard {

// An assembly of seven solids as two exports give it: one as modelled, the
// other placed otherwise, perhaps in another unit labelled millimetres,
// perhaps with one solid modelled a little otherwise.

// A box (sizes) or a cylinder (radius, height) with its corner or its base
// centre at a point.
struct Block {
  const char* name;
  bool cylinder;
  double a, b, c;
  std::array<double, 3> at;
};

// Seven solids; the last two are one bolt used twice, which volume and area
// cannot tell apart.
inline const Block kBlocks[] = {
    {"plate", false, 80, 50, 10, {0, 0, 0}},
    {"tower", false, 20, 15, 30, {5, 5, 10}},
    {"bar", false, 12, 40, 8, {50, 5, 10}},
    {"post", true, 6, 25, 0, {30, 35, 10}},
    {"cube", false, 10, 10, 10, {65, 8, 10}},
    {"bolt", true, 3, 18, 0, {60, 40, 10}},
    {"bolt", true, 3, 18, 0, {72, 40, 10}},
};
inline constexpr std::size_t kChanged = 2;  // grown by 1% about its centre

inline TopoDS_Shape MakeBlock(const Block& block, double grown) {
  const gp_Pnt at(block.at[0], block.at[1], block.at[2]);
  const TopoDS_Shape shape =
      block.cylinder
          ? BRepPrimAPI_MakeCylinder(gp_Ax2(at, gp_Dir(0, 0, 1)), block.a,
                                     block.b)
                .Shape()
          : BRepPrimAPI_MakeBox(at, block.a, block.b, block.c).Shape();
  if (grown == 1.0) return shape;
  gp_Trsf grow;
  grow.SetScale(
      gp_Pnt(at.X() + block.a / 2, at.Y() + block.b / 2, at.Z() + block.c / 2),
      grown);
  return BRepBuilderAPI_Transform(shape, grow, true).Shape();
}

// The assembly, each solid moved by trsf and the changed one grown, written
// as STEP in millimetres whatever trsf scales it by. The other export names
// its products and instances otherwise and lists them the other way round,
// so that neither names nor order pair them.
inline bool WriteAssembly(const std::string& path, const gp_Trsf& trsf,
                          bool other, bool changed) {
  Handle(TDocStd_Document) doc;
  XCAFApp_Application::GetApplication()->NewDocument("MDTV-XCAF", doc);
  Handle(XCAFDoc_ShapeTool) shapes =
      XCAFDoc_DocumentTool::ShapeTool(doc->Main());
  const TDF_Label top = shapes->NewShape();
  TDataStd_Name::Set(top, "assembly");
  for (std::size_t n = 0; n < std::size(kBlocks); ++n) {
    const std::size_t i = other ? std::size(kBlocks) - 1 - n : n;
    const double grown = changed && i == kChanged ? 1.01 : 1.0;
    const TDF_Label part = shapes->AddShape(
        BRepBuilderAPI_Transform(MakeBlock(kBlocks[i], grown), trsf, true)
            .Shape(),
        Standard_False);
    std::string name = kBlocks[i].name;
    if (other) {
      for (char& c : name) c = static_cast<char>(std::toupper(c));
    }
    TDataStd_Name::Set(part, name.c_str());
    // Each instance named after its product and its place in the list.
    TDataStd_Name::Set(
        shapes->AddComponent(top, part, TopLoc_Location()),
        (name + (other ? "-" : ":") + std::to_string(n + 1)).c_str());
  }
  shapes->UpdateAssemblies();
  STEPCAFControl_Writer writer;
  writer.SetNameMode(Standard_True);
  return writer.Transfer(doc, STEPControl_AsIs) &&
         writer.Write(path.c_str()) == IFSelect_RetDone;
}

inline double ChangedVolume() {
  const Block& b = kBlocks[kChanged];
  return b.a * b.b * b.c;
}

// How the other export places the model: turned by 37 degrees about
// (1, 2, 3) through the origin, then moved by (120, -45, 30), and scaled by
// scale (a unit mislabelled) last.
inline constexpr double kOtherDegrees = 37.0;
inline constexpr std::array<double, 3> kOtherAxis = {1, 2, 3};
inline constexpr std::array<double, 3> kOtherTranslation = {120, -45, 30};

inline gp_Trsf OtherPlacement(double scale) {
  gp_Trsf rotate, move, scaling;
  rotate.SetRotation(
      gp_Ax1(gp_Pnt(0, 0, 0),
             gp_Dir(kOtherAxis[0], kOtherAxis[1], kOtherAxis[2])),
      kOtherDegrees * 3.14159265358979323846 / 180.0);
  move.SetTranslation(
      gp_Vec(kOtherTranslation[0], kOtherTranslation[1], kOtherTranslation[2]));
  scaling.SetScale(gp_Pnt(0, 0, 0), scale);
  return scaling.Multiplied(move.Multiplied(rotate));
}

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_TESTS_PLACEDASSEMBLY_H_

// Writes a STEP file of N solids, boxes and cylinders in turn, each its own
// shape, laid out on a grid:
//
//   make_parts flat N OUT.step    a flat compound, each solid its own product
//                                 placed by the assembly (as exports of
//                                 assemblies are)
//   make_parts single N OUT.step  one product holding the N solids (where
//                                 measuring, not the assembly, is the work)
//   make_parts copy IN.step OUT.step  IN's shape written again (another
//                                 export of the same part)
//
// Written by Open CASCADE's STEP writer, so that the reader's work on them is
// the reader's work on its own kind of file.

#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Builder.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <Interface_Static.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_PrinterOStream.hxx>
#include <STEPControl_Reader.hxx>
#include <STEPControl_Writer.hxx>
#include <TopoDS_Compound.hxx>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Solid i: a box or a cylinder of a size of its own, moved to its place on
// a square grid by a location (the writer makes that the placement of its
// product in the assembly).
TopoDS_Shape MakeSolid(int i, int columns) {
  const double grow = 1.0 + 0.001 * i;
  const TopoDS_Shape solid =
      i % 2 == 0 ? BRepPrimAPI_MakeBox(20.0 * grow, 12.0, 8.0).Shape()
                 : BRepPrimAPI_MakeCylinder(6.0 * grow, 15.0).Shape();
  gp_Trsf move;
  move.SetTranslation(gp_Vec(40.0 * (i % columns), 40.0 * (i / columns), 0.0));
  return solid.Moved(TopLoc_Location(move));
}

bool Write(bool flat, int count, const char* path) {
  Message::DefaultMessenger()->RemovePrinters(
      STANDARD_TYPE(Message_PrinterOStream));
  int columns = 1;
  while (columns * columns < count) ++columns;
  TopoDS_Compound compound;
  BRep_Builder builder;
  builder.MakeCompound(compound);
  for (int i = 0; i < count; ++i) builder.Add(compound, MakeSolid(i, columns));
  STEPControl_Writer writer;
  // On: each member of the compound becomes a product of its own.
  Interface_Static::SetIVal("write.step.assembly", flat ? 1 : 0);
  return writer.Transfer(compound, STEPControl_AsIs) == IFSelect_RetDone &&
         writer.Write(path) == IFSelect_RetDone;
}

// The shape of the STEP file at from, read and written again to to.
bool Copy(const char* from, const char* to) {
  Message::DefaultMessenger()->RemovePrinters(
      STANDARD_TYPE(Message_PrinterOStream));
  STEPControl_Reader reader;
  if (reader.ReadFile(from) != IFSelect_RetDone || reader.TransferRoots() == 0)
    return false;
  STEPControl_Writer writer;
  return writer.Transfer(reader.OneShape(), STEPControl_AsIs) ==
             IFSelect_RetDone &&
         writer.Write(to) == IFSelect_RetDone;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "copy") {
    if (Copy(argv[2], argv[3])) return 0;
    std::fprintf(stderr, "make_parts: %s could not be copied\n", argv[2]);
    return 2;
  }
  const std::string kind = argc == 4 ? argv[1] : "";
  const int count = argc == 4 ? std::atoi(argv[2]) : 0;
  if ((kind != "flat" && kind != "single") || count < 1) {
    std::fprintf(stderr,
                 "usage: make_parts flat|single N OUT.step\n"
                 "       make_parts copy IN.step OUT.step\n");
    return 2;
  }
  if (!Write(kind == "flat", count, argv[3])) {
    std::fprintf(stderr, "make_parts: %s could not be written\n", argv[3]);
    return 2;
  }
  return 0;
}

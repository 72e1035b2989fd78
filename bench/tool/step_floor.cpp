// The floor under the idcard tool: what any program that reads a STEP file
// into an XDE document with Open CASCADE pays, with the tool's reader
// settings (colours, names, layers, validation properties, the names of
// sub-shapes), and nothing more.
//
//   step_floor PART.step

#include <IFSelect_ReturnStatus.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_PrinterOStream.hxx>
#include <STEPCAFControl_Controller.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <TDocStd_Document.hxx>
#include <XCAFApp_Application.hxx>
#include <cstdio>

#include "read/step/ReaderSettings.h"

// The tool's own types, in a program of its own.
using namespace idcard;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: step_floor PART.step\n");
    return 2;
  }
  Message::DefaultMessenger()->RemovePrinters(
      STANDARD_TYPE(Message_PrinterOStream));
  STEPCAFControl_Controller::Init();
  Handle(TDocStd_Document) doc;
  XCAFApp_Application::GetApplication()->NewDocument("MDTV-XCAF", doc);
  STEPCAFControl_Reader reader;
  ApplyReaderSettings(reader, true);
  if (reader.ReadFile(argv[1]) != IFSelect_RetDone || !reader.Transfer(doc)) {
    std::fprintf(stderr, "step_floor: %s could not be read\n", argv[1]);
    return 2;
  }
  return 0;
}

// The read row of check and compare on real files and on small exports in
// other systems' forms: what failed in the read, by entity, and whether it
// bears on the shape; sound exports read as sound.

#include <gtest/gtest.h>

#include <BRepPrimAPI_MakeBox.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <Quantity_Color.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <TDocStd_Document.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_ColorTool.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "JsonSyntax.h"
#include "PartDocument.h"
#include "StepRecords.h"
#include "ToolRun.h"
#include "support/ScratchFolder.h"

namespace idcard {

namespace fs = std::filesystem;

namespace {

// A box with a colour, as an exporter writes it: its shape, and the
// presentation (a STYLED_ITEM) beside it.
void WriteColouredBox(const fs::path& file) {
  TDF_Label part;
  Handle(TDocStd_Document) doc =
      PartDocument(BRepPrimAPI_MakeBox(10, 20, 30).Shape(), "box", part);
  XCAFDoc_DocumentTool::ColorTool(doc->Main())
      ->SetColor(part, Quantity_Color(0.8, 0.1, 0.1, Quantity_TOC_RGB),
                 XCAFDoc_ColorSurf);
  STEPCAFControl_Writer writer;
  ASSERT_TRUE(writer.Transfer(doc, STEPControl_AsIs));
  ASSERT_EQ(writer.Write(file.string().c_str()), IFSelect_RetDone);
  XCAFApp_Application::GetApplication()->Close(doc);
}

// Whether list (the JSON of a read side's failures or findings) names the
// entity by number and type, bearing on the shape or not as shape says.
bool Names(const nlohmann::json& list, const std::string& number,
           const std::string& type, bool shape) {
  for (const nlohmann::json& f : list) {
    if ("#" + std::to_string(f["entity"].get<long>()) == number &&
        f["type"] == type && f["shape"] == shape)
      return true;
  }
  return false;
}

// A damaged entity of the shape fails the read row; one of presentation
// alone warns (the shape was read whole). Either way the row names it by
// number and type, in the table and in the JSON.
TEST(ReadRow, NamesTheDamagedEntityAndWhetherItBearsOnTheShape) {
  ScratchFolder scratch(ScratchFolder::ForThisTest("read-row"));
  const fs::path box = scratch.Path() / "box.step";
  WriteColouredBox(box);
  struct Case {
    fs::path source;
    const char* type;
    bool shape;
  };
  const fs::path shared = fs::path(PYX_SHARED_STEP_DIR) / "io1-tu-203.stp";
  const Case cases[] = {
      {box, "EDGE_LOOP", true},
      {box, "STYLED_ITEM", false},
      {PYX_SAMPLE_PART, "STYLED_ITEM", false},
      {shared, "EDGE_LOOP", true},
      {shared, "ADVANCED_FACE", true},
      // Its sound read trips on entities of its own: not failures.
      {shared, "STYLED_ITEM", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source.filename().string() + " " + c.type);
    if (!fs::exists(c.source)) {
      std::printf("skipped: no %s\n", c.source.c_str());
      continue;
    }
    std::string number;
    const std::string bytes =
        BrokenRecord(ReadFileBytes(c.source.string()), c.type, number);
    ASSERT_FALSE(bytes.empty());
    const fs::path file = scratch.Path() / "damaged.stp";
    WriteBytes(file, bytes);
    std::string table;
    EXPECT_EQ(RunIdCard("check " + Quoted(file), table), c.shape ? 1 : 0)
        << table;
    EXPECT_NE(table.find("    " + number + " " + c.type + ": "),
              std::string::npos)
        << table;
    const fs::path report = scratch.Path() / "damaged.json";
    const fs::path page = scratch.Path() / "damaged.html";
    std::string said;
    RunIdCard("check " + Quoted(file) + " --json --html " + Quoted(page), said,
              "", report.string());
    // The page lists them under the row's result.
    EXPECT_NE(ReadFileBytes(page.string())
                  .find("\"details\":[\"" + number + " " + c.type + ": "),
              std::string::npos);
    const nlohmann::json json = ParsedJson(ReadFileBytes(report.string()));
    ASSERT_TRUE(json.contains("rows")) << said;
    const nlohmann::json& read = json["rows"][0];
    ASSERT_EQ(read["property"], "read");
    EXPECT_EQ(read["result"], c.shape ? "fail" : "warning");
    EXPECT_EQ(json["verdict"], c.shape ? "fail" : "pass with warnings");
    EXPECT_EQ(read["measured"]["shape"], c.shape);
    EXPECT_TRUE(Names(read["measured"]["failures"], number, c.type, c.shape))
        << read.dump(1);
  }
}

// --- Sound exports read as sound: what the part is made from, and a
// property's representation among its own items ---

// text with records added at the end of its data.
std::string WithRecords(const std::string& text, const std::string& records) {
  const std::size_t end = text.rfind("ENDSEC;");
  return text.substr(0, end) + records + text.substr(end);
}

// The part's material as one exporter writes it: a product definition of
// its own, related to the part's by relation (a make-from usage, or a
// relationship of that kind), with no shape; then shape, if any.
std::string WithMaterial(const std::string& text, const std::string& relation,
                         const std::string& shape = "") {
  std::string part, products, definitions;
  RecordOf(text, "PRODUCT_DEFINITION", part);
  RecordOf(text, "PRODUCT_CONTEXT", products);
  RecordOf(text, "PRODUCT_DEFINITION_CONTEXT", definitions);
  std::string related = relation;
  related.replace(related.find("{part}"), 6, part);
  return WithRecords(text,
                     "#9001=PRODUCT('steel','steel','',(" + products +
                         "));\n"
                         "#9002=PRODUCT_DEFINITION_FORMATION('1','',#9001);\n"
                         "#9003=PRODUCT_DEFINITION('material','',#9002," +
                         definitions + ");\n" + related + "\n" + shape);
}

const char kMakeFrom[] =
    "#9004=MAKE_FROM_USAGE_OPTION('1','make from','',{part},#9003,1,'',"
    "#9005);\n"
    "#9005=MASS_MEASURE_WITH_UNIT(MASS_MEASURE(0.2),#9006);\n"
    "#9006=( MASS_UNIT() NAMED_UNIT(*) SI_UNIT(.KILO.,.GRAM.) );";

// The part's density, whose representation lists itself among its items.
std::string WithSelfListedDensity(const std::string& text) {
  std::string part;
  RecordOf(text, "PRODUCT_DEFINITION", part);
  return WithRecords(
      text,
      "#9010=PROPERTY_DEFINITION('material property','density'," + part +
          ");\n"
          "#9011=PROPERTY_DEFINITION_REPRESENTATION(#9010,#9012);\n"
          "#9012=REPRESENTATION('density',(#9012,#9013),#9014);\n"
          "#9013=MEASURE_REPRESENTATION_ITEM('density',"
          "POSITIVE_RATIO_MEASURE(7.85E-06),#9015);\n"
          "#9014=REPRESENTATION_CONTEXT('density','material');\n"
          "#9015=DERIVED_UNIT((#9016,#9017));\n"
          "#9016=DERIVED_UNIT_ELEMENT(#9019,1.);\n"
          "#9017=DERIVED_UNIT_ELEMENT(#9018,-3.);\n"
          "#9019=( MASS_UNIT() NAMED_UNIT(*) SI_UNIT(.KILO.,.GRAM.) );\n"
          "#9018=( LENGTH_UNIT() NAMED_UNIT(*) SI_UNIT(.MILLI.,.METRE.) );\n");
}

// Neither is refused or fails the read: a definition given no shape was
// never meant to have one (no read row at all), and a loop outside the
// shape bears on nothing measured (the read row warns). A material's shape
// that fails still fails the read, and the part must still have its own.
TEST(ReadRow, SoundExportsReadAsSound) {
  ScratchFolder scratch(ScratchFolder::ForThisTest("sound-exports"));
  const std::string bracket = ReadFileBytes(PYX_SAMPLE_PART);
  // The bracket without the record that gives its part its shape.
  std::string shapes;
  const std::size_t shapeAt =
      RecordOf(bracket, "SHAPE_DEFINITION_REPRESENTATION", shapes);
  ASSERT_NE(shapeAt, std::string::npos);
  const std::size_t line = bracket.rfind('\n', shapeAt) + 1;
  const std::string shapeless =
      bracket.substr(0, line) +
      bracket.substr(bracket.find(";\n", shapeAt) + 2);
  std::string brep;
  RecordOf(bracket, "ADVANCED_BREP_SHAPE_REPRESENTATION", brep);
  struct Case {
    const char* name;
    std::string bytes;
    int code;
    const char* read;  // the read row's result; empty: no read row
    const char* type;  // the entity it names, bearing on the shape as shape
    bool shape;
    const char* said;  // in what the run printed; empty: no "damaged"
  };
  const Case cases[] = {
      {"make-from", WithMaterial(bracket, kMakeFrom), 0, "", "", false, ""},
      {"relationship",
       WithMaterial(bracket,
                    "#9004=PRODUCT_DEFINITION_RELATIONSHIP('1','make from',"
                    "'',{part},#9003);"),
       0, "", "", false, ""},
      {"usage",
       WithMaterial(bracket,
                    "#9004=PRODUCT_DEFINITION_USAGE('1','make from','',"
                    "{part},#9003);"),
       0, "", "", false, ""},
      {"density", WithSelfListedDensity(bracket), 0, "warning",
       "REPRESENTATION", false, "#9012 REPRESENTATION: refers to itself"},
      // What relates it to the shape does not make the loop the shape's.
      {"density by the shape",
       WithRecords(
           WithSelfListedDensity(bracket),
           "#9030=REPRESENTATION_RELATIONSHIP('','',#9012," + brep + ");\n"),
       0, "warning", "REPRESENTATION", false,
       "#9012 REPRESENTATION: refers to itself"},
      {"both", WithSelfListedDensity(WithMaterial(bracket, kMakeFrom)), 0,
       "warning", "REPRESENTATION", false,
       "#9012 REPRESENTATION: refers to itself"},
      {"material shape failed",
       WithMaterial(bracket, kMakeFrom,
                    "#9007=PRODUCT_DEFINITION_SHAPE('','',#9003);\n"
                    "#9008=SHAPE_DEFINITION_REPRESENTATION(#9007,#9009);\n"
                    "#9009=SHAPE_REPRESENTATION('',(#9020),#9021);\n"
                    "#9020=MANIFOLD_SOLID_BREP('',#9999);\n"
                    "#9021=( GEOMETRIC_REPRESENTATION_CONTEXT(3) "
                    "GLOBAL_UNIT_ASSIGNED_CONTEXT((#9022)) "
                    "REPRESENTATION_CONTEXT('','') );\n"
                    "#9022=( LENGTH_UNIT() NAMED_UNIT(*) "
                    "SI_UNIT(.MILLI.,.METRE.) );\n"),
       1, "fail", "MANIFOLD_SOLID_BREP", true, "#9020 MANIFOLD_SOLID_BREP: "},
      {"part without shape", WithMaterial(shapeless, kMakeFrom), 2, "", "",
       false, "holds no shape"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = scratch.Path() / (std::string(c.name) + ".stp");
    const fs::path report = scratch.Path() / (std::string(c.name) + ".json");
    WriteBytes(file, c.bytes);
    std::string said;
    const int code =
        RunIdCard("check " + Quoted(file) + " --json", said, "", report);
    EXPECT_EQ(code, c.code) << said;
    if (*c.said == '\0') {
      EXPECT_EQ(said.find("damaged"), std::string::npos) << said;
    } else {
      EXPECT_NE(said.find(c.said), std::string::npos) << said;
    }
    if (code == 2) {
      EXPECT_EQ(LineCount(said), 1) << said;
      continue;
    }
    const nlohmann::json json = ParsedJson(ReadFileBytes(report.string()));
    ASSERT_TRUE(json.contains("rows")) << said;
    const nlohmann::json* read = nullptr;
    for (const nlohmann::json& row : json["rows"])
      if (row["property"] == "read") read = &row;
    if (*c.read == '\0') {
      EXPECT_EQ(read, nullptr) << json.dump(1);
      EXPECT_EQ(json["verdict"], "unchecked") << json.dump(1);
      continue;
    }
    ASSERT_NE(read, nullptr) << json.dump(1);
    EXPECT_EQ((*read)["result"], c.read) << read->dump(1);
    EXPECT_EQ((*read)["measured"]["shape"], c.shape) << read->dump(1);
    // The "#N" the line names first.
    const std::string told = c.said;
    const std::string entity = told.substr(0, told.find(' '));
    const nlohmann::json& named =
        (*read)["measured"][c.shape ? "failures" : "findings"];
    EXPECT_TRUE(Names(named, entity, c.type, c.shape)) << read->dump(1);
  }
}

}  // namespace

}  // namespace idcard

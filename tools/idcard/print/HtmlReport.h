#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_HTMLREPORT_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_HTMLREPORT_H_

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "judge/rows/Validation.h"
#include "measure/FaceMesh.h"
#include "part/Command.h"
#include "part/StepPart.h"
#include "print/AuditTrail.h"

namespace idcard {

// What the HTML report shows: the part (or, for a comparison, the two parts
// side by side under one camera), each face in the file's colour or, where
// it is out of tolerance, in a colour the files use for no face, the element
// tree with each element's pairs, and the verdict's rows, counts and notes. A
// page of its own: three.js, the viewer, its style and the meshes are all in
// it.
struct HtmlReport {
  struct Side {
    std::string title;  // "before", "after", or the file's name
    StepPart part;
    std::vector<FaceMesh> meshes;
    // A face's largest distance to the other side, by UID, where a shape
    // comparison measured it: the view then colours it on a scale from its
    // own colour to the failure colour, with a legend.
    std::map<std::string, double> faceDeviations;
  };

  std::string title;
  std::vector<Side> sides;            // one; before then after for a comparison
  std::optional<Validation> verdict;  // none for the ID card form
  double distanceTolerance = 0.0;     // of the face deviations
  AuditTrail audit;                   // the run that made the page
};

// The report of the ID card form: the part and its meshes.
HtmlReport CardReport(const StepPart& part, std::vector<FaceMesh> meshes,
                      const AuditTrail& audit);

// The report of a check (one part) or a comparison (before, then after),
// command naming which: the parts, their meshes, in that order, and the
// verdict, with each face's largest distance where it measured the shape.
HtmlReport VerdictReport(Command command, const std::vector<StepPart>& parts,
                         std::vector<std::vector<FaceMesh>> meshes,
                         const Validation& verdict, const AuditTrail& audit);

// The report's data, the JSON the viewer reads: the verdict's rows failing
// first (each with its cells as the text table shows them and the UIDs of
// its elements on each side), the colour that marks what is out of
// tolerance (FailureColour.h), for each side its elements and its faces
// with their meshes and looks (FaceLook.h), and last the audit trail as the
// JSON outputs give it.
std::string HtmlReportData(const HtmlReport& report);

// The whole page.
std::string HtmlReportPage(const HtmlReport& report);

// Writes the page to file, whole or absent (ReportSet.h); false with a
// one-line cause in error.
bool WriteHtmlReport(const std::filesystem::path& file,
                     const HtmlReport& report, std::string& error);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_HTMLREPORT_H_

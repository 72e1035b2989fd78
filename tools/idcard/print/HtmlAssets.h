#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_HTMLASSETS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_HTMLASSETS_H_

#include <string>

namespace idcard {

// The files the HTML report embeds, carried into the tool by the build
// (cmake/EmbedFiles.cmake): three.js's module build and orbit controls from
// the pinned npm install in print/html/, and the report's own viewer and
// style beside them. The tool needs neither npm nor the files at run time.
enum class HtmlAsset { ThreeModule, OrbitControls, Viewer, Style };

// The text of asset (defined in the generated HtmlAssets.cpp).
const std::string& HtmlAssetText(int index);

inline const std::string& HtmlAssetText(HtmlAsset asset) {
  return HtmlAssetText(static_cast<int>(asset));
}

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_HTMLASSETS_H_

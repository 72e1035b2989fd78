#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PART_CARDFORMAT_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PART_CARDFORMAT_H_

#include <string>

namespace idcard {

// The key/value pairs the tool files on each element of an ID card, in this
// order, and that an ID card is read back by. Numbers are written in the
// shortest form that reads back exactly; a point or a colour is its three
// numbers with a space between.
namespace card {

inline constexpr char kName[] = "Name";
inline constexpr char kKind[] = "Kind";  // PART, BODY, SOLID, ...
inline constexpr char kVolume[] = "Volume";
inline constexpr char kArea[] = "Area";
inline constexpr char kLength[] = "Length";
inline constexpr char kCentroid[] = "Centroid";
inline constexpr char kColour[] = "Colour";      // 0 to 255 each
inline constexpr char kChildren[] = "Children";  // how many
// The part's alone.
inline constexpr char kUnits[] = "Units";
inline constexpr char kSource[] = "Source";
inline constexpr char kDiagonal[] = "Diagonal";  // of its bounding box
// The relative precision its figures were integrated to, where known.
inline constexpr char kPrecision[] = "Precision";
inline constexpr char kReadWarnings[] = "Read warnings";
inline constexpr char kMissingFiles[] = "Missing files";  // comma-separated
// Those --search-path found, "NAME in FOLDER", comma-separated.
inline constexpr char kFoundFiles[] = "Found files";
// The validation properties the file embeds.
inline constexpr char kFileVolume[] = "File volume";
inline constexpr char kFileArea[] = "File area";
inline constexpr char kFileCentroid[] = "File centroid";
// The part's: how many PMI elements of each kind it carries (named as
// PmiCategoryName gives them), and of its presentation; each where there
// are any.
inline constexpr char kPmiAnnotations[] = "PMI annotations";
inline constexpr char kPmiViews[] = "PMI views";
// Where the reader faulted on the file's semantic PMI, which it then lacks:
// the fault.
inline constexpr char kPmiNotRead[] = "PMI not read";
// A face's or an edge's: each PMI element that applies to it, by its ID
// ("PMI-1") as the key, with its kind and text as the value.
inline constexpr char kPmiPrefix[] = "PMI-";
// With --quality: the findings on the element, comma-separated.
inline constexpr char kQuality[] = "Quality";
// The part's alone, last: the run that wrote the card and the very bytes it
// was read from.
inline constexpr char kTool[] = "Tool";               // "idcard 1.2.3"
inline constexpr char kDate[] = "Date";               // UTC, ISO 8601
inline constexpr char kSourceSize[] = "Source size";  // in bytes
inline constexpr char kSourceSha256[] = "Source SHA-256";

// value in the shortest text that reads back to the same double.
std::string Number(double value);

}  // namespace card

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PART_CARDFORMAT_H_

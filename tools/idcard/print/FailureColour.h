#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_FAILURECOLOUR_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_FAILURECOLOUR_H_

#include <array>
#include <vector>

namespace idcard {

// An sRGB colour, each channel 0 to 255.
using Rgb = std::array<int, 3>;

// How far apart two colours look: the CIELAB distance with lightness
// counted half, since the view's shading varies a face's lightness across
// it and only hue and chroma tell two shaded faces apart.
double ColourDistance(const Rgb& a, const Rgb& b);

// The colour that marks what is out of tolerance: the first of a few vivid
// colours (red first) that stands far from every colour in used, so that a
// face the file colours red itself is never read as failing; where every
// one is near a used colour, the one farthest from them all.
Rgb FailureColourAvoiding(const std::vector<Rgb>& used);

// How far the failure colour stands at least from every used colour when
// one of the vivid colours can.
inline constexpr double kFailureColourMargin = 50.0;

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_FAILURECOLOUR_H_

#pragma once
// Texts in a picture and the boxes they take, for labels that must not
// cover one another: the box of a text is estimated from its size and its
// characters, wide enough for any of the page's fonts, and a label goes to
// the first free place around its point, in a fixed order, so that the same
// picture always gets the same labels.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "html/smith_mapping.h"

namespace msmatch {

// The sizes, in picture units, that the style sheet gives the pictures'
// texts (their values, their titles) and the labels of their markers.
inline constexpr double pictureTextSize = 11;
inline constexpr double markerLabelSize = 12;

struct TextBox {
  double left;
  double top;
  double right;
  double bottom;
};

// Boxes that only touch do not overlap.
bool overlap(const TextBox& a, const TextBox& b);
bool inside(const TextBox& inner, const TextBox& outer);

enum class TextAnchor { start, middle, end };
std::string_view anchorWord(TextAnchor anchor);  // as SVG's text-anchor reads it

// A text at (x, baseline y) of a picture.
struct PictureText {
  PicturePoint at;
  TextAnchor anchor;
  double size;
  std::string text;
};

// A box that holds the text's glyphs from the top of the tallest to the
// bottom of the deepest, as a browser lays them out.
TextBox estimatedBox(const PictureText& text);
// The same with room round it for the halo that a label has.
TextBox labelBox(const PictureText& text);

// A round marker, which no label may cover.
struct Disc {
  PicturePoint centre;
  double radius;
};

bool overlap(const TextBox& box, const Disc& disc);

// The eight sides of a point where its label may stand.
enum class Side { east, northEast, north, northWest, west, southWest, south, southEast };

struct PlacedLabel {
  PicturePoint point;  // the point it names
  PictureText text;
  TextBox box;  // its labelBox
  // A label that found no free place next to its point stands further
  // out, or at the free place nearest to it, joined to it by a line.
  bool detached;
};

// The labels of one picture, each placed clear of the texts and markers the
// picture has and of the labels placed before it, inside the picture.
class LabelPlacer {
 public:
  explicit LabelPlacer(TextBox picture) : picture_(picture) {}

  void avoid(const TextBox& box) { boxes_.push_back(box); }
  void avoid(const Disc& disc) { discs_.push_back(disc); }

  // The label of a point whose marker has this radius: round the point from
  // the preferred side on, the nearer sides first, on a ring just outside
  // the marker and then on wider ones, the outer ones detached; failing
  // those, at the nearest free place, detached. In a picture with no free
  // place at all, on the preferred side after all.
  PlacedLabel place(PicturePoint point, double markerRadius, std::string_view text, double size,
                    Side preferred);

  const std::vector<PlacedLabel>& placed() const { return placed_; }

 private:
  bool isFree(const TextBox& box) const;
  // Where a label whose text has this width and size starts.
  std::optional<PicturePoint> nearestFree(PicturePoint point, double textWidth, double size) const;
  PlacedLabel keep(PlacedLabel label);

  TextBox picture_;
  std::vector<TextBox> boxes_;
  std::vector<Disc> discs_;
  std::vector<PlacedLabel> placed_;
};

}  // namespace msmatch

#include "html/label_placement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace msmatch {
namespace {

// In ems of the text's size, at least the advance of the widest of
// DejaVu Sans, Liberation Sans and Arial (DejaVu's in every class): i, j,
// l, f, t, parentheses, stops, colons, hyphens and blanks up to 0.39; other
// small letters and digits up to 0.64; capitals up to 0.79, M and W up to
// 0.99 like m and w; = and + 0.84, as anything beyond ASCII (Omega,
// infinity); the tallest ascent (0.93) and the deepest descent (0.24),
// which the browser rounds to whole pixels.
constexpr double slimAdvance = 0.4;
constexpr double plainAdvance = 0.65;
constexpr double capitalAdvance = 0.8;
constexpr double wideAdvance = 1.0;
constexpr double ascent = 0.95;
constexpr double descent = 0.3;
// Round a label's box, in picture units: its halo is 1.5 wide.
constexpr double halo = 2;

constexpr double markerGap = 3;  // between a marker and its label
constexpr double ringStep = 6;
constexpr int rings = 5;
// A label further out than these rings is joined to its point by a line.
constexpr int attachedRings = 3;
constexpr double searchStep = 2;  // of the search for a detached label's place

double advanceOf(unsigned char c) {
  constexpr std::string_view slim = "ijlft().,-:;|' ";
  constexpr std::string_view wide = "MWmw=+<>~%&@#";
  if (slim.find(static_cast<char>(c)) != std::string_view::npos) return slimAdvance;
  if (wide.find(static_cast<char>(c)) != std::string_view::npos) return wideAdvance;
  if (c >= 'A' && c <= 'Z') return capitalAdvance;
  return plainAdvance;
}

double advance(std::string_view text) {
  double ems = 0;
  for (const char byte : text) {
    const auto c = static_cast<unsigned char>(byte);
    if (c < 0x80) {
      ems += advanceOf(c);
    } else if ((c & 0xc0) == 0xc0) {  // the lead byte of a character beyond ASCII
      ems += wideAdvance;
    }
  }
  return ems;
}

TextBox grown(TextBox box, double by) {
  return {box.left - by, box.top - by, box.right + by, box.bottom + by};
}

// Coordinates with two decimals, as the markup writes them, so that a
// label's box is that of the text in the page.
double hundredths(double value) { return std::round(value * 100) / 100; }

// The box of a text of this width and size from its left end at (left,
// baseline).
TextBox boxOf(double left, double baseline, double width, double size) {
  return {left, baseline - ascent * size, left + width, baseline + descent * size};
}

// Where a label's text starts, anchored at its start, for its box to have
// this top left corner.
PicturePoint startFor(double left, double top, double size) {
  return {hundredths(left + halo), hundredths(top + halo + ascent * size)};
}

// A label's text of this width and size, and the box it takes with its
// halo.
struct LabelShape {
  double textWidth;
  double size;

  double width() const { return textWidth + 2 * halo; }
  double height() const { return (ascent + descent) * size + 2 * halo; }
  TextBox boxAt(PicturePoint start) const {
    return grown(boxOf(start.x, start.y, textWidth, size), halo);
  }
};

struct Direction {
  double x;
  double y;  // down, as in the picture
};

Direction directionOf(Side side) {
  constexpr double diagonal = 0.7071067811865476;
  switch (side) {
    case Side::east: return {1, 0};
    case Side::northEast: return {diagonal, -diagonal};
    case Side::north: return {0, -1};
    case Side::northWest: return {-diagonal, -diagonal};
    case Side::west: return {-1, 0};
    case Side::southWest: return {-diagonal, diagonal};
    case Side::south: return {0, 1};
    case Side::southEast: return {diagonal, diagonal};
  }
  return {1, 0};
}

// The side this many eighths of a turn round from the given one.
Side turned(Side side, int eighths) {
  return static_cast<Side>(((static_cast<int>(side) + eighths) % 8 + 8) % 8);
}

// Where the label starts on one side of the point, its box this far from
// it: on the diagonals its nearest corner faces the point; on the axes its
// middle (slide 0), or it slides along so that it starts (1) or ends (-1)
// at the point, as far as the point's marker reaches.
PicturePoint onSide(PicturePoint point, double distance, double reach, Side side, int slide,
                    const LabelShape& shape) {
  const double width = shape.width();
  const double height = shape.height();
  const Direction d = directionOf(side);
  const double nearX = point.x + d.x * distance;
  const double nearY = point.y + d.y * distance;
  const auto across = [slide, reach](double near, double extent) {
    if (slide > 0) return near - reach;
    if (slide < 0) return near + reach - extent;
    return near - extent / 2;
  };
  const double left = d.x > 0 ? nearX : d.x < 0 ? nearX - width : across(nearX, width);
  const double top = d.y > 0 ? nearY : d.y < 0 ? nearY - height : across(nearY, height);
  return startFor(left, top, shape.size);
}

double distanceTo(const TextBox& box, PicturePoint point) {
  const double dx = point.x - std::clamp(point.x, box.left, box.right);
  const double dy = point.y - std::clamp(point.y, box.top, box.bottom);
  return std::hypot(dx, dy);
}

}  // namespace

bool overlap(const TextBox& a, const TextBox& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool inside(const TextBox& inner, const TextBox& outer) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

std::string_view anchorWord(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::start: return "start";
    case TextAnchor::middle: return "middle";
    case TextAnchor::end: return "end";
  }
  return "start";
}

TextBox estimatedBox(const PictureText& text) {
  const double width = advance(text.text) * text.size;
  double left = text.at.x;
  if (text.anchor == TextAnchor::middle) left -= width / 2;
  if (text.anchor == TextAnchor::end) left -= width;
  return boxOf(left, text.at.y, width, text.size);
}

TextBox labelBox(const PictureText& text) { return grown(estimatedBox(text), halo); }

bool overlap(const TextBox& box, const Disc& disc) {
  return distanceTo(box, disc.centre) < disc.radius;
}

PlacedLabel LabelPlacer::place(PicturePoint point, double markerRadius, std::string_view text,
                               double size, Side preferred) {
  const LabelShape shape{advance(text) * size, size};
  const auto label = [&](PicturePoint start, bool detached) {
    return keep(
        {point, {start, TextAnchor::start, size, std::string(text)}, shape.boxAt(start), detached});
  };
  // The preferred side, then those next to it, alternately the one after
  // and the one before; on each side first the middle.
  constexpr int order[] = {0, 1, -1, 2, -2, 3, -3, 4};
  for (int ring = 0; ring < rings; ++ring) {
    const double distance = markerRadius + markerGap + ring * ringStep;
    for (const int eighths : order) {
      const Side side = turned(preferred, eighths);
      const bool diagonal = static_cast<int>(side) % 2 == 1;
      for (const int slide : {0, 1, -1}) {
        if (diagonal && slide != 0) break;
        const PicturePoint start = onSide(point, distance, markerRadius, side, slide, shape);
        if (isFree(shape.boxAt(start))) return label(start, ring >= attachedRings);
      }
    }
  }
  if (const auto start = nearestFree(point, shape.textWidth, size)) return label(*start, true);
  return label(onSide(point, markerRadius + markerGap, markerRadius, preferred, 0, shape), false);
}

bool LabelPlacer::isFree(const TextBox& box) const {
  if (!inside(box, picture_)) return false;
  for (const TextBox& other : boxes_) {
    if (overlap(box, other)) return false;
  }
  for (const Disc& disc : discs_) {
    if (overlap(box, disc)) return false;
  }
  return true;
}

// Over the whole picture, where the free box nearest to the point starts;
// the first found of equally near ones.
std::optional<PicturePoint> LabelPlacer::nearestFree(PicturePoint point, double textWidth,
                                                     double size) const {
  const LabelShape shape{textWidth, size};
  std::optional<PicturePoint> best;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (double top = picture_.top; top + shape.height() <= picture_.bottom; top += searchStep) {
    for (double left = picture_.left; left + shape.width() <= picture_.right; left += searchStep) {
      const PicturePoint start = startFor(left, top, shape.size);
      const TextBox box = shape.boxAt(start);
      const double distance = distanceTo(box, point);
      if (distance >= bestDistance || !isFree(box)) continue;
      best = start;
      bestDistance = distance;
    }
  }
  return best;
}

PlacedLabel LabelPlacer::keep(PlacedLabel label) {
  boxes_.push_back(label.box);
  placed_.push_back(label);
  return label;
}

}  // namespace msmatch

#include "html/svg_path.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "console/number_chars.h"
#include "html/markup_writer.h"

namespace msmatch {
namespace {

// How far p lies from the segment from a to b, in hundredths.
double distanceFromSegment(std::int64_t px, std::int64_t py, std::int64_t ax, std::int64_t ay,
                           std::int64_t bx, std::int64_t by) {
  const auto dx = static_cast<double>(bx - ax), dy = static_cast<double>(by - ay);
  const auto qx = static_cast<double>(px - ax), qy = static_cast<double>(py - ay);
  const double length2 = dx * dx + dy * dy;
  const double along = length2 > 0 ? std::fmin(std::fmax((qx * dx + qy * dy) / length2, 0), 1) : 0;
  return std::hypot(qx - along * dx, qy - along * dy);
}

}  // namespace

void appendStep(std::string& text, std::int64_t hundredths) {
  if (hundredths == 0) {
    text += '0';
    return;
  }
  if (hundredths < 0) text += '-';
  const std::uint64_t magnitude = hundredths < 0 ? 0 - static_cast<std::uint64_t>(hundredths)
                                                 : static_cast<std::uint64_t>(hundredths);
  if (magnitude >= 100) text += std::to_string(magnitude / 100);
  const auto cents = static_cast<unsigned>(magnitude % 100);
  if (cents == 0) return;
  text += '.';
  text += static_cast<char>('0' + cents / 10);
  if (cents % 10 != 0) text += static_cast<char>('0' + cents % 10);
}

void SvgPath::to(PicturePoint point, PointThinning thinning) {
  const std::optional<std::int64_t> x = hundredthsOf(point.x);
  const std::optional<std::int64_t> y = hundredthsOf(point.y);
  if (x && y) {
    piece_.push_back({*x, *y, thinning == PointThinning::keep});
    return;
  }
  // Beyond the hundredths' range no step is exact: a point of its own,
  // written in full, that no piece goes on from.
  writePiece();
  writeFull(point);
}

void SvgPath::lift() { writePiece(); }

const std::string& SvgPath::data() {
  writePiece();
  return data_;
}

void SvgPath::writeFull(PicturePoint point) {
  data_ += data_.empty() ? "M" : " M";
  appendCoordinate(data_, point.x);
  data_ += ' ';
  appendCoordinate(data_, point.y);
}

void SvgPath::writePiece() {
  if (piece_.empty()) return;
  const double reach = tolerance_ * 100;  // in hundredths
  std::vector<bool> keep(piece_.size(), false);
  keep.front() = keep.back() = true;
  for (std::size_t i = 0; i < piece_.size(); ++i) keep[i] = keep[i] || piece_[i].kept;
  // Between two kept points, the one furthest from the line joining them is
  // kept where it lies beyond the reach, and both halves looked at again.
  std::vector<std::pair<std::size_t, std::size_t>> spans;
  std::size_t from = 0;
  for (std::size_t i = 1; i < piece_.size(); ++i) {
    if (keep[i]) {
      spans.emplace_back(from, i);
      from = i;
    }
  }
  if (tolerance_ == 0) std::fill(keep.begin(), keep.end(), true);  // every point drawn
  while (!spans.empty()) {
    const auto [a, b] = spans.back();
    spans.pop_back();
    double furthest = -1;
    std::size_t at = a;
    for (std::size_t i = a + 1; i < b; ++i) {
      const double d = distanceFromSegment(piece_[i].x, piece_[i].y, piece_[a].x, piece_[a].y,
                                           piece_[b].x, piece_[b].y);
      if (d > furthest) {
        furthest = d;
        at = i;
      }
    }
    if (at == a || furthest <= reach) continue;
    keep[at] = true;
    spans.emplace_back(a, at);
    spans.emplace_back(at, b);
  }

  const Point& first = piece_.front();
  data_ += data_.empty() ? "M" : " M";
  appendStep(data_, first.x);
  data_ += ' ';
  appendStep(data_, first.y);
  bool stepping = false;
  const Point* last = &first;
  for (std::size_t i = 1; i < piece_.size(); ++i) {
    if (!keep[i]) continue;
    const std::int64_t steps[] = {piece_[i].x - last->x, piece_[i].y - last->y};
    for (int k = 0; k < 2; ++k) {
      // A minus sign parts two numbers as well as a blank does.
      if (k == 0 && !stepping) {
        data_ += 'l';
      } else if (steps[k] >= 0) {
        data_ += ' ';
      }
      appendStep(data_, steps[k]);
    }
    stepping = true;
    last = &piece_[i];
  }
  piece_.clear();
}

}  // namespace msmatch

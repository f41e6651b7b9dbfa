#pragma once
// The path data of an SVG polyline in pieces: a point after a lift starts a
// new piece, so that a curve can leave out the points it cannot draw.
//
// Each point is rounded to the hundredth first, as every coordinate of the
// page is. A piece starts at its point written in full; every point after it
// is the step from the one before in whole hundredths, so that the steps add
// up to exactly the points written in full ("M12.5 3l.25-1.5 .25 2").
//
// A path made with a tolerance leaves out the points of a piece that lie
// within it of the line drawn past them (the Ramer-Douglas-Peucker
// reduction): a smooth curve sampled finely needs a fraction of its
// samples for the same drawing. The ends of a piece and a point given as
// kept always stay.
#include <cstdint>
#include <string>
#include <vector>

#include "html/smith_mapping.h"

namespace msmatch {

// How far a curve of the page may pass from a sample it leaves out: a tenth
// of a pixel at the pictures' own size, below what a screen or a printer
// shows under a line one pixel or more wide.
inline constexpr double curveTolerance = 0.1;

// Whether the thinning may leave a point out: a marked point (a file's
// own, the design frequency) always stays.
enum class PointThinning { mayLeaveOut, keep };

class SvgPath {
 public:
  // A tolerance of 0 draws every point.
  explicit SvgPath(double tolerance = 0) : tolerance_(tolerance) {}

  void to(PicturePoint point, PointThinning thinning = PointThinning::mayLeaveOut);
  void lift();

  bool empty() const { return data_.empty() && piece_.empty(); }
  // The data of every piece so far.
  const std::string& data();

 private:
  struct Point {
    std::int64_t x, y;  // hundredths
    bool kept;
  };
  void writePiece();
  void writeFull(PicturePoint point);

  double tolerance_;
  std::string data_;
  // The piece being drawn, in hundredths, written when it ends.
  std::vector<Point> piece_;
};

// A step of so many hundredths in the shortest form SVG reads: "0", ".05",
// "-.5", "12", "-3.25".
void appendStep(std::string& text, std::int64_t hundredths);

}  // namespace msmatch

#pragma once
// The path data of an SVG polyline in pieces: a point after a lift starts a
// new piece, so that a curve can leave out the points it cannot draw.
//
// A piece starts at its point written in full; every point after it is the
// step from the one before in whole hundredths, each point's own coordinates
// rounded first, so that the steps add up to exactly the coordinates written
// in full ("M12.5 3l.25-1.5 .25 2"): the same points, in half the bytes of a
// page whose curves are most of it.
#include <cstdint>
#include <string>

#include "html/smith_mapping.h"

namespace msmatch {

class SvgPath {
 public:
  void to(PicturePoint point);
  void lift() { lifted_ = true; }

  bool empty() const { return data_.empty(); }
  const std::string& data() const { return data_; }

 private:
  std::string data_;
  bool lifted_ = true;
  // Whether the last point is held in hundredths, so that the next can be
  // a step from it; and whether a step has been written since, after which
  // the next goes on without its letter.
  bool inHundredths_ = false;
  bool stepping_ = false;
  std::int64_t lastX_ = 0;
  std::int64_t lastY_ = 0;
};

// A step of so many hundredths in the shortest form SVG reads: "0", ".05",
// "-.5", "12", "-3.25".
void appendStep(std::string& text, std::int64_t hundredths);

}  // namespace msmatch

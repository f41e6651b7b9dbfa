#pragma once
// The path data of an SVG polyline in pieces: a point after a lift starts a
// new piece, so that a curve can leave out the points it cannot draw.
#include <string>

#include "html/markup_writer.h"
#include "html/smith_mapping.h"

namespace msmatch {

class SvgPath {
 public:
  void to(PicturePoint point) {
    data_ += lifted_ ? (data_.empty() ? "M" : " M") : " L";
    appendCoordinate(data_, point.x);
    data_ += ' ';
    appendCoordinate(data_, point.y);
    lifted_ = false;
  }
  void lift() { lifted_ = true; }

  bool empty() const { return data_.empty(); }
  const std::string& data() const { return data_; }

 private:
  std::string data_;
  bool lifted_ = true;
};

}  // namespace msmatch

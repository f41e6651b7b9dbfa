#include "html/svg_path.h"

#include <optional>

#include "console/number_chars.h"
#include "html/markup_writer.h"

namespace msmatch {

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

void SvgPath::to(PicturePoint point) {
  const std::optional<std::int64_t> x = hundredthsOf(point.x);
  const std::optional<std::int64_t> y = hundredthsOf(point.y);
  if (lifted_ || !inHundredths_ || !x || !y) {
    data_ += lifted_ ? (data_.empty() ? "M" : " M") : " L";
    appendCoordinate(data_, point.x);
    data_ += ' ';
    appendCoordinate(data_, point.y);
    lifted_ = false;
    stepping_ = false;
    inHundredths_ = x && y;
  } else {
    const std::int64_t steps[] = {*x - lastX_, *y - lastY_};
    for (int i = 0; i < 2; ++i) {
      // A minus sign parts two numbers as well as a blank does.
      if (i == 0 && !stepping_) {
        data_ += 'l';
      } else if (steps[i] >= 0) {
        data_ += ' ';
      }
      appendStep(data_, steps[i]);
    }
    stepping_ = true;
  }
  if (inHundredths_) {
    lastX_ = *x;
    lastY_ = *y;
  }
}

}  // namespace msmatch

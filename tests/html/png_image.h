#pragma once
// A reader of the PNG files a browser's screenshot gives, for the tests: 8
// bits per channel, RGB or RGBA, not interlaced, with an inflate of its own.
// Anything else, or a damaged file, is refused with the reason.
#include <cstdint>
#include <string>
#include <vector>

namespace msmatch::testing {

struct Colour {
  int red;
  int green;
  int blue;
};

struct PngImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // row by row, three bytes a pixel

  Colour at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

// Reads the file; on failure returns false and says why in error.
bool readPng(const std::string& path, PngImage& image, std::string& error);

// "#rrggbb" as a colour.
Colour colourOf(const std::string& hex);

}  // namespace msmatch::testing

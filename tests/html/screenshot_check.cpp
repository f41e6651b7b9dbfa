// Checks a browser's screenshot of the report page of a request file: the
// picture is not blank, it shows one Smith chart for each design and each
// single-stub network of a no match, and at the
// pixels where the chart's own mapping puts Zb and conj(Za) it has their
// markers' colours.
//
// The expected positions come from the report's code: the requests are
// served in-process as the program serves them, and the markers placed with
// the same mapping and chart frame. A chart is found in the picture by its
// ground, a colour found nowhere else on the page.
//
//   screenshot_check PNG REQUESTS light|dark
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "html/page_style.h"
#include "html/report_page.h"
#include "html/smith_chart_svg.h"
#include "png_image.h"
#include "scripted_console.h"
#include "serve/request_service.h"

namespace {

using msmatch::testing::Colour;
using msmatch::testing::PngImage;
using msmatch::testing::TextBytes;

// The markers of one design, in its chart's own pixels.
struct ExpectedMarkers {
  long long line;
  msmatch::SmithMarkers markers;
};

std::vector<ExpectedMarkers> expectedMarkers(const std::string& requestsPath) {
  std::ifstream file(requestsPath, std::ios::binary);
  TextBytes bytes(
      std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>()));
  msmatch::RequestService service(bytes);
  msmatch::ServedRequest served;
  std::vector<ExpectedMarkers> designs;
  while (service.serveNext(served)) {
    // A no match's single-stub network has a chart of its own.
    if (served.noMatch() != nullptr &&
        served.noMatch()->stub.design.verdict == msmatch::stub::StubVerdict::designed) {
      const msmatch::StubSmithMarkers stub =
          msmatch::stubSmithMarkers(msmatch::stubPictureOf(served));
      designs.push_back({served.lineNumber, {stub.zb, stub.stubPoint, stub.conjugateZa, {}}});
    }
    if (served.designed() == nullptr) continue;
    designs.push_back({served.lineNumber, msmatch::smithMarkers(msmatch::pictureOf(served),
                                                                msmatch::boardPicturesOf(served))});
  }
  return designs;
}

bool near(Colour a, Colour b, int tolerance) {
  return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
         std::abs(a.blue - b.blue) <= tolerance;
}

std::string text(Colour c) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "#%02x%02x%02x", c.red, c.green, c.blue);
  return hex;
}

struct Origin {
  int x;
  int y;
};

// The top left corner of each Smith chart, from the top of the picture
// down: the first row of a run of the chart's ground as wide as the chart,
// with such a run at its bottom row too. A picture at a fraction of a pixel
// blends its edge rows, so a corner may be found one pixel in.
std::vector<Origin> chartOrigins(const PngImage& image, Colour ground) {
  const int size = static_cast<int>(msmatch::smithPictureSize);
  const auto runAt = [&](int y, int& start) {
    int run = 0;
    for (int x = 0; x < image.width; ++x) {
      if (near(image.at(x, y), ground, 2)) {
        if (run++ == 0) start = x;
        if (run >= size - 2 && (x + 1 == image.width || !near(image.at(x + 1, y), ground, 2))) {
          return run <= size;
        }
      } else {
        run = 0;
      }
    }
    return false;
  };
  std::vector<Origin> origins;
  for (int y = 0; y + size <= image.height; ++y) {
    int start = 0, bottomStart = 0;
    if (!runAt(y, start)) continue;
    if (!runAt(y + size - 3, bottomStart) || std::abs(bottomStart - start) > 1) continue;
    origins.push_back({start, y});
    y += size;
  }
  return origins;
}

// The marker's colour at its centre and at the four pixels next to it.
bool markerShown(const PngImage& image, Origin origin, msmatch::PicturePoint at, Colour colour,
                 std::string& seen) {
  const int cx = origin.x + static_cast<int>(std::floor(at.x));
  const int cy = origin.y + static_cast<int>(std::floor(at.y));
  const int offsets[5][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  bool shown = true;
  seen.clear();
  for (const auto& d : offsets) {
    const int x = cx + d[0], y = cy + d[1];
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return false;
    const Colour c = image.at(x, y);
    if (!near(c, colour, 12)) {
      shown = false;
      char where[64];
      std::snprintf(where, sizeof where, " %s at (%d,%d)", text(c).c_str(), x, y);
      seen += where;
    }
  }
  return shown;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: screenshot_check PNG REQUESTS light|dark\n");
    return 2;
  }
  const std::string theme = argv[3];
  const msmatch::Palette& palette = theme == "dark" ? msmatch::darkPalette : msmatch::lightPalette;
  PngImage image;
  std::string error;
  if (!msmatch::testing::readPng(argv[1], image, error)) {
    std::printf("FAIL: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  int failures = 0;
  const auto fail = [&failures](const std::string& what) {
    std::printf("FAIL: %s\n", what.c_str());
    ++failures;
  };

  // Not blank: the page's background, and a good share of other pixels in
  // many colours.
  const Colour page = msmatch::testing::colourOf(std::string(palette.page));
  std::set<int> colours;
  long long other = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const Colour c = image.at(x, y);
      colours.insert(c.red << 16 | c.green << 8 | c.blue);
      if (!near(c, page, 2)) ++other;
    }
  }
  const double share =
      static_cast<double>(other) / (static_cast<double>(image.width) * image.height);
  std::printf("%s theme: %dx%d pixels, %zu colours, %.1f %% not the page's background\n",
              theme.c_str(), image.width, image.height, colours.size(), 100 * share);
  if (colours.size() < 50 || share < 0.05) fail("the picture is blank or nearly so");
  if (!near(image.at(0, 0), page, 2)) {
    fail("the page's corner is " + text(image.at(0, 0)) + ", not the " + theme + " background " +
         std::string(palette.page));
  }

  const std::vector<ExpectedMarkers> designs = expectedMarkers(argv[2]);
  const std::vector<Origin> origins =
      chartOrigins(image, msmatch::testing::colourOf(std::string(palette.chartGround)));
  if (origins.size() != designs.size()) {
    fail(std::to_string(designs.size()) + " designs and stubs but " +
         std::to_string(origins.size()) + " Smith charts in the picture");
  }
  const Colour zb = msmatch::testing::colourOf(std::string(palette.zb));
  const Colour conjugateZa = msmatch::testing::colourOf(std::string(palette.conjugateZa));
  for (std::size_t i = 0; i < designs.size() && i < origins.size(); ++i) {
    const ExpectedMarkers& d = designs[i];
    const Origin o = origins[i];
    const struct {
      const char* name;
      std::optional<msmatch::PicturePoint> at;
      Colour colour;
    } markers[] = {{"Zb", d.markers.zb, zb}, {"conj(Za)", d.markers.conjugateZa, conjugateZa}};
    for (const auto& m : markers) {
      if (!m.at) {
        fail("line " + std::to_string(d.line) + ": " + m.name + " is off the chart");
        continue;
      }
      std::string seen;
      const bool shown = markerShown(image, o, *m.at, m.colour, seen);
      std::printf(
          "line %lld: %s expected at pixel (%.1f, %.1f) = chart (%d, %d) + (%.2f, %.2f): %s\n",
          d.line, m.name, o.x + m.at->x, o.y + m.at->y, o.x, o.y, m.at->x, m.at->y,
          shown ? "marker colour" : "not the marker colour");
      if (!shown) {
        fail("line " + std::to_string(d.line) + ": no " + m.name + " marker (" + text(m.colour) +
             ") there:" + seen);
      }
    }
  }
  if (failures == 0) {
    std::printf("ok: %zu Smith charts, Zb and conj(Za) where the mapping puts them\n",
                origins.size());
  }
  return failures == 0 ? 0 : 1;
}

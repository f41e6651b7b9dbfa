// The page for big runs: curves as exact steps in hundredths, thinned within
// their tolerance; full sections for the first lines and a row a line
// after them; and the page's size on the realistic mix, which a million
// lines must keep within what a browser opens.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#include "console/number_chars.h"
#include "html/html_report.h"
#include "html/label_placement.h"
#include "html/markup_writer.h"
#include "html/page_style.h"
#include "html/svg_path.h"
#include "request_mix.h"
#include "scripted_console.h"

namespace msmatch {
namespace {

using testing::CapturedBytes;

struct Hundredths {
  std::int64_t x, y;
  bool operator==(const Hundredths&) const = default;
};

// The points of path data as a browser reads them, in hundredths: M and m
// start a piece, l goes on by steps, L to a point in full.
std::vector<std::vector<Hundredths>> pieces(const std::string& data) {
  std::vector<std::vector<Hundredths>> read;
  const std::regex token(R"([MLml]|-?[0-9]*\.?[0-9]+)");
  char command = 'M';
  std::vector<std::int64_t> numbers;
  Hundredths at{0, 0};
  for (auto it = std::sregex_iterator(data.begin(), data.end(), token);
       it != std::sregex_iterator(); ++it) {
    const std::string t = it->str();
    if (std::isalpha(static_cast<unsigned char>(t[0]))) {
      command = t[0];
      continue;
    }
    numbers.push_back(std::llround(std::stod(t) * 100));
    if (numbers.size() < 2) continue;
    const bool relative = command == 'l' || command == 'm';
    at = relative ? Hundredths{at.x + numbers[0], at.y + numbers[1]}
                  : Hundredths{numbers[0], numbers[1]};
    if (command == 'M' || command == 'm') read.emplace_back();
    read.back().push_back(at);
    if (command == 'M') command = 'L';
    if (command == 'm') command = 'l';
    numbers.clear();
  }
  return read;
}

// A point as the page rounds it; one beyond the steps' range is whole.
Hundredths rounded(PicturePoint p) {
  const auto at = [](double v) { return hundredthsOf(v).value_or(std::llround(v * 100)); };
  return {at(p.x), at(p.y)};
}

double distanceFromSegment(Hundredths p, Hundredths a, Hundredths b) {
  const double dx = static_cast<double>(b.x - a.x), dy = static_cast<double>(b.y - a.y);
  const double qx = static_cast<double>(p.x - a.x), qy = static_cast<double>(p.y - a.y);
  const double length2 = dx * dx + dy * dy;
  const double t = length2 > 0 ? std::fmin(std::fmax((qx * dx + qy * dy) / length2, 0), 1) : 0;
  return std::hypot(qx - t * dx, qy - t * dy);
}

TEST(SvgPath, StepsInShortestTexts) {
  const struct {
    std::int64_t hundredths;
    const char* text;
  } cases[] = {{0, "0"},     {5, ".05"},      {50, ".5"},    {-50, "-.5"},
               {1200, "12"}, {-325, "-3.25"}, {101, "1.01"}, {-7, "-.07"}};
  for (const auto& c : cases) {
    std::string text;
    appendStep(text, c.hundredths);
    EXPECT_EQ(text, c.text) << c.hundredths;
  }
}

// A curve with turns, flats and a lift: without a tolerance every point is
// read back exactly as rounded; with one, the ends, the kept point and the
// pieces stay, and every point left out lies within it of the line drawn.
TEST(SvgPath, StepsAddUpToTheRoundedPointsAndThinningStaysWithinItsTolerance) {
  std::vector<std::vector<PicturePoint>> curve(2);
  for (int i = 0; i <= 240; ++i) {
    const double x = 58 + 606.0 * i / 240;
    curve[i < 150 ? 0 : 1].push_back({x, 120 + 60 * std::sin(i / 9.0) - 0.004 * i});
  }
  curve[0].push_back({1e16, 3});  // beyond the steps' range: a point of its own
  for (const double tolerance : {0.0, curveTolerance, 1.0}) {
    SvgPath path(tolerance);
    for (const auto& piece : curve) {
      for (std::size_t i = 0; i < piece.size(); ++i)
        path.to(piece[i], i == 100 ? PointThinning::keep : PointThinning::mayLeaveOut);
      path.lift();
    }
    const std::vector<std::vector<Hundredths>> read = pieces(path.data());
    ASSERT_EQ(read.size(), 3u) << tolerance;
    const std::vector<std::vector<PicturePoint>> drawn = {
        {curve[0].begin(), curve[0].end() - 1}, {curve[0].back()}, curve[1]};
    for (std::size_t p = 0; p < drawn.size(); ++p) {
      const std::vector<Hundredths>& got = read[p];
      ASSERT_FALSE(got.empty());
      EXPECT_EQ(got.front(), rounded(drawn[p].front()));
      EXPECT_EQ(got.back(), rounded(drawn[p].back()));
      if (tolerance == 0) {
        EXPECT_EQ(got.size(), drawn[p].size());
      }
      std::size_t k = 0;
      for (std::size_t i = 0; i < drawn[p].size(); ++i) {
        const Hundredths want = rounded(drawn[p][i]);
        if (k < got.size() && got[k] == want) {
          ++k;
          continue;
        }
        EXPECT_NE(i, 100u) << "the kept point was left out";
        ASSERT_GT(k, 0u);
        ASSERT_LT(k, got.size());
        EXPECT_LE(distanceFromSegment(want, got[k - 1], got[k]), tolerance * 100)
            << "point " << i << " at tolerance " << tolerance;
      }
      EXPECT_EQ(k, got.size()) << "a point not of the curve";
    }
    if (tolerance == 1.0) {
      EXPECT_LT(read[2].size(), curve[1].size() / 2);
    }
  }
}

std::string pageOf(const std::string& lines, long long fullSections) {
  testing::TextBytes input(lines);
  CapturedBytes bytes;
  MarkupWriter out(bytes);
  runHtmlReport(input, out, "1", {}, {}, fullSections);
  out.flush();
  EXPECT_EQ(out.depth(), 0);
  return bytes.text;
}

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t found = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++found;
  return found;
}

TEST(ReportPage, FullSectionsForTheFirstLinesThenARowEach) {
  const std::string lines =
      "1,50,0,10,15,4,2.55,.031,.0014\n\n5,1,1,1,1,1,1,1,1\n"
      "1,50,0,4.413,-26.755,4,2.55,.031,.0014\n1,50,0,10,15,4,2.55,.031,.0014\n";
  const std::string page = pageOf(lines, 2);
  EXPECT_EQ(count(page, "<section id=\"line-"), 2u);
  EXPECT_NE(page.find("<section id=\"line-2\" class=\"skipped-line\">"), std::string::npos);
  EXPECT_EQ(count(page, "<tr id=\"line-"), 3u);
  EXPECT_LT(page.find("<tr id=\"line-3\" class=\"rejected-line\"><th scope=\"row\">3</th><td>"
                      "rejected: network_type_out_of_range</td><td>\u2014</td>"),
            page.find("<tr id=\"line-4\" class=\"no-match-line\"><th scope=\"row\">4</th><td>"
                      "designed: single stub (no section: no_real_line_impedance)</td><td>line "));
  EXPECT_NE(
      page.find("<tr id=\"line-5\" class=\"design-line\"><th scope=\"row\">5</th><td>"
                "design</td><td>etch 0.418308 in (classic 0.41545987 in)</td><td>94.644 dB</td>"
                "<td>3.20512 to 4.79501 GHz</td></tr>\n"),
      std::string::npos);
  EXPECT_NE(page.find("3 lines (line 3 to 5) with a row only, after the first 2 lines with full "
                      "sections"),
            std::string::npos);
  EXPECT_NE(
      page.find("5 request lines: 2 designs, 1 designed: single stub, 0 no match, 1 rejected"),
      std::string::npos);

  const std::string rowsOnly = pageOf(lines, 0);
  EXPECT_EQ(count(rowsOnly, "<section id=\"line-"), 0u);
  EXPECT_EQ(count(rowsOnly, "<tr id=\"line-"), 5u);
  const std::string sectionsOnly = pageOf(lines, 5);
  EXPECT_EQ(count(sectionsOnly, "<section id=\"line-"), 5u);
  EXPECT_EQ(sectionsOnly.find("<section id=\"rows\""), std::string::npos);
}

// The drawings every picture shares stand once at the top of the page, and
// every chart and plot uses them. A style rule reaches no further up than a
// use, so "svg text" does not style the grid's texts where a chart draws
// them: their group carries their font and colour for them to inherit.
TEST(ReportPage, SharedDrawingsOncePerPage) {
  const std::string page = pageOf(mix::mixLines(29, 20), 20);
  EXPECT_EQ(count(page, "<g id=\"smith-grid\" class=\"smith-grid\">"), 1u);
  EXPECT_EQ(count(page, "<clipPath id=\"return-loss-clip\">"), 1u);
  EXPECT_EQ(count(page, "<use href=\"#smith-grid\"/>"), count(page, "class=\"smith\""));
  EXPECT_EQ(count(page, "<circle cx=\"180\" cy=\"180\" r=\"150\"/>"), 1u);
  EXPECT_EQ(count(page, "<clipPath"), 1u);
  const std::string css = pageStyleSheet();
  EXPECT_NE(css.find(",.smith-grid{font-family:"), std::string::npos);
  EXPECT_NE(css.find(",.smith-grid{font-size:" + coordinateText(pictureTextSize) + "px}"),
            std::string::npos);
  EXPECT_GT(count(page, "clip-path=\"url(#return-loss-clip)\""), 20u);
}

// On the realistic mix: a full section and a row each within their bounds,
// so that a million lines (the rows, after the sections) stay within 1 GB.
TEST(ReportPage, SectionsAndRowsOfTheMixWithinTheirBounds) {
  const long long lines = 300;
  const std::string page = pageOf(mix::mixLines(29, lines), lines / 2);
  // Found by plain search: std::regex recurses once a character and runs
  // out of stack on a section's ten kilobytes under the sanitizers.
  const std::string open = "<section id=\"line-";
  const std::string close = "</section>";
  std::size_t sections = 0, sectionBytes = 0;
  for (std::size_t at = page.find(open); at != std::string::npos; at = page.find(open, at + 1)) {
    const std::size_t end = page.find(close, at);
    ASSERT_NE(end, std::string::npos);
    ++sections;
    sectionBytes += end + close.size() - at;
  }
  ASSERT_EQ(sections, static_cast<std::size_t>(lines / 2));
  EXPECT_LE(sectionBytes / sections, 10500u);
  std::size_t rows = 0, longestRow = 0;
  for (std::size_t at = page.find("<tr id=\"line-"); at != std::string::npos;
       at = page.find("<tr id=\"line-", at + 1)) {
    ++rows;
    longestRow = std::max(longestRow, page.find('\n', at) - at + 1);
  }
  EXPECT_EQ(rows, static_cast<std::size_t>(lines / 2));
  EXPECT_LE(longestRow, 1000u);
}

}  // namespace
}  // namespace msmatch

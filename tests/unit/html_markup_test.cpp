// The markup of the report page: escaping, elements, coordinates and the
// page's own texts (numbers, values that could not be stored, the style
// sheet), in-process.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "html/html_report.h"
#include "html/markup_writer.h"
#include "html/page_numbers.h"
#include "html/page_style.h"
#include "scripted_console.h"

namespace msmatch {
namespace {

using testing::CapturedBytes;

TEST(MarkupWriter, EscapesEveryTextAndAttributeValue) {
  CapturedBytes bytes;
  MarkupWriter out(bytes);
  out.open("p", {{"title", "a \"b\" & 'c' <d>"}, {"x", 12.5}});
  out.text("R < 1 & x > 2 \"quoted\" 'too'");
  out.close();
  out.empty("circle", {{"r", 4.5}, {"class", "zb"}});
  out.element("text", {{"x", -3.25}}, "j0.5 & more");
  out.flush();
  EXPECT_EQ(bytes.text,
            "<p title=\"a &quot;b&quot; &amp; &#39;c&#39; &lt;d&gt;\" x=\"12.5\">"
            "R &lt; 1 &amp; x &gt; 2 \"quoted\" 'too'</p>"
            "<circle r=\"4.5\" class=\"zb\"/>"
            "<text x=\"-3.25\">j0.5 &amp; more</text>");
  EXPECT_EQ(out.depth(), 0);
}

TEST(MarkupWriter, ClosesTheInnermostElementAndPassesLongTextWhole) {
  CapturedBytes bytes;
  MarkupWriter out(bytes);
  const std::string longText(200000, 'a');
  out.open("html");
  out.open("body");
  out.text(longText);
  EXPECT_EQ(out.depth(), 2);
  out.close();
  out.close();
  out.flush();
  EXPECT_EQ(bytes.text, "<html><body>" + longText + "</body></html>");
}

// A style element's content goes out as it stands, so a selector "a>b"
// reaches the browser as written; only a text that HTML and XML read alike
// may stand there.
TEST(MarkupWriter, WritesRawTextAsItStandsWhereHtmlAndXmlReadItAlike) {
  CapturedBytes bytes;
  MarkupWriter out(bytes);
  out.rawTextElement("style", "a>b{content:\"'\"}");
  out.flush();
  EXPECT_EQ(bytes.text, "<style>a>b{content:\"'\"}</style>");
  const struct {
    const char* text;
    bool raw;
  } cases[] = {{"a>b{color:red}", true}, {"", true},
               {"[x]>p{}", true},        {"</style><script>", false},
               {"a<b", false},           {"p::after{content:'&'}", false},
               {"x]]>y", false},         {"/*]]>*/", false}};
  for (const auto& c : cases) EXPECT_EQ(isRawText(c.text), c.raw) << c.text;
}

TEST(MarkupWriter, WritesCoordinatesWithAtMostTwoDecimals) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{180, "180"}, {12.5, "12.5"},       {-3.25, "-3.25"}, {0.004, "0"},    {-0.004, "0"},
               {1.999, "2"}, {261.5234, "261.52"}, {-0.5, "-0.5"},   {1e6, "1000000"}};
  for (const auto& c : cases) EXPECT_EQ(coordinateText(c.value), c.text) << c.value;
}

TEST(PageNumbers, StoredValuesShortestDerivedOnesToTheirDigits) {
  EXPECT_EQ(shortestText(0.031f), "0.031");
  EXPECT_EQ(shortestText(2.55f), "2.55");
  EXPECT_EQ(shortestText(1e20f), "1 \u00d7 10\u00b2\u2070");
  EXPECT_EQ(significantText(94.64401450094692), "94.644");
  EXPECT_EQ(significantText(1.8526751440596344e-05), "1.85268 \u00d7 10\u207b\u2075");
  EXPECT_EQ(significantText(std::numeric_limits<double>::infinity()), "\u221e");
  EXPECT_EQ(significantText(std::nan("")), "\u2014");
  EXPECT_EQ(impedanceText(10, 15), "10 + j15");
  EXPECT_EQ(impedanceText(10, -25), "10 - j25");
  EXPECT_EQ(impedanceText(50, -0.0f), "50 + j0");
  EXPECT_EQ(impedanceText({50.000705432573355, 0.0017131311980268708}), "50.0007 + j0.00171313");
}

// In text/html the style element is raw text, in XML it is parsed: the two
// read it alike only when it is raw text by the writer's rule.
TEST(PageStyle, IsRawTextAndHoldsBothThemes) {
  const std::string css = pageStyleSheet();
  EXPECT_TRUE(isRawText(css));
  EXPECT_NE(css.find(std::string("--chart-ground:") + std::string(lightPalette.chartGround)),
            std::string::npos);
  EXPECT_NE(css.find(std::string("--chart-ground:") + std::string(darkPalette.chartGround)),
            std::string::npos);
  // The chart's ground is told apart from everything else on the page.
  for (const Palette* p : {&lightPalette, &darkPalette}) {
    for (const std::string_view other :
         {p->page, p->ink, p->muted, p->rule, p->grid, p->band, p->zb, p->conjugateZa}) {
      EXPECT_NE(p->chartGround, other);
    }
    EXPECT_NE(p->zb, p->conjugateZa);
  }
}

TEST(ReportPage, SaysTheValuesThatCouldNotBeStoredAndEndsTheHtml) {
  testing::TextBytes input("2,1E39,0,100,0,4,10,.031,.0014\n1,50,0,10,15,4,2.55,.031,.0014\n");
  CapturedBytes bytes;
  MarkupWriter out(bytes);
  runHtmlReport(input, out, "9.8.7");
  out.flush();
  const std::string& page = bytes.text;
  EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html lang=\"en\">", 0), 0u);
  EXPECT_NE(page.find("<p>msmatch 9.8.7: "), std::string::npos);
  EXPECT_NE(page.find("<th scope=\"row\">Za</th><td>not stored: beyond the single-precision "
                      "range</td>"),
            std::string::npos);
  EXPECT_NE(page.find("<td>100 + j0 \u03a9</td>"), std::string::npos);
  EXPECT_NE(page.find("code 6 at location 100"), std::string::npos);
  EXPECT_NE(page.find("<section id=\"line-2\" class=\"design-line\">"), std::string::npos);
  EXPECT_NE(page.find("2 request lines: 1 design, 0 designed: single stub, 0 no match, 0 rejected, "
                      "1 numeric fault, 0 skipped."),
            std::string::npos);
  EXPECT_EQ(page.substr(page.size() - 15), "</body></html>\n");
  EXPECT_EQ(out.depth(), 0);
}

}  // namespace
}  // namespace msmatch

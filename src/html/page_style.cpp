#include "html/page_style.h"

#include "html/label_placement.h"
#include "html/markup_writer.h"

namespace msmatch {
namespace {

// The colours as custom properties, for the rules below.
std::string colourProperties(const Palette& p) {
  std::string css;
  const auto property = [&css](std::string_view name, std::string_view colour) {
    css += "--";
    css += name;
    css += ':';
    css += colour;
    css += ';';
  };
  property("page", p.page);
  property("ink", p.ink);
  property("muted", p.muted);
  property("rule", p.rule);
  property("chart-ground", p.chartGround);
  property("grid", p.grid);
  property("grid-text", p.gridText);
  property("arc", p.arc);
  property("trace", p.trace);
  property("zb", p.zb);
  property("zin", p.inputImpedance);
  property("conj-za", p.conjugateZa);
  property("band", p.band);
  property("curve", p.curve);
  property("limit", p.limit);
  property("board", p.board);
  property("on-board", p.onBoard);
  return css;
}

// Every length in CSS pixels, so that the pictures stand at whole pixels and
// a page of the same requests always looks the same. The content is at most
// 700 px wide: within the printable width of A4 (186 mm) and of letter
// (7.6 in) at 12 mm margins.
constexpr std::string_view layout = R"css(
html{background:var(--page);color:var(--ink);font:14px/20px "DejaVu Sans","Liberation Sans",Arial,sans-serif}
body{margin:0 auto;max-width:700px;padding:16px}
header h1{font-size:22px;line-height:28px;margin:0}
header p{margin:4px 0 0;color:var(--muted)}
section{border-top:1px solid var(--rule);padding:12px 0 16px;break-inside:avoid;page-break-inside:avoid}
h2{font-size:17px;line-height:24px;margin:0 0 8px}
.design{display:grid;grid-template-columns:minmax(0,1fr) 360px;column-gap:12px;row-gap:12px}
.figures{grid-column:1/-1}
table{width:100%;max-width:420px;border-collapse:collapse;margin:0 0 10px;font-size:12px;line-height:17px}
caption{text-align:left;font-weight:bold;padding:0 0 2px}
th{text-align:left;font-weight:normal;color:var(--muted);padding:1px 10px 1px 0;vertical-align:top}
td{padding:1px 0;font-variant-numeric:tabular-nums}
table.stub-solutions th,table.stub-solutions td{padding:1px 10px 1px 0}
.number{text-align:right}
tr{border-bottom:1px solid var(--rule)}
.outcome{margin:8px 0 0}
.warnings{border-left:4px solid var(--limit);padding:4px 8px;margin:0 0 10px;font-size:12px}
.warnings ul{margin:2px 0 0;padding-left:16px}
.word{font-family:"DejaVu Sans Mono","Liberation Mono",monospace;font-size:12px;color:var(--muted)}
figure{margin:0}
code{overflow-wrap:anywhere}
figcaption{font-size:12px;line-height:16px;color:var(--muted);margin-top:2px}
svg{display:block;max-width:100%;height:auto}
svg text,.smith-grid{font-family:"DejaVu Sans","Liberation Sans",Arial,sans-serif;fill:var(--grid-text)}
.ground{fill:var(--chart-ground)}
.grid{fill:none;stroke:var(--grid);stroke-width:1}
.axis{fill:none;stroke:var(--muted);stroke-width:1}
.arc{fill:none;stroke:var(--arc);stroke-width:2.5}
.trace{fill:none;stroke:var(--trace);stroke-width:2.5}
.edge{fill:var(--trace)}
.zb{fill:var(--zb)}
.zin{fill:none;stroke:var(--zin);stroke-width:2}
.conj-za{fill:var(--conj-za)}
.label{fill:var(--ink);paint-order:stroke;stroke:var(--chart-ground);stroke-width:3px;stroke-linejoin:round}
.leader{fill:none;stroke:var(--ink);stroke-width:1}
.band{fill:var(--band)}
.curve{fill:none;stroke:var(--curve);stroke-width:2}
.board-curve{fill:none;stroke:var(--board);stroke-width:2;stroke-dasharray:7 3}
.reported-curve{fill:none;stroke:var(--on-board);stroke-width:2}
.on-board{fill:none;stroke:var(--on-board);stroke-width:2}
.other-curve{fill:none;stroke:var(--muted);stroke-width:1.5}
.line-strip{fill:var(--arc)}
.stub-strip{fill:var(--trace)}
.feed,.ground-mark{fill:none;stroke:var(--ink);stroke-width:1.5}
.terminal{fill:var(--page);stroke:var(--ink);stroke-width:1.5}
.stub-network text{fill:var(--ink)}
h3{font-size:15px;line-height:20px;margin:12px 0 8px}
.limit{fill:none;stroke:var(--limit);stroke-width:1.5;stroke-dasharray:6 4}
.design-frequency{fill:none;stroke:var(--muted);stroke-width:1;stroke-dasharray:2 3}
.entry{display:block;padding-left:14px;text-indent:-14px}
.key{display:inline-block;width:10px;height:10px;border-radius:5px;margin:0 3px 0 0;vertical-align:-1px}
.key.ring{box-sizing:border-box;border:2px solid var(--zin)}
.key.ring.on-board{border-color:var(--on-board)}
.key.line{height:3px;border-radius:0;vertical-align:3px}
section.rows{break-inside:auto;page-break-inside:auto}
table.rows{max-width:none}
footer{border-top:1px solid var(--rule);padding-top:8px;color:var(--muted);font-size:12px;line-height:16px}
@page{margin:12mm}
@media print{body{padding:0;max-width:none}}
)css";

// Below 660 px the tables have no room beside the Smith chart: the pictures
// stand under them. The return-loss plot then shrinks with the screen, to
// 0.57 at 420 px, and its texts grow so that they still read at 10 px and
// more; its last tick label may reach past its right edge into the page's
// margin.
constexpr std::string_view narrowLayout = R"css(
@media (max-width:660px){.design{grid-template-columns:minmax(0,1fr)}.return-loss{overflow:visible}.return-loss text{font-size:15px}}
@media (max-width:520px){.return-loss text{font-size:18px}}
)css";

// The sizes of the pictures' texts, which the placement of the Smith
// chart's labels counts on. The shared grid's texts, drawn where a chart
// uses them, take theirs from their group: a selector reaches no further
// up than the use.
std::string pictureTextSizes() {
  return "svg text,.smith-grid{font-size:" + coordinateText(pictureTextSize) +
         "px}\n.label{font-size:" + coordinateText(markerLabelSize) + "px}";
}

}  // namespace

std::string pageStyleSheet() {
  std::string css = ":root{color-scheme:light dark;";
  css += colourProperties(lightPalette);
  css += "}\n@media (prefers-color-scheme:dark){:root{";
  css += colourProperties(darkPalette);
  // Paper is light whatever the screen's theme.
  css += "}}\n@media print{:root{color-scheme:light;";
  css += colourProperties(lightPalette);
  css += "}}";
  css += layout;
  css += pictureTextSizes();
  css += narrowLayout;
  return css;
}

}  // namespace msmatch

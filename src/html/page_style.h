#pragma once
// The look of the report page: the colours of its two themes and the style
// sheet that carries them. The markers of the Smith chart have colours of
// their own in each theme, so that a picture of the page shows where they
// stand.
#include <string>
#include <string_view>

namespace msmatch {

// Each colour as "#rrggbb".
struct Palette {
  std::string_view page;            // the page's background
  std::string_view ink;             // text
  std::string_view muted;           // labels, captions
  std::string_view rule;            // lines between sections, table rules
  std::string_view chartGround;     // the ground of the Smith chart, found nowhere else
  std::string_view grid;            // the chart's circles and arcs, the plot's grid
  std::string_view gridText;        // their values
  std::string_view arc;             // the section's arc
  std::string_view trace;           // the impedance over the band
  std::string_view zb;              // the marker of Zb
  std::string_view inputImpedance;  // the ring at the arc's end
  std::string_view conjugateZa;     // the marker of conj(Za)
  std::string_view band;            // the band's shading in the return-loss plot
  std::string_view curve;           // the return-loss curve
  std::string_view limit;           // the 14 dB line of VSWR 1.5
  std::string_view board;           // the board design's return-loss curve
  std::string_view onBoard;         // the reported strip on the board: curve and marker
};

inline constexpr Palette lightPalette{"#fdfdfb", "#1d1d1b", "#5d5b55", "#d9d5c9", "#f3f0e4",
                                      "#bdb7a3", "#6f6a5a", "#7b1fa2", "#e65100", "#c62828",
                                      "#2e7d32", "#1565c0", "#dcebd6", "#1d1d1b", "#c62828",
                                      "#00838f", "#ad1457"};
inline constexpr Palette darkPalette{"#15171b", "#e6e4de", "#a4a199", "#3a3d44", "#20242b",
                                     "#4f5560", "#9ca1aa", "#ce93d8", "#ffb74d", "#ff6b6b",
                                     "#81c784", "#64b5f6", "#24382a", "#e6e4de", "#ff6b6b",
                                     "#4dd0e1", "#f48fb1"};

// The page's style sheet: both themes (the browser's choice, light on paper),
// A4 and letter, each section kept on one sheet. Raw text (isRawText of the
// markup writer): the page writes it as it stands.
std::string pageStyleSheet();

}  // namespace msmatch

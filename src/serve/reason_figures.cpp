#include "serve/reason_figures.h"

#include "numeric/invariant.h"
#include "serve/derived_figures.h"

namespace msmatch {
namespace {

constexpr std::string_view ohms = " \u03a9";
constexpr std::string_view ohmsSquared = " \u03a9\u00b2";
constexpr std::string_view inches = " in";

class FigureList {
 public:
  explicit FigureList(ReasonFigures& figures) : f_(figures) {}
  void stored(std::string_view name, std::string_view label, std::string_view unit, Real value) {
    add({name, label, unit, value, true});
  }
  void derived(std::string_view name, std::string_view label, std::string_view unit, double value) {
    add({name, label, unit, value, false});
  }

 private:
  void add(const ReasonFigure& figure) {
    MSMATCH_ASSERT(f_.count < ReasonFigures::capacity);
    f_.figures[f_.count++] = figure;
  }
  ReasonFigures& f_;
};

// Every cause below the heading comes after the line impedance and the
// electrical length were stored.
void addSection(FigureList& list, const DesignQuantities& q) {
  list.stored("line_impedance_ohms", "Line impedance needed", ohms, q.lineImpedance);
  list.derived("electrical_length_deg", "Electrical length", "\u00b0",
               degreesOf(q.wavelengthFraction));
  list.stored("wavelengths", "Electrical length in wavelengths", " \u03bb", q.wavelengthFraction);
}

}  // namespace

const ReasonFigure* ReasonFigures::find(std::string_view name) const {
  for (const ReasonFigure& figure : *this) {
    if (figure.name == name) return &figure;
  }
  return nullptr;
}

ReasonFigures reasonFiguresOf(const ServedRequest& served) {
  ReasonFigures figures;
  const NoMatch* noMatch = served.noMatch();
  if (noMatch == nullptr) return figures;
  FigureList list(figures);
  const DesignQuantities& q = noMatch->quantities;
  switch (noMatch->cause) {
    case DesignOutcome::equalResistances:
      list.stored("resistance_ohms", "Real part of Za and of Zb", ohms, served.request.zaReal);
      break;
    case DesignOutcome::noRealLineImpedance:
      list.stored("line_impedance_squared_ohms_squared", "Square of the line impedance",
                  ohmsSquared, q.lineImpedanceSquared);
      break;
    case DesignOutcome::zeroFrequency:
    case DesignOutcome::dielectricNotPositive:
    case DesignOutcome::substrateNotPositive:
    case DesignOutcome::conductorNotPositive: addSection(list, q); break;
    case DesignOutcome::noStripNarrowEnough:
      addSection(list, q);
      // With a positive correction the first pass measured the strip of zero
      // width, and the last pass that measured stepped back from its strip.
      if (q.thicknessCorrection > 0) {
        list.stored("narrowest_strip_impedance_ohms", "Narrowest strip", ohms, q.stripImpedance);
      }
      list.stored("thickness_correction_in", "Thickness correction", inches, q.thicknessCorrection);
      break;
    case DesignOutcome::noStripWideEnough:
      // The last pass measured the strip whose width the step no longer moves.
      addSection(list, q);
      list.stored("widest_strip_width_in", "Widest strip reached", inches, q.stripWidth);
      list.stored("widest_strip_impedance_ohms", "Its impedance", ohms, q.stripImpedance);
      break;
    case DesignOutcome::negativeWidth:
      addSection(list, q);
      list.stored("width_below_zero_in", "Width the search ended on", inches, q.stripWidth);
      list.stored("thickness_correction_in", "Thickness correction", inches, q.thicknessCorrection);
      break;
    case DesignOutcome::matched: break;
  }
  return figures;
}

}  // namespace msmatch

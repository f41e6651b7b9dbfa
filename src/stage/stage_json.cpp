#include "stage/stage_json.h"

#include <complex>
#include <numbers>
#include <string_view>

#include "amplifier/transistor_circles.h"
#include "json/request_json.h"
#include "numeric/physical_constants.h"
#include "stage/stage_words.h"

namespace msmatch {
namespace {

using amplifier::Complex;

void pair(JsonWriter& out, std::string_view name, Complex value) {
  out.numberPair(name, value.real(), value.imag());
}

// Port 1's and port 2's resistance, as a pair.
void resistances(JsonWriter& out, std::string_view name, amplifier::PortResistances value) {
  out.numberPair(name, value.port1Ohms, value.port2Ohms);
}

void number(JsonWriter& out, std::string_view name, double value) {
  out.key(name);
  out.number(value);
}

// Plus zero for a negative zero's angle, as every other form shows it.
double degreesOf(Complex value) { return std::arg(value) * 180 / std::numbers::pi + 0.0; }

void writeStageValues(JsonWriter& out, const StageRequest& r) {
  out.key("stage");
  out.beginObject();
  number(out, "frequency_ghz", r.frequencyGhz);
  number(out, "source_ohms", r.sourceOhms);
  number(out, "load_ohms", r.loadOhms);
  number(out, "dielectric_constant", r.board.dielectricConstant);
  number(out, "substrate_thickness_in", r.board.substrateThicknessIn);
  number(out, "conductor_thickness_in", r.board.conductorThicknessIn);
  number(out, "substrate_thickness_mm", millimetresPerInch * r.board.substrateThicknessIn);
  number(out, "conductor_thickness_mm", millimetresPerInch * r.board.conductorThicknessIn);
  out.endObject();
}

// A reflection as a pair and as magnitude and angle, the way it is quoted.
void reflection(JsonWriter& out, std::string_view name, Complex gamma) {
  pair(out, name, gamma);
  number(out, std::string(name) + "_magnitude", std::abs(gamma));
  number(out, std::string(name) + "_angle_deg", degreesOf(gamma));
}

void writeMatch(JsonWriter& out, const amplifier::TransistorFigures& f) {
  out.key("conjugate_match");
  if (!f.match) return out.null();
  out.beginObject();
  reflection(out, "gamma_source", f.match->gammaSource);
  reflection(out, "gamma_load", f.match->gammaLoad);
  pair(out, "source_impedance_ohms", f.match->sourceImpedance);
  pair(out, "load_impedance_ohms", f.match->loadImpedance);
  number(out, "maximum_available_gain", f.match->maximumAvailableGain);
  number(out, "maximum_available_gain_db", f.match->maximumAvailableGainDb);
  out.endObject();
}

void writeCircle(JsonWriter& out, const amplifier::Circle& circle) {
  pair(out, "centre", circle.centre);
  number(out, "radius", circle.radius);
}

void writeStabilityCircle(JsonWriter& out, std::string_view name,
                          const std::optional<amplifier::StabilityCircle>& circle) {
  out.key(name);
  if (!circle) return out.null();
  out.beginObject();
  writeCircle(out, circle->circle);
  out.key("stable_inside");
  out.boolean(circle->stableInside);
  out.endObject();
}

void writeLevelCircles(JsonWriter& out, std::string_view name, std::string_view level,
                       const std::vector<amplifier::LevelCircle>& circles) {
  out.key(name);
  out.beginArray();
  for (const amplifier::LevelCircle& c : circles) {
    out.beginObject();
    number(out, level, c.levelDb);
    writeCircle(out, c.circle);
    out.endObject();
  }
  out.endArray();
}

// The noise parameters at the frequency and the circles on both planes,
// every centre against the port's reference.
void writeNoiseAndCircles(JsonWriter& out, const StageTransistor& t) {
  out.key("noise");
  if (t.noise) {
    out.beginObject();
    number(out, "minimum_noise_figure_db", t.noise->minimumNoiseFigureDb);
    reflection(out, "gamma_optimum", t.noise->optimumReflection);
    number(out, "normalised_noise_resistance", t.noise->normalisedNoiseResistance);
    out.endObject();
  } else {
    out.null();
  }
  const amplifier::TransistorCircles circles = amplifier::transistorCircles(t.figures, t.noise);
  out.key("circles");
  out.beginObject();
  writeStabilityCircle(out, "input_stability", circles.inputStability);
  writeStabilityCircle(out, "output_stability", circles.outputStability);
  writeLevelCircles(out, "available_gain", "gain_db", circles.availableGain);
  writeLevelCircles(out, "operating_gain", "gain_db", circles.operatingGain);
  writeLevelCircles(out, "noise", "noise_figure_db", circles.noise);
  out.endObject();
}

void writeTransistor(JsonWriter& out, const StageTransistor& t, int position) {
  const amplifier::TransistorFigures& f = t.figures;
  out.beginObject();
  out.key("transistor");
  out.integer(position);
  out.key("file");
  out.string(t.file);
  resistances(out, "file_reference_ohms", t.fileReferences);
  out.key("interpolated");
  out.boolean(t.interpolated);
  resistances(out, "reference_ohms", f.references);
  out.key("renormalised");
  out.boolean(renormalised(t));
  pair(out, "s11", f.s.s11);
  pair(out, "s21", f.s.s21);
  pair(out, "s12", f.s.s12);
  pair(out, "s22", f.s.s22);
  number(out, "rollett_k", f.stability.rollettK);
  pair(out, "delta", f.stability.delta);
  number(out, "delta_magnitude", f.stability.deltaMagnitude);
  number(out, "mu", f.stability.mu);
  number(out, "mu_prime", f.stability.muPrime);
  out.key("unconditionally_stable");
  out.boolean(f.stability.unconditionallyStable);
  // null where there is none, as for the match below.
  out.key("maximum_stable_gain");
  f.maximumStableGain ? out.number(*f.maximumStableGain) : out.null();
  out.key("maximum_stable_gain_db");
  f.maximumStableGainDb ? out.number(*f.maximumStableGainDb) : out.null();
  writeMatch(out, f);
  if (f.impedances) {
    pair(out, "input_impedance_ohms", f.impedances->input);
    pair(out, "output_impedance_ohms", f.impedances->output);
  } else {
    out.key("input_impedance_ohms");
    out.null();
    out.key("output_impedance_ohms");
    out.null();
  }
  if (f.noMatch) {
    const amplifier::NoMatchWords words = amplifier::wordsOf(*f.noMatch);
    out.key("reason");
    out.string(words.reason);
    out.key("message");
    out.string(words.message);
  }
  writeNoiseAndCircles(out, t);
  out.endObject();
}

void writeReflections(JsonWriter& out, const StageDesign& stage) {
  out.key("chosen_reflections");
  if (!stage.reflections) return out.null();
  const StageReflections& r = *stage.reflections;
  out.beginObject();
  out.key("input_match");
  out.string(stage.request.inputMatch == InputMatch::noise ? "noise" : "conjugate");
  out.key("transistors");
  out.beginArray();
  for (std::size_t i = 0; i < r.transistors.size(); ++i) {
    const TransistorReflections& t = r.transistors[i];
    const amplifier::PortResistances& ohms = stage.transistors[i].figures.references;
    out.beginObject();
    reflection(out, "gamma_source", t.gammaSource);
    reflection(out, "gamma_load", t.gammaLoad);
    pair(out, "source_impedance_ohms", amplifier::impedanceOf(t.gammaSource, ohms.port1Ohms));
    pair(out, "load_impedance_ohms", amplifier::impedanceOf(t.gammaLoad, ohms.port2Ohms));
    out.key("stable");
    out.boolean(t.stable);
    out.endObject();
  }
  out.endArray();
  number(out, "transducer_gain", r.transducerGain);
  number(out, "transducer_gain_db", r.transducerGainDb);
  out.key("noise_figure_db");
  r.noiseFigureDb ? out.number(*r.noiseFigureDb) : out.null();
  out.key("second_without_noise");
  out.boolean(r.secondWithoutNoise);
  out.key("warnings");
  out.beginArray();
  for (const std::string& warning : r.warnings) out.string(warning);
  out.endArray();
  out.endObject();
}

void writeNetwork(JsonWriter& out, const StageNetwork& network) {
  out.beginObject();
  out.key("network");
  out.string(stageNetworkWord(network.network));
  out.key("request_line");
  if (!network.requestLine) {
    out.null();
    out.key("answer");
    out.null();
    out.key("reason");
    out.string("no_conjugate_match");
    out.key("message");
    out.string(missingNetworkMessage(network));
  } else {
    out.string(*network.requestLine);
    out.key("answer");
    writeServedRequest(out, network.served);
  }
  out.endObject();
}

template <typename Of>
void numbers(JsonWriter& out, std::string_view name, const std::vector<AmplifierPoint>& points,
             Of of) {
  out.key(name);
  out.beginArray();
  for (const AmplifierPoint& p : points) out.number(of(p));
  out.endArray();
}

// One array per transistor.
template <typename Of>
void perTransistor(JsonWriter& out, std::string_view name, const StageAmplifier& a,
                   std::size_t transistors, Of of) {
  out.key(name);
  out.beginArray();
  for (std::size_t t = 0; t < transistors; ++t) {
    out.beginArray();
    for (const AmplifierPoint& p : a.points) out.number(of(p.stability[t]));
    out.endArray();
  }
  out.endArray();
}

void writeBand(JsonWriter& out, std::string_view name,
               const std::optional<amplifier::ResponseBand>& band) {
  out.key(name);
  if (!band) return out.null();
  out.beginObject();
  number(out, "low_ghz", band->lowGhz);
  number(out, "high_ghz", band->highGhz);
  number(out, "width_ghz", band->highGhz - band->lowGhz);
  number(out, "fraction", band->fraction);
  out.key("low_at_data_end");
  out.boolean(band->lowAtDataEnd);
  out.key("high_at_data_end");
  out.boolean(band->highAtDataEnd);
  out.endObject();
}

void optionalNumber(JsonWriter& out, std::string_view name, const std::optional<double>& value) {
  out.key(name);
  value ? out.number(*value) : out.null();
}

void writeLimit(JsonWriter& out, const PortLimit& limit) {
  out.beginObject();
  out.key("transistor");
  out.integer(limit.transistor);
  out.key("port");
  out.string(limit.port);
  pair(out, "impedance_ohms", limit.impedanceOhms);
  out.key("circuit");
  if (limit.bound) {
    const amplifier::BodeFanoBound& b = *limit.bound;
    out.string(amplifier::circuitWord(b.circuit));
    number(out, "resistance_ohms", b.resistanceOhms);
    const bool capacitor = b.circuit == amplifier::PortCircuit::parallelRC ||
                           b.circuit == amplifier::PortCircuit::seriesRC;
    number(out, capacitor ? "farads" : "henries", b.reactivePart);
    number(out, "fit_error", b.fitError);
    number(out, "bound_ghz", b.widestBandGhz);
    number(out, "bound_fraction", b.widestFraction);
  } else {
    out.null();
  }
  optionalNumber(out, "designed_band_ghz", limit.designedBandGhz);
  optionalNumber(out, "bode_fano_fraction", limit.boundFraction);
  out.endObject();
}

void writeAmplifier(JsonWriter& out, const StageDesign& stage) {
  const AmplifierOrReason& made = stage.amplifier;
  out.key("amplifier");
  if (!made.amplifier) {
    out.null();
    out.key("amplifier_reason");
    out.string(made.reason);
    out.key("amplifier_message");
    out.string(made.message);
    return;
  }
  const StageAmplifier& a = *made.amplifier;
  const std::size_t count = stage.transistors.size();
  out.beginObject();
  numbers(out, "frequencies_ghz", a.points, [](const AmplifierPoint& p) { return p.frequencyGhz; });
  out.key("file_frequencies");
  out.beginArray();
  for (const AmplifierPoint& p : a.points) out.boolean(p.ofFile);
  out.endArray();
  numbers(out, "transducer_gain_db", a.points,
          [](const AmplifierPoint& p) { return p.figures.transducerGainDb; });
  numbers(out, "input_return_loss_db", a.points,
          [](const AmplifierPoint& p) { return p.figures.inputReturnLossDb; });
  numbers(out, "output_return_loss_db", a.points,
          [](const AmplifierPoint& p) { return p.figures.outputReturnLossDb; });
  perTransistor(out, "rollett_k", a, count,
                [](const amplifier::Stability& s) { return s.rollettK; });
  perTransistor(out, "mu", a, count, [](const amplifier::Stability& s) { return s.mu; });
  out.key("potentially_unstable_ghz");
  out.beginArray();
  for (std::size_t t = 0; t < count; ++t) {
    out.beginArray();
    for (const AmplifierPoint& p : a.points) {
      if (!p.stability[t].unconditionallyStable) out.number(p.frequencyGhz);
    }
    out.endArray();
  }
  out.endArray();
  number(out, "gain_at_f0_db", a.gainAtCentreDb);
  writeBand(out, "input_vswr_1_5_band", a.inputBand);
  writeBand(out, "output_vswr_1_5_band", a.outputBand);
  writeBand(out, "gain_1_db_band", a.gainBand);
  out.key("bode_fano");
  out.beginArray();
  for (const PortLimit& limit : a.limits) writeLimit(out, limit);
  out.endArray();
  out.endObject();
}

}  // namespace

void writeStageJson(JsonWriter& out, const StageDesign& stage) {
  out.beginObject();
  writeStageValues(out, stage.request);
  out.key("transistors");
  out.beginArray();
  int position = 0;
  for (const StageTransistor& t : stage.transistors) writeTransistor(out, t, ++position);
  out.endArray();
  writeReflections(out, stage);
  out.key("networks");
  out.beginArray();
  for (const StageNetwork& network : stage.networks) writeNetwork(out, network);
  out.endArray();
  writeAmplifier(out, stage);
  out.endObject();
  out.endLine();
}

}  // namespace msmatch

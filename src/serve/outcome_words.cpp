#include "serve/outcome_words.h"

#include "network/end_limits.h"

namespace msmatch {

namespace {

struct OutcomeWord {
  std::string_view operator()(const Designed&) const { return "design"; }
  std::string_view operator()(const NoMatch&) const { return "no_match"; }
  std::string_view operator()(const Rejected&) const { return "rejected"; }
  std::string_view operator()(const Faulted&) const { return "fault"; }
  std::string_view operator()(const Skipped&) const { return "skipped"; }
};

}  // namespace

std::string_view outcomeWord(const ServedOutcome& outcome) {
  return std::visit(OutcomeWord{}, outcome);
}

OutcomeWords wordsOfSkippedLine(ReadWord lineWord) {
  if (lineWord == ReadWord::commentLine) {
    return {"comment_line", "a comment: the first character other than a blank is #"};
  }
  return {"blank_line", "the line is empty or holds only blanks"};
}

std::string_view readWord(ReadWord word) {
  switch (word) {
    case ReadWord::blankLine: return "blank_line";
    case ReadWord::commentLine: return "comment_line";
    case ReadWord::skippedText: return "skipped_text";
    case ReadWord::emptyField: return "empty_field";
    case ReadWord::missingFields: return "missing_fields";
    case ReadWord::noSeparator: return "no_separator";
    case ReadWord::noDigits: return "no_digits";
    case ReadWord::tooManyDigits: return "too_many_digits";
    case ReadWord::exponentWithoutDigits: return "exponent_without_digits";
    case ReadWord::exponentOutOfRange: return "exponent_out_of_range";
    case ReadWord::basedNumberOutOfRange: return "based_number_out_of_range";
    case ReadWord::textAfterNinthField: return "text_after_ninth_field";
    case ReadWord::lineCut: break;
  }
  return "line_cut";
}

OutcomeWords wordsOf(DesignOutcome cause) {
  switch (cause) {
    case DesignOutcome::equalResistances:
      return {"equal_resistances", "Za and Zb have the same real part"};
    case DesignOutcome::noRealLineImpedance:
      return {"no_real_line_impedance", "no real line impedance matches these impedances"};
    case DesignOutcome::zeroFrequency: return {"zero_frequency", "the frequency is zero"};
    case DesignOutcome::dielectricNotPositive:
      return {"dielectric_not_positive", "the dielectric constant is not above zero"};
    case DesignOutcome::substrateNotPositive:
      return {"substrate_not_positive", "the substrate thickness is not above zero"};
    case DesignOutcome::conductorNotPositive:
      return {"conductor_not_positive", "the conductor thickness is not above zero"};
    case DesignOutcome::noStripNarrowEnough:
      return {"no_strip_narrow_enough",
              "the line impedance is above that of the narrowest strip, or the conductor is too "
              "thick for the substrate"};
    case DesignOutcome::noStripWideEnough:
      return {"no_strip_wide_enough",
              "the line impedance is below that of the widest strip the search reaches"};
    case DesignOutcome::negativeWidth:
      return {"negative_width", "the strip width would be below zero"};
    case DesignOutcome::matched: break;
  }
  return {"matched", "a section matches"};  // never a cause of no match
}

OutcomeWords wordsOf(Rejection rejection) {
  switch (rejection) {
    case Rejection::networkTypeOutOfRange:
      return {"network_type_out_of_range", "the network type is not between 1 and 3"};
    case Rejection::reactiveSource:
      return {"reactive_source", "the source of an input network must be purely resistive"};
  }
  return {"", ""};
}

std::string_view faultKindWord(FaultCode code) {
  switch (code) {
    case FaultCode::invalidOperation: return "invalid_operation";
    case FaultCode::overflow: return "overflow";
    case FaultCode::divisionByZero: return "division_by_zero";
    case FaultCode::none: break;
  }
  return "none";
}

std::string_view faultMessage(FaultCode code) {
  switch (code) {
    case FaultCode::invalidOperation:
      return "invalid operation: the square root of a negative number, or 0 divided by 0";
    case FaultCode::overflow: return "overflow: a value too large for single precision";
    case FaultCode::divisionByZero: return "division by zero";
    case FaultCode::none: break;
  }
  return "";
}

std::string_view networkWord(NetworkKind network) {
  switch (network) {
    case NetworkKind::input: return "input";
    case NetworkKind::output: return "output";
    case NetworkKind::interstage: return "interstage";
  }
  return "";
}

// The words name the largest Q as a figure.
static_assert(stub::maximumEndQ == 1000);
OutcomeWords wordsOf(stub::StubVerdict verdict) {
  switch (verdict) {
    case stub::StubVerdict::outOfReach:
      return {"out_of_reach",
              "a line of the impedance given cannot reach conj(Za) from Zb: conj(Za)'s "
              "conductance lies outside the range it sweeps out"};
    case stub::StubVerdict::endNotPassive:
      return {"end_not_passive",
              "Za or Zb has a negative real part or is not finite: the single stub is designed "
              "only between ends with positive real parts, and no lossless network matches an "
              "active end to a passive one"};
    case stub::StubVerdict::endWithoutResistance:
      return {"end_without_resistance",
              "Za or Zb is a pure reactance: the single stub is designed only between ends "
              "with positive real parts, and no lossless network matches a pure reactance to "
              "an end with resistance"};
    case stub::StubVerdict::endQTooHigh:
      return {"end_q_too_high",
              "the Q of Za or Zb (|X| / R) is above 1000: no board builds the network its "
              "match needs"};
    case stub::StubVerdict::impedanceNotPositive:
      return {"impedance_not_positive", "the stub impedance is not above zero"};
    case stub::StubVerdict::designed: break;
  }
  return {"", ""};
}

std::string_view stubEndWord(stub::StubEnd end) {
  return end == stub::StubEnd::open ? "open" : "short";
}

std::string_view stubStripWord(board::WidthVerdict verdict, StubStrip strip) {
  const bool line = strip == StubStrip::seriesLine;
  switch (verdict) {
    case board::WidthVerdict::impedanceTooHigh:
      return line ? "line_impedance_above_model" : "stub_impedance_above_model";
    case board::WidthVerdict::impedanceTooLow:
      return line ? "line_impedance_below_model" : "stub_impedance_below_model";
    case board::WidthVerdict::boardOutsideModel: return "board_outside_model";
    case board::WidthVerdict::found: break;
  }
  return "";
}

// The words name the largest Q and the most sections as figures.
static_assert(network::maximumEndQ == 1000 && transformer::maximumSections == 7);
OutcomeWords wordsOf(transformer::TransformerNetworkVerdict verdict) {
  using transformer::TransformerNetworkVerdict;
  switch (verdict) {
    case TransformerNetworkVerdict::endNotPassive:
      return {"end_not_passive",
              "Za or Zb has a negative real part or is not finite: the transformer is designed "
              "only between ends with positive real parts"};
    case TransformerNetworkVerdict::endWithoutResistance:
      return {"end_without_resistance",
              "Za or Zb is a pure reactance: the transformer is designed only between ends "
              "with positive real parts"};
    case TransformerNetworkVerdict::endQTooHigh:
      return {"end_q_too_high",
              "the Q of Za or Zb (|X| / R) is above 1000: no board builds the network its "
              "match needs"};
    case TransformerNetworkVerdict::impedanceNotPositive:
      return {"impedance_not_positive", "the end lines' impedance is not above zero"};
    case TransformerNetworkVerdict::rippleNotBelowEnds:
      return {"ripple_not_below_ends",
              "the ripple is not below the mismatch of the transformer's real ends, "
              "(r - 1) / (r + 1): no band has it"};
    case TransformerNetworkVerdict::notConverged:
      return {"transformer_not_converged",
              "the synthesis did not hold its equations to double precision"};
    case TransformerNetworkVerdict::designed: break;
  }
  return {"", ""};
}

std::string_view stubBoardWord(const stub::StubOnBoard& laid) {
  if (laid.line.verdict != board::WidthVerdict::found) {
    return stubStripWord(laid.line.verdict, StubStrip::seriesLine);
  }
  return stubStripWord(laid.stub.verdict, StubStrip::stub);
}

}  // namespace msmatch

#include "touchstone/touchstone_writer.h"

#include <cmath>
#include <cstddef>
#include <optional>
#include <string_view>

#include "touchstone/number_tokens.h"

namespace msmatch::touchstone {

namespace {

void appendNumber(std::string& text, double value) {
  text += ' ';
  text += ShortestText(value).view();
}

void appendComment(std::string& text, std::string_view comment) {
  // A line break of any kind in a comment starts another comment line.
  std::size_t start = 0;
  while (true) {
    const std::size_t end = comment.find_first_of("\r\n", start);
    const std::string_view line = comment.substr(start, end - start);
    text += line.empty() ? "!" : "! ";
    text += line;
    text += '\n';
    if (end == std::string_view::npos) return;
    start = end + 1;
  }
}

std::optional<Refusal> whatIsWrong(double referenceOhms, const std::vector<TwoPortPoint>& points) {
  if (!(referenceOhms > 0) || !std::isfinite(referenceOhms)) {
    return Refusal{"the reference resistance is not a finite number above zero"};
  }
  if (points.empty()) return Refusal{"no points to write"};
  for (std::size_t i = 0; i < points.size(); ++i) {
    const TwoPortPoint& point = points[i];
    if (!(point.frequencyGhz >= 0) || !std::isfinite(point.frequencyGhz)) {
      return Refusal{"point " + std::to_string(i + 1) +
                     ": the frequency is not a finite number from zero"};
    }
    if (i > 0 && !(point.frequencyGhz > points[i - 1].frequencyGhz)) {
      return Refusal{"point " + std::to_string(i + 1) +
                     ": the frequency is not above the one before"};
    }
    for (const Complex& s : {point.s11, point.s21, point.s12, point.s22}) {
      if (!std::isfinite(s.real()) || !std::isfinite(s.imag())) {
        return Refusal{"point " + std::to_string(i + 1) + ": a parameter is not finite"};
      }
    }
  }
  return std::nullopt;
}

void appendRecords(std::string& text, const std::vector<TwoPortPoint>& points) {
  for (const TwoPortPoint& point : points) {
    text += ShortestText(point.frequencyGhz).view();
    for (const Complex& s : {point.s11, point.s21, point.s12, point.s22}) {
      appendNumber(text, s.real());
      appendNumber(text, s.imag());
    }
    text += '\n';
  }
}

}  // namespace

OrRefusal<std::string> writeTouchstone(const std::vector<std::string>& comments,
                                       double referenceOhms,
                                       const std::vector<TwoPortPoint>& points) {
  if (std::optional<Refusal> wrong = whatIsWrong(referenceOhms, points)) return *std::move(wrong);
  std::string text;
  for (const std::string& comment : comments) appendComment(text, comment);
  text += "# GHz S RI R";
  appendNumber(text, referenceOhms);
  text += '\n';
  appendRecords(text, points);
  return text;
}

OrRefusal<std::string> writeTouchstone(const std::vector<std::string>& comments,
                                       std::array<double, 2> referenceOhms,
                                       const std::vector<TwoPortPoint>& points) {
  if (referenceOhms[0] == referenceOhms[1]) {
    return writeTouchstone(comments, referenceOhms[0], points);
  }
  for (const double ohms : referenceOhms) {
    if (std::optional<Refusal> wrong = whatIsWrong(ohms, points)) return *std::move(wrong);
  }
  std::string text;
  for (const std::string& comment : comments) appendComment(text, comment);
  text += "[Version] 2.0\n# GHz S RI R";
  appendNumber(text, referenceOhms[0]);
  text += "\n[Number of Ports] 2\n[Two-Port Data Order] 21_12\n[Number of Frequencies] ";
  text += std::to_string(points.size());
  text += "\n[Reference]\n";
  text += ShortestText(referenceOhms[0]).view();
  appendNumber(text, referenceOhms[1]);
  text += "\n[Network Data]\n";
  appendRecords(text, points);
  text += "[End]\n";
  return text;
}

std::vector<double> evenFrequencies(double lowGhz, double highGhz, int count) {
  std::vector<double> frequencies;
  if (count < 2) return frequencies;
  frequencies.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i + 1 < count; ++i) {
    frequencies.push_back(lowGhz + (highGhz - lowGhz) * i / (count - 1));
  }
  frequencies.push_back(highGhz);
  return frequencies;
}

}  // namespace msmatch::touchstone

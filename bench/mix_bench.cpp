// Every front end on the realistic mix of request lines (tests/support/
// request_mix.h), three in four designs and the rest no matches, rather than
// on the example line alone: the dialogue, --json, --csv and --html, each
// into a sink that counts its bytes, and beside them the floor, the least any
// program could do for the JSON answers of the same lines: read the lines,
// parse their nine numbers, format every number of the answers and write the
// same bytes. bench/README.md keeps the ratios of one run:
//   build/bench/msmatch_bench --benchmark_filter='^mix'
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/console_output.h"
#include "console/key_decoder.h"
#include "csv/csv_rows.h"
#include "dialogue/request_loop.h"
#include "html/html_report.h"
#include "html/markup_writer.h"
#include "json/json_lines.h"
#include "json/json_writer.h"
#include "request_mix.h"
#include "request_runs.h"
#include "scripted_console.h"

namespace msmatch {
namespace {

using bench::CountedBytes;
using testing::TextBytes;

constexpr std::uint64_t mixSeed = 29;
constexpr int linesPerRun = 1000;

const std::string& mixInput() {
  static const std::string lines = mix::mixLines(mixSeed, linesPerRun);
  return lines;
}

void reportBytes(benchmark::State& state, const CountedBytes& counted) {
  bench::reportTimePerRequest(state, linesPerRun);
  state.counters["bytesPerLine"] =
      static_cast<double>(counted.bytes) / (static_cast<double>(state.iterations()) * linesPerRun);
}

// One front end on the mix: its writer over a counting sink, the whole mix
// rendered and flushed each iteration.
template <typename Writer, typename Render>
void runMix(benchmark::State& state, const Render& render) {
  CountedBytes counted;
  Writer out(counted);
  for (auto _ : state) {
    TextBytes bytes(mixInput());
    render(bytes, out);
    out.flush();
  }
  reportBytes(state, counted);
}

void mixDialogue(benchmark::State& state) {
  runMix<ConsoleOutput>(state, [](TextBytes& bytes, ConsoleOutput& out) {
    PipedKeyDecoder keys(bytes);
    runDialogue(out, keys);
  });
}
BENCHMARK(mixDialogue)->Unit(benchmark::kMillisecond);

void mixJson(benchmark::State& state) {
  runMix<JsonWriter>(state, [](TextBytes& bytes, JsonWriter& out) { runJsonLines(bytes, out); });
}
BENCHMARK(mixJson)->Unit(benchmark::kMillisecond);

void mixCsv(benchmark::State& state) {
  runMix<CsvWriter>(state, [](TextBytes& bytes, CsvWriter& out) { runCsvRows(bytes, out); });
}
BENCHMARK(mixCsv)->Unit(benchmark::kMillisecond);

// The argument: how many lines have their full section (--html-sections);
// the page's default, and every line.
void mixHtml(benchmark::State& state) {
  const long long sections = state.range(0);
  runMix<MarkupWriter>(state, [sections](TextBytes& bytes, MarkupWriter& out) {
    runHtmlReport(bytes, out, "bench", {}, {}, sections);
  });
}
BENCHMARK(mixHtml)->Arg(defaultFullSections)->Arg(linesPerRun)->Unit(benchmark::kMillisecond);

// The JSON answers of the mix cut at their numbers: the text before each
// number, the number, and the text after the last.
struct CutAnswers {
  std::vector<std::string> texts;
  std::vector<double> numbers;
};

bool startsNumber(char c) { return c == '-' || (c >= '0' && c <= '9'); }
bool inNumber(char c) { return startsNumber(c) || c == '.' || c == 'e' || c == 'E' || c == '+'; }

CutAnswers cutAnswers(std::string_view json) {
  CutAnswers cut;
  std::string text;
  bool inString = false;
  for (std::size_t i = 0; i < json.size();) {
    const char c = json[i];
    if (inString || !startsNumber(c)) {
      if (c == '"' && (i == 0 || json[i - 1] != '\\')) inString = !inString;
      text += c;
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < json.size() && inNumber(json[end])) ++end;
    double number = 0;
    std::from_chars(json.data() + i, json.data() + end, number);
    cut.texts.push_back(std::move(text));
    text.clear();
    cut.numbers.push_back(number);
    i = end;
  }
  cut.texts.push_back(std::move(text));
  return cut;
}

// Parses the nine numbers of every line; their sum keeps the parse alive.
double parseRequests(std::string_view lines) {
  double sum = 0;
  const char* at = lines.data();
  const char* const end = at + lines.size();
  while (at < end) {
    for (int field = 0; field < 9; ++field) {
      double value = 0;
      at = std::from_chars(at, end, value).ptr + 1;  // past the comma or the line feed
      sum += value;
    }
  }
  return sum;
}

void mixFloor(benchmark::State& state) {
  testing::CapturedBytes answers;
  {
    JsonWriter out(answers);
    TextBytes bytes(mixInput());
    runJsonLines(bytes, out);
    out.flush();
  }
  const CutAnswers cut = cutAnswers(answers.text);
  CountedBytes counted;
  std::string written;
  written.reserve(answers.text.size());
  const auto writeAnswers = [&] {
    written.clear();
    char digits[32];
    for (std::size_t i = 0; i < cut.numbers.size(); ++i) {
      written += cut.texts[i];
      written.append(digits, std::to_chars(digits, digits + sizeof digits, cut.numbers[i]).ptr);
    }
    written += cut.texts.back();
  };
  writeAnswers();
  if (written != answers.text) {
    state.SkipWithError("the floor's bytes are not the JSON answers'");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(parseRequests(mixInput()));
    writeAnswers();
    counted.write(written.data(), written.size());
  }
  reportBytes(state, counted);
  state.counters["numbersPerLine"] = static_cast<double>(cut.numbers.size()) / linesPerRun;
}
BENCHMARK(mixFloor)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace msmatch

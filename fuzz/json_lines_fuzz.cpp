// The JSON lines on an arbitrary byte stream, as a pipe delivers it.
//
// Every answer must be one line of valid JSON (read by the tests' strict
// reader) and printable ASCII, numbered from 1 in order, with one of the five
// outcomes, the line as text and the list of what its reading passed over,
// and the run must leave no fault pending: whatever the bytes, the output
// stays something a script can read. A no match carries its single-stub
// network: designed, with a recommended solution among its solutions, each
// with its strips on the board or a word for why not; or a word for why
// there is none. An input whose length is a multiple of three is served
// with a stub impedance of 30 ohm, which often cannot reach.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "console/console_output.h"
#include "console/key_decoder.h"
#include "console/line_input.h"
#include "json/json_lines.h"
#include "json/json_writer.h"
#include "json_document.h"
#include "numeric/fault.h"
#include "numeric/number_model.h"
#include "scripted_console.h"

namespace {

// As in the dialogue's target: an input is cut after this many line ends, so
// that the time limit per input holds for any input (every request costs a
// few dozen passes of the width search at most).
constexpr int maxRequestLines = 256;

void checkSingleStub(const msmatch::testing::JsonValue& stub) {
  const std::vector<msmatch::testing::JsonValue>& solutions = stub["solutions"].items;
  if (!stub["reason"].isNull()) {
    if (stub["reason"].asString().empty() || !solutions.empty() || !stub["recommended"].isNull())
      std::abort();
    return;
  }
  if (solutions.empty() || solutions.size() > 4) std::abort();
  const auto recommended = stub["recommended"].as<long long>();
  if (recommended < 0 || recommended >= static_cast<long long>(solutions.size())) std::abort();
  for (const msmatch::testing::JsonValue& solution : solutions) {
    const std::string& end = solution["stub"].asString();
    if (end != "open" && end != "short") std::abort();
    for (const char* length : {"position_wavelengths", "stub_wavelengths"}) {
      const double wavelengths = solution[length].as<double>();
      if (!(wavelengths >= 0 && wavelengths < 0.5)) std::abort();
    }
    // Strips on the board, or the word for why not.
    if (solution["board"].isNull() == solution["board_reason"].isNull()) std::abort();
    if (!solution["board"].isNull()) (void)solution["board"]["check"]["return_loss_db"];
  }
}

void checkAnswer(std::string_view line, long long number) {
  for (const char c : line) {
    if (c < 0x20 || c > 0x7e) std::abort();
  }
  const msmatch::testing::JsonValue object = msmatch::testing::parseJson(line);
  if (object["line"].as<long long>() != number) std::abort();
  const std::string& outcome = object["outcome"].asString();
  if (outcome != "design" && outcome != "no_match" && outcome != "rejected" && outcome != "fault" &&
      outcome != "skipped")
    std::abort();
  // A blank or comment line holds no request; every other line stored one:
  // its seven values, the two thicknesses in millimetres too.
  if (object.has("request") == (outcome == "skipped")) std::abort();
  if (outcome != "skipped" && object["request"].keys().size() != 9) std::abort();
  // One character of text for each of the line's characters, at most a full
  // line of them, and every word of the reading within it, in column order.
  std::size_t characters = 0;
  for (const char c : object["text"].asString()) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
  }
  if (characters > static_cast<std::size_t>(msmatch::maxLineLength)) std::abort();
  // In column order: the list describes the text as it stands.
  long long lastColumn = 0;
  for (const msmatch::testing::JsonValue& entry : object["read"].items) {
    const long long column = entry["column"].as<long long>();
    if (column < lastColumn || column > static_cast<long long>(characters)) std::abort();
    lastColumn = column;
    if (entry["word"].asString().empty()) std::abort();
  }
  if (outcome == "no_match") checkSingleStub(object["single_stub"]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::size_t used = 0;
  for (int lineEnds = 0; used < size && lineEnds < maxRequestLines; ++used) {
    if (data[used] == '\n' || data[used] == '\r') ++lineEnds;
  }
  msmatch::clearPendingFault();
  msmatch::establishArithmeticSettings();
  msmatch::testing::TextBytes bytes(std::string(reinterpret_cast<const char*>(data), used));
  msmatch::testing::CapturedBytes output;
  msmatch::JsonWriter out(output);
  msmatch::ServiceOptions options;
  if (used % 3 == 0) options.stubImpedanceOhms = 30;
  msmatch::runJsonLines(bytes, out, options);
  out.flush();
  if (msmatch::pendingFault() != msmatch::FaultCode::none) std::abort();

  std::string_view text = output.text;
  long long number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) std::abort();  // every answer ends its line
    try {
      checkAnswer(text.substr(0, end), ++number);
    } catch (const std::exception&) {
      std::abort();  // not JSON, or a member missing
    }
    text.remove_prefix(end + 1);
  }
  if (number > maxRequestLines + 1) std::abort();
  return 0;
}

#include "stage/stage_networks.h"

#include <complex>
#include <cstddef>
#include <string_view>

#include "amplifier/transistor_impedances.h"
#include "console/field_text.h"
#include "console/key_decoder.h"
#include "serve/request_service.h"

namespace msmatch {
namespace {

using amplifier::Complex;

// The stage's request lines as the bytes of an input.
class TextBytes final : public ByteSource {
 public:
  explicit TextBytes(std::string_view text) : text_(text) {}
  bool nextByte(unsigned char& byte) override {
    if (at_ == text_.size()) return false;
    byte = static_cast<unsigned char>(text_[at_++]);
    return true;
  }
  bool nextByteWithin(int, unsigned char& byte) override { return nextByte(byte); }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

// The nine fields, commas between them, each number a text the field reader
// reads to the Real nearest it, as the request stores it.
std::string requestLine(int networkType, Complex za, Complex zb, const StageRequest& request) {
  std::string line = std::to_string(networkType);
  const double values[] = {za.real(),
                           za.imag(),
                           zb.real(),
                           zb.imag(),
                           request.frequencyGhz,
                           request.board.dielectricConstant,
                           request.board.substrateThicknessIn,
                           request.board.conductorThicknessIn};
  for (const double value : values) {
    line += ',';
    line += fieldTextOf(value);
  }
  return line;
}

std::vector<StageNetwork> plannedNetworks(
    const StageRequest& request,
    const std::vector<std::optional<amplifier::TransistorImpedances>>& impedances) {
  // A transistor without a conjugate match has no impedances to match.
  const std::optional<amplifier::TransistorImpedances> first = impedances.front();
  const std::optional<amplifier::TransistorImpedances> last = impedances.back();
  const int lastNumber = static_cast<int>(impedances.size());
  std::vector<StageNetwork> networks;
  const auto plan = [&](NetworkKind kind, int type, std::optional<Complex> za,
                        std::optional<Complex> zb, int without) {
    StageNetwork network{kind, std::nullopt, 0, {}};
    if (za && zb) {
      network.requestLine = requestLine(type, *za, *zb, request);
    } else {
      network.transistorWithoutMatch = without;
    }
    networks.push_back(std::move(network));
  };
  plan(NetworkKind::input, 1, Complex{request.sourceOhms, 0},
       first ? std::optional<Complex>(first->input) : std::nullopt, 1);
  plan(NetworkKind::output, 2, Complex{request.loadOhms, 0},
       last ? std::optional<Complex>(last->output) : std::nullopt, lastNumber);
  if (impedances.size() == 2) {
    // Impedance 3, the first's output, is Zb; impedance 4, the second's
    // input, is Za.
    plan(NetworkKind::interstage, 3, last ? std::optional<Complex>(last->input) : std::nullopt,
         first ? std::optional<Complex>(first->output) : std::nullopt, first ? 2 : 1);
  }
  return networks;
}

}  // namespace

std::vector<StageNetwork> designStageNetworks(const StageRequest& request,
                                              const std::vector<StageTransistor>& transistors) {
  std::vector<std::optional<amplifier::TransistorImpedances>> impedances;
  for (const StageTransistor& t : transistors) impedances.push_back(t.figures.impedances);
  return designStageNetworks(request, transistors, impedances);
}

std::vector<StageNetwork> designStageNetworks(
    const StageRequest& request, const std::vector<StageTransistor>& transistors,
    const std::vector<std::optional<amplifier::TransistorImpedances>>& impedances) {
  if (transistors.empty()) return {};
  std::vector<StageNetwork> networks = plannedNetworks(request, impedances);
  std::string lines;
  for (const StageNetwork& network : networks) {
    if (network.requestLine) lines += *network.requestLine + "\n";
  }
  TextBytes bytes(lines);
  RequestService service(bytes, ServiceOptions{.assessOnBoard = true,
                                               .stubImpedanceOhms = request.stubImpedanceOhms,
                                               .networks = request.networks});
  for (StageNetwork& network : networks) {
    if (network.requestLine) service.serveNext(network.served);
  }
  return networks;
}

FiledNetwork etchedNetworkOf(const StageRequest& request) {
  return request.networks.outcomesOwn ? FiledNetwork::outcomesOwn : FiledNetwork::listsRecommended;
}

}  // namespace msmatch

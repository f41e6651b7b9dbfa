#include "stage/stage_run.h"

#include <vector>

#include "html/markup_writer.h"
#include "json/json_writer.h"
#include "stage/stage_design.h"
#include "stage/stage_html.h"
#include "stage/stage_json.h"
#include "stage/stage_text.h"
#include "stage/stage_words.h"

namespace msmatch {
namespace {

std::string describedNetwork(const StageNetwork& network) {
  return "stage " + std::string(stageNetworkWord(network.network)) + " network";
}

constexpr std::string_view amplifierFileName = "stage-amplifier.s2p";

std::vector<std::string> fileNamesOf(const StageDesign& stage) {
  std::vector<std::string> names;
  for (const StageNetwork& network : stage.networks) {
    if (network.requestLine)
      names.push_back(stageNetworkFileName(stageNetworkWord(network.network)));
  }
  if (stage.amplifier.amplifier) names.emplace_back(amplifierFileName);
  return names;
}

// How a network's ports face the stage.
std::string cascading(const StageNetwork& network, std::size_t transistors) {
  const std::string last = std::to_string(transistors);
  switch (network.network) {
    case NetworkKind::input:
      return "port 1 faces Za, the source; port 2 faces Zb, transistor 1's input";
    case NetworkKind::output:
      return "port 1 faces Za, the load; port 2 faces Zb, transistor " + last + "'s output";
    case NetworkKind::interstage:
      return "port 1 faces Za, transistor 2's input; port 2 faces Zb, transistor 1's output";
  }
  return "";
}

std::vector<double> amplifierFrequencies(const StageDesign& stage) {
  std::vector<double> frequencies;
  if (!stage.amplifier.amplifier) return frequencies;
  for (const AmplifierPoint& p : stage.amplifier.amplifier->points) {
    frequencies.push_back(p.frequencyGhz);
  }
  return frequencies;
}

// The whole amplifier at its transistors' frequencies.
void writeAmplifierFile(NetworkFiles& files, const StageDesign& stage) {
  const StageRequest& r = stage.request;
  std::vector<touchstone::TwoPortPoint> points;
  for (const AmplifierPoint& p : stage.amplifier.amplifier->points) {
    if (p.ofFile) points.push_back({p.frequencyGhz, p.s.s11, p.s.s21, p.s.s12, p.s.s22});
  }
  std::string chain = "source | stage-input.s2p | " + stage.transistors.front().file;
  if (stage.transistors.size() == 2) {
    chain += " | stage-interstage.s2p turned round | " + stage.transistors.back().file;
  }
  chain += " | stage-output.s2p turned round | load";
  files.writePoints(
      amplifierFileName,
      {"the whole stage at its transistors' frequencies, each network as laid out on its board",
       "cascade: " + chain,
       "port 1 faces the source, port 2 the load; S-parameters against their resistances"},
      {r.sourceOhms, r.loadOhms}, points);
}

void writeForm(const StageDesign& stage, const StageRun& run, ByteSink& out,
               std::string_view version) {
  const StageForm form = run.form;
  switch (form) {
    case StageForm::text: {
      const std::string text = stageText(stage);
      out.write(text.data(), text.size());
      return;
    }
    case StageForm::json: {
      JsonWriter json(out);
      json.addMils(run.units == LengthUnit::mil);
      writeStageJson(json, stage);
      json.flush();
      return;
    }
    case StageForm::html: {
      MarkupWriter html(out);
      writeStagePage(html, stage, version);
      html.flush();
      return;
    }
  }
}

}  // namespace

OrRefusal<Done> runStage(const StageRun& run, ByteSink& out, std::string_view version) {
  const OrRefusal<StageDesign> designed = designStage(run.request);
  if (designed.refused()) return Refusal{designed.refusal()};
  const StageDesign& stage = designed.value();
  if (run.networkFiles) {
    const std::vector<std::string> names = fileNamesOf(stage);
    NetworkFiles files(*run.networkFiles, version);
    std::optional<Refusal> refused =
        files.refusal(std::vector<std::string_view>(names.begin(), names.end()));
    if (refused) return *std::move(refused);
    for (const StageNetwork& network : stage.networks) {
      if (!network.requestLine) continue;
      files.writeNamed(network.served, stageNetworkFileName(stageNetworkWord(network.network)),
                       describedNetwork(network), cascading(network, stage.transistors.size()),
                       amplifierFrequencies(stage));
    }
    if (stage.amplifier.amplifier) writeAmplifierFile(files, stage);
  }
  writeForm(stage, run, out, version);
  return Done{};
}

}  // namespace msmatch

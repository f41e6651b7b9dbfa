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

std::vector<std::string> fileNamesOf(const StageDesign& stage) {
  std::vector<std::string> names;
  for (const StageNetwork& network : stage.networks) {
    if (network.requestLine)
      names.push_back(stageNetworkFileName(stageNetworkWord(network.network)));
  }
  return names;
}

void writeForm(const StageDesign& stage, StageForm form, ByteSink& out, std::string_view version) {
  switch (form) {
    case StageForm::text: {
      const std::string text = stageText(stage);
      out.write(text.data(), text.size());
      return;
    }
    case StageForm::json: {
      JsonWriter json(out);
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
                       describedNetwork(network));
    }
  }
  writeForm(stage, run.form, out, version);
  return Done{};
}

}  // namespace msmatch

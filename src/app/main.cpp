#include <optional>

#include "app/command_line.h"
#include "app/front_ends.h"
#include "app/input_files.h"
#include "console/descriptor_writer.h"
#include "console/input_failure.h"
#include "msmatch_version.h"
#include "network_files/network_files.h"
#include "numeric/number_model.h"

// The program over its front ends: the command line chooses one row of the
// table in front_ends.cpp. Every way out comes back here, so that a failed
// output or input is reported once the front end has put the terminal back
// as it was.
int main(int argc, char** argv) {
  const msmatch::CommandLineChoice choice =
      msmatch::answerCommandLine(msmatch::frontEnds(), argc, argv);
  if (choice.reply) return msmatch::writeReply(*choice.reply);
  msmatch::FrontEndSettings settings = choice.settings;
  // DIR is opened once, checked before anything is read or written, and
  // every line's file is made in what was checked.
  std::optional<msmatch::NetworkFiles> lineFiles;
  if (msmatch::writesLineFiles(*choice.frontEnd, settings)) {
    lineFiles.emplace(*settings.networkFiles, msmatch::programVersion);
    if (const std::string refused = lineFiles->refusalForLines(); !refused.empty()) {
      return msmatch::writeReply({.exitStatus = msmatch::refusedStatus,
                                  .standardOutput = {},
                                  .standardError = refused + "\n"});
    }
    settings.lineFiles = &*lineFiles;
  }
  if (const auto refused = msmatch::takeInputFiles(choice.inputFiles)) {
    return msmatch::writeReply(*refused);
  }
  msmatch::establishArithmeticSettings();
  try {
    return choice.frontEnd->run(settings);
  } catch (const msmatch::NetworkFileFailure& failure) {
    // A network's file could not be written: what was answered is out.
    return msmatch::writeReply({.exitStatus = msmatch::outputFailureStatus,
                                .standardOutput = {},
                                .standardError = failure.message + "\n"});
  } catch (const msmatch::OutputFailure& failure) {
    // Standard output failed; the terminal is already back as it was.
    msmatch::reportOutputFailure(failure);
    return msmatch::outputFailureStatus;
  } catch (const msmatch::InputFailure& failure) {
    // Standard input failed: the same, with the reading's reason.
    msmatch::reportInputFailure(failure);
    return msmatch::inputFailureStatus;
  }
}

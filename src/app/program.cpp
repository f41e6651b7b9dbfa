#include "app/program.h"

#include <optional>

#include "app/command_line.h"
#include "app/front_ends.h"
#include "app/input_files.h"
#include "console/descriptor_writer.h"
#include "console/input_failure.h"
#include "msmatch_version.h"
#include "network_files/network_files.h"
#include "numeric/number_model.h"

namespace msmatch {

// The program over its front ends: the command line chooses one row of the
// table in front_ends.cpp. Every way out comes back here, so that a failed
// output or input is reported once the front end has put the terminal back
// as it was.
int runProgram(int argc, char** argv) {
  const CommandLineChoice choice = answerCommandLine(frontEnds(), argc, argv);
  if (choice.reply) return writeReply(*choice.reply);
  FrontEndSettings settings = choice.settings;
  // DIR is opened once, checked before anything is read or written, and
  // every line's file is made in what was checked.
  std::optional<NetworkFiles> lineFiles;
  if (writesLineFiles(*choice.frontEnd, settings)) {
    lineFiles.emplace(*settings.networkFiles, programVersion);
    if (const std::optional<Refusal> refused = lineFiles->refusalForLines()) {
      return writeReply({.exitStatus = refusedStatus,
                         .standardOutput = {},
                         .standardError = refused->message + "\n"});
    }
    settings.lineFiles = &*lineFiles;
  }
  if (const auto refused = takeInputFiles(choice.inputFiles)) {
    return writeReply(*refused);
  }
  establishArithmeticSettings();
  try {
    return choice.frontEnd->run(settings);
  } catch (const NetworkFileFailure& failure) {
    // A network's file could not be written: what was answered is out.
    return writeReply({.exitStatus = outputFailureStatus,
                       .standardOutput = {},
                       .standardError = failure.message + "\n"});
  } catch (const OutputFailure& failure) {
    // Standard output failed; the terminal is already back as it was.
    reportOutputFailure(failure);
    return outputFailureStatus;
  } catch (const InputFailure& failure) {
    // Standard input failed: the same, with the reading's reason.
    reportInputFailure(failure);
    return inputFailureStatus;
  }
}

}  // namespace msmatch

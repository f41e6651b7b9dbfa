// The console's sink on a descriptor that fails: the failure ends the run
// (OutputFailure) and is remembered, so every later write ends it too.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <gtest/gtest.h>

#include "console/console_output.h"
#include "console/descriptor_writer.h"

namespace msmatch {
namespace {

TEST(FileDescriptorSink, FailedWriteThrowsAndIsRemembered) {
  const int full = open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  FileDescriptorSink sink(full);
  ConsoleOutput out(sink);
  EXPECT_EQ(sink.failure(), 0);
  out.printString("ENTER DATA");
  try {
    out.flush();
    ADD_FAILURE() << "a write to /dev/full went through";
  } catch (const OutputFailure& failure) {
    EXPECT_EQ(failure.errorNumber, ENOSPC);
  }
  EXPECT_EQ(sink.failure(), ENOSPC);
  // The buffer was given up with the failed write; the next one fails at once.
  out.printString("?");
  try {
    out.flush();
    ADD_FAILURE() << "the failure was forgotten";
  } catch (const OutputFailure& failure) {
    EXPECT_EQ(failure.errorNumber, ENOSPC);
  }
  close(full);
}

}  // namespace
}  // namespace msmatch

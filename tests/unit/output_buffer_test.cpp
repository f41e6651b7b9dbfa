// The buffer in front of every writer's sink: bytes arrive whole and in
// order whatever the sizes of the pieces, and a failed send is never sent
// again.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/output_buffer.h"
#include "scripted_console.h"

namespace msmatch {
namespace {

using testing::RecordedWrites;

TEST(OutputBuffer, PiecesOfEverySizeArriveInOrderInFullBuffers) {
  RecordedWrites sink;
  OutputBuffer<8> buffer(sink);
  buffer.put("abc");
  buffer.put('d');
  buffer.put("0123456789ABCDEFGHIJ");  // more than the whole buffer
  char* at = buffer.room(3);           // not free: what is held goes first
  std::memcpy(at, "xyz", 3);
  buffer.commit(at + 3);
  buffer.put('!');
  EXPECT_EQ(sink.all().size(), 24u);  // three full buffers so far
  buffer.flush();
  buffer.flush();  // nothing held: no empty write
  EXPECT_EQ(sink.all(), "abcd0123456789ABCDEFGHIJxyz!");
  for (const std::string& piece : sink.writes) {
    EXPECT_GT(piece.size(), 0u);
    EXPECT_LE(piece.size(), 8u);
  }
}

TEST(OutputBuffer, WhatAFailedSendHeldIsNeverSentAgain) {
  RecordedWrites sink;
  OutputBuffer<8> buffer(sink);
  buffer.put("lost");
  sink.failing = true;
  EXPECT_THROW(buffer.flush(), std::runtime_error);
  sink.failing = false;
  buffer.put("next");
  buffer.flush();
  EXPECT_EQ(sink.all(), "next");
}

}  // namespace
}  // namespace msmatch

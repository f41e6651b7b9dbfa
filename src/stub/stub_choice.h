#pragma once
// Which stubs a designer takes: open ones (no via, and no DC path to ground
// through them), shorted ones, or either. Every stub network keeps only the
// solutions whose stubs are all of the chosen end, and recommends among
// those by its own rule.
#include "stub/double_stub.h"
#include "stub/single_stub.h"

namespace msmatch::stub {

enum class StubChoice { any, open, shorted };

bool allows(StubChoice choice, StubEnd end);

SingleStubDesign restrictedTo(SingleStubDesign design, StubChoice choice);
DoubleStubDesign restrictedTo(DoubleStubDesign design, StubChoice choice);

}  // namespace msmatch::stub

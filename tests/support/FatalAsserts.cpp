// Every engine assertion ends the test program, in the plain build too, so misuse fails a test.
#include "engine/core/Assert.h"

namespace {
[[maybe_unused]] const bool fatalAsserts = (engine::Assert::SetFatal(true), true);
}  // namespace

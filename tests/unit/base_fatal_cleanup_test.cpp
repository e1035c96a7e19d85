// The releases that modules register with the fatal error.
#include <gtest/gtest.h>

#include <string>

#include "base/fatal_error.h"
#include "platform/pc/machine.h"
#include "tests/support/fixture_archive.h"

namespace {

std::string Ran;
void ReleaseA() { Ran += 'A'; }
void ReleaseB() { Ran += 'B'; }

// A module that takes its resource again registers again: one entry stays.
TEST(AtFatalError, RunsEachReleaseOnceNewestFirstBeforeTheExit) {
  pc::ResetMachine({});
  AtFatalError(ReleaseA);
  AtFatalError(ReleaseB);
  AtFatalError(ReleaseA);
  EXPECT_EQ(ExitCodeOf([] { FatalError(3); }), 3);
  EXPECT_EQ(Ran, "BA");
}

}  // namespace

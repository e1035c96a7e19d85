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
void ReleaseFailing() {
  Ran += 'F';
  FatalError(2);
}

void StartClean() {
  pc::ResetMachine({});
  ResetFatalCleanups();
  Ran.clear();
}

// A module that takes its resource again registers again: one entry stays.
TEST(AtFatalError, RunsEachReleaseOnceNewestFirstBeforeTheExit) {
  StartClean();
  AtFatalError(ReleaseA);
  AtFatalError(ReleaseB);
  AtFatalError(ReleaseA);
  EXPECT_EQ(ExitCodeOf([] { FatalError(3); }), 3);
  EXPECT_EQ(Ran, "BA");
}

// A release that fails in its turn ends the program with its own code; the
// releases are neither run again nor finished.
TEST(AtFatalError, AFatalErrorInsideAReleaseEndsTheProgramAtOnce) {
  StartClean();
  AtFatalError(ReleaseA);
  AtFatalError(ReleaseFailing);
  AtFatalError(ReleaseB);
  EXPECT_EQ(ExitCodeOf([] { FatalError(3); }), 2);
  EXPECT_EQ(Ran, "BF");
}

}  // namespace

#include "crash/diagnostics_switches.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* name;
  DiagnosticsSwitches stored;
  QStringList arguments;
  DiagnosticsSwitches expected;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class DiagnosticsSwitchesTest : public ::testing::TestWithParam<Case> {};

TEST_P(DiagnosticsSwitchesTest, CommandLineOverridesTheStoredSettings) {
  EXPECT_EQ(resolveDiagnosticsSwitches(GetParam().stored, GetParam().arguments), GetParam().expected);
}

constexpr DiagnosticsSwitches kDefaults{true, false, false};  // the settings' defaults
constexpr DiagnosticsSwitches kAllOff{false, false, false};

INSTANTIATE_TEST_SUITE_P(
    Flags, DiagnosticsSwitchesTest,
    ::testing::Values(Case{"NoFlagsKeepTheSettings", kDefaults, {"kolo", "--remote-queue"}, kDefaults},
                      Case{"CrashDumpsTurnsThemOn", kAllOff, {"--crash-dumps"}, {true, false, false}},
                      Case{"NoCrashDumpsTurnsThemOff", kDefaults, {"--no-crash-dumps"}, kAllOff},
                      Case{"NoCrashDumpsBeatsCrashDumps", kAllOff, {"--crash-dumps", "--no-crash-dumps"}, kAllOff},
                      Case{"NoCrashDumpsBeatsCrashDumpsInEitherOrder", kAllOff, {"--no-crash-dumps", "--crash-dumps"}, kAllOff},
                      Case{"DebuggingTurnsAllOn", kAllOff, {"--debugging"}, {true, true, true}},
                      Case{"NoCrashDumpsBeatsDebugging", kAllOff, {"--debugging", "--no-crash-dumps"}, {false, true, true}},
                      Case{"FlagsMatchWholeAndCaseSensitive", kAllOff, {"--Debugging", "--debugging=1", "--crash-dumps "}, kAllOff}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DiagnosticsSwitches, RecordedOnceAndReadBack) {
  recordDiagnosticsSwitches({false, true, true});
  EXPECT_EQ(recordedDiagnosticsSwitches(), (DiagnosticsSwitches{false, true, true}));
}

}  // namespace

#include "diagnostics_switches.h"

namespace {

DiagnosticsSwitches recorded;

}  // namespace

QStringList diagnosticsFlagTexts() {
  return {QStringLiteral("--capabilities"), QStringLiteral("--debugging"), QStringLiteral("--diagnostic-dump"),
          QStringLiteral("--crash-dumps"), QStringLiteral("--no-crash-dumps")};
}

bool hasCommandLineFlag(const QStringList& arguments, DiagnosticsFlag flag) {
  return arguments.contains(diagnosticsFlagTexts().at(static_cast<int>(flag)), Qt::CaseSensitive);
}

DiagnosticsSwitches resolveDiagnosticsSwitches(DiagnosticsSwitches stored, const QStringList& arguments) {
  if (hasCommandLineFlag(arguments, DiagnosticsFlag::Debugging)) stored = {true, true, true};
  if (hasCommandLineFlag(arguments, DiagnosticsFlag::NoCrashDumps))
    stored.crashDumps = false;
  else if (hasCommandLineFlag(arguments, DiagnosticsFlag::CrashDumps))
    stored.crashDumps = true;
  return stored;
}

void recordDiagnosticsSwitches(const DiagnosticsSwitches& switches) { recorded = switches; }

DiagnosticsSwitches recordedDiagnosticsSwitches() { return recorded; }

// The three diagnostics switches that start-up decides once and the crash
// and capability reports read later.
#pragma once

#include <QString>
#include <QStringList>

// In their fixed order.
enum class DiagnosticsFlag { Capabilities, Debugging, DiagnosticDump, CrashDumps, NoCrashDumps };

// "--capabilities", "--debugging", "--diagnostic-dump", "--crash-dumps", "--no-crash-dumps".
QStringList diagnosticsFlagTexts();

// True when an argument equals the flag's text exactly.
bool hasCommandLineFlag(const QStringList& arguments, DiagnosticsFlag flag);

struct DiagnosticsSwitches {
  bool crashDumps = false;
  bool debuggingMode = false;
  bool capabilitiesAtStartup = false;

  bool operator==(const DiagnosticsSwitches&) const = default;
};

// The stored settings with the command line applied: "--debugging" turns all
// three on; "--no-crash-dumps" beats "--crash-dumps" and "--debugging".
DiagnosticsSwitches resolveDiagnosticsSwitches(DiagnosticsSwitches stored, const QStringList& arguments);

// Recorded once during start-up, on the GUI thread.
void recordDiagnosticsSwitches(const DiagnosticsSwitches& switches);
DiagnosticsSwitches recordedDiagnosticsSwitches();

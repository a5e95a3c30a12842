// The diagnostics switches and window visibility as pure decisions: each
// takes the current flags and a request and says what changes, whether the
// rows are rebuilt, whether settings are saved, and the status sentence.
#pragma once

#include <QString>

namespace kolo::diagnostics {

struct DiagnosticsSwitches {
  bool enabled = false;
  bool crashDumps = true;
  bool capabilitiesAtStartup = false;
  bool debugging = false;
  bool operator==(const DiagnosticsSwitches&) const = default;
};

struct DiagnosticsFlags {
  DiagnosticsSwitches switches;
  bool visible = false;  // never saved
  bool operator==(const DiagnosticsFlags&) const = default;
};

struct DiagnosticsTransition {
  DiagnosticsFlags flags;
  bool changed = false;  // false: nothing at all happens
  bool refreshRows = false;
  bool persist = false;
  QString status;
};

enum class DiagnosticsRequest { Show, Hide, Refresh };
enum class DiagnosticsSwitch { Debugging, CapabilitiesAtStartup, CrashDumps };

DiagnosticsTransition decideDiagnosticsVisibility(const DiagnosticsFlags& current, DiagnosticsRequest request);
DiagnosticsTransition decideDiagnosticsEnabled(const DiagnosticsFlags& current, bool enabled);
DiagnosticsTransition decideDiagnosticsSwitch(const DiagnosticsFlags& current, DiagnosticsSwitch which, bool value);

}  // namespace kolo::diagnostics

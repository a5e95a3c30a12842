#include "diagnostics/diagnostics_controls.h"

namespace kolo::diagnostics {
namespace {

DiagnosticsTransition changedTo(const DiagnosticsFlags& flags, bool refreshRows, bool persist, const QString& status) {
  return {flags, true, refreshRows, persist, status};
}

DiagnosticsTransition unchanged(const DiagnosticsFlags& current) { return {current, false, false, false, {}}; }

}  // namespace

DiagnosticsTransition decideDiagnosticsVisibility(const DiagnosticsFlags& current, DiagnosticsRequest request) {
  DiagnosticsFlags next = current;
  switch (request) {
    case DiagnosticsRequest::Show:
      if (!current.switches.enabled)
        return changedTo(current, false, false,
                         QStringLiteral("Enable diagnostics in Settings before opening diagnostics"));
      next.visible = true;
      return changedTo(next, true, false, QStringLiteral("Diagnostics visible"));
    case DiagnosticsRequest::Hide:
      next.visible = false;
      return changedTo(next, false, false, QStringLiteral("Diagnostics hidden"));
    case DiagnosticsRequest::Refresh:
      return changedTo(current, true, false, QStringLiteral("Diagnostics refreshed"));
  }
  return unchanged(current);
}

DiagnosticsTransition decideDiagnosticsEnabled(const DiagnosticsFlags& current, bool enabled) {
  if (current.switches.enabled == enabled) return unchanged(current);
  DiagnosticsFlags next = current;
  next.switches.enabled = enabled;
  // Turning diagnostics off closes the window in the same step.
  if (!enabled) next.visible = false;
  return changedTo(next, true, true, enabled ? QStringLiteral("Diagnostics enabled") : QStringLiteral("Diagnostics disabled"));
}

DiagnosticsTransition decideDiagnosticsSwitch(const DiagnosticsFlags& current, DiagnosticsSwitch which, bool value) {
  DiagnosticsFlags next = current;
  DiagnosticsSwitches& s = next.switches;
  switch (which) {
    case DiagnosticsSwitch::Debugging:
      if (current.switches.debugging == value) return unchanged(current);
      s.debugging = value;
      if (value) s.enabled = s.crashDumps = s.capabilitiesAtStartup = true;
      return changedTo(next, true, true,
                       value ? QStringLiteral("Debugging mode enabled") : QStringLiteral("Debugging mode disabled"));
    case DiagnosticsSwitch::CapabilitiesAtStartup:
      if (current.switches.capabilitiesAtStartup == value) return unchanged(current);
      s.capabilitiesAtStartup = value;
      return changedTo(next, false, true,
                       value ? QStringLiteral("Startup capabilities report enabled")
                             : QStringLiteral("Startup capabilities report disabled"));
    case DiagnosticsSwitch::CrashDumps:
      if (current.switches.crashDumps == value) return unchanged(current);
      s.crashDumps = value;
      return changedTo(next, false, true,
                       value ? QStringLiteral("Crash dumps enabled for the next launch")
                             : QStringLiteral("Crash dumps disabled for the next launch"));
  }
  return unchanged(current);
}

}  // namespace kolo::diagnostics

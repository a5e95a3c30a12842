#include "diagnostics/diagnostics_controls.h"

#include <gtest/gtest.h>

using namespace kolo::diagnostics;

namespace {

DiagnosticsFlags flags(bool enabled, bool crash, bool capabilities, bool debugging, bool visible) {
  return {{enabled, crash, capabilities, debugging}, visible};
}

struct Case {
  const char* what;
  DiagnosticsTransition transition;
  DiagnosticsFlags after;
  bool changed;
  bool refreshRows;
  bool persist;
  QString status;
};

TEST(DiagnosticsControls, DecisionTable) {
  const DiagnosticsFlags off = flags(false, true, false, false, false);
  const DiagnosticsFlags onShown = flags(true, true, false, false, true);
  const DiagnosticsFlags onHidden = flags(true, false, false, false, false);
  const Case cases[] = {
      {"show while enabled", decideDiagnosticsVisibility(onHidden, DiagnosticsRequest::Show),
       flags(true, false, false, false, true), true, true, false, "Diagnostics visible"},
      {"show while disabled", decideDiagnosticsVisibility(off, DiagnosticsRequest::Show), off, true, false, false,
       "Enable diagnostics in Settings before opening diagnostics"},
      {"hide while hidden", decideDiagnosticsVisibility(onHidden, DiagnosticsRequest::Hide), onHidden, true, false,
       false, "Diagnostics hidden"},
      {"refresh", decideDiagnosticsVisibility(onShown, DiagnosticsRequest::Refresh), onShown, true, true, false,
       "Diagnostics refreshed"},
      {"enable again", decideDiagnosticsEnabled(onShown, true), onShown, false, false, false, ""},
      {"enable", decideDiagnosticsEnabled(flags(false, true, false, false, true), true),
       flags(true, true, false, false, true), true, true, true, "Diagnostics enabled"},
      {"disable closes the window", decideDiagnosticsEnabled(onShown, false), flags(false, true, false, false, false),
       true, true, true, "Diagnostics disabled"},
      {"debugging on sets the others", decideDiagnosticsSwitch(off, DiagnosticsSwitch::Debugging, true),
       flags(true, true, true, true, false), true, true, true, "Debugging mode enabled"},
      {"debugging off keeps the others",
       decideDiagnosticsSwitch(flags(true, true, true, true, false), DiagnosticsSwitch::Debugging, false),
       flags(true, true, true, false, false), true, true, true, "Debugging mode disabled"},
      {"capabilities on", decideDiagnosticsSwitch(off, DiagnosticsSwitch::CapabilitiesAtStartup, true),
       flags(false, true, true, false, false), true, false, true, "Startup capabilities report enabled"},
      {"crash dumps off", decideDiagnosticsSwitch(off, DiagnosticsSwitch::CrashDumps, false),
       flags(false, false, false, false, false), true, false, true, "Crash dumps disabled for the next launch"},
      {"crash dumps unchanged", decideDiagnosticsSwitch(off, DiagnosticsSwitch::CrashDumps, true), off, false, false,
       false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.transition.flags, c.after);
    EXPECT_EQ(c.transition.changed, c.changed);
    EXPECT_EQ(c.transition.refreshRows, c.refreshRows);
    EXPECT_EQ(c.transition.persist, c.persist);
    EXPECT_EQ(c.transition.status, c.status);
  }
}

}  // namespace

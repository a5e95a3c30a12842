// The crash marker beside the session log ("<log>.crash.bin"): empty after a
// clean exit, one crash record after a fatal signal.
#pragma once

// Creates the marker (truncating an older one) and installs the fault hook
// for SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT on an alternate stack.
// Does nothing without a session log, when the marker cannot be made, or
// under a sanitizer.
void armCrashDumps();

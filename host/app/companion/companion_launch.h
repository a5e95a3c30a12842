// Starting the suite's other window programs, which sit beside the host
// program, detached so that they outlive it.
#pragma once

#include <QString>

#include <functional>

enum class CompanionProgram { Sonmill = 0, Pulse = 1 };

// "Kolo Sonmill" or "Kolo Pulse": also the program file's name.
QString companionDisplayName(CompanionProgram program);

using CompanionMessage = std::function<void(const QString&)>;

// Starts the program from the host's folder without arguments, in its own
// folder, and passes one sentence on the outcome to `showMessage` (the
// operator state's toast). True when it was started.
bool launchCompanionProgram(CompanionProgram program, const CompanionMessage& showMessage);

// The same from `folder`.
bool launchCompanionProgram(CompanionProgram program, const CompanionMessage& showMessage, const QString& folder);

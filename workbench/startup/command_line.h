// The workbench's command line: the console words, the vault arguments, the
// options in their order and the report run a command line asks for.
#pragma once

#include <QCommandLineParser>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace sonmill {

inline constexpr char kToolName[] = "KoloSonmill";
inline constexpr char kVersion[] = "1.49.6";
inline constexpr char kApplicationName[] = "Kolo Sonmill";

// argv[1] equal, byte for byte, to "data" or "capabilities".
bool isConsoleCommand(int argc, const char* const* argv);

// Any element, the program path included, is a vault mode argument.
bool hasVaultArgument(const QStringList& arguments);

void addWorkbenchOptions(QCommandLineParser& parser);

// True when any of the nine report options is set.
bool isReportMode(const QCommandLineParser& parser);

enum class ReportRun { Analysis, Rename, Batch, Bundle, Chapter, Lyrics, Rich, Format, Smoke };

struct ReportChoice {
  ReportRun run;
  QString reportPath;
};

// The first set option in dispatch order: analysis, rename, batch, bundle,
// chapter, lyrics, rich, format, smoke.
std::optional<ReportChoice> chooseReportRun(const QCommandLineParser& parser);

// Each positional argument made absolute against `workingDirectory`, as a
// local-file URL; no test that it exists.
QVariantList fileHandOverUrls(const QStringList& positional, const QString& workingDirectory);

}  // namespace sonmill

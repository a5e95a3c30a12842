#include "startup/command_line.h"

#include <QDir>
#include <QUrl>

#include <array>
#include <cstring>

namespace sonmill {
namespace {

struct ReportOption {
  const char* name;
  ReportRun run;
};

// Dispatch order; report mode tests the same nine in another order, which
// gives the same answer.
constexpr std::array<ReportOption, 9> kReportOptions{{{"analysis-report", ReportRun::Analysis},
                                                      {"rename-report", ReportRun::Rename},
                                                      {"batch-report", ReportRun::Batch},
                                                      {"bundle-report", ReportRun::Bundle},
                                                      {"chapter-report", ReportRun::Chapter},
                                                      {"lyrics-report", ReportRun::Lyrics},
                                                      {"rich-report", ReportRun::Rich},
                                                      {"format-report", ReportRun::Format},
                                                      {"smoke-report", ReportRun::Smoke}}};

}  // namespace

bool isConsoleCommand(int argc, const char* const* argv) {
  if (argc < 2 || !argv[1]) return false;
  return std::strcmp(argv[1], "data") == 0 || std::strcmp(argv[1], "capabilities") == 0;
}

bool hasVaultArgument(const QStringList& arguments) {
  return arguments.contains(QStringLiteral("--session-vault")) ||
         arguments.contains(QStringLiteral("--session-vault-window"));
}

void addWorkbenchOptions(QCommandLineParser& parser) {
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addOption({"migrate-calderine-identity", "Migrate legacy settings and data, then exit without opening media."});
  const struct {
    const char* name;
    const char* value;
    const char* description;
  } valued[] = {{"analysis-report", "path", "Write isolated selection analysis evidence."},
                {"smoke-report", "path", "Write isolated UI smoke evidence."},
                {"smoke-fixture", "path", "MP3 to copy into the isolated smoke directory."},
                {"format-fixtures", "folder", "Isolated audio format fixtures."},
                {"bundle-report", "path", "Write isolated multitrack bundle evidence."},
                {"rename-report", "path", "Write isolated file rename evidence."},
                {"batch-report", "path", "Write isolated batch metadata evidence."},
                {"chapter-report", "path", "Write isolated chapter editing evidence."},
                {"lyrics-report", "path", "Write isolated lyrics editing evidence."},
                {"rich-report", "path", "Write isolated rich metadata/artwork evidence."},
                {"format-report", "path", "Write rendered audio format evidence."}};
  for (const auto& option : valued) parser.addOption({option.name, option.description, option.value});
  parser.addPositionalArgument("files", "Optional audio files to open.", QString());
}

bool isReportMode(const QCommandLineParser& parser) { return chooseReportRun(parser).has_value(); }

std::optional<ReportChoice> chooseReportRun(const QCommandLineParser& parser) {
  for (const ReportOption& option : kReportOptions)
    if (parser.isSet(option.name)) return ReportChoice{option.run, parser.value(option.name)};
  return std::nullopt;
}

QVariantList fileHandOverUrls(const QStringList& positional, const QString& workingDirectory) {
  QVariantList urls;
  const QDir base(workingDirectory);
  for (const QString& argument : positional) urls.append(QUrl::fromLocalFile(base.absoluteFilePath(argument)));
  return urls;
}

}  // namespace sonmill

#include "startup/host_options.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <variant>

namespace kolo::qtquick {
namespace {

enum class Kind { Raw, Trimmed, Path, Lowered, Bounded, Flag };

struct Bounds {
  int HostOptions::*field;
  int low;
  int high;
};
using Target = std::variant<QString HostOptions::*, bool HostOptions::*, Bounds, RemoteScope>;

struct Option {
  const char* text;
  Kind kind;
  Target target;
};

// Table order decides which option takes an argument.
const Option kOptions[] = {
    {"--theme-smoke-mode=", Kind::Raw, &HostOptions::themeSmokeMode},
    {"--theme-smoke=", Kind::Raw, &HostOptions::themeSmoke},
    {"--window-mode-smoke=", Kind::Raw, &HostOptions::windowModeSmoke},
    {"--command-label-smoke=", Kind::Trimmed, &HostOptions::commandLabelSmoke},
    {"--workflow-smoke=", Kind::Path, &HostOptions::workflowSmoke},
    {"--workflow-scenario=", Kind::Raw, &HostOptions::workflowScenario},
    {"--media-smoke=", Kind::Path, &HostOptions::mediaSmoke},
    {"--media-smoke-cdg=", Kind::Path, &HostOptions::mediaSmokeCdg},
    {"--media-smoke-audio=", Kind::Path, &HostOptions::mediaSmokeAudio},
    {"--media-smoke-secondary-audio=", Kind::Path, &HostOptions::mediaSmokeSecondaryAudio},
    {"--media-smoke-sync-stress=", Kind::Trimmed, &HostOptions::mediaSmokeSyncStress},
    {"--media-smoke-rotation-count=", Kind::Trimmed, &HostOptions::mediaSmokeRotationCount},
    {"--media-smoke-duration-seconds=", Kind::Trimmed, &HostOptions::mediaSmokeDurationSeconds},
    {"--media-smoke-singer-count=", Kind::Trimmed, &HostOptions::mediaSmokeSingerCount},
    {"--media-smoke-adjustment-stress", Kind::Flag, &HostOptions::mediaSmokeAdjustmentStress},
    {"--media-smoke-filler-folder=", Kind::Path, &HostOptions::mediaSmokeFillerFolder},
    {"--media-smoke-filler-count=", Kind::Trimmed, &HostOptions::mediaSmokeFillerCount},
    {"--media-smoke-filler-between-seconds=", Kind::Trimmed, &HostOptions::mediaSmokeFillerBetweenSeconds},
    {"--media-smoke-singer=", Kind::Trimmed, &HostOptions::mediaSmokeSinger},
    {"--media-smoke-full-performance", Kind::Flag, &HostOptions::mediaSmokeFullPerformance},
    {"--media-smoke-resume-existing", Kind::Flag, &HostOptions::mediaSmokeResumeExisting},
    {"--ui-smoke=", Kind::Path, &HostOptions::uiSmoke},
    {"--audience-smoke=", Kind::Path, &HostOptions::audienceSmoke},
    {"--ui-smoke-delay=", Kind::Bounded, Bounds{&HostOptions::uiSmokeDelay, 250, 15000}},
    {"--settings-smoke-set=", Kind::Trimmed, &HostOptions::settingsSmokeSet},
    {"--settings-smoke-expect=", Kind::Trimmed, &HostOptions::settingsSmokeExpect},
    {"--settings-search-smoke=", Kind::Trimmed, &HostOptions::settingsSearchSmoke},
    {"--settings-search-expected-pane=", Kind::Trimmed, &HostOptions::settingsSearchExpectedPane},
    {"--settings-search-expected-anchor=", Kind::Trimmed, &HostOptions::settingsSearchExpectedAnchor},
    {"--show-surface=", Kind::Lowered, &HostOptions::showSurface},
    {"--recording-smoke=", Kind::Path, &HostOptions::recordingSmoke},
    {"--recording-smoke-duration-seconds=", Kind::Bounded,
     Bounds{&HostOptions::recordingSmokeDurationSeconds, 1, 3600}},
    {"--update-canary-smoke=", Kind::Path, &HostOptions::updateCanarySmoke},
    {"--remote-loopback", Kind::Flag, RemoteScope::Loopback},
    {"--remote-lan", Kind::Flag, RemoteScope::Lan},
    {"--diagnostic-stream", Kind::Flag, &HostOptions::traceStdout},
    {"--diagnostics-stdout", Kind::Flag, &HostOptions::traceStdout},
    {"--diagnostic-stream-only", Kind::Flag, &HostOptions::traceStdoutOnly},
    {"--diagnostics-stdout-only", Kind::Flag, &HostOptions::traceStdoutOnly},
    {"--show-theme-editor", Kind::Flag, &HostOptions::showThemeEditor},
};

QString valueOf(Kind kind, const QString& text, const QString& currentFolder) {
  switch (kind) {
    case Kind::Trimmed:
      return text.trimmed();
    case Kind::Lowered:
      return text.trimmed().toLower();
    case Kind::Path:
      // Links stay unresolved: the value may name something not made yet.
      return text.isEmpty() ? text : QDir(currentFolder).absoluteFilePath(text);
    default:
      return text;
  }
}

void take(HostOptions& options, const Option& option, const QString& argument, const QString& currentFolder) {
  const QString text = QString::fromLatin1(option.text);
  const QString value = argument.mid(text.size());
  options.given.append(text);
  if (const auto field = std::get_if<QString HostOptions::*>(&option.target)) {
    options.*(*field) = valueOf(option.kind, value, currentFolder);
  } else if (const auto flag = std::get_if<bool HostOptions::*>(&option.target)) {
    options.*(*flag) = true;
  } else if (const auto bounds = std::get_if<Bounds>(&option.target)) {
    options.*(bounds->field) = static_cast<int>(std::clamp<qint64>(integerOptionValue(value), bounds->low, bounds->high));
  } else {
    options.remoteScopeChanges.append(std::get<RemoteScope>(option.target));
  }
}

bool matches(const Option& option, const QString& argument) {
  const QLatin1StringView text(option.text);
  return option.kind == Kind::Flag ? argument == text : argument.startsWith(text);
}

void takeOutsideScan(HostOptions& options, const QString& argument) {
  static const QString inspect = QStringLiteral("--inspect-update-repair=");
  static const QString manual = QStringLiteral("--manual-update-test=");
  static const QString port = QStringLiteral("--remote-port=");
  if (argument.startsWith(inspect) && !options.inspectUpdateRepairGiven) {
    options.inspectUpdateRepairGiven = true;
    options.inspectUpdateRepair = argument.mid(inspect.size());
  } else if (argument.startsWith(manual)) {
    options.manualUpdateTests.append(argument.mid(manual.size()));
  } else if (argument.startsWith(port)) {
    options.remotePorts.append(static_cast<int>(
        std::clamp<qint64>(integerOptionValue(argument.mid(port.size())), INT_MIN, INT_MAX)));
  } else if (argument == QLatin1StringView("--migrate-calderine-identity")) {
    options.migrateIdentity = true;
  } else if (argument == QLatin1StringView("--remote-queue")) {
    options.remoteQueue = true;
  }
}

bool startsWithAny(const QString& text, std::initializer_list<const char*> prefixes) {
  return std::any_of(prefixes.begin(), prefixes.end(),
                     [&](const char* prefix) { return text.startsWith(QLatin1StringView(prefix)); });
}

bool equalsAny(const QString& text, std::initializer_list<const char*> words) {
  return std::any_of(words.begin(), words.end(), [&](const char* word) { return text == QLatin1StringView(word); });
}

}  // namespace

qint64 integerOptionValue(const QString& text) {
  bool ok = false;
  const qint64 value = text.toLongLong(&ok, 10);
  return ok ? value : 0;
}

HostOptions parseHostOptions(const QStringList& arguments, const QString& currentFolder) {
  HostOptions options;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    const auto option = std::find_if(std::begin(kOptions), std::end(kOptions),
                                     [&](const Option& o) { return matches(o, argument); });
    if (option != std::end(kOptions)) {
      take(options, *option, argument, currentFolder);
    } else {
      takeOutsideScan(options, argument);
    }
  }
  return options;
}

bool isSelfCheckRun(const HostOptions& options) {
  return !options.uiSmoke.isEmpty() || !options.mediaSmoke.isEmpty() || !options.workflowSmoke.isEmpty() ||
         !options.updateCanarySmoke.isEmpty();
}

bool selectsRealMedia(const HostOptions& options) {
  if (!options.mediaSmoke.isEmpty()) return true;
  const QString& scenario = options.workflowScenario;
  return equalsAny(scenario, {"mock-show", "lyrics-video-precedence", "lyrics-pacing", "music-eq-isolation",
                              "soundboard-editor", "ad-tracking"}) ||
         startsWithAny(scenario, {"audio-cdg", "zip-", "lyrics-ultrastar", "lyrics-external", "lyrics-embedded",
                                  "restart-", "crash-"});
}

bool keepsSelfCheckSettings(const HostOptions& options) {
  const QString& scenario = options.workflowScenario;
  if (options.mediaSmokeResumeExisting) return true;
  if (startsWithAny(scenario, {"restart-", "crash-", "startup-window-verify-"})) return true;
  if (equalsAny(scenario, {"zip-changed-verify", "zip-recovery-verify", "partners-verify", "lyrics-embedded-verify"})) {
    return true;
  }
  if (scenario.endsWith(QLatin1StringView("-recovery-verify"))) return true;
  if (options.wasGiven(QStringLiteral("--settings-smoke-expect=")) &&
      !options.wasGiven(QStringLiteral("--settings-smoke-set="))) {
    return true;
  }
  return options.wasGiven(QStringLiteral("--window-mode-smoke=")) &&
         QFileInfo(options.uiSmoke).completeBaseName() == QLatin1StringView("restart");
}

QString selfCheckSettingsRoot(const HostOptions& options) {
  for (const QString* file : {&options.workflowSmoke, &options.mediaSmoke, &options.uiSmoke, &options.updateCanarySmoke}) {
    if (!file->isEmpty()) return QFileInfo(*file).absoluteDir().filePath(QStringLiteral(".kolo-ui-smoke-settings"));
  }
  return {};
}

QString startupSurface(const HostOptions& options) {
  if (!options.showSurface.isEmpty()) return options.showSurface;
  if (options.showThemeEditor) return QStringLiteral("theme-editor");
  return qgetenv("KOLO_UPDATE_TEST_READY_ONLY") == "1" ? QStringLiteral("updates") : QStringLiteral("main");
}

}  // namespace kolo::qtquick

#include "startup/run_environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQuickWindow>
#include <QSettings>

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace kolo::qtquick {
namespace {

void setVariable(const char* name, const QString& value) { qputenv(name, value.toUtf8()); }
void setFlag(const char* name) { qputenv(name, "1"); }

void useIniSettingsIn(const QString& folder) {
  QSettings::setDefaultFormat(QSettings::IniFormat);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

void setPlaybackSelfCheckVariables(const HostOptions& options) {
  const std::pair<const char*, const QString*> values[] = {
      {"KOLO_MEDIA_SMOKE_AUDIO", &options.mediaSmokeAudio},
      {"KOLO_MEDIA_SMOKE_SECONDARY_AUDIO", &options.mediaSmokeSecondaryAudio},
      {"KOLO_MEDIA_SMOKE_SYNC_STRESS_ROUNDS", &options.mediaSmokeSyncStress},
      {"KOLO_MEDIA_SMOKE_ROTATION_COUNT", &options.mediaSmokeRotationCount},
      {"KOLO_MEDIA_SMOKE_DURATION_SECONDS", &options.mediaSmokeDurationSeconds},
      {"KOLO_MEDIA_SMOKE_SINGER_COUNT", &options.mediaSmokeSingerCount},
      {"KOLO_MEDIA_SMOKE_FILLER_FOLDER", &options.mediaSmokeFillerFolder},
      {"KOLO_MEDIA_SMOKE_FILLER_COUNT", &options.mediaSmokeFillerCount},
      {"KOLO_MEDIA_SMOKE_FILLER_BETWEEN_SECONDS", &options.mediaSmokeFillerBetweenSeconds},
      {"KOLO_MEDIA_SMOKE_SINGER", &options.mediaSmokeSinger},
  };
  for (const auto& [name, value] : values) {
    if (!value->isEmpty()) setVariable(name, *value);
  }
  const std::pair<const char*, bool> flags[] = {
      {"KOLO_MEDIA_SMOKE_ADJUSTMENT_STRESS", options.mediaSmokeAdjustmentStress},
      {"KOLO_MEDIA_SMOKE_FULL_PERFORMANCE", options.mediaSmokeFullPerformance},
      {"KOLO_MEDIA_SMOKE_RESUME_EXISTING", options.mediaSmokeResumeExisting},
  };
  for (const auto& [name, on] : flags) {
    if (on) setFlag(name);
  }
}

bool fail(QString* error, const QString& sentence) {
  if (error) *error = sentence;
  return false;
}

// True for nothing there (`exists` false) or a real folder of this user.
bool inspectSettingsRoot(const QString& root, bool* exists, QString* error) {
  struct stat status {};
  *exists = ::lstat(QFile::encodeName(root).constData(), &status) == 0;
  if (!*exists) {
    return errno == ENOENT || fail(error, QStringLiteral("Cannot inspect the self-check settings folder %1.").arg(root));
  }
  if (S_ISLNK(status.st_mode) || !S_ISDIR(status.st_mode)) {
    return fail(error, QStringLiteral("The self-check settings path %1 is a link or not a folder; it was left alone.")
                           .arg(root));
  }
  if (status.st_uid != ::geteuid()) {
    return fail(error, QStringLiteral("The self-check settings folder %1 belongs to another user; it was left alone.")
                           .arg(root));
  }
  return true;
}

}  // namespace

void applyOptionEnvironment(const HostOptions& options) {
  for (const RemoteScope scope : options.remoteScopeChanges) {
    if (scope == RemoteScope::Lan) {
      qunsetenv("KOLO_REMOTE_LOOPBACK");
      setFlag("KOLO_REMOTE_LAN");
    } else {
      setFlag("KOLO_REMOTE_LOOPBACK");
    }
  }
  if (options.traceStdout || options.traceStdoutOnly) setFlag("KOLO_SESSION_TRACE_STDOUT");
  if (options.traceStdoutOnly) setFlag("KOLO_SESSION_TRACE_STDOUT_ONLY");
}

bool removeSelfCheckSettingsRoot(const QString& root, QString* error) {
  bool exists = false;
  if (!inspectSettingsRoot(root, &exists, error)) return false;
  if (!exists) return true;
  std::error_code failure;
  std::filesystem::remove_all(std::filesystem::path(QFile::encodeName(root).toStdString()), failure);  // never follows links
  return !failure || fail(error, QStringLiteral("Cannot delete the self-check settings folder %1.").arg(root));
}

bool prepareSelfCheckRun(const HostOptions& options, QString* error) {
  if (!isSelfCheckRun(options)) return true;
  setFlag("KOLO_SMOKE_AUDIO_MUTED");
  if (!options.workflowSmoke.isEmpty()) setFlag("KOLO_WORKFLOW_SMOKE");
  if (selectsRealMedia(options)) setFlag("KOLO_REAL_MEDIA_SMOKE");

  const QString root = selfCheckSettingsRoot(options);
  // A kept root is checked the same way: it may lie in a shared folder too.
  bool exists = false;
  if (keepsSelfCheckSettings(options) ? !inspectSettingsRoot(root, &exists, error)
                                      : !removeSelfCheckSettingsRoot(root, error)) {
    return false;
  }
  if (!QDir().mkpath(root)) {
    return fail(error, QStringLiteral("Cannot create the self-check settings folder %1.").arg(root));
  }

  QCoreApplication::setApplicationName(QStringLiteral("Kolo Karaoke UI Smoke"));
  useIniSettingsIn(root);
  const QDir folder(root);
  setVariable("KOLO_PORTABLE_SETTINGS_PATH", folder.filePath(QStringLiteral("kolo.json")));
  setVariable("KOLO_UI_SMOKE_DATA_ROOT", folder.filePath(QStringLiteral("data")));
  setFlag("KOLO_REMOTE_LOOPBACK");
  setPlaybackSelfCheckVariables(options);
  QQuickWindow::setTextRenderType(QQuickWindow::QtTextRendering);
  return true;
}

bool prepareManualUpdateTest(const QString& folder) {
  if (!folder.startsWith(QLatin1Char('/')) || QFileInfo(folder).isSymLink() || !QDir().mkpath(folder) ||
      QFileInfo(folder).canonicalFilePath().isEmpty()) {
    return false;
  }
  QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  const QDir dir(folder);
  QCoreApplication::setApplicationName(QStringLiteral("Kolo Manual Update Test"));
  useIniSettingsIn(dir.filePath(QStringLiteral("settings")));
  setFlag("KOLO_REMOTE_LOOPBACK");
  setVariable("KOLO_PORTABLE_SETTINGS_PATH", dir.filePath(QStringLiteral("settings/kolo.json")));
  setVariable("KOLO_UI_SMOKE_DATA_ROOT", dir.filePath(QStringLiteral("data")));
  setVariable("KOLO_UPDATE_TEST_ROOT", folder);
  setFlag("KOLO_UPDATE_TEST_READY_ONLY");
  setVariable("KOLO_UPDATE_MANIFEST_URL",
              QStringLiteral("https://%1/updates/private/kolo-update-test.json").arg(QStringLiteral(KOLO_UPDATE_HOST)));
  return true;
}

}  // namespace kolo::qtquick

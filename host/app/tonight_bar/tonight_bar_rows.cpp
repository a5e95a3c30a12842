#include "tonight_bar/tonight_bar_rows.h"

#include "audience/audience_placement.h"

#include <cmath>

namespace kolo::tonight_bar {
namespace {

using S = QString;

QVariantMap identityRow(const TonightBarValues& v) {
  const bool missing = v.profileName.isEmpty();
  QString value = missing ? S("No profile") : v.profileName;
  if (!missing && !v.venueName.isEmpty()) value += QStringLiteral(" / ") + v.venueName;
  return tonightBarRow(S("identity"), S("Tonight"), value, missing ? S("warn") : S("ok"),
                       S("profiles"), S("profiles"), S("Fix"), missing);
}

QVariantMap libraryRow(const TonightBarValues& v) {
  const bool empty = v.songCount < 1;
  const QString value =
      v.mediaIndexing ? v.mediaIndexProgressText : QStringLiteral("%1 songs").arg(v.songCount);
  const QString target = empty ? S("media-settings") : S("library");
  return tonightBarRow(S("library"), S("Library"), value, empty ? S("warn") : S("ok"), target,
                       target, empty ? S("Add") : S("Open"), empty);
}

QVariantMap mediaRow(const TonightBarValues& v) {
  const bool issues = v.mediaPreflightIssueCount >= 1;
  const bool empty = v.songCount < 1;
  // A warning outranks work in progress.
  const QString state = issues || empty                                 ? S("warn")
                        : v.mediaIndexing || v.mediaPreflightInProgress ? S("busy")
                                                                        : S("ok");
  const QString target = issues  ? S("media-preflight-issues")
                         : empty ? S("media-settings")
                                 : S("media-preflight-run");
  const QString fix = issues ? S("Review") : empty ? S("Fix") : S("Check");
  return tonightBarRow(S("media"), S("Media"), mediaReadinessText(v), state, target, target, fix,
                       state != S("ok"));
}

QVariantMap audioRow(const TonightBarValues& v) {
  const bool audible = v.appVolume > 0;
  const QString device =
      v.audioOutputDeviceName.isEmpty() ? S("System Default") : v.audioOutputDeviceName;
  // std::lround rounds halves away from zero.
  const QString value =
      QStringLiteral("%1 / App %2%").arg(device).arg(std::lround(v.appVolume * 100.0));
  return tonightBarRow(S("audio"), S("Audio"), value, audible ? S("ok") : S("warn"),
                       S("audio-settings"), S("audio-settings"), audible ? S("Set") : S("Fix"),
                       !audible);
}

QVariantMap audienceRow(const TonightBarValues& v) {
  QVariantMap row = kolo::qtquick::audienceDisplayStatusText(
      v.audienceVisible, v.audienceFullscreen, v.audienceScreenIndex, v.displayLabels,
      v.displayCount);
  row.insert(S("id"), S("audience"));
  row.insert(S("label"), S("Audience"));
  return row;
}

QVariantMap remoteRow(const TonightBarValues& v) {
  const bool live = v.remoteQueueEnabled;
  const QString target = live ? S("remote-queue") : S("remote-settings");
  return tonightBarRow(S("remote"), S("Remote"), live ? S("Live") : S("Closed"),
                       live ? S("ok") : S("neutral"), target, target, live ? S("Open") : S("Set"),
                       false);
}

QVariantMap recoveryRow(const TonightBarValues& v) {
  return tonightBarRow(S("recovery"), S("Recovery"),
                       v.recoveryStatus.isEmpty() ? S("Ready") : v.recoveryStatus, S("ok"),
                       S("recovery-sessions"), S("recovery-sessions"), S("Open"), false);
}

QVariantMap nextRow(const TonightBarValues& v) {
  const bool loaded = !v.currentTitle.isEmpty();
  const bool ready = loaded || v.selectedSingerReadyForPlayback;
  const bool noSinger = v.selectedSingerIndex < 0;
  QString value;
  if (loaded)
    value = QStringLiteral("%1 - %2").arg(v.currentSinger, v.playbackStatus);
  else if (v.selectedSingerReadyForPlayback)
    value = QStringLiteral("%1 ready").arg(v.selectedSingerPreviewSinger);
  else
    value = noSinger ? S("Choose singer") : S("Choose song");
  const QString target = ready ? S("queue") : noSinger ? S("add-singer") : S("search");
  const QString fix = ready ? S("Queue") : noSinger ? S("Singer") : S("Song");
  return tonightBarRow(S("next"), S("Next"), value, ready ? S("ok") : S("neutral"), target, target,
                       fix, !ready);
}

}  // namespace

QVariantMap tonightBarRow(const QString& id, const QString& label, const QString& value,
                          const QString& state, const QString& target, const QString& fixTarget,
                          const QString& fixLabel, bool fixVisible) {
  return {{S("id"), id},
          {S("label"), label},
          {S("value"), value},
          {S("state"), state},
          {S("target"), target},
          {S("fixTarget"), fixTarget},
          {S("fixLabel"), fixLabel},
          {S("fixVisible"), fixVisible}};
}

QString mediaReadinessText(const TonightBarValues& v) {
  if (v.mediaIndexing) return S("Indexing");
  if (v.mediaPreflightInProgress) return S("Checking");
  if (v.mediaPreflightIssueCount >= 1)
    return QStringLiteral("%1 issues").arg(v.mediaPreflightIssueCount);
  if (v.songCount >= 1) return S("Ready");
  if (v.activeMediaFolderSourceCount < 1) return S("Needs folder");
  return S("No songs");
}

QVariantList tonightBarRows(const TonightBarValues& v) {
  return {identityRow(v), libraryRow(v), mediaRow(v),    audioRow(v),
          audienceRow(v), remoteRow(v),  recoveryRow(v), nextRow(v)};
}

}  // namespace kolo::tonight_bar

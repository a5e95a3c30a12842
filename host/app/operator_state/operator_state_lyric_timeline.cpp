// Timed lyrics of the current song when it has no CD+G graphics: prepared on
// lane 0 from the song, its companion file or its embedded records.
#include "operator_state/operator_state.h"

#include "lyric_timeline/lyric_timeline_job.h"

namespace kolo::qtquick {

// True when anything was on show.
bool KoloQtQuickOperatorState::clearLyricTimeline() {
  const bool shown = !playback_.lyricCues.isEmpty() || !playback_.lyricProfile.isEmpty() ||
                     !lyrics_.loadError.isEmpty() || !lyrics_.embeddedChoices.isEmpty() || lyrics_.embeddedChoice != 0;
  playback_.lyricCues.clear();
  playback_.lyricProfile.clear();
  lyrics_.loadError.clear();
  lyrics_.embeddedChoices.clear();
  lyrics_.embeddedChoice = 0;
  return shown;
}

void KoloQtQuickOperatorState::prepareLyricTimeline() {
  if (lyrics_.cancel) lyrics_.cancel->store(true);
  auto token = std::make_shared<std::atomic_bool>(false);
  lyrics_.cancel = token;
  const uint64_t generation = ++lyrics_.generation;
  const QString path = playback_.currentPath;
  const EmbeddedLyricChoice stored = embeddedLyricRecordDescriptor(path);
  if (clearLyricTimeline()) emit lyricTimelineChanged();
  // Songs with CD+G graphics show the graphics instead.
  if (shuttingDown_.load() || !media_.error.isEmpty() || path.isEmpty() || !playback_.currentCdgPath.isEmpty()) return;
  runMediaCheck([path, token, stored] { return prepareLyricTimelineJob(path, token, stored); },
                [this, path, generation](const QVariantMap& result) { finishLyricTimeline(path, generation, result); },
                KoloMediaWorkQueue::WaitedLane, token);
}

void KoloQtQuickOperatorState::finishLyricTimeline(const QString& path, uint64_t generation,
                                                   const QVariantMap& result) {
  if (generation != lyrics_.generation || path != playback_.currentPath || shuttingDown_.load()) return;
  lyrics_.loadError = result.value(QStringLiteral("error")).toString();
  playback_.lyricProfile = result.value(QStringLiteral("profile")).toString();
  playback_.lyricCues = result.value(QStringLiteral("cues")).toList();
  lyrics_.embeddedChoices = result.value(QStringLiteral("embeddedChoices")).toList();
  lyrics_.embeddedChoice = result.value(QStringLiteral("embeddedChoice"), 0).toInt();
  emit lyricTimelineChanged();
}

}  // namespace kolo::qtquick

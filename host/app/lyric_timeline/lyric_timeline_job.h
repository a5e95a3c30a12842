// The lyric preparation of the current song, on a lane thread: the source
// chosen by the song's kind, and its embedded records offered as choices.
#pragma once

#include "lyrics_lookup/embedded_lyrics.h"
#include "media_preparation/prepared_audio.h"

#include <QJsonArray>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace kolo::qtquick {

struct EmbeddedLyricChoiceList {
  QVariantList choices;  // "Automatic" first when there are records
  int selected = 0;
};

// The choices for `records`, with the stored selection marked.
EmbeddedLyricChoiceList embeddedLyricChoiceList(const QJsonArray& records, const EmbeddedLyricChoice& stored);

// {"cues", "profile", "error"}, plus "embeddedChoices" and "embeddedChoice"
// when the song's lyric sources were read (not for videos and packages).
QVariantMap prepareLyricTimelineJob(const QString& songPath, const PreparationCancel& cancel,
                                    const EmbeddedLyricChoice& stored);

}  // namespace kolo::qtquick

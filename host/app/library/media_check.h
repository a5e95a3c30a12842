// The media check of the whole library: song by song, whether the file, its
// lyrics, package, CD+G graphics and audio can be used as the library says.
#pragma once

#include "library/audio_qualification.h"

#include <QHash>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <atomic>
#include <functional>

namespace kolo::qtquick {

using MediaCheckStop = std::function<bool()>;
using CdgPairingTest = std::function<bool(const QString& format)>;
using AudioDecoderTest = std::function<AudioQualification(const QString& path, const MediaCheckStop& stop)>;

// Rows {songId, title, artist, path, format, cdgPath}; a cap below 0 counts
// as 0. Absent callables: never stop, never pairs, qualifyAudioFile.
QVariantMap checkLibraryMedia(const QVariantList& songRows, int cap, const MediaCheckStop& stop = {},
                              const CdgPairingTest& pairsWithCdg = {}, const AudioDecoderTest& decoder = {});

// The background body: the check stops once `shuttingDown` is set, and the
// result carries the library revision it was started for.
QVariantMap mediaPreflightTask(const std::atomic_bool& shuttingDown, const QVariantList& songRows, int cap,
                               quint64 libraryRevision, const AudioDecoderTest& decoder = {});

QHash<int, QString> mediaIssuesBySongId(const QVariantList& issueRows);
QString mediaCheckStatusText(bool checkInProgress, const QHash<int, QString>& issues, int songId,
                             const QString& cdgPath, const QString& summary);
QString mediaCheckSummaryText(const QVariantMap& result);

}  // namespace kolo::qtquick

// What the structure check takes from ffprobe's JSON description: one entry
// per stream, the container's stream layout and the demuxed chapters.
#pragma once

#include "json/json.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace sonmill {

struct StreamDescription {
  bool accepted = false;  // valid JSON object with at most 128 streams
  QVariantList streams;
  QString format;
  int audioStreams = 0;
  bool additionalStreams = false;
  kolo::json::Value chapters;  // ffprobe's "chapters" as given
};

// "0x2" and "2" as text (C-style prefixes), or a number from 0 to 4294967295.
std::optional<quint64> probeTrackId(const kolo::json::Value& id);

StreamDescription describeStreams(const QByteArray& probeOutput, const QSet<quint64>& chapterTrackIds);

// The container verdict entry with the description's layout applied.
void applyStreamLayout(QVariantMap& container, const StreamDescription& description);

}  // namespace sonmill

// The demuxed chapter timeline of an MP4 held against every chapter list the
// atom map recognised and against the referenced chapter text samples.
#pragma once

#include "json/json.h"

#include <QVariantList>
#include <QVariantMap>

namespace sonmill {

inline constexpr double kChapterAgreementSeconds = 0.005;

// {"status": "unverified", "detail": ..., "entries": []}
QVariantMap startingChapterTimeline();

// `chapters` is ffprobe's "chapters"; `chapterTrackReferenced` tells whether
// the chapter-track id set is not empty.
QVariantMap evaluateChapterTimeline(const kolo::json::Value& chapters, const QVariantList& chapterModels,
                                    bool chapterTrackReferenced, const QVariantMap& chapterSamples);

}  // namespace sonmill

#include "structure/mp4_chapter_copy.h"

namespace sonmill {

FileResult saveMp4ChapterListCopy(const QVariantMap&, const QString&, const CancelFlagRef&) { return notAvailable(); }

FileResult saveMp4ChapterCopy(const QVariantMap&, const QString&, const CancelFlagRef&) { return notAvailable(); }

FileResult saveMp4ChapterTitleCopy(const QVariantMap&, const QString&, const CancelFlagRef&) { return notAvailable(); }

FileResult saveMp4ChapterEditCopy(const QVariantMap&, const QString&, const CancelFlagRef&) { return notAvailable(); }

}  // namespace sonmill

// The engines the document's jobs run, one per job kind. The document takes
// them as a table so that tests can put in engines that block, fail or throw.
#pragma once

#include "worker/file_result.h"

#include <functional>

namespace sonmill {

using CopyEngine = std::function<FileResult(const QVariantMap&, const QString&, const CancelFlagRef&)>;

struct DocumentEngines {
  std::function<FileResult(const QString&, const CancelFlagRef&)> readMetadata;
  std::function<FileResult(const FileSnapshot&, const QVariantMap&, const WriteOptions&, const CancelFlagRef&)>
      writeMetadata;
  std::function<FileResult(const FileSnapshot&, const QVariantMap&, const QString&, const CancelFlagRef&)>
      saveMetadataCopy;
  std::function<FileResult(const FileSnapshot&, const QVariantMap&, const QVariantMap&, const CancelFlagRef&)>
      previewVersionConversion;
  std::function<FileResult(const FileSnapshot&, const QVariantMap&, const QVariantMap&, const CancelFlagRef&)>
      previewSecondaryTag;
  std::function<FileResult(const FileSnapshot&, const QVariantMap&, const QString&, const CancelFlagRef&)>
      previewDffNativeText;
  std::function<FileResult(const QString&, const CancelFlagRef&)> loadArtworkImage;
  std::function<FileResult(const QVariantMap&, const QString&, const CancelFlagRef&)> extractArtworkFile;
  std::function<FileResult(const QString&, const CancelFlagRef&)> checkFileStructure;
  std::function<FileResult(const QString&, const CancelFlagRef&)> importLrcFile;
  std::function<FileResult(const QVariantMap&, const QString&, const CancelFlagRef&)> exportLrcFile;
  CopyEngine saveMp4ChapterListCopy;
  CopyEngine saveMp4ChapterCopy;
  CopyEngine saveMp4ChapterTitleCopy;
  CopyEngine saveMp4ChapterEditCopy;
  // The MP4 planners read only a structure report; they run on the caller's thread.
  std::function<QVariantMap(const QVariantMap&)> planMp4ChapterListRepair;
  std::function<QVariantMap(const QVariantMap&, const QVariantList&, const QString&)> planMp4ChapterCopy;
};

// The workbench's own engines.
DocumentEngines sonmillEngines();

}  // namespace sonmill

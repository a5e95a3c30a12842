// A document whose every job engine records what it was given and answers
// with the reply a test set for its kind ("write", "save", "secondary", ...).
#pragma once

#include "support/document_fixture.h"

#include <QMap>
#include <QMutex>
#include <QMutexLocker>

namespace sonmill::testing {

struct EngineCall {
  QString kind;
  FileSnapshot snapshot;
  QVariantMap drafts;
  WriteOptions options;
  QVariantMap input;  // plan, picture item, request or record
  QString text;       // path, destination or policy
};

class EngineFixture : public DocumentFixture {
 protected:
  void SetUp() override {
    DocumentFixture::SetUp();
    engines.writeMetadata = [this](const FileSnapshot& s, const QVariantMap& d, const WriteOptions& o,
                                   const CancelFlagRef& c) { return answer({"write", s, d, o, {}, {}}, c); };
    engines.saveMetadataCopy = [this](const FileSnapshot& s, const QVariantMap& d, const QString& path,
                                      const CancelFlagRef& c) { return answer({"save", s, d, {}, {}, path}, c); };
    engines.previewVersionConversion = [this](const FileSnapshot& s, const QVariantMap& d, const QVariantMap& plan,
                                              const CancelFlagRef& c) {
      return answer({"compatibility", s, d, {}, plan, {}}, c);
    };
    engines.previewSecondaryTag = [this](const FileSnapshot& s, const QVariantMap& d, const QVariantMap& plan,
                                         const CancelFlagRef& c) { return answer({"secondary", s, d, {}, plan, {}}, c); };
    engines.previewDffNativeText = [this](const FileSnapshot& s, const QVariantMap& d, const QString& action,
                                          const CancelFlagRef& c) { return answer({"dff-native", s, d, {}, {}, action}, c); };
    engines.loadArtworkImage = [this](const QString& path, const CancelFlagRef& c) {
      return answer({"artwork-import", {}, {}, {}, {}, path}, c);
    };
    engines.extractArtworkFile = [this](const QVariantMap& item, const QString& path, const CancelFlagRef& c) {
      return answer({"artwork-extract", {}, {}, {}, item, path}, c);
    };
    engines.checkFileStructure = [this](const QString& path, const CancelFlagRef& c) {
      return answer({"structure-check", {}, {}, {}, {}, path}, c);
    };
    engines.importLrcFile = [this](const QString& path, const CancelFlagRef& c) {
      return answer({"lyrics-import", {}, {}, {}, {}, path}, c);
    };
    engines.exportLrcFile = [this](const QVariantMap& record, const QString& path, const CancelFlagRef& c) {
      return answer({"lyrics-export", {}, {}, {}, record, path}, c);
    };
    const auto copy = [this](const QString& kind) {
      return [this, kind](const QVariantMap& request, const QString& path, const CancelFlagRef& c) {
        return answer({kind, {}, {}, {}, request, path}, c);
      };
    };
    engines.saveMp4ChapterListCopy = copy("mp4-chapter-repair-copy");
    engines.saveMp4ChapterCopy = copy("mp4-chapter-track-copy");
    engines.saveMp4ChapterTitleCopy = copy("mp4-chapter-title-copy");
    engines.saveMp4ChapterEditCopy = copy("mp4-chapter-edit-copy");
  }

  FileResult answer(const EngineCall& call, const CancelFlagRef& cancel) {
    {
      QMutexLocker lock(&mutex);
      calls.append(call);
    }
    if (jobGate && jobGate->waitOrCancelled(cancel)) return FileResult::failure(kCancelledMessage, true);
    QMutexLocker lock(&mutex);
    return replies.value(call.kind, FileResult::failure(QStringLiteral("No reply.")));
  }

  static FileResult okWith(const std::function<void(FileResult&)>& fill) {
    FileResult result;
    result.ok = true;
    fill(result);
    return result;
  }

  // Runs `start` and waits for the job it starts, if it starts one.
  template <typename Start>
  bool runs(Start start) {
    QSignalSpy done(&doc(), &AudioDocument::operationFinished);
    start();
    if (!doc().busy()) return false;
    EXPECT_TRUE(finished(done));
    return true;
  }

  // A ready secondary (ID3v1) review staged into the draft.
  void stageSecondaryTag() {
    replies["secondary"] = okWith([](FileResult& r) { r.review = {{"ready", true}, {"approvedHash", QString(64, 'a')}}; });
    runs([&] { doc().previewSecondary({{"action", "sync"}}); });
    ASSERT_TRUE(doc().stageSecondary());
  }

  QMutex mutex;
  QList<EngineCall> calls;
  QMap<QString, FileResult> replies;
  std::shared_ptr<Gate> jobGate;
};

}  // namespace sonmill::testing

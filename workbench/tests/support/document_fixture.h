// A document over fake engines and small audio-named files in a temporary
// folder: the open engine describes each file by the source report a test
// gives it, and any engine can be made to block until released or cancelled.
#pragma once

#include "document/audio_document.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace sonmill::testing {

// Released by the test, or by the job's cancel flag.
struct Gate {
  std::atomic_bool open{false};
  std::atomic_bool entered{false};
  bool waitOrCancelled(const CancelFlagRef& cancel) {
    entered = true;
    while (!open && !cancelRequested(cancel)) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return cancelRequested(cancel);
  }
};

inline QVariantMap writableSource(const QString& style = "id3") {
  QStringList keys{"title", "artist", "album", "year", "track", "genre", "comment"};
  return {{"writableFields", keys},
          {"multiWritableFields", QStringList{"artist", "genre"}},
          {"multiple", QVariantMap{{"artist", QVariantList{"A", "B"}}}},
          {"customWritable", true},
          {"customNameStyle", style},
          {"customMultiple", true},
          {"reservedCustomNames", QStringList{"RESERVED"}},
          {"custom", QVariantList{}}};
}

inline FileSnapshot snapshotFor(const QString& path, const QVariantMap& original) {
  FileSnapshot snapshot;
  snapshot.path = path;
  snapshot.fields = {{"title", "Song"}, {"artist", "A"}, {"__values", QVariantMap()}, {"__custom", QVariantMap()},
                     {"__artwork", QVariantList()}};
  for (const QString& key : QStringList{"album", "year", "track", "genre", "comment"}) snapshot.fields.insert(key, "");
  snapshot.size = 4;
  snapshot.id3v2Version = 4;
  snapshot.formatLabel = "MP3";
  snapshot.originalMetadata = original;
  return snapshot;
}

class DocumentFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    engines.readMetadata = [this](const QString& path, const CancelFlagRef& cancel) {
      ++opens;
      if (openGate && openGate->waitOrCancelled(cancel)) return FileResult::failure(kCancelledMessage, true);
      if (openFailure) return FileResult::failure(*openFailure);
      FileResult result;
      result.ok = true;
      result.snapshot = snapshotFor(path, source);
      return result;
    };
  }

  void TearDown() override { document.reset(); }

  AudioDocument& doc() {
    if (!document) document = std::make_unique<AudioDocument>(nullptr, false, engines);
    return *document;
  }

  // A file that passes the document's admission.
  QString file(const QString& name) {
    const QString path = folder.filePath(name);
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("ID3\x04");
    return QFileInfo(path).canonicalFilePath();
  }

  static QVariantList urls(const QStringList& paths) {
    QVariantList list;
    for (const QString& path : paths) list.append(QUrl::fromLocalFile(path));
    return list;
  }

  // Waits for the running job's completion.
  static bool finished(QSignalSpy& spy) { return spy.count() > 0 || spy.wait(5000); }

  void open(const QString& path) {
    QSignalSpy done(&doc(), &AudioDocument::operationFinished);
    doc().requestFiles(urls({path}));
    ASSERT_TRUE(finished(done));
  }

  QTemporaryDir folder;
  DocumentEngines engines;
  QVariantMap source = writableSource();
  std::shared_ptr<Gate> openGate;
  std::optional<QString> openFailure;
  std::atomic_int opens{0};
  std::unique_ptr<AudioDocument> document;
};

}  // namespace sonmill::testing

// Speed targets of the draft views: reading `artwork` with 16 MiB of pictures
// under 30 ms, and building the write review of 64 lyric records of 4,096
// cues and 512 chapters under 200 ms.
#include "document/audio_document.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QUrl>

#include <benchmark/benchmark.h>

namespace {

void startApplication() {
  static int argc = 1;
  static char name[] = "review_bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_MEDIA_BACKEND", "ffmpeg");
  static QGuiApplication app(argc, argv);
}

// Records as read carry their position in the file; edited ones do not.
QVariantList lyricRecords(const QString& text, bool asRead) {
  QVariantList records;
  for (int r = 0; r < 64; ++r) {
    QVariantList cues;
    for (int c = 0; c < 4096; ++c) cues.append(QVariantMap{{"time", c * 10}, {"text", c ? "\n" + text : text}});
    QVariantMap record{{"kind", "synchronized"}, {"language", "eng"}, {"description", QString("d%1").arg(r)},
                       {"timestampFormat", 2}, {"contentType", 1}, {"cues", cues}};
    if (asRead) {
      record.insert("sourceIndex", r);
      record.insert("readOnly", false);
    }
    records.append(record);
  }
  return records;
}

QVariantList chapterRecords(const QString& title, bool asRead) {
  QVariantList records;
  for (int i = 0; i < 512; ++i) {
    QVariantMap record{{"kind", "chapter"}, {"elementId", QString("c%1").arg(i)}, {"title", title},
                       {"titlePresent", true}, {"extraFrames", ""}, {"readOnly", false},
                       {"startTime", i * 1000}, {"endTime", i * 1000 + 999},
                       {"startOffset", QVariant::fromValue(nullptr)}, {"endOffset", QVariant::fromValue(nullptr)}};
    if (asRead) record.insert("sourceIndex", i);
    records.append(record);
  }
  return records;
}

// A document whose open file already holds `fields`; edits go through `edit`.
struct OpenDocument {
  explicit OpenDocument(const QVariantMap& loaded, const QVariantMap& report = {}) {
    startApplication();
    const QString path = folder.filePath("a.mp3");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("ID3");
    file.close();
    sonmill::DocumentEngines engines;
    engines.readMetadata = [loaded, report](const QString& opened, const sonmill::CancelFlagRef&) {
      sonmill::FileResult result;
      result.ok = true;
      result.snapshot.path = opened;
      result.snapshot.formatLabel = "MP3";
      result.snapshot.fields = loaded;
      result.snapshot.originalMetadata = report;
      return result;
    };
    document = std::make_unique<AudioDocument>(nullptr, false, engines);
    document->requestFiles({QUrl::fromLocalFile(path)});
    while (document->busy()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  QTemporaryDir folder;
  std::unique_ptr<AudioDocument> document;
};

void ReadArtworkOf16MiB(benchmark::State& state) {
  QVariantList pictures;
  for (int i = 0; i < 2; ++i)
    pictures.append(QVariantMap{{"mime", "image/jpeg"}, {"type", 3}, {"description", ""},
                                {"data", QString::fromLatin1(QByteArray(8388608, char('a' + i)).toBase64())}});
  OpenDocument open({{"__artwork", pictures}});
  for (auto _ : state) benchmark::DoNotOptimize(open.document->artwork());
}
BENCHMARK(ReadArtworkOf16MiB)->Unit(benchmark::kMillisecond);

void WriteReviewOfLyricsAndChapters(benchmark::State& state) {
  const QVariantList lyrics = lyricRecords("before", true);
  const QVariantList chapters = chapterRecords("Before", true);
  OpenDocument open({{"__lyrics", lyrics}, {"__chapters", chapters}, {"title", "Song"}},
                    {{"lyricsWritable", true}, {"lyricsVersion", 4}, {"lyrics", lyrics},
                     {"chaptersWritable", true}, {"chaptersVersion", 4}, {"chapters", chapters},
                     {"chapterRecordCount", 512}});
  AudioDocument& document = *open.document;
  if (!document.setLyrics(lyricRecords("after", false)) || !document.setChapters(chapterRecords("After", false))) {
    state.SkipWithError(document.error().toUtf8().constData());
    return;
  }
  QVariantMap review;
  QObject::connect(&document, &AudioDocument::writeConfirmationRequested,
                   [&review](const QVariantMap& shown) { review = shown; });
  for (auto _ : state) {
    document.requestWriteMetadata();
    benchmark::DoNotOptimize(review);
  }
  if (review.value("changes").toList().size() != 2) state.SkipWithError("the review lacks its two rows");
}
BENCHMARK(WriteReviewOfLyricsAndChapters)->Unit(benchmark::kMillisecond);

}  // namespace

// Speed targets of the structure check and the MP4 chapter copies: the check
// of a 60-minute AAC M4A (about 87 MB) under 6 s, a chapter copy of it under
// twice the check plus 1 s, and each chapter planner with 255 entries and
// 900 atom nodes under 1 ms.
#include "bench_files.h"
#include "structure/mp4_chapter_copy.h"
#include "structure/mp4_chapter_plans.h"
#include "structure/structure_check.h"

#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace {

sonmill::CancelFlagRef flag() { return std::make_shared<sonmill::JobCancelFlag>(false); }

const QString& hourLongM4a() {
  static const QString path = [] {
    const QString file = sonmill::bench::folder().filePath("hour.m4a");
    const QString meta = sonmill::bench::folder().filePath("hour.txt");
    QFile text(meta);
    text.open(QIODevice::WriteOnly);
    text.write(";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=1800000\ntitle=One\n"
               "[CHAPTER]\nTIMEBASE=1/1000\nSTART=1800000\nEND=3600000\ntitle=Two\n");
    text.close();
    sonmill::bench::encode(file, {"-f", "lavfi", "-i", "sine=frequency=440:duration=3600", "-i", meta, "-map_metadata",
                                  "1", "-map_chapters", "1", "-ac", "2", "-c:a", "aac", "-b:a", "192k"});
    return file;
  }();
  return path;
}

void BM_StructureCheckOfAnHourLongM4a(benchmark::State& state) {
  const QString file = hourLongM4a();
  for (auto _ : state) {
    const sonmill::FileResult result = sonmill::checkFileStructure(file, flag());
    if (!result.ok) state.SkipWithError(result.message.toStdString().c_str());
  }
  state.counters["MB"] = static_cast<double>(QFileInfo(file).size()) / 1e6;
}
BENCHMARK(BM_StructureCheckOfAnHourLongM4a)->Unit(benchmark::kSecond)->Iterations(2);

void BM_ChapterTitleCopyOfAnHourLongM4a(benchmark::State& state) {
  const QString file = hourLongM4a();
  const QVariantMap report = sonmill::checkFileStructure(file, flag()).structureReport;
  QVariantMap request = sonmill::planMp4ChapterTitleEdit(report, {"Uno", "Dos"}).value("request").toMap();
  request.insert("reviewed", true);
  const QString copy = sonmill::bench::folder().filePath("hour-copy.m4a");
  for (auto _ : state) {
    QFile::remove(copy);
    const sonmill::FileResult result = sonmill::saveMp4ChapterTitleCopy(request, copy, flag());
    if (!result.ok) state.SkipWithError(result.message.toStdString().c_str());
  }
}
BENCHMARK(BM_ChapterTitleCopyOfAnHourLongM4a)->Unit(benchmark::kSecond)->Iterations(2);

// A checked report with 255 chapters and 900 atom nodes.
QVariantMap largeReport() {
  auto node = [](qint64 id, qint64 parent, const char* type, qint64 offset, qint64 size) {
    return QVariantMap{{"id", id},     {"parent", parent}, {"type", type},
                       {"offset", offset}, {"size", size},     {"sizeEncoding", "standard"}};
  };
  constexpr int kChapters = 255;
  QVariantList nodes{node(0, -1, "ftyp", 0, 32),         node(1, -1, "mdat", 32, 90000),
                     node(2, -1, "moov", 90032, 20000),  node(3, 2, "trak", 90040, 4000),
                     node(4, 3, "mdia", 90048, 3900),    node(5, 4, "minf", 90056, 3800),
                     node(6, 5, "stbl", 90064, 3700),    node(7, 6, "stts", 90072, 24),
                     node(8, 6, "stsz", 90096, 20 + 4 * kChapters), node(9, 6, "stsc", 91136, 28),
                     node(10, 6, "stco", 91164, 20),     node(11, 2, "udta", 95000, 6000),
                     node(12, 11, "chpl", 95008, 13 + kChapters * 20)};
  while (nodes.size() < 900) nodes.append(node(nodes.size(), 6, "free", 93000, 8));
  QVariantList chapters;
  QVariantList samples;
  QVariantList entries;
  for (int i = 0; i < kChapters; ++i) {
    const QString title = QStringLiteral("Chapter %1").arg(i, 3, 10, QLatin1Char('0'));
    chapters.append(QVariantMap{{"start100ns", quint64(i) * 10000000}, {"title", title}});
    samples.append(QVariantMap{{"index", i}, {"offset", 40 + 25 * i}, {"size", 25}, {"startTime", double(i)},
                               {"status", "passed"}, {"title", title}});
    entries.append(QVariantMap{{"startTime", double(i)}, {"endTime", double(i + 1)}, {"title", title}});
  }
  const QVariantMap table{{"status", "passed"}, {"trackId", 2}, {"timescale", 1000.0}, {"durationTicks", 256000},
                          {"slots", samples},
                          {"chunks", QVariantList{QVariantMap{{"index", 0}, {"offset", 40}, {"firstSample", 0},
                                                              {"count", kChapters}}}},
                          {"sttsOffset", 90072}, {"sttsSize", 24}, {"stszOffset", 90096},
                          {"stszSize", 20 + 4 * kChapters}, {"stscOffset", 91136}, {"stscSize", 28},
                          {"chunkOffsetType", "stco"}, {"chunkOffsetOffset", 91164}, {"chunkOffsetSize", 20},
                          {"fixedSampleSize", 0}};
  const QVariantMap passed{{"status", "passed"}};
  return {{"path", "/music/long.m4a"},
          {"sourceSha256", QString(64, 'a')},
          {"size", 110032},
          {"containerLayout",
           QVariantMap{{"status", "passed"}, {"topologyStatus", "passed"}, {"nodes", nodes},
                       {"chapterModels",
                        QVariantList{QVariantMap{{"kind", "nero-chpl"}, {"status", "parsed"}, {"path", "moov/udta/chpl"},
                                                 {"version", 0}, {"chapters", chapters}, {"count", kChapters}},
                                     QVariantMap{{"kind", "quicktime-track-reference"}, {"count", 1},
                                                 {"trackIds", QVariantList{2}}}}}}},
          {"chapterSamples", QVariantMap{{"status", "passed"}, {"samples", samples}, {"sampleTable", table}}},
          {"chapterTimeline", QVariantMap{{"status", "failed"},
                                          {"detail", "MP4 chapter list and demuxed timeline disagree at chapter 1."},
                                          {"entries", entries}}},
          {"container", passed},
          {"audioDecode", passed},
          {"streams", QVariantList{QVariantMap{{"type", "audio"}}, QVariantMap{{"type", "data"}, {"chapterTrack", true},
                                                                               {"trackId", 2}}}}};
}

void BM_ChapterEditPlan(benchmark::State& state) {
  QVariantMap report = largeReport();
  QVariantMap timeline = report.value("chapterTimeline").toMap();
  timeline.insert("status", "passed");
  report.insert("chapterTimeline", timeline);
  QVariantList entries = timeline.value("entries").toList();
  QVariantMap last = entries.last().toMap();
  last.insert("title", "Finale");
  entries.last() = last;
  for (auto _ : state) {
    const QVariantMap plan = sonmill::planMp4ChapterEditEntries(report, entries);
    if (!plan.value("ok").toBool()) state.SkipWithError(plan.value("error").toString().toStdString().c_str());
  }
}
BENCHMARK(BM_ChapterEditPlan)->Unit(benchmark::kMicrosecond);

void BM_ChapterListRepairPlan(benchmark::State& state) {
  const QVariantMap report = largeReport();
  for (auto _ : state) {
    const QVariantMap plan = sonmill::planMp4ChapterListRepair(report);
    if (!plan.value("ok").toBool()) state.SkipWithError(plan.value("error").toString().toStdString().c_str());
  }
}
BENCHMARK(BM_ChapterListRepairPlan)->Unit(benchmark::kMicrosecond);

void BM_TextTrackRecoveryPlan(benchmark::State& state) {
  QVariantMap report = largeReport();
  QVariantMap samples = report.value("chapterSamples").toMap();
  samples.insert("status", "failed");
  report.insert("chapterSamples", samples);
  for (auto _ : state) {
    const QVariantMap plan = sonmill::planMp4ChapterTrackRepair(report);
    if (!plan.value("ok").toBool()) state.SkipWithError(plan.value("error").toString().toStdString().c_str());
  }
}
BENCHMARK(BM_TextTrackRecoveryPlan)->Unit(benchmark::kMicrosecond);

}  // namespace

// A small structure report of a checked two-chapter M4A that every MP4
// chapter plan accepts, and a setter for one value deep inside it.
#pragma once

#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace sonmill::testing {

inline QVariantMap planNode(qint64 id, qint64 parent, const char* type, qint64 offset, qint64 size) {
  return {{"id", id},     {"parent", parent}, {"depth", 0},
          {"type", type}, {"offset", offset}, {"size", size}, {"sizeEncoding", "standard"}};
}

inline QVariantMap planSample(qint64 index, qint64 offset, double start, const char* title, const char* status = "passed") {
  return {{"index", index}, {"offset", offset}, {"size", 17}, {"startTime", start}, {"status", status}, {"title", title}};
}

// ftyp, mdat and moov at file level; the chapter track's tables inside
// moov/trak/mdia/minf/stbl and the chapter list in moov/udta.
inline QVariantMap twoChapterReport() {
  const QVariantList nodes{planNode(0, -1, "ftyp", 0, 32),       planNode(1, -1, "mdat", 32, 90000),
                           planNode(2, -1, "moov", 90032, 9968), planNode(3, 2, "trak", 90040, 2000),
                           planNode(4, 3, "mdia", 90048, 1900),  planNode(5, 4, "minf", 90056, 1800),
                           planNode(6, 5, "stbl", 90064, 1700),  planNode(7, 6, "stts", 90072, 24),
                           planNode(8, 6, "stsz", 90096, 28),    planNode(9, 6, "stsc", 90124, 28),
                           planNode(10, 6, "stco", 90152, 20),   planNode(11, 2, "udta", 95000, 100),
                           planNode(12, 11, "chpl", 95008, 37)};
  const QVariantList samples{planSample(0, 40, 0, "One"), planSample(1, 57, 1, "Two")};
  QVariantList sampleSlots;
  for (const QVariant& sample : samples) {
    QVariantMap slot = sample.toMap();
    slot.remove("status");
    slot.remove("title");
    sampleSlots.append(slot);
  }
  const QVariantMap table{{"status", "passed"},        {"trackId", quint64(2)},     {"timescale", 1000.0},
                          {"durationTicks", quint64(2000)}, {"slots", sampleSlots},
                          {"chunks", QVariantList{QVariantMap{{"index", 0}, {"offset", 40}, {"firstSample", 0}, {"count", 2}}}},
                          {"sttsOffset", 90072},       {"sttsSize", 24},            {"stszOffset", 90096},
                          {"stszSize", 28},            {"stscOffset", 90124},       {"stscSize", 28},
                          {"chunkOffsetType", "stco"}, {"chunkOffsetOffset", 90152}, {"chunkOffsetSize", 20},
                          {"fixedSampleSize", quint32(0)}};
  const QVariantList chapters{QVariantMap{{"start100ns", quint64(0)}, {"title", "One"}},
                              QVariantMap{{"start100ns", quint64(10000000)}, {"title", "Two"}}};
  const QVariantList models{
      QVariantMap{{"kind", "nero-chpl"}, {"status", "parsed"}, {"path", "moov/udta/chpl"}, {"version", 0},
                  {"chapters", chapters}, {"count", 2}, {"detail", ""}},
      QVariantMap{{"kind", "quicktime-track-reference"}, {"path", "moov/trak/tref/chap"}, {"count", 1},
                  {"trackIds", QVariantList{quint32(2)}}}};
  const QVariantList streams{QVariantMap{{"type", "audio"}, {"chapterTrack", false}, {"trackId", quint64(1)}},
                             QVariantMap{{"type", "data"}, {"chapterTrack", true}, {"trackId", quint64(2)}}};
  const QVariantMap passed{{"status", "passed"}, {"detail", ""}};
  return {{"path", "/music/a.m4a"},
          {"sourceSha256", QString(64, 'a')},
          {"size", qint64(100000)},
          {"containerLayout", QVariantMap{{"status", "passed"}, {"topologyStatus", "passed"}, {"nodes", nodes},
                                          {"chapterModels", models}}},
          {"chapterSamples", QVariantMap{{"status", "passed"}, {"samples", samples}, {"sampleTable", table}}},
          {"chapterTimeline", QVariantMap{{"status", "passed"}, {"detail", ""}, {"conflictIndex", -1}}},
          {"container", passed},
          {"audioDecode", passed},
          {"streams", streams}};
}

// Sets the value at a path of map keys and list indexes ("nodes", "3", "type").
inline void setAt(QVariant& at, QStringList path, const QVariant& value) {
  if (path.isEmpty()) {
    at = value;
    return;
  }
  const QString step = path.takeFirst();
  if (at.typeId() == QMetaType::QVariantList) {
    QVariantList list = at.toList();
    if (step.toInt() < 0 || step.toInt() >= list.size()) return;
    QVariant item = list.value(step.toInt());
    setAt(item, path, value);
    list[step.toInt()] = item;
    at = list;
    return;
  }
  QVariantMap map = at.toMap();
  QVariant item = map.value(step);
  setAt(item, path, value);
  map.insert(step, item);
  at = map;
}

inline QVariantMap with(QVariantMap report, const QString& path, const QVariant& value) {
  QVariant root = report;
  setAt(root, path.split('/'), value);
  return root.toMap();
}

inline QVariantMap without(QVariantMap report, const QString& path) {
  QStringList steps = path.split('/');
  const QString last = steps.takeLast();
  QVariant root = report;
  QVariant parent = root;
  for (const QString& step : steps) parent = parent.typeId() == QMetaType::QVariantList ? parent.toList().value(step.toInt()) : parent.toMap().value(step);
  QVariantMap map = parent.toMap();
  map.remove(last);
  setAt(root, steps, map);
  return root.toMap();
}

}  // namespace sonmill::testing

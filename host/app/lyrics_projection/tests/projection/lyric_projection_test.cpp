// The state a new lyric projection starts from.
#include "lyrics_projection/lyric_projection.h"

#include <QSignalSpy>

#include <cmath>
#include <optional>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

TEST(LyricProjection, StartsSynchronizedAndEmptyWithoutSignals) {
  KoloLyricProjection projection;
  EXPECT_TRUE(projection.synchronizedLyrics());
  EXPECT_EQ(projection.sourceTime(), 0.0);
  EXPECT_TRUE(projection.rows().isEmpty());
  EXPECT_TRUE(projection.cues().isEmpty());
  EXPECT_TRUE(projection.voiceNames().isEmpty());
  EXPECT_TRUE(projection.selectionKey().isEmpty());
  EXPECT_EQ(projection.selectionRevision(), 0u);
  EXPECT_EQ(projection.visitedNodes(), 0);
  QSignalSpy synchronizedChanges(&projection, &KoloLyricProjection::synchronizedLyricsChanged);
  projection.setSynchronizedLyrics(true);
  EXPECT_EQ(synchronizedChanges.count(), 0);
  projection.setSynchronizedLyrics(false);
  EXPECT_EQ(synchronizedChanges.count(), 1);
}

TEST(LyricProjection, SignalsKeepTheirMetaObjectOrder) {
  const QMetaObject& meta = KoloLyricProjection::staticMetaObject;
  QStringList signalNames;
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
    if (meta.method(i).methodType() == QMetaMethod::Signal) signalNames << meta.method(i).name();
  }
  EXPECT_EQ(signalNames, (QStringList{"cuesChanged", "sourceTimeChanged", "synchronizedLyricsChanged", "rowsChanged"}));
}

}  // namespace
}  // namespace kolo::qtquick

namespace kolo::qtquick {
namespace {

QVariantMap word(const QString& text, double start, std::optional<double> end = {}) {
  QVariantMap map{{QStringLiteral("text"), text}, {QStringLiteral("startMs"), start}, {QStringLiteral("hasEnd"), bool(end)}};
  if (end) map.insert(QStringLiteral("endMs"), *end);
  return map;
}

QVariantMap cue(const QString& text, double start, std::optional<double> end = {}, const QString& voice = {},
                const QVariantList& words = {}) {
  QVariantMap map = word(text, start, end);
  map.insert(QStringLiteral("voice"), voice);
  map.insert(QStringLiteral("words"), words);
  return map;
}

QString keyAt(KoloLyricProjection& projection, double time) {
  projection.setSourceTime(time);
  return projection.selectionKey();
}

TEST(LyricProjectionRows, ActiveAndUpcomingRowsOverTime) {
  KoloLyricProjection projection;
  // Two lines of one voice start together without ends, then a later line;
  // a second voice overlaps with its own open end.
  projection.setCues({cue(QStringLiteral("a"), 1000), cue(QStringLiteral("b"), 1000),
                      cue(QStringLiteral("duet"), 1500, {}, QStringLiteral("P2")), cue(QStringLiteral("c"), 5000, 6000),
                      cue(QStringLiteral("d"), 7000, 7000.5)});
  struct Case {
    double time;
    const char* key;
  };
  for (const Case& c : {Case{0, "0:-2,1:-2,"}, Case{999, "0:-2,1:-2,"}, Case{1000, "0:-1,1:-1,2:-2,"},
                        Case{2000, "0:-1,1:-1,2:-1,3:-2,"}, Case{5000, "2:-1,3:-1,4:-2,"}, Case{6000, "2:-1,4:-2,"},
                        Case{7000.5, "2:-1,"}})
    EXPECT_EQ(keyAt(projection, c.time), QString::fromLatin1(c.key)) << c.time;
  EXPECT_EQ(projection.voiceNames(), QStringList{QStringLiteral("P2")});
}

TEST(LyricProjectionRows, WordHighlightAndRichText) {
  KoloLyricProjection projection;
  projection.setCues({cue(QStringLiteral("Tom & <Jerry>\nrun"), 0, 3000, {},
                          {word(QStringLiteral("Tom "), 0), word(QStringLiteral("& "), 1000),
                           word(QStringLiteral("<Jerry>"), 2000, 2500)})});
  projection.setSourceTime(1200);
  QVariantMap row = projection.rows().first().toMap();
  EXPECT_EQ(row.value(QStringLiteral("highlight")).toMap().value(QStringLiteral("start")).toInt(), 4);
  EXPECT_EQ(row.value(QStringLiteral("rich")).toString(), QStringLiteral("Tom <u>&amp; </u>&lt;Jerry&gt;<br>run"));
  EXPECT_EQ(keyAt(projection, 2700), QStringLiteral("0:-1,"));
  row = projection.rows().first().toMap();
  EXPECT_EQ(row.value(QStringLiteral("highlight")).toMap().value(QStringLiteral("start")).toInt(), -1);
  EXPECT_FALSE(row.value(QStringLiteral("rich")).toString().contains(QStringLiteral("<u>")));
}

TEST(LyricProjectionRows, DisplayRangesPastTheTextClip) {
  KoloLyricProjection projection;
  QVariantMap far = word(QStringLiteral("x"), 0);
  far.insert(QStringLiteral("displayStart"), 3);
  far.insert(QStringLiteral("displayEnd"), 99);
  projection.setCues({cue(QStringLiteral("hello"), 0, 1000, {}, {far})});
  projection.setSourceTime(10);
  EXPECT_EQ(projection.rows().first().toMap().value(QStringLiteral("rich")).toString(), QStringLiteral("hel<u>lo</u>"));
}

TEST(LyricProjectionRows, PublishesOnlyWhenTheRowsChange) {
  KoloLyricProjection projection;
  const QVariantList cues = {cue(QStringLiteral("a"), 0, 1000, {}, {word(QStringLiteral("a"), 0, 500)}),
                             cue(QStringLiteral("b"), 2000, 3000)};
  projection.setCues(cues);
  QSignalSpy rows(&projection, &KoloLyricProjection::rowsChanged);
  QSignalSpy times(&projection, &KoloLyricProjection::sourceTimeChanged);
  projection.setCues(cues);
  projection.setSourceTime(100);
  projection.setSourceTime(200);  // the word sung since 0 ms
  EXPECT_EQ(rows.count(), 0);
  projection.setSourceTime(600);  // the word has ended
  EXPECT_EQ(rows.count(), 1);
  projection.setSourceTime(std::nan(""));
  EXPECT_EQ(times.count(), 3);
  projection.setSynchronizedLyrics(false);
  EXPECT_EQ(projection.selectionKey(), QStringLiteral("0:-1,1:-1,"));
  EXPECT_EQ(projection.rows().at(1).toMap().value(QStringLiteral("highlight")).toMap().value(QStringLiteral("start")).toInt(), -1);
  const int published = rows.count();
  projection.setSourceTime(2500);
  EXPECT_EQ(rows.count(), published);
  projection.setSynchronizedLyrics(true);
  EXPECT_EQ(projection.selectionKey(), QStringLiteral("1:-1,"));
}

TEST(LyricProjectionRows, MalformedCuesNeverBreakTheProjection) {
  KoloLyricProjection projection;
  QVariantMap nanCue = cue(QStringLiteral("nan"), std::nan(""));
  QVariantMap bare;  // no keys at all: empty text, start 0, open end
  projection.setCues({cue(QStringLiteral("late"), 5000, 6000), bare, nanCue, cue(QStringLiteral("early"), 100, 200)});
  for (double time : {0.0, 150.0, 5500.0, 1e12, -1e12}) {
    projection.setSourceTime(time);
    for (const QVariant& row : projection.rows()) {
      const QVariantMap highlight = row.toMap().value(QStringLiteral("highlight")).toMap();
      EXPECT_LE(highlight.value(QStringLiteral("start")).toInt(), highlight.value(QStringLiteral("end")).toInt());
    }
  }
  EXPECT_EQ(projection.voiceNames(), QStringList());
}

}  // namespace
}  // namespace kolo::qtquick

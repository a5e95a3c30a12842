#include "lyric_timeline/lyric_timeline_cues.h"
#include "lyric_timeline/lyric_timeline_job.h"

#include "media_handles/kolo_media_handles.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

std::shared_ptr<kolo_lyric_timeline> parseUltraStar(const QString& notes) {
  const QByteArray text = ("#TITLE:T\n#ARTIST:A\n#MP3:a.mp3\n#BPM:300\n" + notes + "E\n").toUtf8();
  return {kolo_lyric_timeline_parse(5, text.constData(), uint64_t(text.size())), &kolo_lyric_timeline_free};
}

QList<std::pair<qint64, qint64>> ranges(const QVariantMap& cue) {
  QList<std::pair<qint64, qint64>> out;
  for (const QVariant& word : cue.value(QStringLiteral("words")).toList())
    out.append({word.toMap().value(QStringLiteral("displayStart")).toLongLong(),
                word.toMap().value(QStringLiteral("displayEnd")).toLongLong()});
  return out;
}

TEST(LyricTimelineCues, WordsLieEndToEndWidenedToWholeClusters) {
  const QVariantMap plain = lyricTimelineCues({parseUltraStar(QStringLiteral(": 0 4 0 Hel\n: 4 4 0 lo\n")), {}});
  ASSERT_EQ(plain.value(QStringLiteral("cues")).toList().size(), 1);
  const QVariantMap cue = plain.value(QStringLiteral("cues")).toList().first().toMap();
  EXPECT_EQ(cue.value(QStringLiteral("text")).toString(), QStringLiteral("Hello"));
  EXPECT_EQ(ranges(cue), (QList<std::pair<qint64, qint64>>{{0, 3}, {3, 5}}));
  EXPECT_EQ(plain.value(QStringLiteral("profile")).toString().left(9), QStringLiteral("ultrastar"));

  // The first syllable ends between "e" and its combining accent.
  const QVariantMap accented =
      lyricTimelineCues({parseUltraStar(QStringLiteral(": 0 4 0 Ne\n: 4 4 0 \u0301on\n")), {}});
  const auto widened = ranges(accented.value(QStringLiteral("cues")).toList().first().toMap());
  ASSERT_EQ(widened.size(), 2);
  EXPECT_EQ(widened[0], (std::pair<qint64, qint64>{0, 3}));
  EXPECT_EQ(widened[1].first, 3);

  const QVariantMap failed = lyricTimelineCues({nullptr, QStringLiteral("Lyric trouble")});
  EXPECT_TRUE(failed.value(QStringLiteral("cues")).toList().isEmpty());
  EXPECT_EQ(failed.value(QStringLiteral("error")).toString(), QStringLiteral("Lyric trouble"));
}

QJsonObject record(const QString& kind, const QString& language, const QString& description, int timestampFormat = 2,
                   bool readOnly = false) {
  return {{QStringLiteral("kind"), kind},         {QStringLiteral("language"), language},
          {QStringLiteral("description"), description}, {QStringLiteral("readOnly"), readOnly},
          {QStringLiteral("timestampFormat"), timestampFormat}, {QStringLiteral("contentType"), 1}};
}

TEST(EmbeddedLyricChoices, AutomaticFirstThenEachRecordLabelled) {
  const QJsonArray records = {record(QStringLiteral("plain"), QStringLiteral("eng"), QString()),
                              record(QStringLiteral("synchronized"), QStringLiteral("deu"), QStringLiteral("Karaoke")),
                              record(QStringLiteral("synchronized"), QStringLiteral("fra"), QStringLiteral("x"), 1),
                              record(QStringLiteral("plain"), QStringLiteral("ita"), QStringLiteral("y"), 2, true)};
  EmbeddedLyricChoice stored;
  stored.present = true;
  stored.kind = QStringLiteral("synchronized");
  stored.language = QStringLiteral("deu");
  stored.description = QStringLiteral("Karaoke");
  const EmbeddedLyricChoiceList list = embeddedLyricChoiceList(records, stored);
  QStringList labels;
  for (const QVariant& choice : list.choices) labels << choice.toMap().value(QStringLiteral("label")).toString();
  EXPECT_EQ(labels, (QStringList{QStringLiteral("Automatic"), QStringLiteral("eng \u00b7 Default \u00b7 Untimed"),
                                 QStringLiteral("deu \u00b7 Karaoke \u00b7 Timed"),
                                 QStringLiteral("fra \u00b7 x \u00b7 Timed (unsupported)"),
                                 QStringLiteral("ita \u00b7 y \u00b7 Untimed (unsupported)")}));
  EXPECT_EQ(list.selected, 2);
  EXPECT_EQ(embeddedLyricChoiceList({}, stored).choices.size(), 0);
  stored.description = QStringLiteral("karaoke");  // exact match only
  EXPECT_EQ(embeddedLyricChoiceList(records, stored).selected, 0);
}

TEST(LyricTimelineJob, SourcesFollowTheSongKind) {
  QTemporaryDir folder;
  const auto write = [&](const QString& name, const QByteArray& bytes) {
    QFile file(folder.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return folder.filePath(name);
  };
  const QString video = write(QStringLiteral("clip.mp4"), "not really");
  const QVariantMap none = prepareLyricTimelineJob(video, {}, {});
  EXPECT_FALSE(none.contains(QStringLiteral("embeddedChoices")));
  EXPECT_TRUE(none.value(QStringLiteral("error")).toString().isEmpty());

  write(QStringLiteral("a.mp3"), "x");
  const QString song = write(QStringLiteral("SONG.TXT"), "#TITLE:T\n#ARTIST:A\n#MP3:a.mp3\n#BPM:300\n: 0 4 0 la\nE\n");
  const QVariantMap ultrastar = prepareLyricTimelineJob(song, {}, {});
  EXPECT_EQ(ultrastar.value(QStringLiteral("cues")).toList().size(), 1) << ultrastar.value("error").toString().toStdString();
  EXPECT_EQ(ultrastar.value(QStringLiteral("embeddedChoices")).toList().size(), 0);

  const QString plain = write(QStringLiteral("plain.mp3"), "no tag");
  const QVariantMap untagged = prepareLyricTimelineJob(plain, {}, {});
  EXPECT_TRUE(untagged.contains(QStringLiteral("embeddedChoices")));
  EXPECT_EQ(untagged.value(QStringLiteral("embeddedChoice")).toInt(), 0);
}

}  // namespace
}  // namespace kolo::qtquick

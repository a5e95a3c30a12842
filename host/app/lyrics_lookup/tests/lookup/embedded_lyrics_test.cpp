// Embedded lyric records: the stored choice, reading a leading tag, choosing
// and building one record.
#include "lyrics_lookup/embedded_lyrics.h"

#include <QFile>
#include <QJsonDocument>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace kolo::qtquick {
namespace {

QByteArray bytes(std::initializer_list<char> list) { return QByteArray(list.begin(), static_cast<qsizetype>(list.size())); }

QByteArray be32(quint32 n) { return bytes({char(n >> 24), char(n >> 16), char(n >> 8), char(n)}); }

QByteArray syncsafe(quint32 size) {
  return bytes({char((size >> 21) & 0x7f), char((size >> 14) & 0x7f), char((size >> 7) & 0x7f), char(size & 0x7f)});
}

QByteArray frame(const char* id, const QByteArray& body) {
  return QByteArray(id) + be32(static_cast<quint32>(body.size())) + QByteArray(2, '\0') + body;
}

QByteArray uslt(const QByteArray& language, const QByteArray& text) {
  return frame("USLT", QByteArray(1, '\0') + language + QByteArray(1, '\0') + text);
}

QByteArray sylt(const QByteArray& language, char format, const QList<std::pair<QByteArray, quint32>>& cues) {
  QByteArray body = QByteArray(1, '\0') + language + bytes({format, 1}) + QByteArray(1, '\0');
  for (const auto& [text, t] : cues)
    body += text + QByteArray(1, '\0') + be32(t);
  return frame("SYLT", body);
}

// An ID3v2.3 tag followed by a few audio bytes.
QByteArray mp3With(const QByteArray& frames) {
  return QByteArray("ID3\x03\x00\x00", 6) + syncsafe(static_cast<quint32>(frames.size())) + frames +
         QByteArray("\xff\xfb\x90\x00", 4);
}

class EmbeddedLyrics : public ::testing::Test {
 protected:
  QString write(const QString& name, const QByteArray& bytes) {
    const QString path = dir_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  QTemporaryDir dir_;
};

TEST_F(EmbeddedLyrics, ReadsTheRecordsOfALeadingTag) {
  const QString song = write("song.mp3", mp3With(uslt("eng", "Hello") + sylt("eng", 2, {{"Hi", 1000}, {"there", 2000}})));
  const EmbeddedLyricReadResult read = readEmbeddedLyrics(song, nullptr, {});
  ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
  ASSERT_EQ(read.records.size(), 2);
  EXPECT_EQ(read.records[0].toObject().value("kind").toString(), "plain");
  EXPECT_EQ(read.records[1].toObject().value("kind").toString(), "synchronized");
  const LyricSourceResult chosen = selectEmbeddedLyricRecord(read, {});
  ASSERT_TRUE(chosen.timeline) << chosen.error.toStdString();
  kolo_lyric_cue_view cue{};
  ASSERT_NE(kolo_lyric_timeline_cue(chosen.timeline.get(), 0, &cue), 0);
  EXPECT_EQ(cue.start_ms, 1000) << "the synchronized record is built";
  EXPECT_TRUE(chosen.path.isEmpty());
}

TEST_F(EmbeddedLyrics, ReadRefusalsAndFilesWithoutATag) {
  const QByteArray tagged = mp3With(uslt("eng", "Hello"));
  const QString fifo = dir_.filePath("pipe.mp3");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const struct {
    QString path;
    QString error;
  } cases[] = {
      {write("plain.mp3", "\xff\xfb\x90\x00 audio"), ""},
      {write("short.mp3", "ID"), ""},
      {dir_.filePath("missing.mp3"), "Unable to read embedded lyrics"},
      {fifo, "Unable to read embedded lyrics"},
      {dir_.path(), "Unable to read embedded lyrics"},
      {write("beyond.mp3", tagged.left(tagged.size() - 10)), "Invalid or over-limit leading ID3 tag"},
      {write("header.mp3", "ID3\x03\x00\x00\x7f\x7f\x7f\x7f"), "Invalid or over-limit leading ID3 tag"},
      {write("bare.mp3", "ID3"), "Invalid or over-limit leading ID3 tag"},
  };
  for (const auto& c : cases) {
    const EmbeddedLyricReadResult read = readEmbeddedLyrics(c.path, nullptr, {});
    EXPECT_EQ(read.error, c.error) << c.path.toStdString();
    EXPECT_TRUE(read.records.isEmpty()) << c.path.toStdString();
  }
  const std::atomic_bool stop{true};
  const EmbeddedLyricReadResult stopped = readEmbeddedLyrics(write("tagged.mp3", tagged), &stop, {});
  EXPECT_TRUE(stopped.error.isEmpty());
  EXPECT_TRUE(stopped.records.isEmpty());
}

QJsonObject record(const char* kind, const char* language, QJsonObject extra = {}) {
  extra.insert("kind", kind);
  extra.insert("language", language);
  extra.insert("description", "");
  return extra;
}

QJsonObject syncRecord(const char* language, QJsonArray cues, int format = 2) {
  return record("synchronized", language, {{"timestampFormat", format}, {"contentType", 1}, {"cues", cues}});
}

QJsonArray goodCues() { return {QJsonObject{{"time", 0}, {"text", "Hi"}}, QJsonObject{{"time", 1500}, {"text", "yo"}}}; }

TEST(EmbeddedLyricSelection, OutcomeByRecordsAndChoice) {
  const QJsonObject plain = record("plain", "eng", {{"text", "Hello\nWorld"}});
  const EmbeddedLyricChoice none;
  const EmbeddedLyricChoice engPlain{true, "plain", "eng", ""};
  const EmbeddedLyricChoice gone{true, "synchronized", "deu", ""};
  const EmbeddedLyricChoice casing{true, "Plain", "eng", ""};
  QJsonArray many;
  for (int i = 0; i < 65; ++i) many.append(plain);
  const struct {
    const char* name;
    QJsonArray records;
    EmbeddedLyricChoice choice;
    bool timeline;
    QString error;
  } cases[] = {
      {"no records", {}, none, false, ""},
      {"plain only", {plain}, none, true, ""},
      {"other kinds only", {record("other", "eng")}, none, false, ""},
      {"two synchronized", {syncRecord("eng", goodCues()), syncRecord("deu", goodCues())}, none, false,
       "Select an embedded lyric language and description; records are ambiguous"},
      {"choice picks plain over synchronized", {plain, syncRecord("eng", goodCues())}, engPlain, true, ""},
      {"choice no longer present", {plain}, gone, false, "Selected embedded lyric record is missing"},
      {"kind letter case matters", {plain}, casing, false, "Selected embedded lyric record is missing"},
      {"MPEG frames hide plain", {plain, syncRecord("eng", goodCues(), 1)}, none, false,
       "MPEG-frame SYLT timing requires explicit conversion"},
      {"read-only with reason", {record("plain", "eng", {{"readOnly", true}, {"reason", "Protected"}})}, none, false,
       "Protected"},
      {"read-only without reason", {record("plain", "eng", {{"readOnly", true}})}, none, false,
       "Embedded lyric record is unsupported"},
      {"65 records", many, none, false, "Embedded lyrics exceed the 64-record limit"},
  };
  for (const auto& c : cases) {
    const LyricSourceResult result = selectEmbeddedLyricRecord({c.records, {}}, c.choice);
    EXPECT_EQ(result.timeline != nullptr, c.timeline) << c.name << ": " << result.error.toStdString();
    EXPECT_EQ(result.error, c.error) << c.name;
    EXPECT_TRUE(result.path.isEmpty()) << c.name;
  }
  EXPECT_EQ(selectEmbeddedLyricRecord({{plain}, "Unable to read complete ID3 tag"}, none).error,
            "Unable to read complete ID3 tag");
}

TEST(EmbeddedLyricSelection, SegmentsMustBeWholeMillisecondsWithText) {
  const auto errorFor = [](const QJsonArray& cues) {
    return selectEmbeddedLyricRecord({{syncRecord("eng", cues)}, {}}, {}).error;
  };
  const QString invalid = "Invalid embedded lyric segment";
  for (const QJsonValue& time : {QJsonValue(1.5), QJsonValue(-1), QJsonValue(4294967296.0), QJsonValue("10")})
    EXPECT_EQ(errorFor({QJsonObject{{"time", time}, {"text", "x"}}}), invalid) << time.toVariant().toString().toStdString();
  EXPECT_EQ(errorFor({QJsonObject{{"time", 5}}}), invalid);
  EXPECT_EQ(errorFor({QJsonValue(5)}), invalid);
  EXPECT_EQ(errorFor({QJsonObject{{"time", 4294967295.0}, {"text", "last"}}}), "");
  QJsonArray tooMany;
  for (int i = 0; i < 4097; ++i) tooMany.append(QJsonObject{{"time", i}, {"text", "x"}});
  EXPECT_EQ(errorFor(tooMany), "Too many embedded lyric segments");
}

TEST(EmbeddedLyricChoiceStore, KeysAndStoredValues) {
  EXPECT_EQ(embeddedLyricRecordPath("/music/a/../b//./Song.mp3"), embeddedLyricRecordPath("/music/b/Song.mp3"));
  EXPECT_NE(embeddedLyricRecordPath("/music/b/song.mp3"), embeddedLyricRecordPath("/music/b/Song.mp3"));
  EXPECT_EQ(embeddedLyricRecordPath("/x").size(), QString("lyrics/records/").size() + 64);
  EXPECT_TRUE(embeddedLyricRecordPath("/x").startsWith("lyrics/records/"));

  EXPECT_FALSE(embeddedLyricChoiceFromValue({}).present);
  const EmbeddedLyricChoice stored =
      embeddedLyricChoiceFromValue(R"({"kind":"plain","language":"eng","description":"Main"})");
  EXPECT_TRUE(stored.present);
  EXPECT_EQ(stored.kind, "plain");
  EXPECT_EQ(stored.description, "Main");
  const EmbeddedLyricChoice junk = embeddedLyricChoiceFromValue("[1,2]");
  EXPECT_TRUE(junk.present);
  EXPECT_TRUE(junk.kind.isEmpty());

  const QByteArray big = R"({"kind":"plain","language":"eng","description":")" + QByteArray(8200, 'a') + "\"}";
  const EmbeddedLyricChoice oversized = embeddedLyricChoiceFromValue(big);
  EXPECT_TRUE(oversized.present);
  EXPECT_TRUE(oversized.kind.isEmpty());
  const QJsonObject plain = record("plain", "eng", {{"text", "Hi"}});
  EXPECT_EQ(selectEmbeddedLyricRecord({{plain}, {}}, oversized).error, "Selected embedded lyric record is missing");

  QSettings().setValue(embeddedLyricRecordPath("/music/Song.mp3"), R"({"kind":"plain","language":"eng"})");
  EXPECT_EQ(embeddedLyricRecordDescriptor("/music/./Song.mp3").language, "eng");
  EXPECT_FALSE(embeddedLyricRecordDescriptor("/music/Other.mp3").present);
}

}  // namespace
}  // namespace kolo::qtquick

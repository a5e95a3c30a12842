// The media check over small song folders with the decoder stubbed.
#include "library/media_check.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace kolo::qtquick {
namespace {

const QByteArray kLrc = "[00:01.00]Hello\n";
const QByteArray kMpegFrame = QByteArray("\xff\xfb\x90\x64", 4) + QByteArray(413, '\0');

class MediaCheck : public ::testing::Test {
 protected:
  // A file in a folder of its own unless `folder` is given.
  QString file(const QString& folder, const QString& name, const QByteArray& bytes = "x") {
    QDir(root_.path()).mkpath(folder);
    const QString path = root_.filePath(folder + "/" + name);
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    return path;
  }
  static QVariantMap row(int id, const QString& path, const QString& cdgPath = {}) {
    return {{"songId", id}, {"title", "T"}, {"artist", "A"}, {"path", path}, {"format", "mp3"}, {"cdgPath", cdgPath}};
  }
  QVariantMap check(const QVariantList& rows, int cap = 100, const MediaCheckStop& stop = {}) {
    return checkLibraryMedia(rows, cap, stop, {}, decoder_);
  }

  QTemporaryDir root_;
  QStringList decoded_;
  AudioDecoderTest decoder_ = [this](const QString& path, const MediaCheckStop&) {
    decoded_ << QFileInfo(path).fileName();
    AudioQualification q;
    q.status = path.contains("broken") ? 1 : 0;
    q.message = q.status == 0 ? QString() : QStringLiteral("no frames");
    q.elapsedMilliseconds = path.contains("slow") ? 7.0 : 2.0;
    return q;
  };
};

TEST_F(MediaCheck, FirstIssueOfEachSong) {
  const QString good = file("lrc", "Song.mp3");
  file("lrc", "song.lrc", kLrc);
  const QString linked = root_.filePath("link.mp3");
  ASSERT_TRUE(QFile::link(good, linked));
  QDir(root_.path()).mkpath("dir.mp3");
  const QString twoCdg = file("two", "Song.mp3");
  file("two", "Song.cdg");
  file("two", "SONG.cdg");
  const QString paired = file("paired", "Song.mp3");
  file("paired", "song.cdg");
  const QString huge = file("huge", "Song.mp3");
  for (int i = 0; i < 10000; ++i) file("huge", QStringLiteral("f%1").arg(i), {});
  const QString missingCdg = QStringLiteral("Missing CDG");
  const struct {
    const char* name;
    QVariantMap row;
    QString issue;
    QString detail;
  } cases[] = {
      {"companion lyrics, no CD+G needed", row(1, good), "", ""},
      {"symbolic link to a good file", row(2, linked), "Missing media", ""},
      {"folder", row(3, root_.filePath("dir.mp3")), "Missing media", ""},
      {"absent", row(4, root_.filePath("gone.mp3")), "Missing media", ""},
      {"empty path", row(5, ""), "Missing media", ""},
      {"unknown kind", row(6, file("unknown", "blob.bin", "plain words")), "Unsupported media",
       "This file does not match a supported media extension or recognized MP3/MP4 signature."},
      {"MPEG frame without extension", row(7, file("sniffed", "blob.bin", kMpegFrame)), missingCdg, ""},
      {"alone in its folder", row(8, file("alone", "Song.mp3")), missingCdg, ""},
      {"two CD+G companions", row(9, twoCdg), "Ambiguous CDG companions",
       "More than one recognized companion matches this song. Keep one matching CDG companion in this folder."},
      {"named CD+G missing, lyrics not looked up", row(10, file("named", "Song.mp3"), root_.filePath("named/x.cdg")),
       missingCdg, ""},
      {"lyric limit before CD+G lookup", row(11, huge), "Invalid lyric companion",
       "Lyric companion lookup exceeds the 10000-entry directory limit"},
      {"audio that does not decode", row(12, file("broken", "broken.mp3"), file("broken", "broken.cdg")),
       "Audio cannot be decoded", "no frames"},
      {"not a karaoke archive", row(13, file("zip", "Song.zip", "PK not really")), "Invalid karaoke archive", "*"},
      {"video without CD+G", row(14, file("video", "Clip.mp4")), "", ""},
      {"companion CD+G found", row(15, paired), "", ""},
  };
  for (const auto& c : cases) {
    const QVariantMap result = check({c.row});
    EXPECT_EQ(result.value("checked").toInt(), 1) << c.name;
    const QVariantList issues = result.value("issues").toList();
    if (c.issue.isEmpty()) {
      EXPECT_TRUE(issues.isEmpty()) << c.name << ": " << issues.value(0).toMap().value("issue").toString().toStdString();
      continue;
    }
    ASSERT_EQ(issues.size(), 1) << c.name;
    const QVariantMap issue = issues.front().toMap();
    EXPECT_EQ(issue.value("issue").toString(), c.issue) << c.name;
    if (c.detail == "*") {
      EXPECT_FALSE(issue.value("detail").toString().isEmpty()) << c.name;
    } else {
      EXPECT_EQ(issue.value("detail").toString(), c.detail) << c.name;
      EXPECT_EQ(issue.contains("detail"), !c.detail.isEmpty()) << c.name << ": detail only when not empty";
    }
    EXPECT_EQ(issue.value("mediaPath"), c.row.value("path")) << c.name;
    EXPECT_EQ(issue.value("title").toString(), "T") << c.name;
  }
}

TEST_F(MediaCheck, DecoderRunsOnlyForAudioWithoutAnEarlierIssue) {
  const QString lyrics = file("lrc", "slow.mp3");
  file("lrc", "slow.lrc", kLrc);
  const QString paired = file("paired", "fast.mp3");
  file("paired", "fast.cdg");
  const QVariantMap result = check({row(1, lyrics), row(2, paired), row(3, file("video", "Clip.mp4")),
                                    row(4, file("alone", "Song.mp3"))});
  EXPECT_EQ(decoded_, QStringList({"slow.mp3", "fast.mp3"}));
  EXPECT_EQ(result.value("decoderChecked").toInt(), 2);
  EXPECT_DOUBLE_EQ(result.value("decoderTotalMs").toDouble(), 9.0);
  EXPECT_DOUBLE_EQ(result.value("decoderMaxMs").toDouble(), 7.0);
  const QVariantMap found = result.value("issues").toList().value(0).toMap();
  EXPECT_EQ(found.value("issue").toString(), "Missing CDG");
  EXPECT_EQ(check({row(2, paired)}).value("issues").toList().size(), 0);
}

TEST_F(MediaCheck, IssueRowsAreCapped) {
  QVariantList rows;
  for (int i = 0; i < 5; ++i) rows << row(i, root_.filePath(QStringLiteral("gone%1.mp3").arg(i)));
  const struct {
    int cap;
    int listed;
    bool capped;
  } cases[] = {{10, 5, false}, {5, 5, false}, {3, 3, true}, {0, 0, true}, {-4, 0, true}};
  for (const auto& c : cases) {
    const QVariantMap result = check(rows, c.cap);
    EXPECT_EQ(result.value("issueCount").toInt(), 5) << c.cap;
    EXPECT_EQ(result.value("issues").toList().size(), c.listed) << c.cap;
    EXPECT_EQ(result.value("capped").toBool(), c.capped) << c.cap;
  }
  const QVariantMap empty = check({});
  EXPECT_EQ(empty.value("checked").toInt(), 0);
  EXPECT_FALSE(empty.value("capped").toBool());
  EXPECT_EQ(mediaCheckSummaryText(empty), "No media files to check");
}

TEST_F(MediaCheck, AStopLeavesTheSongItInterruptedUncounted) {
  const QString a = file("a", "a.mp3");
  file("a", "a.lrc", kLrc);
  const QString b = file("b", "b.mp3");
  file("b", "b.lrc", kLrc);
  bool stopNow = false;
  decoder_ = [&](const QString&, const MediaCheckStop&) {
    stopNow = true;  // the shutdown arrives while the first song decodes
    AudioQualification q;
    q.status = 0;
    return q;
  };
  const QVariantMap result = check({row(1, a), row(2, b)}, 10, [&] { return stopNow; });
  EXPECT_EQ(result.value("checked").toInt(), 0);
  EXPECT_EQ(result.value("decoderChecked").toInt(), 0);

  std::atomic_bool shuttingDown{true};
  const QVariantMap task = mediaPreflightTask(shuttingDown, {row(1, a)}, 10, 42);
  EXPECT_EQ(task.value("checked").toInt(), 0);
  EXPECT_EQ(task.value("libraryRevision").toULongLong(), 42u);
}

TEST_F(MediaCheck, AFailingLyricStepIsTheSongsIssueNotTheRunsEnd) {
  const QString a = file("a", "a.mp3");
  const QString b = file("b", "b.mp3");
  file("b", "b.cdg");
  int calls = 0;
  // The second question is asked inside the lyric lookup of the first song.
  const MediaCheckStop throwingOnce = [&calls]() -> bool {
    if (++calls == 2) throw std::invalid_argument("Native companion key rejected the byte range");
    return false;
  };
  QVariantMap result;
  ASSERT_NO_THROW(result = check({row(1, a), row(2, b)}, 10, throwingOnce));
  EXPECT_EQ(result.value("checked").toInt(), 2);
  const QVariantList issues = result.value("issues").toList();
  ASSERT_EQ(issues.size(), 1);
  EXPECT_EQ(issues[0].toMap().value("issue").toString(), "Invalid lyric companion");
  EXPECT_EQ(issues[0].toMap().value("detail").toString(), "Native companion key rejected the byte range");
}

TEST(MediaCheckTexts, StatusWordsAndSummaries) {
  const QHash<int, QString> issues = mediaIssuesBySongId(
      {QVariantMap{{"songId", 7}, {"issue", "Missing CDG"}}, QVariantMap{{"songId", 7}, {"issue", "Missing media"}},
       QVariantMap{{"issue", "Unsupported media"}}});
  EXPECT_EQ(issues.value(7), "Missing media") << "a later row replaces an earlier one";
  EXPECT_EQ(issues.value(0), "Unsupported media");
  const struct {
    bool running;
    int songId;
    QString cdg;
    QString summary;
    QString expected;
  } words[] = {
      {true, 7, "", "3 media files OK", "Checking"},
      {false, 7, "", "Media files not checked", "Missing media"},
      {false, 8, "", "Media files not checked", "Not checked"},
      {false, 8, "", "3 media files OK", "Audio OK"},
      {false, 8, "/m/a.cdg", "3 media files OK", "Ready"},
  };
  for (const auto& w : words)
    EXPECT_EQ(mediaCheckStatusText(w.running, issues, w.songId, w.cdg, w.summary), w.expected) << w.expected.toStdString();

  const struct {
    QVariantMap result;
    QString expected;
  } summaries[] = {
      {{}, "No media files to check"},
      {{{"checked", 4}, {"issueCount", 0}}, "4 media files OK"},
      {{{"checked", 12000}, {"issueCount", 12000}, {"capped", true}}, "At least 12000 of 12000 media files need attention"},
      {{{"checked", 9}, {"issueCount", 2}, {"capped", false}}, "2 of 9 media files need attention"},
  };
  for (const auto& s : summaries) EXPECT_EQ(mediaCheckSummaryText(s.result), s.expected);
}

}  // namespace
}  // namespace kolo::qtquick

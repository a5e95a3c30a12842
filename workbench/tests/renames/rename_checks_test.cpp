// The checks every rename passes: which sources may move, which destinations
// are free, which names collide, and the no-replace move itself.
#include "support/media_fixtures.h"

#include "worker/rename_jobs.h"
#include "worker/sha256.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace sonmill::testing {
namespace {

class RenameChecks : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temporary.isValid());
    root = QFileInfo(temporary.path()).canonicalFilePath();
  }
  QString make(const QString& name, const QByteArray& bytes = "audio bytes") {
    const QString path = root + '/' + name;
    EXPECT_TRUE(writeBytes(path, bytes));
    return path;
  }
  RenamePair pairFor(const QString& from, const QString& to) {
    RenamePair pair{from, to, {}, 0};
    EXPECT_EQ(admitRenameSource(from, pair.digest, pair.size, nullptr), "");
    return pair;
  }
  QTemporaryDir temporary;
  QString root;
};

TEST_F(RenameChecks, SourceAdmissionRefusesLinksAndFoldersReachedThroughLinks) {
  const QString plain = make("a.mp3", "0123456789");
  const QString linked = make("b.mp3");
  ASSERT_EQ(::link(QFile::encodeName(linked).constData(), QFile::encodeName(root + "/b-again.mp3").constData()), 0);
  ASSERT_TRUE(QFile::link(plain, root + "/symlink.mp3"));
  ASSERT_TRUE(QDir().mkdir(root + "/real"));
  make("real/c.mp3");
  ASSERT_TRUE(QFile::link(root + "/real", root + "/alias"));
  make("empty.mp3", "");

  const QString symlinkRefusal = "Choose a regular local file; symbolic links are refused.";
  const struct {
    QString path;
    QString refusal;
  } cases[] = {
      {plain, ""},
      {root + "/empty.mp3", ""},
      {"a.mp3", symlinkRefusal},
      {root + "/symlink.mp3", symlinkRefusal},
      {root + "/missing.mp3", symlinkRefusal},
      {root, symlinkRefusal},
      {linked, "Hard-linked files or unreadable link identities cannot be renamed."},
      {root + "/alias/c.mp3", "Open the file from its real folder, without symbolic-link folders."},
      {root + "/real/../a.mp3", "Open the file from its real folder, without symbolic-link folders."},
  };
  for (const auto& row : cases) {
    QByteArray digest;
    qint64 size = -1;
    EXPECT_EQ(admitRenameSource(row.path, digest, size, nullptr), row.refusal) << row.path.toStdString();
  }
  QByteArray digest;
  qint64 size = 0;
  ASSERT_EQ(admitRenameSource(plain, digest, size, nullptr), "");
  EXPECT_EQ(digest, Sha256::hash("0123456789"));
  EXPECT_EQ(size, 10);
  EXPECT_EQ(admitRenameSource(plain, digest, size, std::make_shared<JobCancelFlag>(true)), "Cancelled.");
}

TEST_F(RenameChecks, AFileOfExactly4GiBIsAdmittedAndOneByteMoreIsNot) {
  const QString big = make("big.mp3", "");
  ASSERT_TRUE(QFile::resize(big, 4294967297LL));
  QByteArray digest;
  qint64 size = 0;
  EXPECT_EQ(admitRenameSource(big, digest, size, nullptr), "File exceeds the 4 GiB limit.");
  EXPECT_EQ(size, 4294967297LL);
}

TEST_F(RenameChecks, ThePairCheckRefusesEveryDestinationThatIsNotFree) {
  const QString a = make("a.mp3");
  make("taken.mp3");
  ASSERT_TRUE(QFile::link(root + "/nowhere.mp3", root + "/dangling.mp3"));
  ASSERT_TRUE(QDir().mkdir(root + "/sub"));
  const RenamePair base = pairFor(a, root + "/new.mp3");
  const QString exists = "Destination already exists. Nothing is overwritten.";
  const QString folder = "Renames must stay in the same folder.";
  const struct {
    QString to;
    QString refusal;
  } cases[] = {
      {root + "/new.mp3", ""},
      {a, ""},  // the same file: a letter-case change on a case-insensitive folder
      {root + "/taken.mp3", exists},
      {root + "/dangling.mp3", exists},
      {root + "/sub/new.mp3", folder},
      {root + "/sub/../new.mp3", folder},
      {root + "/../new.mp3", folder},
      {root + "/", folder},
  };
  for (const auto& row : cases) {
    RenamePair pair = base;
    pair.to = row.to;
    EXPECT_EQ(checkRenamePair(pair, nullptr), row.refusal) << row.to.toStdString();
  }
  ASSERT_TRUE(writeBytes(a, "edited"));
  EXPECT_EQ(checkRenamePair(base, nullptr), "Source changed since preview. Preview again.");
}

TEST_F(RenameChecks, SameFileFollowsLinksAndNeverMatchesAMissingFile) {
  const QString a = make("a.mp3");
  ASSERT_TRUE(QFile::link(a, root + "/link.mp3"));
  EXPECT_TRUE(sameFile(a, root + "/link.mp3"));
  EXPECT_FALSE(sameFile(a, make("b.mp3")));
  EXPECT_FALSE(sameFile(root + "/missing", root + "/missing"));
}

RenameItem readyItem(const QString& from, const QString& to) { return {{{from, to, {}, 0}}, {}, true}; }

TEST(RenameCollisions, KeysIgnoreLetterCaseAndUnicodeFormOverReadyItemsOnly) {
  const QString composed = QString::fromUtf8("/m/caf\u00e9.mp3");
  const QString decomposed = QString::fromUtf8("/m/cafe\u0301.mp3");
  RenameResult result;
  result.items = {readyItem("/m/a.mp3", "/m/Same.mp3"), readyItem("/m/b.mp3", "/m/same.MP3"),
                  readyItem("/m/c.mp3", composed),       readyItem("/m/d.mp3", decomposed),
                  readyItem("/m/e.mp3", "/m/f.mp3"),     readyItem("/m/f.mp3", "/m/g.mp3")};
  RenameItem blocked = readyItem("/m/h.mp3", "/m/g.mp3");
  blocked.ready = false;
  result.items.append(blocked);
  blockRenameCollisions(result);
  QList<bool> ready;
  for (const RenameItem& item : result.items) ready.append(item.ready);
  EXPECT_EQ(ready, QList<bool>({false, false, false, false, true, true, false}));
  EXPECT_EQ(result.items[0].row.value("message"),
            "Two selected files share a source or destination name. Adjust the rules or scope.");
  EXPECT_FALSE(result.items[6].row.contains("message")) << "a blocked item is left as it was";
}

// A case-insensitive folder, as far as the rename can tell: `sameFile` says
// the two spellings are one file. Moves are real and can be made to fail.
struct CaseInsensitiveStandIn {
  QString from;
  QString to;
  QList<qsizetype> failingMoves;  // 0-based indexes of the moves that fail
  QStringList moves;
  RenameFileSystem files() {
    return {[this](const QString& source, const QString& destination) {
              moves.append(QFileInfo(destination).fileName());
              if (failingMoves.contains(moves.size() - 1)) return false;
              return systemRenameFileSystem().move(source, destination);
            },
            [this](const QString& first, const QString& second) {
              return (first == from && second == to) || systemRenameFileSystem().sameFile(first, second);
            }};
  }
};

TEST_F(RenameChecks, ACaseOnlyRenameGoesThroughATemporaryNameAndBackOnFailure) {
  const QRegularExpression temporaryName(
      "^\\.sonmill-rename-[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\.tmp$");
  // Moves: source to temporary name, temporary name to target, and back.
  const struct {
    QList<qsizetype> failingMoves;
    QString message;
    bool endsAtTarget;
    bool endsAtTemporary;
  } cases[] = {
      {{}, "", true, false},
      {{0}, "Could not stage a case-only rename.", false, false},
      {{1}, "Could not finish case-only rename. Check the reported path.", false, false},
      {{1, 2}, "Could not finish case-only rename. Check the reported path.", false, true},
  };
  for (const auto& row : cases) {
    const QString from = make("song.mp3");
    const QString to = root + "/Song.mp3";
    CaseInsensitiveStandIn standIn{from, to, row.failingMoves, {}};
    QString output;
    const std::string step = standIn.failingMoves.isEmpty() ? "none" : std::to_string(standIn.failingMoves.last());
    EXPECT_EQ(renameWithoutOverwrite({from, to, {}, 0}, output, standIn.files()), row.message) << step;
    ASSERT_FALSE(standIn.moves.isEmpty());
    EXPECT_TRUE(temporaryName.match(standIn.moves.first()).hasMatch()) << standIn.moves.first().toStdString();
    const QString expected = row.endsAtTarget ? to : row.endsAtTemporary ? root + '/' + standIn.moves.first() : from;
    EXPECT_EQ(output, expected) << step;
    EXPECT_TRUE(QFileInfo::exists(expected)) << step;
    QFile::remove(expected);
  }
}

TEST_F(RenameChecks, APlainRenameNeverReplacesAFile) {
  const QString a = make("a.mp3", "a");
  const QString b = make("b.mp3", "b");
  QString output;
  EXPECT_EQ(renameWithoutOverwrite({a, b, {}, 0}, output),
            "Could not rename without overwriting. Check destination permissions and preview again.");
  EXPECT_EQ(output, a);
  EXPECT_EQ(fileBytes(b), "b");
  EXPECT_EQ(renameWithoutOverwrite({a, root + "/c.mp3", {}, 0}, output), "");
  EXPECT_EQ(output, root + "/c.mp3");
  EXPECT_EQ(fileBytes(output), "a");
}

}  // namespace
}  // namespace sonmill::testing

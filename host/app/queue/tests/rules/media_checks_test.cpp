// Missing queued files and the bounded cache of preloaded ones.
#include "queue/media_checks.h"
#include "queue/preload_cache.h"
#include "queue/published_rows.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kolo::queue {
namespace {

TEST(MediaChecks, IssuesPerPathPair) {
  QTemporaryDir dir;
  const QString song = dir.filePath("a.mp3");
  QFile file(song);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  const QString gone = dir.filePath("gone.mp3");
  const QString cdg = dir.filePath("a.cdg");
  const auto row = [](const QString& path, const QString& cdgPath) {
    return QVariantMap{{QStringLiteral("path"), path}, {QStringLiteral("cdgPath"), cdgPath}};
  };
  const QVariantMap issues =
      checkQueueMedia({row(song, cdg), row(gone, cdg), row(song, {}), row({}, {}), row(dir.path(), {})}, {});
  EXPECT_EQ(issues.value(mediaIssueKey(song, cdg)).toString(), QStringLiteral("Missing CDG"));
  EXPECT_EQ(issues.value(mediaIssueKey(gone, cdg)).toString(), QStringLiteral("Missing media"));
  EXPECT_EQ(issues.value(mediaIssueKey(song, {})).toString(), QString());
  EXPECT_EQ(issues.value(mediaIssueKey({}, {})).toString(), QStringLiteral("Missing media"));
  EXPECT_EQ(issues.value(mediaIssueKey(dir.path(), {})).toString(), QString());  // a folder counts as there
  EXPECT_TRUE(checkQueueMedia({row(song, {})}, [] { return true; }).isEmpty());
}

TEST(PreloadCache, BoundedOldestFirst) {
  // Scaled down: 3 files, 100 bytes.
  PreloadCache cache(3, 100);
  for (const char* path : {"/a", "/b", "/c", "/d"}) cache.store(QString::fromLatin1(path), QByteArray(10, 'x'));
  EXPECT_EQ(cache.order(), (QStringList{"/b", "/c", "/d"}));
  EXPECT_EQ(cache.cachedBytes(), 30);
  cache.store(QStringLiteral("/b"), QByteArray(50, 'y'));  // replaced and newest
  EXPECT_EQ(cache.order(), (QStringList{"/c", "/d", "/b"}));
  EXPECT_EQ(cache.cachedBytes(), 70);
  cache.store(QStringLiteral("/e"), QByteArray(60, 'z'));  // over the bytes: the oldest go
  EXPECT_EQ(cache.order(), (QStringList{"/e"}));
  EXPECT_EQ(cache.cachedBytes(), 60);
  cache.store(QStringLiteral("/f"), QByteArray());
  cache.store(QString(), QByteArray(1, 'x'));
  EXPECT_EQ(cache.order().size(), 1);
}

TEST(PreloadCache, RealLimits) {
  const QByteArray big(200 * 1024 * 1024, 'x');
  PreloadCache cache;
  for (const char* path : {"/1", "/2", "/3"}) cache.store(QString::fromLatin1(path), big);
  EXPECT_EQ(cache.order(), (QStringList{"/2", "/3"}));
  EXPECT_EQ(cache.cachedBytes(), 2 * big.size());
  cache.store(QStringLiteral("/huge"), QByteArray(kPreloadFileLimit + 1, 'x'));
  EXPECT_FALSE(cache.contains(QStringLiteral("/huge")));
}

}  // namespace
}  // namespace kolo::queue

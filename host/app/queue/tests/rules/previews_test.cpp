// Which queued song the previews show.
#include "queue/previews.h"

#include <gtest/gtest.h>

namespace kolo::queue {
namespace {

QVariantMap queueRow(int id, int singer, const char* path) {
  return {{QStringLiteral("id"), id}, {QStringLiteral("singerId"), singer},
          {QStringLiteral("path"), QString::fromUtf8(path)}, {QStringLiteral("queueIndex"), id}};
}

TEST(Previews, QueuedPreviewChoice) {
  const QVariantList rows{queueRow(1, 7, "/a"), queueRow(2, 8, "/b"), queueRow(3, 8, "/c")};
  const QVariantMap loaded{{QStringLiteral("title"), QStringLiteral("Live")}};
  EXPECT_EQ(queuedPreviewRecord(rows, 0, 8, {}).value("id").toInt(), 2);
  EXPECT_EQ(queuedPreviewRecord(rows, 0, 8, loaded), loaded);              // the loaded song wins
  EXPECT_EQ(queuedPreviewRecord(rows, 3, 7, loaded).value("id").toInt(), 3);  // the replacement wins
  EXPECT_TRUE(queuedPreviewRecord(rows, 99, 7, loaded).isEmpty());           // a gone replacement is nothing
  EXPECT_TRUE(queuedPreviewRecord({}, 0, 7, {}).isEmpty());
}

TEST(Previews, CandidatesSkipEmptyPathsAndStopAtTen) {
  QVariantList rows{queueRow(0, 1, "")};
  for (int i = 1; i <= 12; ++i) rows.append(queueRow(i, 1, QByteArray("/p").append(QByteArray::number(i)).constData()));
  const QStringList paths = previewCandidates(rows);
  ASSERT_EQ(paths.size(), 10);
  EXPECT_EQ(paths.first(), QStringLiteral("/p1"));
  EXPECT_EQ(paths.last(), QStringLiteral("/p10"));
}

TEST(Previews, SelectedSingerPreview) {
  const QVariantMap live{{QStringLiteral("playing"), true}, {QStringLiteral("queueIndex"), -1}};
  const QVariantMap other{{QStringLiteral("title"), QStringLiteral("x")}};  // no queueIndex: -1
  EXPECT_EQ(selectedSingerPreview({other, live, queueRow(4, 1, "/q")}), live);
  EXPECT_EQ(selectedSingerPreview({other, queueRow(4, 1, "/q")}).value("id").toInt(), 4);
  EXPECT_TRUE(selectedSingerPreview({other}).isEmpty());
}

}  // namespace
}  // namespace kolo::queue

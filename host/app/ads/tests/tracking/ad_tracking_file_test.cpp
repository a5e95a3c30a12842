#include "ads/ad_tracking_file.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

using Result = AdTrackingLoad::Result;

TEST(AdTrackingDocument, AcceptsOnlyVersionOneWithABoundedSlotArray) {
  const QByteArray slots2000 = "[" + QByteArray("{},").repeated(1999) + "{}]";
  const QByteArray slots2001 = "[" + QByteArray("{},").repeated(2000) + "{}]";
  struct Case {
    QByteArray text;
    Result result;
  } const cases[] = {
      {R"({"schemaVersion":1,"slots":[]})", Result::Loaded},
      {R"({"schemaVersion":1.0,"slots":[]})", Result::Loaded},
      {R"({"schemaVersion":"1","slots":[]})", Result::Invalid},
      {R"({"schemaVersion":2,"slots":[]})", Result::Invalid},
      {R"({"schemaVersion":1.5,"slots":[]})", Result::Invalid},
      {R"({"slots":[]})", Result::Invalid},
      {R"({"schemaVersion":1,"slots":{}})", Result::Invalid},
      {R"([{"schemaVersion":1}])", Result::Invalid},
      {R"({"schemaVersion":1,"slots":[)", Result::Invalid},
      {R"({"schemaVersion":1,"slots":)" + slots2000 + "}", Result::Loaded},
      {R"({"schemaVersion":1,"slots":)" + slots2001 + "}", Result::Invalid},
  };
  for (const Case& c : cases) EXPECT_EQ(parseAdTrackingDocument(c.text).result, c.result) << c.text.left(60).data();
}

TEST(AdTrackingDocument, ClosesSlotsLeftOpenAndKeepsOddEntriesAsEmptyRecords) {
  const AdTrackingLoad load = parseAdTrackingDocument(
      R"({"schemaVersion":1,"slots":[7,{"outcome":"observing","reachedEnd":true,"plays":1},)"
      R"({"outcome":"observing","plays":0,"displayMs":9223372036854775807},{"outcome":"skipped"}]})");
  ASSERT_EQ(load.result, Result::Loaded);
  ASSERT_EQ(load.records.size(), 4);
  EXPECT_TRUE(load.closedAbandoned);
  EXPECT_TRUE(load.records[0].toObject().isEmpty());
  const QJsonObject reached = load.records[1].toObject();
  EXPECT_EQ(reached.value(QStringLiteral("outcome")).toString(), QStringLiteral("completed"));
  EXPECT_EQ(reached.value(QStringLiteral("reason")).toString(), QStringLiteral("Process ended before slot completion"));
  const QJsonObject cut = load.records[2].toObject();
  EXPECT_EQ(cut.value(QStringLiteral("outcome")).toString(), QStringLiteral("interrupted"));
  EXPECT_EQ(cut.value(QStringLiteral("displayMs")).toInteger(), std::numeric_limits<qint64>::max());
  EXPECT_FALSE(load.records[3].toObject().contains(QStringLiteral("reason")));
  EXPECT_FALSE(parseAdTrackingDocument(R"({"schemaVersion":1,"slots":[{}]})").closedAbandoned);
}

TEST(AdTrackingFile, ReadsUpToThirtyTwoMebibytes) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("ad-delivery.json"));
  const QByteArray head = R"({"schemaVersion":1,"slots":[]})";
  for (const auto& [size, result] : {std::pair{kMaxAdTrackingFileBytes, Result::Loaded},
                                     std::pair{kMaxAdTrackingFileBytes + 1, Result::Unreadable}}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(head + QByteArray(size - head.size(), ' '));
    file.close();
    EXPECT_EQ(loadAdTrackingFile(path).result, result) << size;
  }
  EXPECT_EQ(loadAdTrackingFile(dir.filePath(QStringLiteral("none.json"))).result, Result::Missing);
}

TEST(AdTrackingFile, WritesCompactVersionOneDocuments) {
  const QJsonObject first{{QStringLiteral("scheduledAt"), qint64(1734000000000)}};
  const QJsonObject second{{QStringLiteral("segments"), QJsonArray{QJsonObject{{QStringLiteral("displayMs"), 5}}}},
                           {QStringLiteral("title"), QStringLiteral("\"Tab\there\"")}};
  const QJsonArray records{first, second};
  const QByteArray bytes = adTrackingDocument({adTrackingSlotJson(first), adTrackingSlotJson(second)});
  EXPECT_EQ(bytes, QJsonDocument(QJsonObject{{QStringLiteral("schemaVersion"), 1}, {QStringLiteral("slots"), records}})
                       .toJson(QJsonDocument::Compact));
  EXPECT_EQ(adTrackingDocument({}), R"({"schemaVersion":1,"slots":[]})");
  EXPECT_TRUE(bytes.contains(R"("scheduledAt":1734000000000)")) << bytes.data();
  EXPECT_FALSE(bytes.contains(' '));
  EXPECT_EQ(parseAdTrackingDocument(bytes).records, records);
}

}  // namespace
}  // namespace kolo::qtquick

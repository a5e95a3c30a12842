#include "remote/index_progress_text.h"
#include "remote/peer_address.h"
#include "remote/remote_operation.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

TEST(RemoteOperation, ParameterTexts) {
  const QJsonObject p{{"s", "x"}, {"t", true},         {"two", 2},       {"half", 0.5},
                      {"n", QJsonValue::Null}, {"a", QJsonArray{1}}, {"o", QJsonObject{{"k", 1}}},
                      {"third", 1.0 / 3}};
  const std::pair<const char*, const char*> cases[] = {
      {"s", "x"},   {"t", "true"},  {"two", "2"},         {"half", "0.5"},  {"n", "{}"},
      {"a", "{}"},  {"o", R"({"k":1})"}, {"third", "0.3333333333333333"}, {"missing", "dflt"}};
  for (const auto& [key, expected] : cases) {
    EXPECT_EQ(operationParameterText(p.value(key), "dflt"), expected) << key;
  }
  EXPECT_EQ(operationParameterInt(QJsonObject{{"index", 2.5}}, "index", "-1"), 0);
  EXPECT_EQ(operationParameterInt(QJsonObject{}, "index", "-1"), -1);
  EXPECT_EQ(operationParameterNumber(QJsonObject{{"volume", "x"}}, "volume", "0"), 0.0);
}

TEST(RemoteOperation, NamesAndSizes) {
  EXPECT_EQ(parseRemoteOperation({{"operation", 5}, {"name", "filler_state"}}).name, "filler_state");
  EXPECT_EQ(parseRemoteOperation({{"operation", "  \t "}}).name, "");
  EXPECT_EQ(parseRemoteOperation({}).name, "");
  EXPECT_TRUE(validateRemoteOperation({{"operation", QString(128, 'a')}}).isEmpty());
  const QJsonObject refusal = validateRemoteOperation({{"operation", QString(129, 'a')}});
  EXPECT_EQ(refusal.value("message"), "Invalid command bytes or size");
  EXPECT_TRUE(refusal.value("primitiveDiagnostics").toObject().contains("rejected"));
  EXPECT_FALSE(validateRemoteOperation({{"operation", "x"}, {"parameters", QJsonObject{{"", "v"}}}}).isEmpty());
  EXPECT_FALSE(
      validateRemoteOperation({{"operation", "x"}, {"parameters", QJsonObject{{"k", QString(32769, 'v')}}}}).isEmpty());
  EXPECT_FALSE(validateRemoteOperation({{"operation", QStringLiteral("a\u0000b")}}).isEmpty());
  // A cut never leaves half a surrogate pair.
  const QString pairAtEnd = QString(127, 'a') + QString::fromUtf8("\xF0\x9F\x8E\xA4");
  EXPECT_EQ(sanitizeOperationText(pairAtEnd, 128), QString(127, 'a'));
}

TEST(RemoteOperation, CoreReplies) {
  const CoreOperationReply plain = coreOperationReply(404, "Unknown operation", "not json");
  EXPECT_FALSE(plain.success);
  EXPECT_EQ(plain.reply, (QJsonObject{{"status", "error"}, {"message", "Unknown operation"}}));
  const CoreOperationReply object = coreOperationReply(200, "Done", R"({"status":"ok","rows":[]})");
  EXPECT_TRUE(object.success);
  EXPECT_EQ(object.reply.value("message"), "Done");
  EXPECT_EQ(coreOperationReply(200, "Done", R"({"message":"kept"})").reply.value("message"), "kept");
}

TEST(PeerAddress, LoopbackAndLocalNetwork) {
  struct Case {
    const char* address;
    bool loopback;
    bool local;
  };
  const Case cases[] = {
      {"127.0.0.1", true, true},     {"127.9.8.7", true, true},      {"::1", true, true},
      {"::ffff:127.0.0.2", true, true}, {"10.1.2.3", false, true},   {"172.16.0.1", false, true},
      {"172.32.0.1", false, false},  {"192.168.4.20", false, true},  {"169.254.1.1", false, true},
      {"fe80::1", false, true},      {"fd12::1", false, true},       {"::ffff:192.168.1.9", false, true},
      {"8.8.8.8", false, false},     {"2001:db8::1", false, false},  {"::ffff:8.8.8.8", false, false},
  };
  for (const Case& c : cases) {
    const QHostAddress address(QString::fromLatin1(c.address));
    EXPECT_EQ(isLoopbackPeer(address), c.loopback) << c.address;
    EXPECT_EQ(isLocalNetworkPeer(address, {}), c.local) << c.address;
  }
  const QList<NetworkPrefix> onLink{{QHostAddress("203.0.113.0"), 24}};
  EXPECT_TRUE(isLocalNetworkPeer(QHostAddress("203.0.113.77"), onLink));
  EXPECT_FALSE(isLocalNetworkPeer(QHostAddress("203.0.114.77"), onLink));
}

TEST(IndexProgress, TextsAndRebuildCompletion) {
  EXPECT_EQ(indexProgressText(true, 40, 120, {}), "Loading song index: 40 of 120 tracks");
  EXPECT_EQ(indexProgressText(true, 121, 120, {}), "Song indexer scanning media folders...");
  EXPECT_EQ(indexProgressText(true, 0, 0, {}), "Song indexer scanning media folders...");
  EXPECT_EQ(indexProgressText(true, 1, 2, "Library ready: 2 songs"), "Library ready: 2 songs");
  EXPECT_EQ(indexProgressText(false, 1, 2, {}), "");

  const QDateTime when = QDateTime::fromMSecsSinceEpoch(1'700'000'000'123, Qt::UTC);
  const QJsonObject failed = mediaIndexJobCompletion({{"rebuilt", true}}, "Media index load failed", when);
  EXPECT_EQ(failed.value("state"), "failed");
  EXPECT_EQ(failed.value("status"), "failed");
  EXPECT_EQ(failed.value("statusCode"), 500);
  EXPECT_EQ(failed.value("resultStatus"), "error");
  EXPECT_EQ(failed.value("result").toObject(), (QJsonObject{{"indexed", 0}, {"rebuilt", true}, {"path", ""}}));
  EXPECT_EQ(failed.value("completedAt"), "2023-11-14T22:13:20.123Z");
  const QJsonObject ok =
      mediaIndexJobCompletion({{"succeeded", true}, {"indexed", 12}, {"path", "/music"}}, "Library ready", when);
  EXPECT_EQ(ok.value("statusCode"), 200);
  EXPECT_EQ(ok.value("resultStatus"), "ok");
  EXPECT_EQ(ok.value("message"), "Library ready");
}

}  // namespace
}  // namespace kolo::qtquick

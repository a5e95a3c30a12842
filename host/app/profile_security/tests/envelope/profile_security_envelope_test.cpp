#include "profile_security/profile_security_envelope.h"
#include "profile_security/profile_security_key.h"

#include "../sealed_fixture.h"

#include <QDir>
#include <QSysInfo>

#include <gtest/gtest.h>

#include <cstdlib>

namespace kolo::qtquick {
namespace {

using testing::compact;
using testing::envelopeOf;
using testing::storeWith;

class HomeFolder {
 public:
  explicit HomeFolder(const QString& home) : saved_(qgetenv("HOME")) { qputenv("HOME", home.toUtf8()); }
  ~HomeFolder() { qputenv("HOME", saved_); }

 private:
  QByteArray saved_;
};

const QJsonObject kStore = storeWith({{"a", QJsonObject{{"algorithm", "legacy-sha256"}, {"hash", "ab"}}}});

TEST(StoreKey, IsTheDigestOfLabelMachineHomeAndIdentity) {
  for (bool earlier : {false, true}) {
    const std::string_view identity = earlier ? kProfileSecurityEarlierIdentity : kProfileSecurityIdentity;
    const QByteArray material = QByteArray(kProfileSecurityKeyLabel.data(), qsizetype(kProfileSecurityKeyLabel.size())) +
                                QSysInfo::machineUniqueId() + '\n' + QDir::homePath().toUtf8() + '\n' +
                                QByteArray(identity.data(), qsizetype(identity.size()));
    EXPECT_EQ(deriveProfileSecurityKey(earlier), testing::sha256(material)) << earlier;
  }
  EXPECT_TRUE(kProfileSecurityKeyLabel.ends_with('\n'));
  EXPECT_NE(deriveProfileSecurityKey(false), deriveProfileSecurityKey(true));
}

TEST(Keystream, NumbersBlocksInPlainDecimal) {
  const QByteArray key = deriveProfileSecurityKey(false);
  for (qsizetype length : {0, 1, 32, 33, 11 * 32 + 5}) {
    const QByteArray zeros(length, '\0');
    // XOR with zeros shows the stream itself; block 10 must be keyed "10".
    EXPECT_EQ(xorSha256Transform(zeros, false), testing::keystream(key, length)) << length;
  }
  const QByteArray text = "thirty-three bytes of store text!";
  ASSERT_EQ(text.size(), 33);
  EXPECT_EQ(xorSha256Transform(xorSha256Transform(text, true), true), text);
  EXPECT_NE(xorSha256Transform(text, true), xorSha256Transform(text, false));
}

TEST(Envelope, SealsAV2EnvelopeThatOpensOnlyUnderTheSameHome) {
  const QJsonObject envelope = sealProfileSecurityEnvelope(kStore);
  EXPECT_EQ(envelope, envelopeOf(compact(kStore), false));
  bool opened = false;
  bool earlier = true;
  EXPECT_EQ(openProfileSecurityEnvelope(envelope, opened, &earlier), kStore);
  EXPECT_TRUE(opened);
  EXPECT_FALSE(earlier);

  HomeFolder moved(QDir::homePath() + "/moved");
  EXPECT_TRUE(openProfileSecurityEnvelope(envelope, opened).isEmpty());
  EXPECT_FALSE(opened);
}

TEST(Envelope, OpensV1WithTheEarlierIdentity) {
  bool opened = false;
  bool earlier = false;
  EXPECT_EQ(openProfileSecurityEnvelope(envelopeOf(compact(kStore), true), opened, &earlier), kStore);
  EXPECT_TRUE(opened);
  EXPECT_TRUE(earlier);
  // A v1 schema on a current-identity seal fails the MAC.
  QJsonObject relabelled = sealProfileSecurityEnvelope(kStore);
  relabelled.insert("schema", "kolo-profile-security-envelope-v1");
  EXPECT_TRUE(openProfileSecurityEnvelope(relabelled, opened).isEmpty());
  EXPECT_FALSE(opened);
}

TEST(Envelope, RefusesEveryDamagedEnvelope) {
  const QJsonObject good = sealProfileSecurityEnvelope(kStore);
  const QString mac = good.value("mac").toString();
  const QString payload = good.value("payload").toString();
  auto with = [&good](const char* key, const QJsonValue& value) {
    QJsonObject changed = good;
    if (value.isUndefined()) {
      changed.remove(key);
    } else {
      changed.insert(key, value);
    }
    return changed;
  };
  QByteArray flipped = QByteArray::fromBase64(payload.toLatin1());
  flipped[0] = char(flipped[0] ^ 1);
  const struct {
    const char* name;
    QJsonObject envelope;
  } cases[] = {
      {"no schema", with("schema", QJsonValue::Undefined)},
      {"schema not text", with("schema", 2)},
      {"unknown schema", with("schema", "kolo-profile-security-envelope-v3")},
      {"other cipher", with("cipher", "aes")},
      {"no cipher", with("cipher", QJsonValue::Undefined)},
      {"empty payload", with("payload", "")},
      {"payload not text", with("payload", 5)},
      {"payload with spaces", with("payload", payload.left(4) + " " + payload.mid(4))},
      {"payload changed", with("payload", QString::fromLatin1(flipped.toBase64()))},
      {"no mac", with("mac", QJsonValue::Undefined)},
      {"empty mac", with("mac", "")},
      {"odd mac", with("mac", mac.left(63))},
      {"mac with junk", with("mac", mac.left(62) + "zz")},
      {"mac with space", with("mac", mac.left(63) + " ")},
      {"long mac", with("mac", mac + "00")},
      {"inner array", envelopeOf("[]", false)},
      {"inner not json", envelopeOf("{", false)},
      {"inner schema", envelopeOf(compact(QJsonObject{{"schema", "other"}, {"profiles", QJsonObject()}}), false)},
      {"inner without schema", envelopeOf("{}", false)},
  };
  for (const auto& c : cases) {
    bool opened = true;
    EXPECT_TRUE(openProfileSecurityEnvelope(c.envelope, opened).isEmpty()) << c.name;
    EXPECT_FALSE(opened) << c.name;
  }
  bool opened = false;
  EXPECT_EQ(openProfileSecurityEnvelope(with("mac", mac.toUpper()), opened), kStore);
}

TEST(Envelope, WritersNormaliseTheStore) {
  EXPECT_EQ(normalizedProfileSecurityStore({{"profiles", 3}}), storeWith({}));
  EXPECT_EQ(normalizedProfileSecurityStore({{"schema", "x"}, {"version", 9}, {"extra", 1}}),
            QJsonObject({{"schema", "kolo-profile-security-v1"}, {"version", 1}, {"extra", 1}, {"profiles", QJsonObject()}}));
  const QJsonObject kept{{"schema", "kolo-profile-security-v1"}, {"version", 4}, {"profiles", QJsonObject()}};
  EXPECT_EQ(normalizedProfileSecurityStore(kept), kept);
}

}  // namespace
}  // namespace kolo::qtquick

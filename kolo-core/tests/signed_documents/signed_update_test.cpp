#include "signed_documents/signed_update.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <array>
#include <string>
#include <vector>

namespace {

std::string b64(const uint8_t* data, size_t n) {
  std::string out(sodium_base64_ENCODED_LEN(n, sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
  sodium_bin2base64(out.data(), out.size(), data, n, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  out.resize(out.size() - 1);  // the terminator
  return out;
}
std::string b64(std::string_view s) { return b64(reinterpret_cast<const uint8_t*>(s.data()), s.size()); }

const uint8_t* bytes(std::string_view s) { return reinterpret_cast<const uint8_t*>(s.data()); }

struct Keys {
  std::array<uint8_t, 32> pk;
  std::array<uint8_t, 64> sk;
  Keys() {
    EXPECT_GE(sodium_init(), 0);
    crypto_sign_keypair(pk.data(), sk.data());
  }
  std::array<uint8_t, 64> sign(std::string_view message) const {
    std::array<uint8_t, 64> sig;
    crypto_sign_detached(sig.data(), nullptr, bytes(message), message.size(), sk.data());
    return sig;
  }
};

struct Envelope {
  int32_t schema = 2;
  std::string algorithm = "ed25519", key, signature, payload;
};

struct Parsed {
  kolo_signed_update* record = nullptr;
  kolo_signed_update_views views{};
  ~Parsed() { kolo_signed_document_free(record); }
  std::string payload() const {
    return std::string(reinterpret_cast<const char*>(views.payload.data), views.payload.length);
  }
};

void parse(const Envelope& e, Parsed& out) {
  const kolo_signed_update_input in{e.schema,       0,
                                    bytes(e.algorithm), e.algorithm.size(),
                                    bytes(e.key),       e.key.size(),
                                    bytes(e.signature), e.signature.size(),
                                    bytes(e.payload),   e.payload.size()};
  out.record = kolo_signed_update_parse(&in, &out.views);
}

Envelope signed_envelope(const Keys& keys, std::string_view payload) {
  auto sig = keys.sign(payload);
  return Envelope{2, "ed25519", b64(keys.pk.data(), 32), b64(sig.data(), 64), b64(payload)};
}

constexpr uint32_t kAllChecks = KOLO_SIGNATURE_VERIFIER_PRESENT | KOLO_SIGNATURE_VALID |
                                KOLO_SIGNATURE_PAYLOAD_OBJECT | KOLO_SIGNATURE_ENVELOPE_MATCHES;

TEST(SignedUpdate, SignedPayloadRoundTrip) {
  Keys keys;
  const std::string payload = R"({"schemaVersion":2,"channel":"stable"})";
  Parsed parsed;
  parse(signed_envelope(keys, payload), parsed);
  ASSERT_NE(parsed.record, nullptr);
  ASSERT_EQ(parsed.views.status, KOLO_SIGNED_PARSED);
  EXPECT_EQ(parsed.payload(), payload);
  ASSERT_EQ(parsed.views.public_key.length, 32u);
  ASSERT_EQ(parsed.views.signature.length, 64u);
  EXPECT_EQ(parsed.views.reserved1.length, 0u);
  EXPECT_EQ(parsed.views.reserved2.length, 0u);
  const uint8_t valid = kolo_verify_detached_signature(
      parsed.views.public_key.data, parsed.views.signature.data, parsed.views.payload.data,
      parsed.views.payload.length);
  EXPECT_EQ(valid, 1);
  const uint8_t channels[] = {0, 1};
  EXPECT_EQ(kolo_update_signature_status(kAllChecks, 2, channels, 2), KOLO_SIGNATURE_ACCEPTED);
}

TEST(SignedUpdate, VerificationRefusesForgeries) {
  Keys keys, other;
  const std::string payload = R"({"channel":"stable","version":"1.3.6"})";
  auto sig = keys.sign(payload);
  auto verify = [&](const uint8_t* pk, const uint8_t* s, std::string_view m) {
    return kolo_verify_detached_signature(pk, s, bytes(m), m.size());
  };
  EXPECT_EQ(verify(keys.pk.data(), sig.data(), payload), 1);

  std::string changed = payload;
  changed[12] = 'S';
  EXPECT_EQ(verify(keys.pk.data(), sig.data(), changed), 0) << "changed payload";
  EXPECT_EQ(verify(other.pk.data(), sig.data(), payload), 0) << "another key";

  // S + L satisfies the equation after reduction but is not canonical.
  static constexpr uint8_t kOrder[32] = {0xed, 0xd3, 0xf5, 0x5c, 0x1a, 0x63, 0x12, 0x58,
                                         0xd6, 0x9c, 0xf7, 0xa2, 0xde, 0xf9, 0xde, 0x14,
                                         0,    0,    0,    0,    0,    0,    0,    0,
                                         0,    0,    0,    0,    0,    0,    0,    0x10};
  auto high = sig;
  unsigned carry = 0;
  for (int i = 0; i < 32; ++i) {
    carry += high[32 + i] + kOrder[i];
    high[32 + i] = static_cast<uint8_t>(carry);
    carry >>= 8;
  }
  EXPECT_EQ(verify(keys.pk.data(), high.data(), payload), 0) << "S not below the group order";

  std::array<uint8_t, 32> small_order{};
  small_order[0] = 1;  // the identity point
  EXPECT_EQ(verify(small_order.data(), sig.data(), payload), 0) << "small-order key";

  const std::string huge(KOLO_SIGNED_PAYLOAD_MAX + 1, 'x');
  auto huge_sig = keys.sign(huge);
  EXPECT_EQ(verify(keys.pk.data(), huge_sig.data(), huge), 0) << "too long to hash";
  const std::string limit(KOLO_SIGNED_PAYLOAD_MAX, 'x');
  auto limit_sig = keys.sign(limit);
  EXPECT_EQ(verify(keys.pk.data(), limit_sig.data(), limit), 1);

  EXPECT_EQ(kolo_verify_detached_signature(nullptr, sig.data(), bytes(payload), 1), 0);
  EXPECT_EQ(kolo_verify_detached_signature(keys.pk.data(), nullptr, bytes(payload), 1), 0);
  auto empty_sig = keys.sign("");
  EXPECT_EQ(kolo_verify_detached_signature(keys.pk.data(), empty_sig.data(), nullptr, 0), 0);
}

TEST(SignedUpdate, EnvelopeMaterialStatuses) {
  Keys keys;
  const Envelope good = signed_envelope(keys, "{}");
  ASSERT_EQ(good.key.size(), 43u);
  struct Case {
    const char* name;
    Envelope envelope;
    uint32_t status;
  };
  auto with = [&](auto change) {
    Envelope e = good;
    change(e);
    return e;
  };
  const Case cases[] = {
      {"good", good, KOLO_SIGNED_PARSED},
      {"schema 1 before decoding", with([](Envelope& e) { e.schema = 1; e.key = "!"; }),
       KOLO_SIGNED_NOT_SCHEMA_2},
      {"capital algorithm", with([](Envelope& e) { e.algorithm = "Ed25519"; }), KOLO_SIGNED_BAD_MATERIAL},
      {"padding", with([](Envelope& e) { e.key += "="; }), KOLO_SIGNED_BAD_MATERIAL},
      {"standard alphabet", with([](Envelope& e) { e.key[0] = '+'; }), KOLO_SIGNED_BAD_MATERIAL},
      {"white space", with([](Envelope& e) { e.payload = " " + e.payload; }), KOLO_SIGNED_BAD_MATERIAL},
      {"unused bits set", with([](Envelope& e) { e.key.back() = 'B'; }), KOLO_SIGNED_BAD_MATERIAL},
      {"length 1 mod 4", with([](Envelope& e) { e.payload = "AAAAA"; }), KOLO_SIGNED_BAD_MATERIAL},
      {"empty payload", with([](Envelope& e) { e.payload.clear(); }), KOLO_SIGNED_BAD_MATERIAL},
      {"short key", with([](Envelope& e) { e.key = b64(std::string(31, 'k')); }), KOLO_SIGNED_BAD_MATERIAL},
      {"long key", with([](Envelope& e) { e.key = b64(std::string(33, 'k')); }), KOLO_SIGNED_BAD_MATERIAL},
      {"short signature", with([](Envelope& e) { e.signature = b64(std::string(63, 's')); }),
       KOLO_SIGNED_BAD_MATERIAL},
      {"payload over the limit",
       with([](Envelope& e) { e.payload = b64(std::string(KOLO_SIGNED_PAYLOAD_MAX + 1, 'p')); }),
       KOLO_SIGNED_BAD_MATERIAL},
      {"payload at the limit",
       with([](Envelope& e) { e.payload = b64(std::string(KOLO_SIGNED_PAYLOAD_MAX, 'p')); }),
       KOLO_SIGNED_PARSED},
  };
  for (const auto& c : cases) {
    Parsed parsed;
    parse(c.envelope, parsed);
    ASSERT_NE(parsed.record, nullptr) << c.name;
    EXPECT_EQ(parsed.views.status, c.status) << c.name;
    EXPECT_EQ(parsed.views.zero, 0u) << c.name;
    if (c.status != KOLO_SIGNED_PARSED) {
      EXPECT_EQ(parsed.views.payload.length + parsed.views.signature.length +
                    parsed.views.public_key.length,
                0u)
          << c.name;
    }
  }
}

TEST(SignedUpdate, GeometryIsRefusedWithNull) {
  alignas(8) uint8_t area[256] = {};
  const std::string alg = "ed25519";
  kolo_signed_update_input in{2, 0, bytes(alg), alg.size(), nullptr, 0, nullptr, 0, nullptr, 0};
  kolo_signed_update_views out{};
  out.status = 99;
  EXPECT_EQ(kolo_signed_update_parse(nullptr, &out), nullptr);
  EXPECT_EQ(kolo_signed_update_parse(&in, nullptr), nullptr);
  EXPECT_EQ(kolo_signed_update_parse(&in, reinterpret_cast<kolo_signed_update_views*>(area + 4)), nullptr);
  auto* inside = reinterpret_cast<kolo_signed_update_input*>(area);
  *inside = in;
  EXPECT_EQ(kolo_signed_update_parse(inside, reinterpret_cast<kolo_signed_update_views*>(area + 64)),
            nullptr)
      << "records overlap";
  auto bad = in;
  bad.payload = nullptr;
  bad.payload_length = 3;
  EXPECT_EQ(kolo_signed_update_parse(&bad, &out), nullptr);
  bad = in;
  bad.algorithm = reinterpret_cast<const uint8_t*>(&out);
  bad.algorithm_length = 1;
  EXPECT_EQ(kolo_signed_update_parse(&bad, &out), nullptr) << "view inside the output";
  EXPECT_EQ(out.status, 99u);
  kolo_signed_document_free(nullptr);
}

TEST(SignedUpdate, StatusRulesApplyInOrder) {
  const uint8_t yes[] = {0, 2}, no[] = {0, 0};
  struct Case {
    uint32_t bits;
    int32_t schema;
    const uint8_t* flags;
    uint64_t count;
    int32_t status;
  };
  const Case cases[] = {
      {kAllChecks & ~1u, 2, yes, 2, KOLO_SIGNATURE_NO_VERIFIER},
      {KOLO_SIGNATURE_VERIFIER_PRESENT, 1, no, 2, KOLO_SIGNATURE_FAILED},
      {kAllChecks & ~2u, 2, yes, 2, KOLO_SIGNATURE_FAILED},
      {kAllChecks, 1, yes, 2, KOLO_SIGNATURE_PAYLOAD_INVALID},
      {kAllChecks & ~4u, 2, yes, 2, KOLO_SIGNATURE_PAYLOAD_INVALID},
      {kAllChecks & ~8u, 2, no, 2, KOLO_SIGNATURE_ENVELOPE_MISMATCH},
      {kAllChecks, 2, no, 2, KOLO_SIGNATURE_KEY_NOT_AUTHORIZED},
      {0xFFFFFFFFu, 2, nullptr, 0, KOLO_SIGNATURE_KEY_NOT_AUTHORIZED},
      {kAllChecks, 2, nullptr, 2, KOLO_SIGNATURE_KEY_NOT_AUTHORIZED},
      {kAllChecks, 2, yes, 2, KOLO_SIGNATURE_ACCEPTED},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kolo_update_signature_status(c.bits, c.schema, c.flags, c.count), c.status)
        << c.bits << " " << c.schema;
  }
}

}  // namespace

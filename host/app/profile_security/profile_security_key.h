// The store key's fixed parts. Every place that builds the key takes them
// from here: changing one makes every existing store file unreadable.
#pragma once

#include <QByteArray>

#include <string_view>

namespace kolo::qtquick {

inline constexpr std::string_view kProfileSecurityKeyLabel = "kolo profile security store v1\n";
inline constexpr std::string_view kProfileSecurityIdentity = "ca.calderine.kolo.host";
// Opens only the v1 envelopes written under the earlier maker.
inline constexpr std::string_view kProfileSecurityEarlierIdentity = "com.pellorydigitalfoundry.app";

static_assert(kProfileSecurityKeyLabel.size() == 31);
static_assert(kProfileSecurityIdentity.size() == 22);
static_assert(kProfileSecurityEarlierIdentity.size() == 29);

// SHA-256 of label, machine id, LF, home folder (UTF-8), LF, identity.
QByteArray deriveProfileSecurityKey(bool earlierIdentity);

// The "xor-sha256-v1" keystream; the same call enciphers and deciphers.
QByteArray xorSha256Transform(const QByteArray& data, bool earlierIdentity);

}  // namespace kolo::qtquick

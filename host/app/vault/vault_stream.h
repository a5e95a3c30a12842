#pragma once
// The secret stream a session travels in: 1 MiB chunks, each bound to the
// session, its place and the chunk count, the final tag on the last only.
#include <sodium.h>

#include <QByteArray>
#include <QString>

#include "vault/vault_files.h"

namespace kolo::vault {

inline constexpr qint64 kVaultChunkBytes = 1048576;
inline constexpr qint64 kVaultMaxChunks = 512;
inline constexpr qsizetype kWrappedKeyBytes = crypto_box_SEALBYTES + crypto_secretstream_xchacha20poly1305_KEYBYTES;
inline constexpr qsizetype kStreamHeaderBytes = crypto_secretstream_xchacha20poly1305_HEADERBYTES;

struct VaultSessionFacts {
  QString sessionId;
  QString kind;
  QString venueId;
  QString sessionDate;
  qint64 chunks = 0;
};

// "sessionId:kind:venueId:date:index:chunks".
QByteArray vaultChunkData(const VaultSessionFacts& session, qint64 index);
qint64 vaultChunkCount(qint64 bytes);

class VaultPushStream {
 public:
  // A fresh session key, sealed for `recipientBoxKey`; throws VaultError.
  explicit VaultPushStream(const QByteArray& recipientBoxKey);
  ~VaultPushStream() { sodium_memzero(&state_, sizeof state_); }
  VaultPushStream(const VaultPushStream&) = delete;
  VaultPushStream& operator=(const VaultPushStream&) = delete;
  const QByteArray& wrappedKey() const { return wrappedKey_; }
  const QByteArray& header() const { return header_; }
  QByteArray push(const QByteArray& plain, const QByteArray& additional, bool last);

 private:
  crypto_secretstream_xchacha20poly1305_state state_{};
  QByteArray wrappedKey_;
  QByteArray header_;
};

class VaultPullStream {
 public:
  // Opens the sealed session key with the device's box key pair; throws VaultError.
  VaultPullStream(const QByteArray& wrappedKey, const QByteArray& header, const QByteArray& boxKey,
                  SecretBytes& boxSecret);
  ~VaultPullStream() { sodium_memzero(&state_, sizeof state_); }
  VaultPullStream(const VaultPullStream&) = delete;
  VaultPullStream& operator=(const VaultPullStream&) = delete;
  // The plaintext's length in `plain`; refuses a forged chunk and a tag that
  // does not fit its place.
  qint64 pull(const QByteArray& cipher, const QByteArray& additional, bool last, SecretBytes& plain);

 private:
  crypto_secretstream_xchacha20poly1305_state state_{};
};

}  // namespace kolo::vault

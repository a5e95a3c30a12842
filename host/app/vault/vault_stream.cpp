#include "vault/vault_stream.h"

#include <QStringList>

#include "vault/vault_error.h"

namespace kolo::vault {
namespace {

const unsigned char* bytesOf(const QByteArray& bytes) { return reinterpret_cast<const unsigned char*>(bytes.constData()); }

}  // namespace

QByteArray vaultChunkData(const VaultSessionFacts& session, qint64 index) {
  const QStringList fields{session.sessionId, session.kind, session.venueId, session.sessionDate,
                           QString::number(index), QString::number(session.chunks)};
  return fields.join(QLatin1Char(':')).toUtf8();
}

qint64 vaultChunkCount(qint64 bytes) { return (bytes + kVaultChunkBytes - 1) / kVaultChunkBytes; }

VaultPushStream::VaultPushStream(const QByteArray& recipientBoxKey)
    : wrappedKey_(kWrappedKeyBytes, '\0'), header_(kStreamHeaderBytes, '\0') {
  SecretBytes key(crypto_secretstream_xchacha20poly1305_KEYBYTES);
  crypto_secretstream_xchacha20poly1305_keygen(key.data());
  if (crypto_box_seal(reinterpret_cast<unsigned char*>(wrappedKey_.data()), key.data(), static_cast<unsigned long long>(key.size()),
                      bytesOf(recipientBoxKey)) != 0)
    failVault(QStringLiteral("Cannot wrap session key"));
  if (crypto_secretstream_xchacha20poly1305_init_push(&state_, reinterpret_cast<unsigned char*>(header_.data()), key.data()) != 0)
    failVault(QStringLiteral("Cannot initialize session encryption"));
}

QByteArray VaultPushStream::push(const QByteArray& plain, const QByteArray& additional, bool last) {
  QByteArray cipher(plain.size() + crypto_secretstream_xchacha20poly1305_ABYTES, '\0');
  if (crypto_secretstream_xchacha20poly1305_push(
          &state_, reinterpret_cast<unsigned char*>(cipher.data()), nullptr, bytesOf(plain),
          static_cast<unsigned long long>(plain.size()), bytesOf(additional), static_cast<unsigned long long>(additional.size()),
          last ? crypto_secretstream_xchacha20poly1305_TAG_FINAL : crypto_secretstream_xchacha20poly1305_TAG_MESSAGE) != 0)
    failVault(QStringLiteral("Cannot encrypt session chunk"));
  return cipher;
}

VaultPullStream::VaultPullStream(const QByteArray& wrappedKey, const QByteArray& header, const QByteArray& boxKey,
                                 SecretBytes& boxSecret) {
  SecretBytes key(crypto_secretstream_xchacha20poly1305_KEYBYTES);
  const bool opened = crypto_box_seal_open(key.data(), bytesOf(wrappedKey), static_cast<unsigned long long>(wrappedKey.size()),
                                           bytesOf(boxKey), boxSecret.data()) == 0;
  boxSecret.wipe();
  if (!opened) failVault(QStringLiteral("Session key authentication failed"));
  if (crypto_secretstream_xchacha20poly1305_init_pull(&state_, bytesOf(header), key.data()) != 0)
    failVault(QStringLiteral("Cannot initialize decryption"));
}

qint64 VaultPullStream::pull(const QByteArray& cipher, const QByteArray& additional, bool last, SecretBytes& plain) {
  unsigned long long length = 0;
  unsigned char tag = 0;
  const unsigned char expected =
      last ? crypto_secretstream_xchacha20poly1305_TAG_FINAL : crypto_secretstream_xchacha20poly1305_TAG_MESSAGE;
  if (cipher.size() < crypto_secretstream_xchacha20poly1305_ABYTES || plain.size() < cipher.size() ||
      crypto_secretstream_xchacha20poly1305_pull(&state_, plain.data(), &length, &tag, bytesOf(cipher),
                                                 static_cast<unsigned long long>(cipher.size()), bytesOf(additional),
                                                 static_cast<unsigned long long>(additional.size())) != 0 ||
      tag != expected)
    failVault(QStringLiteral("Session authentication failed"));
  return static_cast<qint64>(length);
}

}  // namespace kolo::vault

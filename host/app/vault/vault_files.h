#pragma once
// The small file and byte routines every vault action uses. Each fails by
// throwing VaultError with the action's message.
#include <sodium.h>

#include <QByteArray>
#include <QString>

namespace kolo::vault {

// Owner-only, through the one atomic writer; never written straight to the target.
void writePrivateFile(const QString& path, const QByteArray& bytes, bool overwrite);
// Opened without following a final link; refused above `maximum` bytes.
QByteArray readBoundedFile(const QString& path, qint64 maximum);

// Unpadded base64url, decoded strictly; `expectedLength` -1 takes any length.
QByteArray decodeVaultBytes(const QString& text, qsizetype expectedLength);
QString encodeVaultBytes(const QByteArray& bytes);

// Lowercase hexadecimal SHA-256.
QString sha256Hex(const QByteArray& bytes);

// Secret bytes, overwritten with zeros when dropped.
class SecretBytes {
 public:
  explicit SecretBytes(qsizetype size) : bytes_(size, '\0') {}
  explicit SecretBytes(QByteArray bytes) : bytes_(std::move(bytes)) {}
  ~SecretBytes() { wipe(); }
  SecretBytes(const SecretBytes&) = delete;
  SecretBytes& operator=(const SecretBytes&) = delete;
  unsigned char* data() { return reinterpret_cast<unsigned char*>(bytes_.data()); }
  const unsigned char* data() const { return reinterpret_cast<const unsigned char*>(bytes_.constData()); }
  qsizetype size() const { return bytes_.size(); }
  const QByteArray& bytes() const { return bytes_; }
  void wipe() {
    if (!bytes_.isEmpty()) sodium_memzero(bytes_.data(), static_cast<size_t>(bytes_.size()));
  }

 private:
  QByteArray bytes_;
};

}  // namespace kolo::vault

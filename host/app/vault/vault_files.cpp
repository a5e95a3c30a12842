#include "vault/vault_files.h"

#include <QFileInfo>

#include "media/regular_file.h"
#include "private_files/atomic_file.h"
#include "vault/vault_error.h"

namespace kolo::vault {

void writePrivateFile(const QString& path, const QByteArray& bytes, bool overwrite) {
  if (!overwrite && (QFileInfo::exists(path) || QFileInfo(path).isSymLink())) failVault(QStringLiteral("Destination exists"));
  if (!kolo::private_files::writeFileAtomically(path, bytes)) failVault(QStringLiteral("Cannot save private file"));
}

QByteArray readBoundedFile(const QString& path, qint64 maximum) {
  const auto file = kolo::core::RegularFile::open(path.toStdString());
  if (!file || file->size() > static_cast<uint64_t>(maximum)) failVault(QStringLiteral("Cannot read bounded file"));
  const auto bytes = file->readAll(static_cast<uint64_t>(maximum));
  if (!bytes) failVault(QStringLiteral("Cannot read bounded file"));
  return QByteArray::fromStdString(*bytes);
}

QByteArray decodeVaultBytes(const QString& text, qsizetype expectedLength) {
  const QByteArray input = text.toLatin1();
  const auto decoded = QByteArray::fromBase64Encoding(
      input, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded || text != QString::fromLatin1(input) ||
      decoded.decoded.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals) != input ||
      (expectedLength >= 0 && decoded.decoded.size() != expectedLength))
    failVault(QStringLiteral("Invalid encoded data"));
  return decoded.decoded;
}

QString encodeVaultBytes(const QByteArray& bytes) {
  return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString sha256Hex(const QByteArray& bytes) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(bytes.constData()),
                     static_cast<unsigned long long>(bytes.size()));
  return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), sizeof digest).toHex());
}

}  // namespace kolo::vault

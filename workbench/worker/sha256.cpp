#include "worker/sha256.h"

#include <openssl/evp.h>

namespace sonmill {

void Sha256::Free::operator()(evp_md_ctx_st* context) const { EVP_MD_CTX_free(context); }

Sha256::Sha256() : context_(EVP_MD_CTX_new()) { EVP_DigestInit_ex(context_.get(), EVP_sha256(), nullptr); }

Sha256::~Sha256() = default;

void Sha256::add(QByteArrayView bytes) {
  EVP_DigestUpdate(context_.get(), bytes.data(), static_cast<size_t>(bytes.size()));
}

QByteArray Sha256::result() {
  QByteArray digest(32, Qt::Uninitialized);
  unsigned int length = 0;
  EVP_DigestFinal_ex(context_.get(), reinterpret_cast<unsigned char*>(digest.data()), &length);
  digest.truncate(static_cast<qsizetype>(length));
  return digest;
}

QByteArray Sha256::hash(QByteArrayView bytes) {
  Sha256 digest;
  digest.add(bytes);
  return digest.result();
}

}  // namespace sonmill

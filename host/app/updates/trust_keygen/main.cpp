// Build-time tool of the update tests: writes a trust file with a "stable"
// and a "private" signing key, and beside it the secret keys the tests sign
// with. Neither file leaves the build tree.
#include "update_feed/tests/base64url.h"

#include <sodium.h>

#include <cstdio>
#include <string>

namespace {

using kolo::update_feed::testing::base64url;

bool writeText(const char* path, const std::string& text) {
  FILE* file = std::fopen(path, "wb");
  if (!file) return false;
  const bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || sodium_init() < 0) {
    std::fprintf(stderr, "usage: kolo_update_trust_keygen <trust file> <secret keys file>\n");
    return 2;
  }
  std::string keys;
  std::string secrets;
  for (const char* channel : {"stable", "private"}) {
    unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
    unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(publicKey, secretKey);
    const std::string id = std::string(channel) + "-test";
    if (!keys.empty()) keys += ",\n";
    keys += "    \"" + id + "\": {\"publicKey\": \"" + base64url(publicKey, sizeof publicKey) +
            "\", \"channels\": [\"" + channel + "\"]}";
    if (!secrets.empty()) secrets += ",\n";
    secrets += "  \"" + id + "\": \"" + base64url(secretKey, sizeof secretKey) + "\"";
  }
  const std::string trust = "{\n  \"schemaVersion\": 1,\n  \"keys\": {\n" + keys + "\n  }\n}\n";
  return writeText(argv[1], trust) && writeText(argv[2], "{\n" + secrets + "\n}\n") ? 0 : 1;
}

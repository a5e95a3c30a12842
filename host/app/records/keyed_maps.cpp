#include "records/keyed_maps.h"

namespace kolo::records {

QString preflightIssueKey(const QString& mediaPath, const QString& cdgPath) {
  return mediaPath + QChar(u'\0') + cdgPath;
}

bool isStalePreload(const PreloadTokens& tokens, const QString& mediaPath,
                    const std::shared_ptr<std::atomic_bool>& token) {
  return tokens.value(mediaPath) != token;
}

}  // namespace kolo::records

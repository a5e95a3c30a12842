// The song's own files that a bundle recording copies: the media under a role
// that follows its suffix, the CD+G graphics, the audio an UltraStar text
// names, and companions beside the media under the same base name.
#pragma once

#include <QList>
#include <QSet>
#include <QString>

namespace kolo::recording {

struct OriginalAsset {
  QString id;
  QString role;
  QString sourcePath;  // absolute
};

QString originalAssetRole(const QString& mediaPath);

bool addOriginalAsset(QList<OriginalAsset>& assets, QSet<QString>& listed, const QString& role, const QString& path);

// An error always comes with an empty list; both paths blank give neither.
QList<OriginalAsset> collectOriginalKaraokeAssets(const QString& mediaPath, const QString& cdgPath,
                                                  QString* error = nullptr);

}  // namespace kolo::recording

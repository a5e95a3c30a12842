// Rebuilding a saved event on a fresh core that nobody else sees: either an
// exact copy of the saved event or one sentence saying what could not be
// restored.
#pragma once

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct kolo_core;
struct kolo_archive_member;

namespace kolo::qtquick {

struct RecoveryCoreFree {
  void operator()(kolo_core* core) const;
};

struct RecoveryRestoreWorkspace {
  std::unique_ptr<kolo_core, RecoveryCoreFree> core;
  QHash<int, int> singerIdMap;  // saved id to the fresh core's id
  QHash<int, QString> singerStates;
  QHash<int, qint64> enteredAt;
  int queuedCount = 0;
  int historyCount = 0;
};

// Loads the saved song index of a media folder (empty when the show names
// none) into the fresh core; false when nothing was imported.
using RecoveryLibraryLoader = std::function<bool(kolo_core* core, const QString& mediaFolder)>;

struct RecoverySongReference {
  QString path;
  bool useSongId = false;
  int songId = 0;
  QString fileName;
  bool fileUsable = false;
  QString title;
  QString artist;
  QString format;
  QString karaokeProvider;
  bool hasKaraokeProvider = false;

  static RecoverySongReference fromEntry(const QJsonObject& entry);
};

// Finds saved songs in the fresh core: by id, by exact path, then by file
// name through one case-folded index built on first use.
class RecoverySongResolver {
 public:
  explicit RecoverySongResolver(kolo_core* core) : core_(core) {}
  // 0 when the song cannot be restored.
  int resolveRecoverySong(const RecoverySongReference& song);

 private:
  struct Candidate {
    int songId;
    QString provider;
  };
  int byFileName(const RecoverySongReference& song);

  kolo_core* core_;
  std::optional<QHash<QString, std::vector<Candidate>>> byFileName_;
};

// True when `members` is undefined, or a valid pair that `attach` accepted.
bool applyRecoveryArchiveMembers(
    const QJsonValue& members, const std::function<int(const kolo_archive_member*, const kolo_archive_member*)>& attach);

// {"error": sentence} or {"mediaFolder": the folder chosen}.
QVariantMap applyRecoveryDocument(const QJsonObject& document, RecoveryRestoreWorkspace& workspace,
                                  const RecoveryLibraryLoader& loadLibrary, const QStringList& mediaFolderCandidates,
                                  const std::atomic<bool>& shuttingDown);

}  // namespace kolo::qtquick

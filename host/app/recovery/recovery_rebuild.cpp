#include "recovery/recovery_rebuild.h"

#include "api/kolo_core.h"
#include "recovery/recovery_snapshot.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

#include <cmath>

namespace kolo::qtquick {
namespace {

const QString kCancelled = QStringLiteral("Session restore cancelled");

QVariantMap failure(const QString& sentence) { return QVariantMap{{QStringLiteral("error"), sentence}}; }

QString singerStateOf(const QJsonObject& singer) {
  const QString state = singer.value(QStringLiteral("state")).toString();
  return state == QLatin1String("Away") || state == QLatin1String("Skipped") ? state : QStringLiteral("Ready");
}

std::optional<qint64> enteredAtOf(const QJsonObject& singer) {
  const double at = singer.value(QStringLiteral("enteredAt")).toDouble(0);
  if (!std::isfinite(at) || at <= 0 || at > static_cast<double>(QDateTime::currentMSecsSinceEpoch())) return {};
  return static_cast<qint64>(at);
}

kolo_archive_member memberOf(const QJsonObject& member, QByteArray& name) {
  name = member.value(QStringLiteral("name")).toString().toUtf8();
  return kolo_archive_member{name.constData(), static_cast<uint32_t>(member.value(QStringLiteral("crc32")).toDouble()),
                             static_cast<uint32_t>(member.value(QStringLiteral("bytes")).toDouble())};
}

std::vector<uint32_t> mappedPartnerIds(const QJsonArray& partners, const QHash<int, int>& singerIdMap) {
  std::vector<uint32_t> ids;
  for (const QJsonValue& partner : partners) {
    ids.push_back(static_cast<uint32_t>(singerIdMap.value(partner.toObject().value(QStringLiteral("singerId")).toInt(0), 0)));
  }
  return ids;
}

// The saved singer is mapped to the fresh core's id; 0 when unknown.
int mappedSinger(const QJsonObject& entry, const QHash<int, int>& singerIdMap) {
  return singerIdMap.value(entry.value(QStringLiteral("singerId")).toInt(0), 0);
}

}  // namespace

void RecoveryCoreFree::operator()(kolo_core* core) const { kolo_core_destroy(core); }

RecoverySongReference RecoverySongReference::fromEntry(const QJsonObject& entry) {
  RecoverySongReference song;
  song.path = entry.value(QStringLiteral("path")).toString();
  song.useSongId = song.path.isEmpty();
  if (song.useSongId) song.songId = entry.value(QStringLiteral("songId")).toInt(0);
  const QFileInfo file(song.path);
  song.fileName = song.path.isEmpty() ? QString() : file.fileName();
  song.fileUsable = !song.path.isEmpty() && file.isFile() && !file.isSymLink() && file.isReadable();
  if (song.fileUsable) {
    song.title = entry.value(QStringLiteral("title")).toString();
    song.artist = entry.value(QStringLiteral("artist")).toString();
    song.format = file.suffix();
  }
  song.hasKaraokeProvider = entry.contains(QStringLiteral("karaokeProvider"));
  song.karaokeProvider = entry.value(QStringLiteral("karaokeProvider")).toString();
  return song;
}

int RecoverySongResolver::resolveRecoverySong(const RecoverySongReference& song) {
  if (song.useSongId) return kolo_core_song_index(core_, song.songId) >= 0 ? song.songId : 0;
  const QByteArray path = song.path.toUtf8();
  if (const int exact = kolo_core_find_song_by_path(core_, path.constData()); exact > 0) return exact;
  if (const int named = byFileName(song); named > 0) return named;
  if (!song.fileUsable) return 0;
  const QByteArray provider = song.karaokeProvider.toUtf8();
  const int added = kolo_core_add_song_with_provider(core_, path.constData(), song.title.toUtf8().constData(),
                                                     song.artist.toUtf8().constData(), song.format.toUtf8().constData(),
                                                     song.hasKaraokeProvider ? provider.constData() : nullptr);
  if (added > 0 && byFileName_) {
    (*byFileName_)[song.fileName.toCaseFolded()].push_back({added, song.karaokeProvider});
  }
  return std::max(added, 0);
}

// One pass over the song table per restore, not one per entry.
int RecoverySongResolver::byFileName(const RecoverySongReference& song) {
  if (song.fileName.isEmpty()) return 0;
  if (!byFileName_) {
    byFileName_.emplace();
    const int count = kolo_core_song_count(core_);
    for (int i = 0; i < count; ++i) {
      const QString path = QString::fromUtf8(kolo_core_song_path(core_, i));
      const QString provider = QString::fromUtf8(kolo_core_song_karaoke_provider(core_, i));
      (*byFileName_)[QFileInfo(path).fileName().toCaseFolded()].push_back({kolo_core_song_id(core_, i), provider});
    }
  }
  const auto found = byFileName_->constFind(song.fileName.toCaseFolded());
  if (found == byFileName_->cend()) return 0;
  const QString wanted = song.karaokeProvider.toUpper();
  for (const Candidate& candidate : *found) {
    if (!song.hasKaraokeProvider || candidate.provider == wanted) return candidate.songId;
  }
  return 0;
}

bool applyRecoveryArchiveMembers(
    const QJsonValue& members, const std::function<int(const kolo_archive_member*, const kolo_archive_member*)>& attach) {
  if (members.isUndefined()) return true;
  if (!validateArchiveMembers(members)) return false;
  const QJsonObject pair = members.toObject();
  QByteArray audioName;
  QByteArray graphicsName;
  const kolo_archive_member audio = memberOf(pair.value(QStringLiteral("audio")).toObject(), audioName);
  const kolo_archive_member graphics = memberOf(pair.value(QStringLiteral("graphics")).toObject(), graphicsName);
  return attach(&audio, &graphics) == 1;
}

QVariantMap applyRecoveryDocument(const QJsonObject& document, RecoveryRestoreWorkspace& workspace,
                                  const RecoveryLibraryLoader& loadLibrary, const QStringList& mediaFolderCandidates,
                                  const std::atomic<bool>& shuttingDown) {
  QString folder;
  for (const QString& candidate : mediaFolderCandidates) {
    if (QFileInfo(candidate).isDir()) {
      folder = candidate;
      break;
    }
  }
  if (folder.isEmpty() && !document.value(QStringLiteral("mediaFolder")).toString().isEmpty()) {
    return failure(QStringLiteral("Saved session protected: reconnect the media folder before restoring"));
  }
  workspace.core.reset(kolo_core_create());
  kolo_core* core = workspace.core.get();
  if (!core) return failure(QStringLiteral("Could not prepare recovery restore"));
  const bool loaded = loadLibrary && loadLibrary(core, folder);
  // Without a folder the show goes on with whatever library there is, even none.
  if (!folder.isEmpty() && !loaded) {
    return failure(QStringLiteral("Saved session protected: media library could not be loaded"));
  }

  for (const QJsonValue& value : document.value(QStringLiteral("singers")).toArray()) {
    if (shuttingDown.load()) return failure(kCancelled);
    const QJsonObject singer = value.toObject();
    const int savedId = singer.value(QStringLiteral("id")).toInt(0);
    const QString name = singer.value(QStringLiteral("name")).toString().trimmed();
    if (savedId <= 0 || name.isEmpty()) continue;
    const int id = kolo_core_add_singer(core, name.toUtf8().constData());
    if (id < 1) return failure(QStringLiteral("Saved session protected: singer data could not be restored"));
    workspace.singerIdMap.insert(savedId, id);
    workspace.singerStates.insert(id, singerStateOf(singer));
    if (const auto at = enteredAtOf(singer)) workspace.enteredAt.insert(id, *at);
  }

  RecoverySongResolver resolver(core);
  for (const QJsonValue& value : document.value(QStringLiteral("queue")).toArray()) {
    if (shuttingDown.load()) return failure(kCancelled);
    const QJsonObject entry = value.toObject();
    const int song = resolver.resolveRecoverySong(RecoverySongReference::fromEntry(entry));
    const int singer = mappedSinger(entry, workspace.singerIdMap);
    const int queued = song && singer ? kolo_core_enqueue_for_singer(core, song, singer) : 0;
    if (queued < 1) return failure(QStringLiteral("Saved session protected: queued media could not be restored exactly"));
    const auto partners = mappedPartnerIds(entry.value(QStringLiteral("partners")).toArray(), workspace.singerIdMap);
    if (!partners.empty() &&
        kolo_core_set_queue_entry_partners(core, queued, partners.data(), static_cast<int>(partners.size())) != 1) {
      return failure(QStringLiteral("Could not restore queued performance partners"));
    }
    if (!applyRecoveryArchiveMembers(entry.value(QStringLiteral("archiveMembers")), [&](auto* audio, auto* graphics) {
          return kolo_core_set_queue_entry_archive_identity(core, queued, audio, graphics);
        })) {
      return failure(QStringLiteral("Could not restore queued archive identity"));
    }
    ++workspace.queuedCount;
  }

  const QJsonObject current = document.value(QStringLiteral("current")).toObject();
  if (!current.isEmpty()) {
    const int song = resolver.resolveRecoverySong(RecoverySongReference::fromEntry(current));
    const int singer = mappedSinger(current, workspace.singerIdMap);
    if (!song || !singer || kolo_core_restore_current(core, song, singer) != 1) {
      return failure(QStringLiteral("Saved session protected: loaded media could not be restored exactly"));
    }
    const QJsonValue members = current.contains(QStringLiteral("archiveMembers"))
                                   ? current.value(QStringLiteral("archiveMembers"))
                                   : document.value(QStringLiteral("currentArchive")).toObject().value(QStringLiteral("members"));
    if (!applyRecoveryArchiveMembers(members, [&](auto* audio, auto* graphics) {
          return kolo_core_set_current_archive_identity(core, audio, graphics);
        })) {
      return failure(QStringLiteral("Could not restore current archive identity"));
    }
    const auto partners = mappedPartnerIds(current.value(QStringLiteral("partners")).toArray(), workspace.singerIdMap);
    if (!partners.empty() &&
        kolo_core_set_current_partners(core, partners.data(), static_cast<uint32_t>(partners.size())) != 1) {
      return failure(QStringLiteral("Could not restore current performance partners"));
    }
  }

  const QString historyFailed = QStringLiteral("Saved session protected: history could not be restored exactly");
  for (const QJsonValue& value : document.value(QStringLiteral("history")).toArray()) {
    if (shuttingDown.load()) return failure(kCancelled);
    const QJsonObject entry = value.toObject();
    const QString path = entry.value(QStringLiteral("path")).toString();
    if (path.isEmpty()) return failure(historyFailed);
    const QByteArray provider = entry.value(QStringLiteral("karaokeProvider")).toString().toUtf8();
    if (kolo_core_append_history_entry_ex(
            core, path.toUtf8().constData(), entry.value(QStringLiteral("title")).toString().toUtf8().constData(),
            entry.value(QStringLiteral("artist")).toString().toUtf8().constData(),
            mappedSinger(entry, workspace.singerIdMap), entry.value(QStringLiteral("singer")).toString().toUtf8().constData(),
            entry.value(QStringLiteral("playedAt")).toDouble(0),
            entry.contains(QStringLiteral("karaokeProvider")) ? provider.constData() : nullptr) != 1) {
      return failure(historyFailed);
    }
    const int index = workspace.historyCount;
    const QJsonArray partners = entry.value(QStringLiteral("partners")).toArray();
    if (partners.size() > 4) return failure(QStringLiteral("Could not restore performance history partners"));
    if (!partners.isEmpty()) {
      std::vector<QByteArray> names;
      std::vector<kolo_partner_view> views;
      names.reserve(static_cast<size_t>(partners.size()));
      for (const QJsonValue& partner : partners) {
        const QJsonObject object = partner.toObject();
        names.push_back(object.value(QStringLiteral("singer")).toString().toUtf8());
        views.push_back({static_cast<uint32_t>(workspace.singerIdMap.value(object.value(QStringLiteral("singerId")).toInt(0), 0)),
                         names.back().constData()});
      }
      if (kolo_core_set_history_partners(core, index, views.data(), static_cast<uint32_t>(views.size())) != 1) {
        return failure(QStringLiteral("Could not restore performance history partners"));
      }
    }
    if (!applyRecoveryArchiveMembers(entry.value(QStringLiteral("archiveMembers")), [&](auto* audio, auto* graphics) {
          return kolo_core_set_history_archive_identity(core, index, audio, graphics);
        })) {
      return failure(QStringLiteral("Could not restore historical archive identity"));
    }
    ++workspace.historyCount;
  }

  kolo_core_set_music_volume(core, document.value(QStringLiteral("musicVolume")).toDouble(0.85));
  kolo_core_operator_history_clear(core);
  return QVariantMap{{QStringLiteral("mediaFolder"), folder}};
}

}  // namespace kolo::qtquick

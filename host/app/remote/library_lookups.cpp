#include "remote/library_lookups.h"

#include "api/kolo_core.h"

namespace kolo::qtquick {
namespace {

QString text(const char* utf8) { return utf8 ? QString::fromUtf8(utf8) : QString(); }

}  // namespace

int remoteSingerIdByName(kolo_core* core, const QString& name) {
  if (!core) return 0;
  for (int32_t i = 0, n = kolo_core_singer_count(core); i < n; ++i) {
    if (text(kolo_core_singer_name(core, i)) == name) return kolo_core_singer_id(core, i);
  }
  return 0;
}

QList<RemoteQueueSearchCandidate> remoteSearchCandidates(kolo_core* core, const QString& query, int limit) {
  QList<RemoteQueueSearchCandidate> candidates;
  if (!core) return candidates;
  kolo_core_quick_search(core, query.toUtf8().constData(), limit);
  for (int32_t i = 0, n = kolo_core_search_result_count(core); i < n; ++i) {
    candidates.append({kolo_core_search_result_song_id(core, i), text(kolo_core_search_result_title(core, i)),
                       text(kolo_core_search_result_artist(core, i))});
  }
  return candidates;
}

RemoteSingerFavoriteCandidate resolveRemoteFavoriteCandidate(kolo_core* core,
                                                             RemoteSingerFavoriteCandidate candidate) {
  candidate.available = false;
  if (!core) return candidate;
  int32_t index = candidate.songId > 0 ? kolo_core_song_index(core, candidate.songId) : -1;
  if (index < 0 && !candidate.path.isEmpty()) {
    const int32_t id = kolo_core_find_song_by_path(core, candidate.path.toUtf8().constData());
    if (id > 0) index = kolo_core_song_index(core, id);
  }
  if (index < 0) return candidate;
  candidate.available = true;
  candidate.songId = kolo_core_song_id(core, index);
  candidate.path = text(kolo_core_song_path(core, index));
  candidate.title = text(kolo_core_song_title(core, index));
  candidate.artist = text(kolo_core_song_artist(core, index));
  return candidate;
}

}  // namespace kolo::qtquick

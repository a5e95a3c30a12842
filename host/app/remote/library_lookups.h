// Library lookups of the singer routes, through the core handle. Without a
// core: 0, no candidates, and the favourite unchanged but unavailable.
#pragma once

#include <QList>
#include <QString>

struct kolo_core;

namespace kolo::qtquick {

// The first singer whose name equals `name` exactly; 0 when none does.
int remoteSingerIdByName(kolo_core* core, const QString& name);

struct RemoteQueueSearchCandidate {
  int songId = 0;
  QString title;
  QString artist;
};
QList<RemoteQueueSearchCandidate> remoteSearchCandidates(kolo_core* core, const QString& query, int limit);

struct RemoteSingerFavoriteCandidate {
  int songId = 0;
  QString path;
  QString title;
  QString artist;
  int plays = 0;
  double lastPlayedAt = 0;  // seconds since the epoch
  bool available = false;
  QString source;  // "account" or "history"
};
// Found by id, else by path; a found song takes the library's id, path,
// title and artist.
RemoteSingerFavoriteCandidate resolveRemoteFavoriteCandidate(kolo_core* core,
                                                             RemoteSingerFavoriteCandidate candidate);

}  // namespace kolo::qtquick

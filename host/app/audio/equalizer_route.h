// Which saved equaliser curve the karaoke route follows: the performing
// singer's own, or the music track's while the route follows the decks.
#pragma once

#include <QList>
#include <QString>

namespace kolo::qtquick {

// Trimmed, the first 48 characters, every run outside [A-Za-z0-9._-] as one
// "_"; "singer" when nothing is left.
QString cleanedSingerProfileName(const QString& name);

// "singers/<id>-<cleaned name>.json" in the profile folder.
QString singerEqualizerProfilePath(int singerId, const QString& singerName);
// "fillertunes/<first 20 hex digits of SHA-256 of the path>.json" in the profile folder.
QString fillerEqualizerProfilePath(const QString& trackPath);

struct EqualizerRoute {
  QString path;  // empty: no route
  QString kind;  // "singer" or "filler"
  bool operator==(const EqualizerRoute&) const = default;
};

// Following the decks: deck A's track, else deck B's; otherwise the current
// singer (id above 0); otherwise none.
// The route the karaoke equaliser follows now, and whether it follows the
// music decks (cleared at start and by writing `equalizerAppliesToFiller`).
// What the equaliser controls show; a change of any of it is announced once.
struct EqualizerSnapshot {
  QList<double> gains;
  QList<double> deckAGains;
  QList<double> deckBGains;
  bool bandsLocked = false;
  bool followMusic = false;
  bool operator==(const EqualizerSnapshot&) const = default;
};

struct EqualizerRouteState {
  EqualizerRoute route;
  bool followMusic = false;
  EqualizerSnapshot published;
};

EqualizerRoute chooseEqualizerRoute(bool followMusic, const QString& deckAPath, const QString& deckBPath,
                                    int currentSingerId, const QString& currentSingerName);

}  // namespace kolo::qtquick

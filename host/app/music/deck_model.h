// Vocabulary shared by the music decisions: deck statuses, deck roles, the
// numeric rules and the fixed status texts.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace kolo::music {

using ConsumedTracks = QSet<QString>;

inline const QString kDeckIdle = QStringLiteral("idle");
inline const QString kDeckPaused = QStringLiteral("paused");
inline const QString kDeckFadingIn = QStringLiteral("fadingIn");
inline const QString kDeckPlaying = QStringLiteral("playing");
inline const QString kDeckFadingOut = QStringLiteral("fadingOut");

bool isFillerDeckActive(const QString& status);
bool isFillerDeckAudible(const QString& status);
// Only these two modes run anything on their own.
bool fillerModeAutomates(const QString& mode);

QString fillerDeckLetter(bool deckA);
QString fillerTrackPathAt(const QStringList& tracks, int index);
QString fillerDeckTitleText(const QStringList& tracks, int index, const QString& emptyText);
QString fillerDeckATitle(const QStringList& tracks, int index);
QString fillerDeckBTitle(const QStringList& tracks, int index);

// Negative or not-a-number seconds count as 0; rounds half away from zero.
int fillerSecondsToMilliseconds(double seconds);
// Clamped values that move by less than this are not a change.
bool fillerValueChanged(double oldValue, double newValue);
int fillerPercent(double fraction);

QString fillerBetweenSingersText(const QString& title);
QString fillerVolumeText(double volume);
QString fillerCrossfaderText(double position);
QString fillerScanningText();
QString fillerNoNewTracksText();
QString defaultFillerPlaylistName();

}  // namespace kolo::music

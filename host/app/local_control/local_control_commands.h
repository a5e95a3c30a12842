// The commands a local control tool may send: names, families, the token
// check, edit arguments, session-save plans and the reply shapes.
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace kolo::qtquick {

enum class LocalControlCommand {
  None, State, Activity, DiagnosticSnapshot, Singers, Queue, Playback, SmokeProgress, PlaybackLiveness,
  RenderStatus, Checkpoint, ForceCheckpoint, Pause, Resume, Stop, FailureBundle, Quit, GracefulQuit, SingerAdd,
  SingerRename, SingerDelete, SingerState, SingerClearQueue, SingerMove, QueueActivate, QueueRemove, QueueMove,
  QueueClear, QueueToSinger,
};

enum class LocalControlFamily { None, State, SingerList, QueueList, Playback, StatusProbe, SessionSave, Transport, Edit };

struct LocalControlFamilyInfo {
  LocalControlFamily family = LocalControlFamily::None;
  bool includeDiagnosticsRows = false;
};

// Exact, case-sensitive names.
LocalControlCommand localControlCommandFromName(const QString& name);
LocalControlFamilyInfo localControlCommandFamily(LocalControlCommand command);

struct ParsedLocalControlCommand {
  bool accepted = false;
  QString name;
  QJsonObject parameters;
  int statusCode = 200;
  QJsonObject errorReply;
};

// The token must equal the running one; the name is cut to `nameLimit` units, then trimmed.
ParsedLocalControlCommand parseLocalControlCommand(const QJsonObject& command, const QString& runningToken,
                                                   int nameLimit = 64);

struct LocalControlSingerArguments {
  int index = -1;
  int direction = 0;
  int singerIndex = -1;
  QString text;
};

// Numbers only from JSON numbers; one that is not a whole int reads as 0.
LocalControlSingerArguments localControlSingerArguments(LocalControlCommand command, const QJsonObject& parameters);

struct LocalControlSavePlan {
  bool quietSave = false;
  bool failureBundle = false;
  bool exit = false;
  QString message;
};

LocalControlSavePlan localControlSavePlan(LocalControlCommand command);

// What the snapshot replies report of the running show.
struct LocalControlSnapshot {
  QString playbackStatus, currentSinger, currentTitle, currentArtist, currentPath, currentCdgPath;
  double positionMs = 0;
  double durationMs = 0;
  double tempo = 1;
  int keySemitones = 0;
  int lyricsSyncMs = 0;
  int singerCount = 0;
  int queueCount = 0;
  int historyCount = 0;
  bool recoveryAvailable = false;
  bool recoveryProtected = false;
  QString recoveryStatus;
  QString fillerMode;
  int fillerTrackCount = 0;
  QString fillerDeckAStatus, fillerDeckBStatus;
  bool mediaWorkInProgress = false;
  QString diagnosticsFolder;
  QStringList diagnosticsRows;
};

QJsonObject localControlStateJson(const LocalControlSnapshot& s, bool includeDiagnosticsRows);
QJsonObject localControlPlaybackJson(const LocalControlSnapshot& s);
QJsonObject localControlCommandStatus(const QString& command, const LocalControlSnapshot& s);
QJsonObject failureBundleSnapshot(const LocalControlSnapshot& s);
QJsonObject localControlListResponse(const QString& key, const QVariantList& rows);
QJsonObject localControlOkResponse(const QString& message);
QJsonObject localControlErrorResponse(const QString& message);

}  // namespace kolo::qtquick

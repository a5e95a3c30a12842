#include "local_control/local_control_commands.h"

#include "text_boundary/text_boundary.h"

#include <QJsonArray>

#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace kolo::qtquick {
namespace {

using C = LocalControlCommand;
using F = LocalControlFamily;

struct Entry {
  const char* name;
  C command;
  F family;
};

// In the order names are matched.
constexpr std::array<Entry, 28> kCommands{{
    {"state", C::State, F::State},
    {"activity", C::Activity, F::State},
    {"diagnostic_snapshot", C::DiagnosticSnapshot, F::State},
    {"singers", C::Singers, F::SingerList},
    {"queue", C::Queue, F::QueueList},
    {"playback", C::Playback, F::Playback},
    {"smoke_progress", C::SmokeProgress, F::StatusProbe},
    {"playback_liveness", C::PlaybackLiveness, F::StatusProbe},
    {"render_status", C::RenderStatus, F::StatusProbe},
    {"checkpoint", C::Checkpoint, F::SessionSave},
    {"force_checkpoint", C::ForceCheckpoint, F::SessionSave},
    {"pause", C::Pause, F::Transport},
    {"resume", C::Resume, F::Transport},
    {"stop", C::Stop, F::Transport},
    {"failure_bundle", C::FailureBundle, F::SessionSave},
    {"quit", C::Quit, F::SessionSave},
    {"graceful_quit", C::GracefulQuit, F::SessionSave},
    {"singer_add", C::SingerAdd, F::Edit},
    {"singer_rename", C::SingerRename, F::Edit},
    {"singer_delete", C::SingerDelete, F::Edit},
    {"singer_state", C::SingerState, F::Edit},
    {"singer_clear_queue", C::SingerClearQueue, F::Edit},
    {"singer_move", C::SingerMove, F::Edit},
    {"queue_activate", C::QueueActivate, F::Edit},
    {"queue_remove", C::QueueRemove, F::Edit},
    {"queue_move", C::QueueMove, F::Edit},
    {"queue_clear", C::QueueClear, F::Edit},
    {"queue_to_singer", C::QueueToSinger, F::Edit},
}};

QString stringMember(const QJsonObject& object, const QString& key) {
  const QJsonValue value = object.value(key);
  return value.isString() ? value.toString() : QString();
}

int integerArgument(const QJsonObject& parameters, const QString& key, int fallback) {
  const QJsonValue value = parameters.value(key);
  if (!value.isDouble()) return fallback;
  const double number = value.toDouble();
  const bool whole = std::isfinite(number) && std::trunc(number) == number &&
                     number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
  return whole ? static_cast<int>(number) : 0;
}

QJsonArray rowsArray(const QStringList& rows) { return QJsonArray::fromStringList(rows); }

}  // namespace

LocalControlCommand localControlCommandFromName(const QString& name) {
  for (const Entry& e : kCommands) {
    if (name == QLatin1String(e.name)) return e.command;
  }
  return C::None;
}

LocalControlFamilyInfo localControlCommandFamily(LocalControlCommand command) {
  for (const Entry& e : kCommands) {
    if (e.command == command) return {e.family, command == C::DiagnosticSnapshot};
  }
  return {};
}

ParsedLocalControlCommand parseLocalControlCommand(const QJsonObject& command, const QString& runningToken,
                                                   int nameLimit) {
  const QJsonValue named = command.value(QStringLiteral("command"));
  const QString name = named.isString() ? named.toString() : stringMember(command, QStringLiteral("operation"));
  const QString token = stringMember(command, QStringLiteral("token"));
  const core::LocalControlCommand parsed = core::localControlCommand(
      token.toStdU16String(), runningToken.toStdU16String(), name.toStdU16String(), static_cast<uint64_t>(nameLimit));
  ParsedLocalControlCommand out;
  if (!parsed.tokenMatched) {
    out.statusCode = 403;
    out.errorReply = localControlErrorResponse(QStringLiteral("Local control token is invalid"));
    return out;
  }
  out.accepted = true;
  out.name = QString::fromStdU16String(parsed.command);
  out.parameters = command.value(QStringLiteral("parameters")).toObject();
  return out;
}

LocalControlSingerArguments localControlSingerArguments(LocalControlCommand command, const QJsonObject& parameters) {
  LocalControlSingerArguments a;
  a.index = integerArgument(parameters, QStringLiteral("index"), -1);
  a.direction = integerArgument(parameters, QStringLiteral("direction"), 0);
  a.singerIndex = integerArgument(parameters, QStringLiteral("singerIndex"), -1);
  if (command == C::SingerAdd || command == C::SingerRename) a.text = stringMember(parameters, QStringLiteral("name"));
  if (command == C::SingerState) a.text = stringMember(parameters, QStringLiteral("state"));
  return a;
}

LocalControlSavePlan localControlSavePlan(LocalControlCommand command) {
  if (command == C::FailureBundle) return {false, true, false, {}};
  if (command == C::Quit || command == C::GracefulQuit) {
    return {true, false, true, QStringLiteral("Kolo saved the session and is closing")};
  }
  return {};
}

QJsonObject localControlStateJson(const LocalControlSnapshot& s, bool includeDiagnosticsRows) {
  QJsonObject o{{QStringLiteral("status"), QStringLiteral("ok")},
                {QStringLiteral("playbackStatus"), s.playbackStatus},
                {QStringLiteral("currentSinger"), s.currentSinger},
                {QStringLiteral("currentTitle"), s.currentTitle},
                {QStringLiteral("currentPath"), s.currentPath},
                {QStringLiteral("currentCdgPath"), s.currentCdgPath},
                {QStringLiteral("currentPositionMs"), s.positionMs},
                {QStringLiteral("currentDurationMs"), s.durationMs},
                {QStringLiteral("singerCount"), s.singerCount},
                {QStringLiteral("queueCount"), s.queueCount},
                {QStringLiteral("historyCount"), s.historyCount},
                {QStringLiteral("recoveryAvailable"), s.recoveryAvailable},
                {QStringLiteral("recoveryProtected"), s.recoveryProtected},
                {QStringLiteral("recoveryStatus"), s.recoveryStatus},
                {QStringLiteral("fillerMode"), s.fillerMode},
                {QStringLiteral("fillerTrackCount"), s.fillerTrackCount},
                {QStringLiteral("fillerDeckAStatus"), s.fillerDeckAStatus},
                {QStringLiteral("fillerDeckBStatus"), s.fillerDeckBStatus},
                {QStringLiteral("mediaWorkInProgress"), s.mediaWorkInProgress},
                {QStringLiteral("diagnosticsFolder"), s.diagnosticsFolder}};
  if (includeDiagnosticsRows) o.insert(QStringLiteral("diagnosticsRows"), rowsArray(s.diagnosticsRows));
  return o;
}

QJsonObject localControlPlaybackJson(const LocalControlSnapshot& s) {
  return {{QStringLiteral("status"), QStringLiteral("ok")},
          {QStringLiteral("playbackStatus"), s.playbackStatus},
          {QStringLiteral("currentSinger"), s.currentSinger},
          {QStringLiteral("currentTitle"), s.currentTitle},
          {QStringLiteral("currentArtist"), s.currentArtist},
          {QStringLiteral("currentPath"), s.currentPath},
          {QStringLiteral("currentCdgPath"), s.currentCdgPath},
          {QStringLiteral("positionMs"), s.positionMs},
          {QStringLiteral("durationMs"), s.durationMs},
          {QStringLiteral("tempo"), s.tempo},
          {QStringLiteral("keySemitones"), s.keySemitones},
          {QStringLiteral("lyricsSyncMs"), s.lyricsSyncMs}};
}

QJsonObject localControlCommandStatus(const QString& command, const LocalControlSnapshot& s) {
  return {{QStringLiteral("status"), QStringLiteral("ok")},
          {QStringLiteral("command"), command},
          {QStringLiteral("playbackStatus"), s.playbackStatus},
          {QStringLiteral("currentTitle"), s.currentTitle},
          {QStringLiteral("currentPath"), s.currentPath},
          {QStringLiteral("positionMs"), s.positionMs},
          {QStringLiteral("durationMs"), s.durationMs},
          {QStringLiteral("queueCount"), s.queueCount},
          {QStringLiteral("historyCount"), s.historyCount},
          {QStringLiteral("fillerDeckAStatus"), s.fillerDeckAStatus},
          {QStringLiteral("fillerDeckBStatus"), s.fillerDeckBStatus},
          {QStringLiteral("diagnosticsRows"), rowsArray(s.diagnosticsRows)}};
}

QJsonObject failureBundleSnapshot(const LocalControlSnapshot& s) {
  return {{QStringLiteral("status"), QStringLiteral("ok")},
          {QStringLiteral("message"), QStringLiteral("Failure bundle snapshot captured")},
          {QStringLiteral("playbackStatus"), s.playbackStatus},
          {QStringLiteral("currentSinger"), s.currentSinger},
          {QStringLiteral("currentTitle"), s.currentTitle},
          {QStringLiteral("currentPath"), s.currentPath},
          {QStringLiteral("queueCount"), s.queueCount},
          {QStringLiteral("historyCount"), s.historyCount},
          {QStringLiteral("recoveryStatus"), s.recoveryStatus},
          {QStringLiteral("diagnosticsFolder"), s.diagnosticsFolder},
          {QStringLiteral("diagnosticsRows"), rowsArray(s.diagnosticsRows)}};
}

QJsonObject localControlListResponse(const QString& key, const QVariantList& rows) {
  return {{QStringLiteral("status"), QStringLiteral("ok")}, {key, QJsonArray::fromVariantList(rows)}};
}

QJsonObject localControlOkResponse(const QString& message) {
  return {{QStringLiteral("status"), QStringLiteral("ok")}, {QStringLiteral("message"), message}};
}

QJsonObject localControlErrorResponse(const QString& message) {
  return {{QStringLiteral("status"), QStringLiteral("error")}, {QStringLiteral("message"), message}};
}

}  // namespace kolo::qtquick

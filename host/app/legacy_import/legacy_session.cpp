#include "legacy_import/legacy_session.h"

#include "paths/absolute_path.h"
#include "rejection/profile_recovery.h"

#include <QDir>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace kolo::legacy_import {
namespace {

using kolo::json::Value;

const Value& member(const Value& object, const char* key) {
  static const Value absent;
  if (!object.is_object()) return absent;
  const auto it = object.find(key);
  return it == object.end() ? absent : *it;
}

// An integral number within 32 bits (3 and 3.0 alike).
std::optional<int32_t> integerOf(const Value& value) {
  constexpr int64_t lowest = std::numeric_limits<int32_t>::min();
  constexpr int64_t highest = std::numeric_limits<int32_t>::max();
  if (value.is_number_unsigned()) {
    const auto number = value.get<uint64_t>();
    return number <= uint64_t(highest) ? std::optional<int32_t>(int32_t(number)) : std::nullopt;
  }
  if (value.is_number_integer()) {
    const auto number = value.get<int64_t>();
    return number >= lowest && number <= highest ? std::optional<int32_t>(int32_t(number)) : std::nullopt;
  }
  if (value.is_number_float()) {
    const double number = value.get<double>();
    if (std::trunc(number) == number && number >= double(lowest) && number <= double(highest))
      return int32_t(number);
  }
  return std::nullopt;
}

std::string textOf(const Value& value) { return value.is_string() ? value.get<std::string>() : std::string(); }

QString qtext(const std::string& text) { return QString::fromStdString(text); }

bool hasParentStep(const QString& relative) {
  return relative.split(QLatin1Char('/')).contains(QStringLiteral(".."));
}

kolo_legacy_track_ref reference(const Value& entry, bool fromHistory, const std::string& mediaFolder) {
  kolo_legacy_track_ref ref{integerOf(member(entry, "singerId")).value_or(-1), 0};
  const std::string path = textOf(member(entry, "songPath"));
  const Value& relativeValue = member(entry, "songRelativePath");
  const QString relative = qtext(textOf(relativeValue));
  const bool relativeGiven = entry.is_object() && entry.contains("songRelativePath") && !relativeValue.is_null();
  const struct {
    bool set;
    uint32_t flag;
  } flags[] = {
      {fromHistory, KOLO_LEGACY_REF_FROM_HISTORY},
      {!path.empty(), KOLO_LEGACY_REF_PATH_SET},
      {kolo::core::isAbsoluteLocalPath(path), KOLO_LEGACY_REF_PATH_ABSOLUTE},
      {relativeGiven, KOLO_LEGACY_REF_RELATIVE_PRESENT},
      {!relative.isEmpty(), KOLO_LEGACY_REF_RELATIVE_SET},
      {!kolo::core::isAbsoluteLocalPath(relative.toStdString()), KOLO_LEGACY_REF_RELATIVE_IS_RELATIVE},
      {!hasParentStep(relative), KOLO_LEGACY_REF_RELATIVE_NO_PARENT},
      {!mediaFolder.empty(), KOLO_LEGACY_REF_MEDIA_FOLDER_SET},
      {QDir::cleanPath(qtext(path)) == QDir::cleanPath(qtext(mediaFolder) + QLatin1Char('/') + relative),
       KOLO_LEGACY_REF_PATHS_AGREE},
  };
  for (const auto& f : flags)
    if (f.set) ref.flags |= f.flag;
  return ref;
}

void addReferences(LegacySessionSummary& summary, const Value& list, bool fromHistory,
                   const std::string& mediaFolder) {
  if (!list.is_array()) return;
  for (const Value& entry : list) summary.references.push_back(reference(entry, fromHistory, mediaFolder));
}

// A number read for the check: (is a number, value or 0).
std::pair<bool, double> numberOf(const Value& value) {
  return value.is_number() ? std::pair(true, value.get<double>()) : std::pair(false, 0.0);
}

// "path" from "songPath"; the two legacy path members dropped.
Value convertedEntry(Value entry) {
  entry["path"] = textOf(member(entry, "songPath"));
  entry.erase("songPath");
  entry.erase("songRelativePath");
  return entry;
}

void convertEntries(Value& list) {
  if (!list.is_array()) return;
  for (Value& entry : list) entry = convertedEntry(std::move(entry));
}

}  // namespace

LegacySessionSummary summarizeLegacySession(const Value& legacy) {
  LegacySessionSummary summary;
  kolo_legacy_session_header& header = summary.header;
  header.version = integerOf(member(legacy, "version")).value_or(0);

  const std::string mediaFolder = textOf(member(legacy, "mediaFolderPath"));
  const auto [positionIsNumber, position] = numberOf(member(legacy, "playbackPosition"));
  const auto [musicIsNumber, music] = numberOf(member(legacy, "musicVolume"));
  const auto [fillerIsNumber, filler] = numberOf(member(legacy, "fillerVolume"));
  const Value& current = member(legacy, "current");
  const bool currentWrongType = legacy.is_object() && legacy.contains("current") && !current.is_object() &&
                                !current.is_null();
  const struct {
    bool set;
    uint32_t flag;
  } documentFlags[] = {
      {mediaFolder.empty(), KOLO_LEGACY_MEDIA_FOLDER_EMPTY},
      {kolo::core::isAbsoluteLocalPath(mediaFolder), KOLO_LEGACY_MEDIA_FOLDER_ABSOLUTE},
      {positionIsNumber, KOLO_LEGACY_POSITION_IS_NUMBER},
      {musicIsNumber, KOLO_LEGACY_MUSIC_VOLUME_IS_NUMBER},
      {fillerIsNumber, KOLO_LEGACY_FILLER_VOLUME_IS_NUMBER},
      {currentWrongType, KOLO_LEGACY_CURRENT_WRONG_TYPE},
  };
  for (const auto& f : documentFlags)
    if (f.set) header.document_flags |= f.flag;
  const struct {
    const char* key;
    uint32_t flag;
  } lists[] = {{"singers", KOLO_LEGACY_SINGERS_LIST},
               {"queue", KOLO_LEGACY_QUEUE_LIST},
               {"history", KOLO_LEGACY_HISTORY_LIST},
               {"fillerTracks", KOLO_LEGACY_FILLER_LIST}};
  for (const auto& list : lists)
    if (member(legacy, list.key).is_array()) header.list_flags |= list.flag;
  header.playback_position = position;
  header.music_volume = music;
  header.filler_volume = filler;

  const Value& singers = member(legacy, "singers");
  if (singers.is_array()) {
    for (const Value& singer : singers) {
      summary.singers.push_back({integerOf(member(singer, "id")).value_or(0), singer.is_object() ? 1 : 0,
                                 qtext(textOf(member(singer, "name"))).trimmed().size()});
    }
  }
  addReferences(summary, member(legacy, "queue"), false, mediaFolder);
  addReferences(summary, member(legacy, "history"), true, mediaFolder);
  if (current.is_object()) summary.references.push_back(reference(current, false, mediaFolder));
  return summary;
}

QString legacySessionErrorText(uint64_t code) {
  switch (code) {
    case KOLO_LEGACY_OK:
      return {};
    case KOLO_LEGACY_BAD_VERSION:
      return QStringLiteral("Unsupported native Mac session version");
    case KOLO_LEGACY_RELATIVE_MEDIA_FOLDER:
      return QStringLiteral("The session media folder must be absolute");
    case KOLO_LEGACY_MISSING_SINGERS:
      return QStringLiteral("Missing session list: singers");
    case KOLO_LEGACY_MISSING_QUEUE:
      return QStringLiteral("Missing session list: queue");
    case KOLO_LEGACY_MISSING_HISTORY:
      return QStringLiteral("Missing session list: history");
    case KOLO_LEGACY_MISSING_FILLER:
      return QStringLiteral("Missing session list: fillerTracks");
    case KOLO_LEGACY_BAD_POSITION:
      return QStringLiteral("Invalid saved playback position");
    case KOLO_LEGACY_BAD_VOLUME:
      return QStringLiteral("Invalid saved volume");
    case KOLO_LEGACY_BAD_SINGER:
      return QStringLiteral("Invalid or duplicate singer");
    case KOLO_LEGACY_BAD_REFERENCE:
      return QStringLiteral("Invalid singer or media reference in session");
    case KOLO_LEGACY_BAD_RELATIVE_PATH:
      return QStringLiteral("Inconsistent relative media path in session");
    default:
      return QStringLiteral("Invalid loaded performance");
  }
}

Value convertLegacySession(const Value& legacy, double positionMilliseconds) {
  Value snapshot = legacy;
  snapshot.erase("version");
  snapshot["schemaVersion"] = 2;
  snapshot["mediaFolder"] = textOf(member(legacy, "mediaFolderPath"));
  snapshot["playbackPositionMilliseconds"] = positionMilliseconds;
  const Value& states = member(legacy, "singerStates");
  for (Value& singer : snapshot["singers"]) {
    const Value& state = member(states, std::to_string(integerOf(member(singer, "id")).value_or(0)).c_str());
    singer["state"] = state.is_string() ? state.get<std::string>() : std::string("Ready");
  }
  convertEntries(snapshot["queue"]);
  convertEntries(snapshot["history"]);
  if (member(legacy, "current").is_object()) snapshot["current"] = convertedEntry(member(legacy, "current"));
  return snapshot;
}

Value applyLegacySession(const Value& legacy, QString& error) {
  const LegacySessionSummary summary = summarizeLegacySession(legacy);
  const auto [code, positionMilliseconds] =
      kolo::core::importLegacyEvents(summary.header, summary.singers, summary.references);
  error = legacySessionErrorText(code);
  if (code != KOLO_LEGACY_OK) return Value::object();
  return convertLegacySession(legacy, positionMilliseconds);
}

}  // namespace kolo::legacy_import

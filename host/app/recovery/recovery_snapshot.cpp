#include "recovery/recovery_snapshot.h"

#include "handles/kolo_core_handles.h"
#include "rejection/profile_recovery.h"

#include <QJsonArray>

#include <array>
#include <cstring>
#include <span>

namespace kolo::qtquick {
namespace {

constexpr int kMaxSingers = 10000;
constexpr int kMaxListEntries = 100000;
constexpr uint64_t kNameLimit = 1024;
constexpr uint64_t kMemberBytesLimit = 536870912;
constexpr uint64_t kNameBudget = 33554432;

bool endsWithZip(const QString& path) { return path.endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive); }

QString text(const char* utf8) { return utf8 ? QString::fromUtf8(utf8) : QString(); }

int64_t utf8Length(const QString& value) { return value.toUtf8().size(); }

// --- building ---

struct SnapshotViews {
  const kolo_event_snapshot* snapshot;

  int partner(int kind, int64_t index, int32_t slot, kolo_partner_view* out) const {
    if (kind == 0) return kolo_event_snapshot_queue_partner(snapshot, index, slot, out);
    if (kind == 1) return kolo_event_snapshot_history_partner(snapshot, index, slot, out);
    return kolo_event_snapshot_current_partner(snapshot, slot, out);
  }
  int member(int kind, int64_t index, int32_t which, kolo_archive_member* out) const {
    if (kind == 0) return kolo_event_snapshot_queue_archive_member(snapshot, index, which, out);
    if (kind == 1) return kolo_event_snapshot_history_archive_member(snapshot, index, which, out);
    return kolo_event_snapshot_current_archive_member(snapshot, which, out);
  }
};

enum EntryKind { kQueue = 0, kHistory = 1, kCurrent = 2 };

// Every reported partner and member name is 1..1024 bytes, member sizes are
// bounded and all names together stay within 32 MiB.
bool namesWithinBudget(const SnapshotViews& views, int64_t queueCount, int64_t historyCount,
                       bool hasCurrent) {
  uint64_t total = 0;
  auto admit = [&total](const char* name) {
    const uint64_t length = name ? std::strlen(name) : 0;
    if (length < 1 || length > kNameLimit) return false;
    total += length;
    return total <= kNameBudget;
  };
  const std::array<std::pair<EntryKind, int64_t>, 3> lists{
      {{kQueue, queueCount}, {kHistory, historyCount}, {kCurrent, hasCurrent ? 1 : 0}}};
  for (const auto& [kind, count] : lists) {
    for (int64_t i = 0; i < count; ++i) {
      for (int32_t slot = 0; slot < 4; ++slot) {
        kolo_partner_view partner{};
        if (views.partner(kind, i, slot, &partner) && !admit(partner.name)) return false;
      }
    }
  }
  for (const auto& [kind, count] : lists) {
    for (int64_t i = 0; i < count; ++i) {
      for (int32_t which = 0; which < 2; ++which) {
        kolo_archive_member member{};
        if (!views.member(kind, i, which, &member)) continue;
        if (member.size > kMemberBytesLimit || !admit(member.name)) return false;
      }
    }
  }
  return true;
}

QJsonObject memberObject(const kolo_archive_member& member) {
  return QJsonObject{{QStringLiteral("name"), text(member.name)},
                     {QStringLiteral("crc32"), static_cast<double>(member.crc32)},
                     {QStringLiteral("bytes"), static_cast<double>(member.size)}};
}

QJsonObject archiveMembers(const SnapshotViews& views, EntryKind kind, int64_t index) {
  QJsonObject members;
  kolo_archive_member member{};
  if (views.member(kind, index, 0, &member)) members.insert(QStringLiteral("audio"), memberObject(member));
  if (views.member(kind, index, 1, &member)) members.insert(QStringLiteral("graphics"), memberObject(member));
  return members;
}

QJsonArray partners(const SnapshotViews& views, EntryKind kind, int64_t index) {
  QJsonArray list;
  for (int32_t slot = 0; slot < 4; ++slot) {
    kolo_partner_view partner{};
    if (!views.partner(kind, index, slot, &partner)) continue;
    list.append(QJsonObject{{QStringLiteral("singerId"), static_cast<qint64>(partner.singer_id)},
                            {QStringLiteral("singer"), text(partner.name)}});
  }
  return list;
}

QJsonObject songKeys(const kolo_performance_view& view) {
  return QJsonObject{{QStringLiteral("songId"), static_cast<qint64>(view.song_id)},
                     {QStringLiteral("title"), text(view.title)},
                     {QStringLiteral("artist"), text(view.artist)},
                     {QStringLiteral("path"), text(view.path)},
                     {QStringLiteral("karaokeProvider"), text(view.karaoke_provider)},
                     {QStringLiteral("cdgPath"), text(view.cdg_path)}};
}

void addIdentityKeys(QJsonObject& entry, const SnapshotViews& views, EntryKind kind, int64_t index) {
  const QJsonObject members = archiveMembers(views, kind, index);
  if (!members.isEmpty()) entry.insert(QStringLiteral("archiveMembers"), members);
  const QJsonArray list = partners(views, kind, index);
  if (!list.isEmpty()) entry.insert(QStringLiteral("partners"), list);
}

QJsonObject listedEntry(const kolo_performance_view& view) {
  QJsonObject entry = songKeys(view);
  entry.insert(QStringLiteral("id"), static_cast<qint64>(view.entry_id));
  entry.insert(QStringLiteral("singerId"), static_cast<qint64>(view.singer_id));
  entry.insert(QStringLiteral("singer"), text(view.singer_name));
  return entry;
}

// --- validating ---

QJsonArray arrayOf(const QJsonObject& document, const QString& key) { return document.value(key).toArray(); }

uint32_t currentArchiveFlags(const QJsonObject& document) {
  if (!document.contains(QStringLiteral("currentArchive"))) return 0;
  const QJsonValue value = document.value(QStringLiteral("currentArchive"));
  uint32_t flags = KOLO_ARCHIVE_PRESENT;
  if (!value.isObject()) return flags;
  flags |= KOLO_ARCHIVE_OBJECT;
  const QJsonObject archive = value.toObject();
  if (archive.isEmpty()) return flags;
  flags |= KOLO_ARCHIVE_NON_EMPTY;
  const QJsonObject current = document.value(QStringLiteral("current")).toObject();
  const QJsonValue path = archive.value(QStringLiteral("path"));
  if (path.isString()) {
    flags |= KOLO_ARCHIVE_PATH_TEXT;
    const QJsonValue currentPath = current.value(QStringLiteral("path"));
    if (currentPath.isString() && currentPath.toString() == path.toString()) flags |= KOLO_ARCHIVE_PATH_IS_CURRENT;
    if (endsWithZip(path.toString())) flags |= KOLO_ARCHIVE_PATH_ZIP;
  }
  const QJsonValue members = archive.value(QStringLiteral("members"));
  if (validateArchiveMembers(members)) flags |= KOLO_ARCHIVE_MEMBERS_VALID;
  if (!current.contains(QStringLiteral("archiveMembers")) ||
      current.value(QStringLiteral("archiveMembers")) == members) {
    flags |= KOLO_ARCHIVE_CURRENT_MEMBERS_AGREE;
  }
  return flags;
}

RecoveryPartnerSummary partnerSummary(const QJsonValue& value) {
  RecoveryPartnerSummary summary{};
  const QJsonObject partner = value.toObject();
  const QJsonValue id = partner.value(QStringLiteral("singerId"));
  const QJsonValue name = partner.value(QStringLiteral("singer"));
  summary.singer_id = id.toInt(-1);
  summary.singer_id_number = id.toDouble(0);
  summary.singer_length = utf8Length(name.toString());
  if (value.isObject()) summary.flags |= KOLO_PARTNER_OBJECT;
  if (id.isDouble()) summary.flags |= KOLO_PARTNER_ID_NUMBER;
  if (name.isString()) summary.flags |= KOLO_PARTNER_NAME_TEXT;
  if (!name.toString().trimmed().isEmpty()) summary.flags |= KOLO_PARTNER_NAME_SET;
  return summary;
}

ArchiveMemberRecord memberRecord(const QJsonValue& value, QByteArray& nameStorage, bool& nameHasNul) {
  const QJsonObject member = value.toObject();
  const QJsonValue name = member.value(QStringLiteral("name"));
  const QJsonValue crc = member.value(QStringLiteral("crc32"));
  const QJsonValue bytes = member.value(QStringLiteral("bytes"));
  nameStorage = name.toString().toUtf8();
  nameHasNul = nameStorage.contains('\0');
  const bool wellFormed =
      value.isObject() && member.size() == 3 && name.isString() && crc.isDouble() && bytes.isDouble();
  ArchiveMemberRecord record{};
  record.name = nameStorage.constData();
  record.name_length = static_cast<uint64_t>(nameStorage.size());
  record.crc32 = crc.toDouble(-1);
  record.size = bytes.toDouble(-1);
  // The core reads a member without a checksum as malformed.
  record.crc_present = wellFormed ? 1 : 0;
  return record;
}

}  // namespace

std::shared_ptr<const kolo_event_snapshot> captureEventSnapshot(kolo_core* core) {
  kolo_event_snapshot* snapshot = core ? kolo_core_capture_event_snapshot(core) : nullptr;
  if (!snapshot) return {};
  return std::shared_ptr<const kolo_event_snapshot>(
      snapshot, [](const kolo_event_snapshot* s) { kolo_event_snapshot_free(const_cast<kolo_event_snapshot*>(s)); });
}

QJsonObject currentArchiveIdentity(kolo_core* core) {
  if (!core) return {};
  const std::unique_ptr<kolo_archive_identity, decltype(&kolo_archive_identity_free)> identity(
      kolo_core_current_archive_identity(core), &kolo_archive_identity_free);
  if (!identity) return {};
  QJsonObject members;
  kolo_archive_member member{};
  if (kolo_archive_identity_member(identity.get(), 0, &member)) members.insert(QStringLiteral("audio"), memberObject(member));
  if (kolo_archive_identity_member(identity.get(), 1, &member)) members.insert(QStringLiteral("graphics"), memberObject(member));
  if (members.isEmpty()) return {};
  return QJsonObject{{QStringLiteral("path"), text(kolo_core_current_path(core))}, {QStringLiteral("members"), members}};
}

QJsonObject buildEventRecoveryDocument(const EventInput& input) {
  if (!input.eventSnapshot) return {};
  const SnapshotViews views{input.eventSnapshot.get()};
  const auto* snapshot = views.snapshot;
  const auto queueCount = static_cast<int64_t>(kolo_event_snapshot_queue_count(snapshot));
  const auto historyCount = static_cast<int64_t>(kolo_event_snapshot_history_count(snapshot));
  kolo_performance_view currentView{};
  const bool hasCurrent = kolo_event_snapshot_current(snapshot, &currentView) != 0;
  if (!namesWithinBudget(views, queueCount, historyCount, hasCurrent)) return {};

  QJsonArray singers;
  const auto singerCount = static_cast<int64_t>(kolo_event_snapshot_singer_count(snapshot));
  for (int64_t i = 0; i < singerCount; ++i) {
    kolo_singer_view view{};
    if (!kolo_event_snapshot_singer(snapshot, i, &view)) continue;
    const int id = static_cast<int>(view.singer_id);
    singers.append(QJsonObject{{QStringLiteral("id"), id},
                               {QStringLiteral("name"), text(view.name)},
                               {QStringLiteral("state"), input.singerStates.value(id, QStringLiteral("Ready"))},
                               {QStringLiteral("enteredAt"), input.singerEnteredAt.value(id, 0)}});
  }
  QJsonArray queue;
  for (int64_t i = 0; i < queueCount; ++i) {
    kolo_performance_view view{};
    if (!kolo_event_snapshot_queue_entry(snapshot, i, &view)) continue;
    QJsonObject entry = listedEntry(view);
    entry.insert(QStringLiteral("queuedAt"), input.entryQueuedAt.value(static_cast<int>(view.entry_id), 0));
    addIdentityKeys(entry, views, kQueue, i);
    queue.append(entry);
  }
  QJsonArray history;
  for (int64_t i = 0; i < historyCount; ++i) {
    kolo_performance_view view{};
    if (!kolo_event_snapshot_history_entry(snapshot, i, &view)) continue;
    QJsonObject entry = listedEntry(view);
    entry.insert(QStringLiteral("playedAt"), view.played_at);
    addIdentityKeys(entry, views, kHistory, i);
    history.append(entry);
  }
  QJsonObject current;
  if (hasCurrent) {
    current = songKeys(currentView);
    current.insert(QStringLiteral("singerId"), static_cast<qint64>(currentView.singer_id));
    addIdentityKeys(current, views, kCurrent, 0);
    const QJsonObject archive = input.sessionDocument.value(QStringLiteral("currentArchive")).toObject();
    const QJsonValue members = archive.value(QStringLiteral("members"));
    if (archive.value(QStringLiteral("path")) == current.value(QStringLiteral("path")) &&
        validateArchiveMembers(members)) {
      current.insert(QStringLiteral("archiveMembers"), members);
    }
  }
  QJsonObject document = input.sessionDocument;
  document.insert(QStringLiteral("current"), current);
  document.insert(QStringLiteral("singers"), singers);
  document.insert(QStringLiteral("queue"), queue);
  document.insert(QStringLiteral("history"), history);
  return document;
}

bool validateArchiveMembers(const QJsonValue& value) {
  if (!value.isObject()) return false;
  const QJsonObject members = value.toObject();
  std::array<QByteArray, 2> names;
  std::array<bool, 2> nul{};
  alignas(8) const ArchiveMemberRecord records[2] = {
      memberRecord(members.value(QStringLiteral("audio")), names[0], nul[0]),
      memberRecord(members.value(QStringLiteral("graphics")), names[1], nul[1])};
  // The checksum kind of the core admits NUL bytes in names; a saved name never has one.
  if (nul[0] || nul[1]) return false;
  const uint8_t topLevelWellFormed = members.size() == 2 ? 1 : 0;
  return kolo_record_admit("", 0, records, KOLO_IDENTITY_CHECKSUMS, topLevelWellFormed) == 1;
}

void summarizeRecoveryEntry(std::vector<RecoveryEntrySummary>& summaries, const QJsonValue& value,
                            bool historyEntry) {
  RecoveryEntrySummary summary{};
  const QJsonObject entry = value.toObject();
  const QString path = entry.value(QStringLiteral("path")).toString();
  if (value.isObject()) summary.flags |= KOLO_ENTRY_OBJECT;
  if (!path.isEmpty()) summary.flags |= KOLO_ENTRY_PATH_SET;
  if (endsWithZip(path)) summary.flags |= KOLO_ENTRY_PATH_ZIP;
  if (entry.contains(QStringLiteral("archiveMembers"))) {
    summary.flags |= KOLO_ENTRY_MEMBERS_PRESENT;
    if (validateArchiveMembers(entry.value(QStringLiteral("archiveMembers")))) summary.flags |= KOLO_ENTRY_MEMBERS_VALID;
  }
  if (entry.contains(QStringLiteral("partners"))) {
    summary.flags |= KOLO_ENTRY_PARTNERS_PRESENT;
    const QJsonValue list = entry.value(QStringLiteral("partners"));
    if (list.isArray()) summary.flags |= KOLO_ENTRY_PARTNERS_LIST;
    const QJsonArray partnerList = list.toArray();
    summary.partner_count = partnerList.size();
    for (qsizetype i = 0; i < partnerList.size() && i < 4; ++i) summary.partners[i] = partnerSummary(partnerList.at(i));
  }
  if (entry.contains(QStringLiteral("karaokeProvider"))) {
    summary.flags |= KOLO_ENTRY_PROVIDER_PRESENT;
    const QJsonValue provider = entry.value(QStringLiteral("karaokeProvider"));
    if (provider.isString()) summary.flags |= KOLO_ENTRY_PROVIDER_TEXT;
    const QString code = provider.toString();
    summary.provider_utf16_length = static_cast<int32_t>(std::min<qsizetype>(code.size(), INT32_MAX));
    if (code.size() <= 3) {
      const QByteArray bytes = code.toUtf8();
      const auto count = std::min<qsizetype>(bytes.size(), sizeof summary.provider);
      std::memcpy(summary.provider, bytes.constData(), static_cast<size_t>(count));
      summary.provider_byte_count = static_cast<uint32_t>(count);
    }
  }
  if (historyEntry) summary.flags |= KOLO_ENTRY_FROM_HISTORY;
  summary.singer_id = entry.value(QStringLiteral("singerId")).toInt(-1);
  summary.song_id = entry.value(QStringLiteral("songId")).toInt(0);
  summaries.push_back(summary);
}

bool validateRecoverySnapshot(const QJsonObject& document) {
  const QJsonArray singers = arrayOf(document, QStringLiteral("singers"));
  const QJsonArray queue = arrayOf(document, QStringLiteral("queue"));
  const QJsonArray history = arrayOf(document, QStringLiteral("history"));
  if (singers.size() > kMaxSingers || queue.size() > kMaxListEntries || history.size() > kMaxListEntries) {
    return false;
  }
  RecoverySnapshotHeader header{};
  header.schema_version = document.value(QStringLiteral("schemaVersion")).toInt(0);
  header.archive_flags = currentArchiveFlags(document);
  header.media_folder_length = static_cast<uint64_t>(utf8Length(document.value(QStringLiteral("mediaFolder")).toString()));
  header.queue_count = static_cast<uint64_t>(queue.size());
  header.history_count = static_cast<uint64_t>(history.size());

  std::vector<RecoverySingerSummary> singerSummaries;
  singerSummaries.reserve(static_cast<size_t>(singers.size()));
  for (const QJsonValue& value : singers) {
    const QJsonObject singer = value.toObject();
    RecoverySingerSummary summary{};
    summary.id = singer.value(QStringLiteral("id")).toInt(0);
    summary.flags = value.isObject() ? 1u : 0u;
    summary.trimmed_name_length = utf8Length(singer.value(QStringLiteral("name")).toString().trimmed());
    singerSummaries.push_back(summary);
  }
  std::vector<RecoveryEntrySummary> entries;
  entries.reserve(static_cast<size_t>(queue.size() + history.size() + 1));
  for (const QJsonValue& entry : queue) summarizeRecoveryEntry(entries, entry, false);
  for (const QJsonValue& entry : history) summarizeRecoveryEntry(entries, entry, true);
  const QJsonValue current = document.value(QStringLiteral("current"));
  if (current.isObject() && !current.toObject().isEmpty()) summarizeRecoveryEntry(entries, current, false);
  return core::buildRecoveryRecords(header, singerSummaries, entries);
}

}  // namespace kolo::qtquick

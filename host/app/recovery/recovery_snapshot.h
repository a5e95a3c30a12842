// The event recovery snapshot: the one JSON document that holds a running
// event, built from a core capture and checked by the core's recovery rules
// before it is written and before it is trusted when read.
#pragma once

#include "persisted_events/persisted_events.h"
#include "record_admission/record_admission.h"

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

struct kolo_core;
struct kolo_event_snapshot;

namespace kolo::qtquick {

// The summary records are the core's own C records: one contract.
using RecoverySnapshotHeader = kolo_recovery_header;
using RecoverySingerSummary = kolo_recovery_singer_record;
using RecoveryEntrySummary = kolo_recovery_entry_record;
using RecoveryPartnerSummary = kolo_recovery_partner_slot;
using ArchiveMemberRecord = kolo_zip_identity_member;

inline constexpr int kRecoverySchemaVersion = 2;
inline constexpr qint64 kRecoverySnapshotByteLimit = 33554432;

struct EventInput {
  std::shared_ptr<const kolo_event_snapshot> eventSnapshot;
  QJsonObject sessionDocument;
  QHash<int, QString> singerStates;
  QHash<int, qint64> singerEnteredAt;
  QHash<int, qint64> entryQueuedAt;
};

// Owns a capture of `core`'s event; empty when the capture failed.
std::shared_ptr<const kolo_event_snapshot> captureEventSnapshot(kolo_core* core);

// {path, members} of the core's current song when it is a karaoke ZIP
// package with a known identity; {} otherwise.
QJsonObject currentArchiveIdentity(kolo_core* core);

// The whole document, or {} without a snapshot or when a partner or member
// name breaks the name budget.
QJsonObject buildEventRecoveryDocument(const EventInput& input);

bool validateRecoverySnapshot(const QJsonObject& document);
bool validateArchiveMembers(const QJsonValue& members);
void summarizeRecoveryEntry(std::vector<RecoveryEntrySummary>& summaries, const QJsonValue& entry,
                            bool historyEntry);

}  // namespace kolo::qtquick

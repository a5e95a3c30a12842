// The operator's choice of an embedded lyric record, remembered per song file
// under "lyrics/records/<id>". Storing one is transactional with a
// confirmation such as the portable document's save.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QSettings>
#include <QString>

#include <functional>
#include <optional>

namespace kolo::qtquick {

// 64 characters, each 0-9 or a-f.
bool isLyricRecordId(const QString& text);
// The record's compact JSON when the core's record check passes it, else empty.
QByteArray lyricChoiceRecordJson(const QJsonObject& record);
// Writes (or, without a record, removes) the choice, syncs and confirms; on a
// store error or a refused confirmation the key is put back as it was.
bool storeEmbeddedLyricChoice(QSettings& store, const QString& key, const std::optional<QJsonObject>& record,
                              const std::function<bool()>& confirm);
// The group as the portable document's "lyricSelections" object; invalid
// entries are left out, and a group over the limit exports as {}.
QJsonObject lyricSelectionsJson(QSettings& store);
// Makes the group equal to a "lyricSelections" value, all or nothing: an
// absent value keeps the group; a non-object, more than 4096 members or one
// bad member is refused. False also when the store reports an error.
bool applyLyricSelections(QSettings& store, const QJsonValue& selections);

}  // namespace kolo::qtquick

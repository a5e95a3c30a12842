// Colours of a classic skin: reading its members from a folder or an archive
// and deriving the fourteen skin colour roles from bitmaps and colour texts.
#pragma once

#include "skin_archive/skin_archive.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace kolo::qtquick {

using ClassicSkinMembers = QMap<QString, QByteArray>;

// The seven member names the derivation reads, in its order.
const QStringList& classicSkinMemberNames();

QByteArray readSkinFolderMember(const QString& folder, const QString& name);
std::optional<ClassicSkinMembers> readSkinArchive(const QString& path, QString& error);

QString readSkinTextColor(const QByteArray& bytes, const QString& key);
QList<QColor> readSkinVisColors(const QByteArray& bytes);
QVariantMap deriveClassicSkinColors(const ClassicSkinMembers& members);

}  // namespace kolo::qtquick

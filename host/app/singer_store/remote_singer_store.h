// The singer accounts of the request page, per DJ profile and venue, in
// "remote-singers.json". Every operation reads the whole file; every change
// writes it whole through the private atomic writer. Codes are kept only as
// salted records.
#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>

namespace kolo::qtquick {

struct KoloRemoteSingerScope {
  QString profileId;
  QString profileName;
  QString venueId;
  QString venueName;
};

struct LiveSingerEntry {
  qint32 id = 0;
  QString name;
};

inline constexpr qint64 kRemoteSingerFileLimit = 1048576;

class KoloRemoteSingerStore {
 public:
  // In KOLO_UI_SMOKE_DATA_ROOT (trimmed) when set, else the application's
  // local data folder.
  static QString filePath();

  explicit KoloRemoteSingerStore(QString path) : path_(std::move(path)) {}

  // The empty document when the file is missing, unreadable, over 1 MiB,
  // not JSON or not an object.
  QJsonObject readDocument() const;
  static QJsonObject emptyDocument();
  // Plain codes become records. An unusable file already in place is first
  // kept as "<name>.unreadable-<UTC time>"; a document over 1 MiB is refused.
  bool writeDocument(const QJsonObject& document) const;

  QJsonObject venueObject(const KoloRemoteSingerScope& scope) const;
  QJsonObject singerObject(const KoloRemoteSingerScope& scope, const QString& name) const;

  // Creates the account unless the name's key has one; true when it exists.
  bool save(const KoloRemoteSingerScope& scope, const QString& name, const QString& code, const QString& source,
            qint32 liveSingerId) const;
  // Accounts with source "dj" for every rotation singer without one, in one
  // write; `documentOut` gets the document as it now stands.
  bool importLiveSingers(const KoloRemoteSingerScope& scope, const QList<LiveSingerEntry>& singers,
                         QJsonObject* documentOut = nullptr) const;
  bool updateSinger(const KoloRemoteSingerScope& scope, const QString& key,
                    const std::function<void(QJsonObject&)>& mutator) const;
  bool updateSingerCode(const KoloRemoteSingerScope& scope, const QString& key, const QString& code) const;
  bool updateSingerTags(const KoloRemoteSingerScope& scope, const QString& key, const QString& tagText) const;
  bool updateSingerVenueRegular(const KoloRemoteSingerScope& scope, const QString& key, bool regular) const;
  bool removeSinger(const KoloRemoteSingerScope& scope, const QString& key) const;

  static bool singerHasCode(const QJsonObject& account);
  static bool verifySingerCode(const QJsonObject& account, const QString& code);

 private:
  QString path_;
};

// "profiles"[profileId]."venues"[venueId]."singers" of a document; every
// missing or non-object step gives an empty object.
QJsonObject scopeSingers(const QJsonObject& document, const QString& profileId, const QString& venueId);

// A name as the store shows it: cut to 160, cleaned, white space simplified.
QString remoteSingerDisplayName(const QString& name);

}  // namespace kolo::qtquick

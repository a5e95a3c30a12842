#include "singer_store/remote_singer_store.h"

#include "private_files/atomic_file.h"
#include "queue/singer_names.h"
#include "singer_store/remote_singer_text.h"
#include "singer_store/singer_code_check.h"

#include "media/regular_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QStandardPaths>

#include <sys/stat.h>

namespace kolo::qtquick {
namespace {

const QString kSchema = QStringLiteral("kolo-remote-singers-v1");
const QString kProfiles = QStringLiteral("profiles");
const QString kVenues = QStringLiteral("venues");
const QString kSingers = QStringLiteral("singers");
const QString kName = QStringLiteral("name");
const QString kCode = QStringLiteral("code");
const QString kUpdatedAt = QStringLiteral("updatedAt");
constexpr int kNameLimit = 160;

enum class FileState { Missing, Usable, Unusable };

struct FileRead {
  FileState state = FileState::Missing;
  QJsonObject document;
};

// The last parse, reused while the file holds the same bytes: every route,
// row refresh and rotation refresh reads the whole file, and comparing the
// bytes costs far less than parsing them again.
struct LastRead {
  QMutex lock;
  QString path;
  std::string bytes;
  QJsonObject document;
};

LastRead& lastRead() {
  static LastRead last;
  return last;
}

FileRead readStoreFile(const QString& path) {
  struct stat info {};
  if (::lstat(QFile::encodeName(path).constData(), &info) != 0) return {};
  const auto file = kolo::core::RegularFile::open(QFile::encodeName(path).toStdString());
  if (!file) return {FileState::Unusable, {}};
  auto bytes = file->readAll(static_cast<uint64_t>(kRemoteSingerFileLimit));
  if (!bytes) return {FileState::Unusable, {}};
  LastRead& last = lastRead();
  {
    QMutexLocker locker(&last.lock);
    if (last.path == path && last.bytes == *bytes) return {FileState::Usable, last.document};
  }
  QJsonParseError error;
  const QJsonDocument parsed = QJsonDocument::fromJson(QByteArray::fromStdString(*bytes), &error);
  if (error.error != QJsonParseError::NoError || !parsed.isObject()) return {FileState::Unusable, {}};
  QMutexLocker locker(&last.lock);
  last.path = path;
  last.bytes = std::move(*bytes);
  last.document = parsed.object();
  return {FileState::Usable, last.document};
}

// Keeps an unusable file's bytes under a new owner-only name.
bool setAsideUnusableFile(const QString& path) {
  const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
  const QString base = path + QStringLiteral(".unreadable-") + stamp;
  if (const auto file = kolo::core::RegularFile::open(QFile::encodeName(path).toStdString())) {
    ::fchmod(file->descriptor(), S_IRUSR | S_IWUSR);
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QString target = attempt == 0 ? base : base + QStringLiteral("-%1").arg(attempt);
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) continue;
    return QFile::rename(path, target);
  }
  return false;
}

QString now() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs); }

QJsonObject child(const QJsonObject& parent, const QString& key) { return parent.value(key).toObject(); }

// The document cut open down to one scope's singers, and put back together.
struct ScopeEdit {
  QJsonObject document;
  QJsonObject profile;
  QJsonObject venue;
  QJsonObject singers;

  ScopeEdit(QJsonObject read, const KoloRemoteSingerScope& scope)
      : document(std::move(read)),
        profile(child(child(document, kProfiles), scope.profileId)),
        venue(child(child(profile, kVenues), scope.venueId)),
        singers(child(venue, kSingers)) {}

  QJsonObject join(const KoloRemoteSingerScope& scope) {
    venue.insert(kSingers, singers);
    QJsonObject venues = child(profile, kVenues);
    venues.insert(scope.venueId, venue);
    profile.insert(kVenues, venues);
    QJsonObject profiles = child(document, kProfiles);
    profiles.insert(scope.profileId, profile);
    document.insert(kProfiles, profiles);
    return document;
  }
};

QJsonObject newAccount(const QString& displayName, const QString& code, const QString& source, qint32 liveSingerId,
                       const QString& stamp) {
  QJsonObject account{{kName, displayName},
                      {kCode, singerCodeRecord(code)},
                      {QStringLiteral("createdAt"), stamp},
                      {kUpdatedAt, stamp},
                      {QStringLiteral("source"), source},
                      {QStringLiteral("venueRegular"), false},
                      {QStringLiteral("tags"), QJsonArray()}};
  if (liveSingerId > 0) account.insert(QStringLiteral("liveSingerId"), liveSingerId);
  return account;
}

// Plain codes of older files become records on every write.
QJsonObject withCodeRecords(QJsonObject document) {
  QJsonObject profiles = child(document, kProfiles);
  bool changed = false;
  for (auto p = profiles.begin(); p != profiles.end(); ++p) {
    if (!p->isObject()) continue;
    QJsonObject profile = p->toObject();
    QJsonObject venues = child(profile, kVenues);
    bool venuesChanged = false;
    for (auto v = venues.begin(); v != venues.end(); ++v) {
      if (!v->isObject()) continue;
      QJsonObject venue = v->toObject();
      QJsonObject singers = child(venue, kSingers);
      bool singersChanged = false;
      for (auto s = singers.begin(); s != singers.end(); ++s) {
        if (!s->isObject()) continue;
        QJsonObject account = s->toObject();
        const QJsonValue code = account.value(kCode);
        if (!code.isString()) continue;
        const QString plain = code.toString();
        account.insert(kCode, isSingerCode(plain) ? singerCodeRecord(plain) : QJsonObject());
        *s = account;
        singersChanged = true;
      }
      if (!singersChanged) continue;
      venue.insert(kSingers, singers);
      *v = venue;
      venuesChanged = true;
    }
    if (!venuesChanged) continue;
    profile.insert(kVenues, venues);
    *p = profile;
    changed = true;
  }
  if (changed) document.insert(kProfiles, profiles);
  return document;
}

}  // namespace

QString KoloRemoteSingerStore::filePath() {
  const QString root = qEnvironmentVariable("KOLO_UI_SMOKE_DATA_ROOT").trimmed();
  const QString folder =
      root.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) : root;
  return QDir(folder).filePath(QStringLiteral("remote-singers.json"));
}

QJsonObject KoloRemoteSingerStore::emptyDocument() { return {{QStringLiteral("schema"), kSchema}}; }

QJsonObject KoloRemoteSingerStore::readDocument() const {
  FileRead read = readStoreFile(path_);
  return read.state == FileState::Usable ? read.document : emptyDocument();
}

bool KoloRemoteSingerStore::writeDocument(const QJsonObject& document) const {
  const QString folder = QFileInfo(path_).absolutePath();
  if (!QFileInfo::exists(folder)) {
    if (!QDir().mkpath(folder)) return false;
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  const QByteArray bytes = QJsonDocument(withCodeRecords(document)).toJson(QJsonDocument::Indented);
  // Never write a file that the reader would drop as too large.
  if (bytes.size() > kRemoteSingerFileLimit) return false;
  if (readStoreFile(path_).state == FileState::Unusable && !setAsideUnusableFile(path_)) return false;
  return kolo::private_files::writeFileAtomically(path_, bytes);
}

QJsonObject scopeSingers(const QJsonObject& document, const QString& profileId, const QString& venueId) {
  return child(child(child(child(document, kProfiles), profileId), kVenues).value(venueId).toObject(), kSingers);
}

QString remoteSingerDisplayName(const QString& name) { return cleanRemoteText(name, kNameLimit).simplified(); }

QJsonObject KoloRemoteSingerStore::venueObject(const KoloRemoteSingerScope& scope) const {
  return child(child(child(child(readDocument(), kProfiles), scope.profileId), kVenues), scope.venueId);
}

QJsonObject KoloRemoteSingerStore::singerObject(const KoloRemoteSingerScope& scope, const QString& name) const {
  return child(child(venueObject(scope), kSingers), kolo::queue::statisticsSingerKey(name));
}

bool KoloRemoteSingerStore::save(const KoloRemoteSingerScope& scope, const QString& name, const QString& code,
                                 const QString& source, qint32 liveSingerId) const {
  const QString displayName = remoteSingerDisplayName(name);
  const QString key = kolo::queue::statisticsSingerKey(displayName);
  if (key.isEmpty()) return false;
  ScopeEdit edit(readDocument(), scope);
  if (edit.singers.value(key).isObject()) return true;
  const QString stamp = now();
  edit.profile.insert(kName, scope.profileName);
  edit.venue.insert(kName, scope.venueName);
  edit.singers.insert(key, newAccount(displayName, code, source, liveSingerId, stamp));
  QJsonObject document = edit.join(scope);
  document.insert(QStringLiteral("schema"), kSchema);
  document.insert(kUpdatedAt, stamp);
  return writeDocument(document);
}

bool KoloRemoteSingerStore::importLiveSingers(const KoloRemoteSingerScope& scope,
                                              const QList<LiveSingerEntry>& singers,
                                              QJsonObject* documentOut) const {
  const QJsonObject read = readDocument();
  const auto give = [documentOut](const QJsonObject& document) {
    if (documentOut) *documentOut = document;
  };
  ScopeEdit edit(read, scope);
  const QString stamp = now();
  bool added = false;
  for (const LiveSingerEntry& singer : singers) {
    const QString displayName = remoteSingerDisplayName(singer.name);
    const QString key = kolo::queue::statisticsSingerKey(displayName);
    if (key.isEmpty()) {
      give(read);
      return false;
    }
    if (edit.singers.value(key).isObject()) continue;
    edit.singers.insert(key, newAccount(displayName, QString(), QStringLiteral("dj"), singer.id, stamp));
    added = true;
  }
  if (!added) {
    give(read);
    return true;
  }
  edit.venue.insert(kName, scope.venueName);
  edit.profile.insert(kName, scope.profileName);
  QJsonObject document = edit.join(scope);
  document.insert(QStringLiteral("schema"), kSchema);
  document.insert(kUpdatedAt, stamp);
  if (!writeDocument(document)) {
    give(readDocument());
    return false;
  }
  give(document);
  return true;
}

bool KoloRemoteSingerStore::updateSinger(const KoloRemoteSingerScope& scope, const QString& key,
                                         const std::function<void(QJsonObject&)>& mutator) const {
  ScopeEdit edit(readDocument(), scope);
  QJsonObject account = child(edit.singers, key);
  if (account.isEmpty()) return false;
  if (mutator) mutator(account);
  account.insert(kUpdatedAt, now());
  edit.singers.insert(key, account);
  QJsonObject document = edit.join(scope);
  document.insert(kUpdatedAt, now());
  return writeDocument(document);
}

bool KoloRemoteSingerStore::updateSingerCode(const KoloRemoteSingerScope& scope, const QString& key,
                                             const QString& code) const {
  return updateSinger(scope, key, [&code](QJsonObject& account) { account.insert(kCode, singerCodeRecord(code)); });
}

bool KoloRemoteSingerStore::updateSingerTags(const KoloRemoteSingerScope& scope, const QString& key,
                                             const QString& tagText) const {
  return updateSinger(scope, key, [&tagText](QJsonObject& account) {
    account.insert(QStringLiteral("tags"), QJsonArray::fromStringList(parseSingerTags(tagText)));
  });
}

bool KoloRemoteSingerStore::updateSingerVenueRegular(const KoloRemoteSingerScope& scope, const QString& key,
                                                     bool regular) const {
  return updateSinger(scope, key,
                      [regular](QJsonObject& account) { account.insert(QStringLiteral("venueRegular"), regular); });
}

bool KoloRemoteSingerStore::removeSinger(const KoloRemoteSingerScope& scope, const QString& key) const {
  ScopeEdit edit(readDocument(), scope);
  if (!edit.singers.contains(key)) return false;
  edit.singers.remove(key);
  QJsonObject document = edit.join(scope);
  document.insert(kUpdatedAt, now());
  return writeDocument(document);
}

bool KoloRemoteSingerStore::singerHasCode(const QJsonObject& account) {
  const QJsonValue code = account.value(kCode);
  if (code.isString()) return isSingerCode(code.toString());
  return code.isObject() && !code.toObject().value(QStringLiteral("hash")).toString().isEmpty();
}

bool KoloRemoteSingerStore::verifySingerCode(const QJsonObject& account, const QString& code) {
  return verifySingerCodeValue(account.value(kCode), code);
}

}  // namespace kolo::qtquick

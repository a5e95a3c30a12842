// Profile files ("kolo-dj-profile-v1"): the bounded read, the check that
// turns a file into an imported profile, the unique name of a new import
// and the admission of a settings object by the core's rules.
#pragma once

#include "profiles/profile_schema_projection.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>

namespace kolo::qtquick {

inline constexpr char kProfileFileSchema[] = "kolo-dj-profile-v1";
inline constexpr char kProfileFileSuffix[] = ".kolo-profile.json";
// One bound for export and import, so an export always imports again; a
// year of weekly shows at one venue stays well below it.
inline constexpr qint64 kProfileFileMaximumBytes = 16 * 1024 * 1024;
inline constexpr char kProfileFileInvalidText[] = "Profile file is invalid";

// A local file URL gives its local path; other text is the path.
QString profileFileLocalPath(const QString& pathOrUrl);

struct ProfileFileRead {
  QString path;
  QString fileName;
  // The file name without its last suffix.
  QString fallbackName;
  QJsonObject document;
  QString error;  // empty when read
};

// Regular files only, never through a final link; longer than the bound,
// not JSON or not an object: "Profile file is invalid".
ProfileFileRead readProfileFile(const QString& pathOrUrl);

struct ProfileFileCheck {
  bool ok = false;
  QJsonObject profile;
  QString error;
};

// (settings, label) -> the refusal text, empty when admitted.
using ProfileSettingsCheck = std::function<QString(const QJsonObject&, const QString&)>;

ProfileFileCheck parseDJProfileFile(const QJsonObject& document, const QString& fallbackName, bool replace,
                                    const QString& selectedProfileId, const QString& currentProfileName,
                                    const ProfileSettingsCheck& settingsCheck,
                                    const std::function<QString()>& newId);

// The name cleaned ("Imported Profile"), with " 2".." 999" when taken
// (case-folded, "default" included), then the timestamp form.
QString uniqueImportedProfileName(const QString& name, const QJsonArray& profiles, const QString& timestamp);

// The file's bytes for one stored profile, indented.
QByteArray profileFileBytes(const QJsonObject& profile, const QJsonObject& sharedRepositories);

// The refusal text of the core's admission (empty when admitted), or
// "Profile schema projection could not be admitted" when it gives no answer.
QString admitProfileSchemaProjection(const QJsonObject& settings, const QString& label,
                                     const ProfileSchemaLimits& limits, const ProfileProjectionNormalizers& normalizers);
QString admitImportedSettings(const QJsonObject& settings, const QString& label,
                              const ProfileProjectionNormalizers& normalizers);

}  // namespace kolo::qtquick

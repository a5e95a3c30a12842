#include "updates/update_test_install.h"

#include "json/json.h"
#include "media/regular_file.h"
#include "private_files/atomic_file.h"
#include "update_feed/update_test_package.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace kolo::qtquick {

bool installTestUpdatePayload(const QString& downloadedPath, const QString& testRoot, const QString& version,
                              const QString& expectedSha256, QString* installedPath, QString* error) {
  installedPath->clear();
  error->clear();
  const auto fail = [error](const QString& text) {
    *error = text;
    return false;
  };
  const QString root = testRoot.trimmed();
  if (root.isEmpty()) return fail(QStringLiteral("KOLO_UPDATE_TEST_ROOT is not set"));
  const auto file = kolo::core::RegularFile::open(QFile::encodeName(downloadedPath).toStdString());
  if (!file) return fail(QStringLiteral("Could not read the downloaded test payload"));
  std::string bytes(update_feed::kTestPackageMaxBytes + 1, '\0');
  const auto count = file->readHead({reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()});
  if (!count) return fail(QStringLiteral("Could not read the downloaded test payload"));
  if (*count > update_feed::kTestPackageMaxBytes || *count != file->size())
    return fail(QStringLiteral("Test payload exceeds 64 KiB"));
  bytes.resize(*count);
  const auto check = update_feed::checkTestUpdatePackage(bytes);
  if (!check.error.empty()) return fail(QString::fromStdString(check.error));

  const QDir base(QDir::cleanPath(QDir(root).absolutePath()));
  if (!base.mkpath(QStringLiteral("installed")) || !base.mkpath(QStringLiteral("receipts")))
    return fail(QStringLiteral("Could not create the test install folders"));
  const QString installed = base.filePath(QStringLiteral("installed/update-test-numbers.json"));
  QSaveFile payload(installed);
  if (!payload.open(QIODevice::WriteOnly) ||
      payload.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) ||
      !payload.commit())
    return fail(QStringLiteral("Could not atomically install the test payload"));

  kolo::json::Value receipt{{"schemaVersion", 1},
                            {"packageType", "kolo-test-numbers"},
                            {"version", version.toStdString()},
                            {"sha256", expectedSha256.toStdString()},
                            {"numberCount", check.numberCount},
                            {"installedPath", installed.toStdString()},
                            {"installedAt", QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString()}};
  if (!private_files::writeFileAtomically(base.filePath(QStringLiteral("receipts/update-test-numbers.json")),
                                          QByteArray::fromStdString(receipt.dump(4) + "\n"))) {
    QFile::remove(installed);
    return fail(QStringLiteral("Could not write the test install receipt"));
  }
  *installedPath = installed;
  return true;
}

}  // namespace kolo::qtquick

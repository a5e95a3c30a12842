#include "identity/identity_migration_command.h"

#include "identity/profile_security_reseal.h"
#include "media/regular_file.h"

#include <QFile>
#include <QSettings>

#include <cstdio>
#include <sys/stat.h>

namespace kolo::qtquick {
namespace {

constexpr uint64_t kStoreLimit = 16 * 1024 * 1024;

void printLine(std::FILE* stream, const QString& line) {
  const QByteArray bytes = line.toUtf8() + '\n';
  std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
  std::fflush(stream);
}

}  // namespace

int runIdentityMigrationCommand(const QString& storePath) {
  const QByteArray encoded = QFile::encodeName(storePath);
  struct stat status {};
  if (!storePath.isEmpty() && ::lstat(encoded.constData(), &status) == 0) {
    const auto file = core::RegularFile::open(encoded.toStdString());
    const auto content = file ? file->readAll(kStoreLimit) : std::nullopt;
    if (!content) return 2;
    switch (resealProfileSecurityStore(QByteArray::fromStdString(*content), storePath)) {
      case ResealOutcome::Unreadable:
        printLine(stderr, QStringLiteral("Profile security migration refused an unreadable envelope."));
        return 2;
      case ResealOutcome::WriteFailed:
        return 2;
      case ResealOutcome::Resealed:
      case ResealOutcome::Unchanged:
        break;
    }
  }
  printLine(stdout, QStringLiteral("Calderine identity migration complete: ") + QSettings().fileName());
  return 0;
}

}  // namespace kolo::qtquick

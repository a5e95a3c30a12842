#include "updates/update_transaction.h"

#include "admission/update_checks.h"
#include "media/regular_file.h"
#include "private_files/atomic_file.h"
#include "update_feed/update_transaction_record.h"
#include "update_snapshot/update_snapshot.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <cerrno>
#include <vector>

namespace kolo::qtquick {
namespace {

constexpr qint64 kRecordMaxBytes = 8192;
constexpr qint64 kReceiptMaxBytes = 16384;
const char* const kPendingState = "handoff-pending";

void report(QString* message, const QString& text) {
  if (message) *message = text;
}

// The file's bytes when it is a regular file, not a link, of 1 to `maxBytes`
// bytes, read completely; one byte more is read only to notice growth.
std::optional<QByteArray> readBoundedRegularFile(const QString& path, qint64 maxBytes, bool* readComplete,
                                                 QString* openError) {
  errno = 0;
  const auto file = kolo::core::RegularFile::open(QFile::encodeName(path).toStdString());
  if (!file) {
    if (openError && errno != 0) *openError = qt_error_string(errno);
    return std::nullopt;
  }
  if (file->size() < 1 || file->size() > static_cast<uint64_t>(maxBytes)) return std::nullopt;
  std::vector<uint8_t> buffer(static_cast<size_t>(maxBytes) + 1);
  const auto count = file->readHead(buffer);
  if (!count) return std::nullopt;
  if (readComplete) *readComplete = *count == file->size();
  return QByteArray(reinterpret_cast<const char*>(buffer.data()), static_cast<qsizetype>(*count));
}

bool isLink(const QString& path) {
  struct stat info {};
  return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

}  // namespace

QString updateTransactionPath(const QString& folder) {
  return QDir(folder).filePath(QStringLiteral("update-transaction.json"));
}

kolo::json::Value readUpdateTransaction(const QString& folder, QString* message) {
  if (message) message->clear();
  const QString path = updateTransactionPath(folder);
  const QByteArray name = QFile::encodeName(path);
  struct stat info {};
  if (::lstat(name.constData(), &info) != 0 && errno == ENOENT) return kolo::json::Value::object();
  const QString unbounded =
      QStringLiteral("The update transaction must be a regular unlinked bounded file; preserve it for repair");
  if (!S_ISREG(info.st_mode) || info.st_size < 1 || info.st_size > kRecordMaxBytes) {
    report(message, unbounded);
    return kolo::json::Value::object();
  }
  QString openError;
  bool complete = false;
  const auto bytes = readBoundedRegularFile(path, kRecordMaxBytes, &complete, &openError);
  if (!bytes) {
    report(message, openError.isEmpty() ? unbounded : openError);
    return kolo::json::Value::object();
  }
  auto record = update_feed::parseUpdateTransactionRecord(
      std::string_view(bytes->constData(), static_cast<size_t>(bytes->size())), static_cast<uint64_t>(info.st_size),
      complete);
  if (!record) {
    report(message, QStringLiteral("The update transaction record is invalid; preserve it for repair"));
    return kolo::json::Value::object();
  }
  return std::move(*record);
}

QString updateTransactionText(const kolo::json::Value& record, const char* key) {
  const auto it = record.is_object() ? record.find(key) : record.end();
  return it != record.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

bool writeUpdateTransaction(const QString& folder, kolo::json::Value record, QString* message) {
  if (message) message->clear();
  if (!QDir().mkpath(folder)) {
    report(message, QStringLiteral("Cannot create the update transaction directory"));
    return false;
  }
  record["updatedAt"] = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
  private_files::AtomicWriteFailure failure;
  if (!private_files::writeFileAtomically(updateTransactionPath(folder),
                                          QByteArray::fromStdString(kolo::json::dump_compact(record)), failure)) {
    report(message, failure.errorText);
    return false;
  }
  return true;
}

bool confirmUpdateStartup(const QString& folder, const QString& runningVersion, QString* message) {
  QString readMessage;
  kolo::json::Value record = readUpdateTransaction(folder, &readMessage);
  if (message) message->clear();
  if (!readMessage.isEmpty()) {
    report(message, readMessage);
    return false;
  }
  const QString target = updateTransactionText(record, "targetVersion");
  const std::string state = updateTransactionText(record, "state").toStdString();
  const std::string targetBytes = target.toStdString();
  const std::string running = runningVersion.toStdString();
  switch (kolo::core::updateHandoffState(state, targetBytes, running, 2)) {
    case 0:
      return true;
    case 2:
      record["state"] = "startup-confirmed";
      return writeUpdateTransaction(folder, std::move(record), message);
    default:
      report(message, QStringLiteral("Update to %1 has not completed; running %2. Preserve the saved session and "
                                     "repair the application.")
                          .arg(target, runningVersion));
      return false;
  }
}

bool inspectInterruptedUpdate(const QString& root, QString* error) {
  QString message;
  const kolo::json::Value record = readUpdateTransaction(root, &message);
  const auto fail = [error](const QString& text) {
    report(error, text);
    return false;
  };
  if (error) error->clear();
  if (!message.isEmpty()) return fail(message);
  if (updateTransactionText(record, "state") != QLatin1String(kPendingState))
    return fail(QStringLiteral("No interrupted update is pending repair"));

  const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
  const QString store = canonicalRoot + QStringLiteral("/update-data-snapshots");
  const QString snapshot = updateTransactionText(record, "previousDataPath");
  const QString digest = updateTransactionText(record, "previousDataReceiptSha256");
  const QFileInfo snapshotInfo(snapshot);
  const bool facts[] = {!canonicalRoot.isEmpty(),
                        !snapshot.isEmpty(),
                        !isLink(snapshot),
                        !snapshot.isEmpty() && snapshotInfo.canonicalFilePath() == snapshot,
                        !snapshot.isEmpty() && snapshotInfo.absolutePath() == store,
                        !isLink(store)};
  uint32_t bits = 0;
  for (uint32_t bit = 0; bit < std::size(facts); ++bit)
    if (facts[bit]) bits |= 1u << bit;
  if (!kolo::core::updateReceiptAccepted(bits, digest.toStdString()))
    return fail(QStringLiteral("Update recovery data lacks a verified transaction binding"));

  bool complete = false;
  const auto receipt =
      readBoundedRegularFile(QDir(snapshot).filePath(QStringLiteral("receipt.json")), kReceiptMaxBytes, &complete, nullptr);
  if (!receipt || !complete) return fail(QStringLiteral("Update recovery receipt is unavailable"));
  if (QString::fromLatin1(QCryptographicHash::hash(*receipt, QCryptographicHash::Sha256).toHex()) != digest)
    return fail(QStringLiteral("Update recovery receipt differs from the recorded transaction"));

  const bool valid =
      update_snapshot::validateUpdateSnapshot(snapshot, updateTransactionText(record, "installedVersion"), message);
  report(error, message);
  return valid;
}

}  // namespace kolo::qtquick

// Moves a finished staging file to its final name without ever replacing a
// file that is already there.
#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

namespace sonmill {

// renameat2(RENAME_NOREPLACE), or link() and unlink() on a file system that
// refuses it. False when `destination` exists or the move fails.
bool publishWithoutReplacing(const QString& staged, const QString& destination);

// `source` + ".sonmill-backup-" + the stamp as yyyyMMdd-HHmmss-zzz + "-" +
// eight random hex digits + ".bak"; the caller picks UTC or local time.
QString backupPathFor(const QString& source, const QDateTime& stamp);

// fsync of the folder holding `path`, so a new name survives a power loss.
void syncFolderOf(const QString& path);

// A new file from mkstemps in `folder`, named `prefix` + six random
// characters + `suffix`; removed on destruction unless published.
class StagingFile {
 public:
  StagingFile(const QString& folder, const QString& prefix, const QString& suffix);
  ~StagingFile();
  StagingFile(const StagingFile&) = delete;
  StagingFile& operator=(const StagingFile&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  QString path() const { return path_; }
  // Open for reading and writing until published.
  int descriptor() const { return fd_; }
  // The system's text for the last failure.
  QString errorText() const { return error_; }

  bool write(QByteArrayView bytes);
  bool sync();
  // The permission bits of `model`, so a published copy is not left 0600.
  bool copyPermissionsOf(int modelDescriptor);
  // Closes the file and moves it to `destination`; never replaces a file.
  bool publish(const QString& destination);

 private:
  void fail();
  QString path_;
  QString error_;
  int fd_ = -1;
  bool published_ = false;
};

}  // namespace sonmill

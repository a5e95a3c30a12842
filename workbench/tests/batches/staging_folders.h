// The batch review's private folders, counted in a temporary location of
// the test's own, since parallel test programs share the system's.
#pragma once

#include <QDir>
#include <QTemporaryDir>

namespace sonmill::testing {

class OwnTemporaryLocation {
 public:
  OwnTemporaryLocation() : previous_(qgetenv("TMPDIR")) { qputenv("TMPDIR", folder_.path().toLocal8Bit()); }
  ~OwnTemporaryLocation() { qputenv("TMPDIR", previous_); }
  QStringList stagingFolders() const {
    return QDir(folder_.path()).entryList({".sonmill-batch-*"}, QDir::Dirs | QDir::Hidden);
  }

 private:
  QTemporaryDir folder_;
  QByteArray previous_;
};

}  // namespace sonmill::testing

// Real files in a temporary folder, opened by the open job, for the write
// engines to change.
#pragma once

#include "support/media_fixtures.h"
#include "worker/read_metadata.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace sonmill::testing {

class WriteFixture : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder.isValid()); }

  // A tone titled "Old" under `name`, canonical path.
  QString tone(const QString& name, const QStringList& extra = {}) {
    const QString path = folder.filePath(name);
    EXPECT_TRUE(makeEncodedTone(path, extra, "Old")) << name.toStdString();
    return QFileInfo(path).canonicalFilePath();
  }

  FileSnapshot open(const QString& path) {
    const FileResult result = readMetadata(path, idle);
    EXPECT_TRUE(result.ok) << result.message.toStdString();
    return result.snapshot;
  }

  // Draft of `snapshot` with one field changed.
  static QVariantMap edited(const FileSnapshot& snapshot, const QString& key, const QString& value) {
    QVariantMap draft = snapshot.fields;
    draft.insert(key, value);
    return draft;
  }

  // Files a write may leave behind only while it runs.
  QStringList leftovers() const {
    QStringList names;
    for (const QString& name : QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System))
      if (name.startsWith(".sonmill-") || name.endsWith(".sonmill.lock")) names.append(name);
    return names;
  }

  QStringList backups() const { return QDir(folder.path()).entryList({"*.bak"}, QDir::Files); }

  QTemporaryDir folder;
  CancelFlagRef idle = std::make_shared<JobCancelFlag>(false);
};

}  // namespace sonmill::testing

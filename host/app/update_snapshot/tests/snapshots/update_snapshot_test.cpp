#include "update_snapshot/source_locations.h"
#include "update_snapshot/update_snapshot.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace kolo::update_snapshot {
namespace {

const QString kVersion = "1.3.6";

mode_t modeOf(const QString& path) {
  struct stat info {};
  ::lstat(QFile::encodeName(path).constData(), &info);
  return info.st_mode & 07777;
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

UpdateSourceLocations goodLocations() {
  UpdateSourceLocations l;
  l.eventRecovery = "/data/event-recovery.json";
  l.portableSettings = "/home/u/.local/share/Kolo/kolo.json";
  l.profileSecurity = "/home/u/.local/share/Kolo/profile-security.kolo";
  l.sessionHistory = "/data/session-history";
  l.recoveryArchives = "/data/recovery-archives";
  l.organization = "Kolo";
  l.application = "Kolo Karaoke";
  l.fileName = "/home/u/.config/Kolo/Kolo Karaoke.conf";
  return l;
}

SnapshotComponents goodComponents() {
  return {{"event-recovery.json", "{\"schemaVersion\":1}"},
          {"qt-settings.bin", QByteArray::fromHex("0000000100000000")},
          {"source-locations.json", sourceLocationsJson(goodLocations())}};
}

class UpdateSnapshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    root_ = QFileInfo(dir_.path()).canonicalFilePath();
  }
  QString store() const { return root_ + "/update-data-snapshots"; }
  QString allocate(const SnapshotComponents& components = goodComponents()) {
    QString message;
    const QString folder = allocateUpdateSnapshot(root_, kVersion, components, message);
    EXPECT_FALSE(folder.isEmpty()) << message.toStdString();
    return folder;
  }
  QTemporaryDir dir_;
  QString root_;
};

TEST_F(UpdateSnapshotTest, AKeptSnapshotIsPrivateCompleteAndValid) {
  const QString folder = allocate();
  ASSERT_FALSE(folder.isEmpty());
  EXPECT_TRUE(QFileInfo(folder).fileName().startsWith("prepared-"));
  EXPECT_EQ(QFileInfo(folder).path(), store());
  EXPECT_EQ(modeOf(store()), 0700u);
  EXPECT_EQ(modeOf(folder), 0700u);
  const QStringList expected{"event-recovery.json", "qt-settings.bin", "receipt.json", "source-locations.json"};
  EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), expected);
  for (const QString& name : expected) EXPECT_EQ(modeOf(folder + "/" + name), 0600u) << name.toStdString();
  EXPECT_EQ(readFile(folder + "/qt-settings.bin"), QByteArray::fromHex("0000000100000000"));

  const QJsonObject receipt = QJsonDocument::fromJson(readFile(folder + "/receipt.json")).object();
  EXPECT_EQ(receipt.value("installedVersion"), kVersion);
  EXPECT_TRUE(receipt.value("createdAt").toString().endsWith('Z'));
  const QJsonObject settings = receipt.value("components").toObject().value("qt-settings.bin").toObject();
  EXPECT_EQ(settings.value("size"), 8);
  EXPECT_EQ(settings.value("sha256").toString(),
            QCryptographicHash::hash(QByteArray::fromHex("0000000100000000"), QCryptographicHash::Sha256).toHex());

  QString message;
  EXPECT_TRUE(validateUpdateSnapshot(folder, kVersion, message)) << message.toStdString();
}

TEST_F(UpdateSnapshotTest, AllocationRefusals) {
  SnapshotComponents tooMany;
  for (int i = 0; i < 33; ++i) tooMany.insert(QString("part-%1").arg(i), "x");
  const QByteArray half(kSnapshotMaxBytes / 2, 'a');
  const QString identity = "Invalid update snapshot identity or file count";
  const QString filename = "Invalid update snapshot filename";
  const QString unclean = "Update snapshot root must be an absolute clean directory";
  const struct {
    const char* name;
    QString root;
    QString version;
    SnapshotComponents components;
    QString message;
  } cases[] = {
      {"leading zero", root_, "1.03.0", goodComponents(), identity},
      {"other major", root_, "2.0.0", goodComponents(), identity},
      {"no components", root_, kVersion, {}, identity},
      {"33 components", root_, kVersion, tooMany, identity},
      {"uppercase name", root_, kVersion, {{"Event.json", "x"}}, filename},
      {"hidden name", root_, kVersion, {{".event", "x"}}, filename},
      {"receipt name", root_, kVersion, {{"receipt.json", "x"}}, filename},
      {"97 characters", root_, kVersion, {{QString(97, 'a'), "x"}}, filename},
      {"over 64 MiB", root_, kVersion, {{"a", half}, {"b", half + 'x'}}, "Update snapshot exceeds 64 MiB"},
      {"relative root", "data", kVersion, goodComponents(), unclean},
      {"unclean root", root_ + "/x/..", kVersion, goodComponents(), unclean},
      {"missing root", root_ + "/missing", kVersion, goodComponents(),
       "Update snapshot root contains an unavailable or linked directory"},
  };
  for (const auto& c : cases) {
    QString message;
    EXPECT_TRUE(allocateUpdateSnapshot(c.root, c.version, c.components, message).isEmpty()) << c.name;
    EXPECT_EQ(message, c.message) << c.name;
  }
  EXPECT_FALSE(QFileInfo::exists(store())) << "refused before the store is touched";
  QString message;
  EXPECT_FALSE(allocateUpdateSnapshot(root_, kVersion, {{QString(96, 'a'), "x"}}, message).isEmpty()) << "96 is the limit";
}

TEST_F(UpdateSnapshotTest, LinkedFoldersAreRefused) {
  ASSERT_TRUE(QDir().mkpath(root_ + "/real"));
  ASSERT_EQ(::symlink(QFile::encodeName(root_ + "/real").constData(), QFile::encodeName(root_ + "/link").constData()), 0);
  QString message;
  EXPECT_TRUE(allocateUpdateSnapshot(root_ + "/link", kVersion, goodComponents(), message).isEmpty());
  EXPECT_EQ(message, "Update snapshot root contains an unavailable or linked directory");

  ASSERT_EQ(::symlink(QFile::encodeName(root_ + "/real").constData(), QFile::encodeName(store()).constData()), 0);
  EXPECT_TRUE(allocateUpdateSnapshot(root_, kVersion, goodComponents(), message).isEmpty());
  EXPECT_EQ(message, "Cannot prepare private update snapshot storage");
  EXPECT_TRUE(QDir(root_ + "/real").isEmpty());
}

TEST_F(UpdateSnapshotTest, TheThirtyThirdSnapshotIsRefusedCountingHiddenFolders) {
  ASSERT_TRUE(QDir().mkpath(store() + "/.hidden"));
  for (int i = 0; i < 30; ++i) allocate();
  ASSERT_FALSE(allocate().isEmpty()) << "the 32nd folder";
  QString message;
  EXPECT_TRUE(allocateUpdateSnapshot(root_, kVersion, goodComponents(), message).isEmpty());
  EXPECT_EQ(message, "Update snapshot retention limit reached; preserve existing recovery data");
  EXPECT_EQ(QDir(store()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).size(), 32);
}

// Each case spoils a kept snapshot one way.
TEST_F(UpdateSnapshotTest, ValidationNamesWhatChanged) {
  const auto editReceipt = [](const std::function<void(QJsonObject&)>& edit) {
    return [edit](const QString& folder) {
      QJsonObject receipt = QJsonDocument::fromJson(readFile(folder + "/receipt.json")).object();
      edit(receipt);
      writeFile(folder + "/receipt.json", QJsonDocument(receipt).toJson(QJsonDocument::Compact));
    };
  };
  const auto editComponent = [&](const char* field, const QJsonValue& value) {
    return editReceipt([=](QJsonObject& receipt) {
      QJsonObject components = receipt.value("components").toObject();
      QJsonObject entry = components.value("qt-settings.bin").toObject();
      entry.insert(field, value);
      components.insert("qt-settings.bin", entry);
      receipt.insert("components", components);
    });
  };
  const auto locations = [](const std::function<void(UpdateSourceLocations&)>& edit) {
    UpdateSourceLocations l = goodLocations();
    edit(l);
    SnapshotComponents components = goodComponents();
    components.insert("source-locations.json", sourceLocationsJson(l));
    return components;
  };
  const QString limits = "Update snapshot component limits are invalid";
  const QString identity = "Update data receipt identity is invalid";
  const QString sha(64, 'a');
  const struct {
    const char* name;
    SnapshotComponents components;
    std::function<void(const QString&)> spoil;
    QString message;
  } cases[] = {
      {"same length, other bytes", goodComponents(),
       [](const QString& f) { writeFile(f + "/qt-settings.bin", QByteArray::fromHex("0000000100000001")); },
       "Update snapshot component hash differs"},
      {"one byte appended", goodComponents(),
       [](const QString& f) { writeFile(f + "/qt-settings.bin", QByteArray::fromHex("000000010000000000")); },
       "Update snapshot component is unavailable or changed"},
      {"component removed", goodComponents(), [](const QString& f) { QFile::remove(f + "/qt-settings.bin"); },
       "Update snapshot contains unexpected files"},
      {"hidden file added", goodComponents(), [](const QString& f) { writeFile(f + "/.extra", "x"); },
       "Update snapshot contains unexpected files"},
      {"receipt removed", goodComponents(), [](const QString& f) { QFile::remove(f + "/receipt.json"); },
       "Update data receipt is unavailable"},
      {"receipt over 16 KiB", goodComponents(),
       [](const QString& f) { writeFile(f + "/receipt.json", QByteArray(16385, ' ')); },
       "Update data receipt is unavailable"},
      {"fractional size", goodComponents(), editComponent("size", 5.5), limits},
      {"negative size", goodComponents(), editComponent("size", -1), limits},
      {"size over 64 MiB", goodComponents(), editComponent("size", 67108865), limits},
      {"uppercase digest", goodComponents(), editComponent("sha256", QString(64, 'A')), limits},
      {"other version", goodComponents(), editReceipt([](QJsonObject& r) { r.insert("installedVersion", "1.3.7"); }),
       identity},
      {"schema 2", goodComponents(), editReceipt([](QJsonObject& r) { r.insert("schemaVersion", 2); }), identity},
      {"no components", goodComponents(), editReceipt([](QJsonObject& r) { r.insert("components", QJsonObject()); }),
       identity},
      {"33 components", goodComponents(),
       editReceipt([&](QJsonObject& r) {
         QJsonObject many;
         for (int i = 0; i < 33; ++i) many.insert(QString("c%1").arg(i), QJsonObject{{"size", 0}, {"sha256", sha}});
         r.insert("components", many);
       }),
       identity},
      {"uppercase component name", goodComponents(),
       [&](const QString& f) {
         QFile::rename(f + "/qt-settings.bin", f + "/Qt-settings.bin");
         editReceipt([](QJsonObject& r) {
           QJsonObject components = r.value("components").toObject();
           components.insert("Qt-settings.bin", components.take("qt-settings.bin"));
           r.insert("components", components);
         })(f);
       },
       "Update snapshot component is invalid"},
      {"relative source location", locations([](UpdateSourceLocations& l) { l.portableSettings = "kolo.json"; }),
       nullptr, "Update source location is invalid"},
      {"unclean source location",
       locations([](UpdateSourceLocations& l) { l.recoveryArchives = "/data//recovery-archives"; }), nullptr,
       "Update source location is invalid"},
      {"empty organisation", locations([](UpdateSourceLocations& l) { l.organization.clear(); }), nullptr,
       "Update settings backend identity is invalid"},
      {"scope 2", locations([](UpdateSourceLocations& l) { l.scope = 2; }), nullptr,
       "Update settings backend type is unsupported"},
  };
  for (const auto& c : cases) {
    const QString folder = allocate(c.components);
    ASSERT_FALSE(folder.isEmpty()) << c.name;
    if (c.spoil) c.spoil(folder);
    QString message;
    EXPECT_FALSE(validateUpdateSnapshot(folder, kVersion, message)) << c.name;
    EXPECT_EQ(message, c.message) << c.name;
    QDir(folder).removeRecursively();
  }
}

TEST_F(UpdateSnapshotTest, ASnapshotReachedThroughALinkIsRefused) {
  const QString folder = allocate();
  const QString link = root_ + "/snapshot-link";
  ASSERT_EQ(::symlink(QFile::encodeName(folder).constData(), QFile::encodeName(link).constData()), 0);
  QString message;
  EXPECT_FALSE(validateUpdateSnapshot(link, kVersion, message));
  EXPECT_EQ(message, "Update data snapshot path is invalid");
  EXPECT_FALSE(validateUpdateSnapshot(root_ + "/missing", kVersion, message));
}

TEST_F(UpdateSnapshotTest, SourcesAreRegularFilesOfAtMost32MiB) {
  const QString exact = root_ + "/exact";
  writeFile(exact, QByteArray(kSnapshotSourceMaxBytes, 'e'));
  const QString over = root_ + "/over";
  writeFile(over, QByteArray(kSnapshotSourceMaxBytes + 1, 'o'));
  const QString link = root_ + "/link";
  ASSERT_EQ(::symlink(QFile::encodeName(exact).constData(), QFile::encodeName(link).constData()), 0);
  const QString fifo = root_ + "/fifo";
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

  SnapshotComponents components{{"a", "earlier"}};
  ASSERT_TRUE(readSnapshotSource(components, "a", exact));
  EXPECT_EQ(components.value("a").size(), kSnapshotSourceMaxBytes) << "replaces the earlier entry";
  for (const QString& path : {over, link, fifo, root_, root_ + "/missing"}) {
    EXPECT_FALSE(readSnapshotSource(components, "b", path)) << path.toStdString();
  }
  EXPECT_FALSE(components.contains("b"));
}

}  // namespace
}  // namespace kolo::update_snapshot

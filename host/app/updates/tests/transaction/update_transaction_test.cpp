#include "updates/update_transaction.h"

#include "update_snapshot/source_locations.h"
#include "update_snapshot/update_snapshot.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace kolo::qtquick {
namespace {

using Value = kolo::json::Value;

const QString kUnbounded = "The update transaction must be a regular unlinked bounded file; preserve it for repair";
const QString kInvalid = "The update transaction record is invalid; preserve it for repair";

Value pendingRecord(const std::string& target = "1.3.6") {
  return Value{{"schemaVersion", 1},
               {"id", "{6f1c2b9e-3f7a-4c55-9d0e-1a2b3c4d5e6f}"},
               {"state", "handoff-pending"},
               {"installedVersion", "1.3.5"},
               {"targetVersion", target},
               {"sha256", std::string(64, 'a')},
               {"vendorNote", {{"big", 12345678901234567890ULL}, {"exact", 1.50}}}};
}

class UpdateTransactionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    root_ = QFileInfo(dir_.path()).canonicalFilePath();
  }
  QString path() const { return updateTransactionPath(root_); }
  void writeRaw(const QByteArray& bytes) {
    QFile::remove(path());
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }
  void write(const Value& record) { writeRaw(QByteArray::fromStdString(record.dump())); }
  QByteArray raw() const {
    QFile file(path());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QTemporaryDir dir_;
  QString root_;
};

TEST_F(UpdateTransactionTest, ReadAcceptsOnlyValidRecords) {
  struct Case {
    const char* name;
    std::function<void(Value&)> edit;
    bool valid;
  };
  const Case cases[] = {
      {"pending", [](Value&) {}, true},
      {"cancelled", [](Value& r) { r["state"] = "cancelled"; }, true},
      {"leading zeros", [](Value& r) { r["targetVersion"] = "1.03.0"; }, true},
      {"trailing line feed", [](Value& r) { r["sha256"] = std::string(64, 'a') + "\n"; }, true},
      {"id without braces", [](Value& r) { r["id"] = "6f1c2b9e-3f7a-4c55-9d0e-1a2b3c4d5e6f"; }, true},
      {"two parts", [](Value& r) { r["targetVersion"] = "1.3"; }, false},
      {"four parts", [](Value& r) { r["targetVersion"] = "1.3.6.1"; }, false},
      {"major 2", [](Value& r) { r["installedVersion"] = "2.0.0"; }, false},
      {"nil id", [](Value& r) { r["id"] = "00000000-0000-0000-0000-000000000000"; }, false},
      {"no id", [](Value& r) { r.erase("id"); }, false},
      {"schema 2", [](Value& r) { r["schemaVersion"] = 2; }, false},
      {"schema as text", [](Value& r) { r["schemaVersion"] = "1"; }, false},
      {"state case", [](Value& r) { r["state"] = "Handoff-pending"; }, false},
      {"upper-case digest", [](Value& r) { r["sha256"] = std::string(64, 'A'); }, false},
  };
  for (const Case& c : cases) {
    Value record = pendingRecord();
    c.edit(record);
    write(record);
    QString message = "stale";
    const Value read = readUpdateTransaction(root_, &message);
    EXPECT_EQ(message, c.valid ? QString() : kInvalid) << c.name;
    EXPECT_EQ(read, c.valid ? record : Value::object()) << c.name;
  }
}

TEST_F(UpdateTransactionTest, ReadBoundsTheFile) {
  QString message = "stale";
  EXPECT_EQ(readUpdateTransaction(root_, &message), Value::object());
  EXPECT_TRUE(message.isEmpty()) << "no record is no transaction";

  Value record = pendingRecord();
  record["pad"] = "";
  const auto padded = [&](size_t size) {
    record["pad"] = std::string(size - record.dump().size() + record["pad"].get<std::string>().size(), 'p');
    return QByteArray::fromStdString(record.dump());
  };
  writeRaw(padded(8192));
  EXPECT_NE(readUpdateTransaction(root_, &message), Value::object());
  EXPECT_TRUE(message.isEmpty());
  writeRaw(padded(8193));
  readUpdateTransaction(root_, &message);
  EXPECT_EQ(message, kUnbounded);
  writeRaw("");
  readUpdateTransaction(root_, &message);
  EXPECT_EQ(message, kUnbounded);

  QFile::remove(path());
  ASSERT_TRUE(QDir().mkdir(path()));
  readUpdateTransaction(root_, &message);
  EXPECT_EQ(message, kUnbounded) << "a folder";
}

TEST_F(UpdateTransactionTest, LinkNamedLikeTheRecordIsRefusedEvenToAValidRecord) {
  const QString target = root_ + "/elsewhere.json";
  QFile file(target);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray::fromStdString(pendingRecord().dump()));
  file.close();
  for (const QString& pointee : {target, root_ + "/missing.json"}) {
    QFile::remove(path());
    ASSERT_TRUE(QFile::link(pointee, path()));
    QString message;
    EXPECT_EQ(readUpdateTransaction(root_, &message), Value::object());
    EXPECT_EQ(message, kUnbounded) << pointee.toStdString();
  }
}

TEST_F(UpdateTransactionTest, ConfirmRewritesOnlyAPendingRecordOfThisVersion) {
  QString message;
  EXPECT_TRUE(confirmUpdateStartup(root_, "1.3.6", &message)) << "no record";
  EXPECT_FALSE(QFile::exists(path()));

  write(pendingRecord());
  ASSERT_TRUE(confirmUpdateStartup(root_, "1.3.6", &message)) << message.toStdString();
  Value confirmed = Value::parse(raw().toStdString());
  EXPECT_EQ(confirmed["state"], "startup-confirmed");
  EXPECT_TRUE(QString::fromStdString(confirmed["updatedAt"].get<std::string>()).endsWith('Z'));
  Value expected = pendingRecord();
  expected["state"] = "startup-confirmed";
  expected["updatedAt"] = confirmed["updatedAt"];
  EXPECT_EQ(confirmed, expected) << "every other key kept, numbers exact";
  EXPECT_EQ(raw().toStdString(), kolo::json::dump_compact(expected));
  EXPECT_EQ(QFileInfo(path()).permissions() & 0x0077, 0) << "owner only";

  const QByteArray before = raw();
  EXPECT_TRUE(confirmUpdateStartup(root_, "1.3.6", &message));
  EXPECT_EQ(raw(), before) << "confirming again writes nothing";
}

TEST_F(UpdateTransactionTest, ConfirmRefusesAnotherVersionAndLeavesInvalidRecordsAlone) {
  write(pendingRecord("1.3.7"));
  QString message;
  EXPECT_FALSE(confirmUpdateStartup(root_, "1.3.6", &message));
  EXPECT_EQ(message, "Update to 1.3.7 has not completed; running 1.3.6. Preserve the saved session and repair the "
                     "application.");
  write(pendingRecord("1.03.6"));
  EXPECT_FALSE(confirmUpdateStartup(root_, "1.3.6", &message)) << "versions compare byte for byte";

  Value invalid = pendingRecord();
  invalid["id"] = "not-a-uuid";
  write(invalid);
  const QByteArray before = raw();
  EXPECT_FALSE(confirmUpdateStartup(root_, "1.3.6", &message));
  EXPECT_EQ(message, kInvalid);
  EXPECT_EQ(raw(), before);
}

class InterruptedUpdateTest : public UpdateTransactionTest {
 protected:
  void SetUp() override {
    UpdateTransactionTest::SetUp();
    update_snapshot::UpdateSourceLocations locations;
    locations.eventRecovery = root_ + "/event-recovery.json";
    locations.portableSettings = root_ + "/kolo.json";
    locations.profileSecurity = root_ + "/profile-security.kolo";
    locations.sessionHistory = root_ + "/session-history";
    locations.recoveryArchives = root_ + "/recovery-archives";
    locations.organization = "Kolo";
    locations.application = "Kolo Karaoke";
    locations.fileName = root_ + "/Kolo Karaoke.conf";
    QString message;
    snapshot_ = update_snapshot::allocateUpdateSnapshot(
        root_, "1.3.5",
        {{"event-recovery.json", "{\"schemaVersion\":1}"},
         {"qt-settings.bin", QByteArray::fromHex("0000000100000000")},
         {"source-locations.json", update_snapshot::sourceLocationsJson(locations)}},
        message);
    ASSERT_FALSE(snapshot_.isEmpty()) << message.toStdString();
  }
  std::string receiptDigest() const {
    QFile receipt(snapshot_ + "/receipt.json");
    if (!receipt.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(receipt.readAll(), QCryptographicHash::Sha256).toHex().toStdString();
  }
  Value bound() const {
    Value record = pendingRecord();
    record["previousDataPath"] = snapshot_.toStdString();
    record["previousDataReceiptSha256"] = receiptDigest();
    return record;
  }
  QString snapshot_;
};

TEST_F(InterruptedUpdateTest, ReportsTheFirstFailingCheck) {
  struct Case {
    const char* name;
    std::function<void(Value&)> edit;
    QString error;  // empty: verified
  };
  const QString binding = "Update recovery data lacks a verified transaction binding";
  const Case cases[] = {
      {"intact", [](Value&) {}, ""},
      {"confirmed", [](Value& r) { r["state"] = "startup-confirmed"; }, "No interrupted update is pending repair"},
      {"trailing separator", [this](Value& r) { r["previousDataPath"] = (snapshot_ + "/").toStdString(); }, binding},
      {"not canonical", [this](Value& r) { r["previousDataPath"] = (root_ + "/update-data-snapshots/../update-data-snapshots/" + QFileInfo(snapshot_).fileName()).toStdString(); }, binding},
      {"outside the store", [this](Value& r) { r["previousDataPath"] = root_.toStdString(); }, binding},
      {"no path", [](Value& r) { r.erase("previousDataPath"); }, binding},
      {"digest malformed", [](Value& r) { r["previousDataReceiptSha256"] = "abc"; }, binding},
      {"digest with line feed", [this](Value& r) { r["previousDataReceiptSha256"] = receiptDigest() + "\n"; },
       "Update recovery receipt differs from the recorded transaction"},
      {"other digest", [](Value& r) { r["previousDataReceiptSha256"] = std::string(64, '0'); },
       "Update recovery receipt differs from the recorded transaction"},
      {"other installed version", [](Value& r) { r["installedVersion"] = "1.3.4"; }, "?"},
  };
  for (const Case& c : cases) {
    Value record = bound();
    c.edit(record);
    write(record);
    const QByteArray before = raw();
    QString error;
    const bool verified = inspectInterruptedUpdate(root_, &error);
    if (c.error == "?") {
      EXPECT_FALSE(verified) << c.name;
      EXPECT_FALSE(error.isEmpty()) << c.name;
    } else {
      EXPECT_EQ(error.toStdString(), c.error.toStdString()) << c.name;
      EXPECT_EQ(verified, c.error.isEmpty()) << c.name;
    }
    EXPECT_EQ(raw(), before) << c.name;
  }
  QFile::remove(path());
  QString error;
  EXPECT_FALSE(inspectInterruptedUpdate(root_, &error));
  EXPECT_EQ(error, "No interrupted update is pending repair");
}

TEST_F(InterruptedUpdateTest, ReceiptMustBeABoundedRegularFile) {
  const QString receipt = snapshot_ + "/receipt.json";
  for (const QByteArray& bytes : {QByteArray(), QByteArray(16385, ' ')}) {
    QFile::remove(receipt);
    QFile file(receipt);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    Value record = bound();
    write(record);
    QString error;
    EXPECT_FALSE(inspectInterruptedUpdate(root_, &error));
    EXPECT_EQ(error, "Update recovery receipt is unavailable") << bytes.size();
  }
}

}  // namespace
}  // namespace kolo::qtquick

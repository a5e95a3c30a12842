// Kill -9 harness: a child process saves generation after generation of a
// real event and prints "ACK g" once a save is acknowledged; the driver kills
// it and checks what is left on disk.
#pragma once

#include "api/kolo_core.h"
#include "recovery/recovery_archives.h"
#include "recovery/recovery_snapshot.h"
#include "recovery/recovery_writer.h"
#include "recovery_reader/recovery_snapshot_reader.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <thread>

namespace kolo::qtquick::crash {

inline constexpr const char* kChildFolderVariable = "KOLO_CRASH_CHILD_DIR";
inline constexpr const char* kChildLargeVariable = "KOLO_CRASH_CHILD_LARGE";

struct CoreFree {
  void operator()(kolo_core* core) const { kolo_core_destroy(core); }
};
using Core = std::unique_ptr<kolo_core, CoreFree>;

inline QString generationName(int generation) { return QStringLiteral("gen-%1").arg(generation); }

// The event after `generation` deterministic changes; a large event has a
// long history so that a save takes about 20 MiB.
class GeneratedEvent {
 public:
  explicit GeneratedEvent(bool large) : core_(kolo_core_create()) {
    for (int i = 0; i < 20; ++i) {
      songs_.push_back(kolo_core_add_song(core_.get(), QStringLiteral("/m/song-%1.mp3").arg(i).toUtf8(),
                                          QStringLiteral("Song %1").arg(i).toUtf8(), "Artist", "mp3"));
    }
    host_ = kolo_core_add_singer(core_.get(), "Host");
    const int historyCount = large ? 100000 : 250;
    const QByteArray guest = large ? QByteArray(60, 'g') : QByteArray("Guest");
    for (int i = 0; i < historyCount; ++i) {
      kolo_core_restore_history_entry(core_.get(), songs_[static_cast<size_t>(i % 20)], host_, guest.constData(),
                                      1700000000.5 + i);
    }
  }

  void advanceTo(int generation) {
    while (generation_ < generation) {
      ++generation_;
      const QByteArray name = generationName(generation_).toUtf8();
      const int32_t singer = kolo_core_add_singer(core_.get(), name.constData());
      const int32_t entry = kolo_core_enqueue_for_singer(
          core_.get(), songs_[static_cast<size_t>(generation_ % 20)], singer);
      if (generation_ % 2 == 0) {
        const uint32_t partner = static_cast<uint32_t>(host_);
        kolo_core_set_queue_entry_partners(core_.get(), entry, &partner, 1);
      }
      const kolo_partner_view partner{static_cast<uint32_t>(singer), name.constData()};
      kolo_core_set_history_partners(core_.get(), 0, &partner, 1);
    }
  }

  EventInput input() const {
    EventInput event;
    event.eventSnapshot = captureEventSnapshot(core_.get());
    event.sessionDocument = QJsonObject{{"schemaVersion", 2},
                                        {"sessionName", generationName(generation_)},
                                        {"sessionCustomName", generationName(generation_)},
                                        {"currentArchive", QJsonObject{}}};
    for (int g = 1; g <= generation_; ++g) event.entryQueuedAt.insert(g, 1700000000000 + g);
    return event;
  }

 private:
  Core core_;
  std::vector<int32_t> songs_;
  int32_t host_ = 0;
  int generation_ = 0;
};

// The child: saves generations 1, 2, ... until it is killed.
inline void runChild(const QString& folder, bool large) {
  GeneratedEvent event(large);
  KoloRecoveryWriter writer(QDir(folder).filePath("event-recovery.json"),
                            QDir(folder).filePath("event-recovery.backup.json"),
                            [](const KoloRecoveryWriter::Result& result) {
                              if (!result.ok) return;
                              std::printf("ACK %llu\n", static_cast<unsigned long long>(result.ticket));
                              std::fflush(stdout);
                            });
  ASSERT_TRUE(writer.locked());
  for (int generation = 1;; ++generation) {
    event.advanceTo(generation);
    // Tickets follow generations: one submit per generation.
    ASSERT_EQ(writer.submitEvent(event.input(), true), static_cast<uint64_t>(generation));
    ASSERT_TRUE(writer.status().ok);
  }
}

inline int generationOf(const QJsonObject& document) {
  const QString name = document.value("sessionCustomName").toString();
  return name.startsWith("gen-") ? name.mid(4).toInt() : -1;
}

struct Outcome {
  int lastAck = 0;
  int saved = 0;
};

// Runs the child, kills it, checks the invariant; returns what it saw.
inline Outcome killAndVerify(std::mt19937_64& random, bool large, const QStringList& wrapper = {}) {
  QTemporaryDir dir;
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(kChildFolderVariable, dir.path());
  environment.insert("KOLO_TEST_CHILD", "1");
  if (large) environment.insert(kChildLargeVariable, "1");
  child.setProcessEnvironment(environment);
  QStringList arguments{"--gtest_filter=RecoveryCrashInChild.*"};
  if (wrapper.isEmpty()) {
    child.start("/proc/self/exe", arguments);
  } else {
    arguments.prepend(QFile::symLinkTarget("/proc/self/exe"));
    child.start(wrapper.first(), wrapper.mid(1) + arguments);
  }
  EXPECT_TRUE(child.waitForStarted());

  Outcome outcome;
  auto readAcks = [&child, &outcome] {
    while (child.canReadLine()) {
      const QByteArray line = child.readLine().trimmed();
      if (line.startsWith("ACK ")) outcome.lastAck = std::max(outcome.lastAck, line.mid(4).toInt());
    }
  };
  if (wrapper.isEmpty()) {
    const int waitForAck = std::uniform_int_distribution<int>(1, large ? 2 : 6)(random);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (outcome.lastAck < waitForAck && child.state() == QProcess::Running &&
           std::chrono::steady_clock::now() < deadline) {
      child.waitForReadyRead(100);
      readAcks();
    }
    std::this_thread::sleep_for(std::chrono::microseconds(
        std::uniform_int_distribution<int>(0, large ? 400000 : 20000)(random)));
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
  }
  child.waitForFinished(60000);
  readAcks();

  const QString main = dir.filePath("event-recovery.json");
  const QString backup = dir.filePath("event-recovery.backup.json");
  QJsonObject saved;
  if (outcome.lastAck > 0 || QFile::exists(main)) {
    EXPECT_TRUE(readRecoverySnapshotFile(main, saved, validateRecoverySnapshot)) << "the main file is whole";
  }
  outcome.saved = saved.isEmpty() ? 0 : generationOf(saved);
  EXPECT_GE(outcome.saved, outcome.lastAck) << "never older than the last acknowledged save";
  EXPECT_LE(outcome.saved, outcome.lastAck + 1) << "at most the save in flight";
  if (QFile::exists(backup)) {
    QJsonObject previous;
    EXPECT_TRUE(readRecoverySnapshotFile(backup, previous, validateRecoverySnapshot)) << "the backup is whole";
    // Before the first acknowledged save the backup may be all there is.
    EXPECT_LE(generationOf(previous), outcome.saved > 0 ? outcome.saved : outcome.lastAck + 1);
  }
  if (outcome.saved > 0) {
    GeneratedEvent expected(large);
    expected.advanceTo(outcome.saved);
    EXPECT_EQ(saved, buildEventRecoveryDocument(expected.input())) << "generation " << outcome.saved;
  }
  const QString lock = main + ".lock";
  if (QFileInfo(lock).size() == 0) {
    // Killed while it created the lock: taken over once clearly abandoned.
    QFile file(lock);
    EXPECT_TRUE(file.open(QIODevice::ReadWrite));
    file.setFileTime(QDateTime::currentDateTime().addSecs(-10), QFileDevice::FileModificationTime);
  }
  KoloRecoveryWriter next(main, backup, {});
  EXPECT_TRUE(next.locked()) << "a new process takes over the dead owner's lock";
  const QStringList left = QDir(dir.path()).entryList({"event-recovery*.json.*"}, QDir::Files | QDir::Hidden);
  EXPECT_EQ(left, QStringList{"event-recovery.json.lock"}) << "no save file is left once the lock is taken";
  return outcome;
}

inline uint64_t crashSeed() {
  const QByteArray given = qgetenv("KOLO_CRASH_SEED");
  const uint64_t seed = given.isEmpty() ? std::random_device{}() : given.toULongLong();
  std::printf("KOLO_CRASH_SEED=%llu\n", static_cast<unsigned long long>(seed));
  return seed;
}

}  // namespace kolo::qtquick::crash

namespace kolo::qtquick::crash {

inline constexpr const char* kArchiveChildVariable = "KOLO_CRASH_ARCHIVE_DIR";

// Archives the same saved show again and again until killed.
inline void runArchiveChild(const QString& root) {
  const EventRecoveryFiles files = eventRecoveryFiles(root);
  for (int i = 1;; ++i) {
    ASSERT_TRUE(writeRecoveryArchive(files, 5, kRecoveryArchiveMaxBytes));
    std::printf("ARCHIVED %d\n", i);
    std::fflush(stdout);
  }
}

// Kills an archiving child at a random moment; every record listed after it
// must be whole.
inline int killArchiverAndVerify(std::mt19937_64& random) {
  QTemporaryDir dir;
  const EventRecoveryFiles files = eventRecoveryFiles(dir.path());
  GeneratedEvent event(false);
  event.advanceTo(3);
  QFile main(files.recoveryFile);
  EXPECT_TRUE(main.open(QIODevice::WriteOnly));
  main.write(QJsonDocument(buildEventRecoveryDocument(event.input())).toJson(QJsonDocument::Compact));
  main.close();
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(kArchiveChildVariable, dir.path());
  environment.insert("KOLO_TEST_CHILD", "1");
  child.setProcessEnvironment(environment);
  child.start("/proc/self/exe", {"--gtest_filter=RecoveryCrashInChild.*"});
  EXPECT_TRUE(child.waitForStarted());
  int archived = 0;
  const int target = std::uniform_int_distribution<int>(1, 8)(random);
  while (archived < target && child.state() == QProcess::Running && child.waitForReadyRead(5000)) {
    while (child.canReadLine()) archived += child.readLine().startsWith("ARCHIVED");
  }
  std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 5000)(random)));
  ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
  child.waitForFinished(10000);
  const QVariantMap scan = recoveryArchiveRowsJson(files);
  const QVariantList rows = scan.value("rows").toList();
  EXPECT_GE(rows.size(), std::min(archived, 1));
  for (const QVariant& row : rows) {
    EXPECT_TRUE(row.toMap().value("valid").toBool()) << row.toMap().value("name").toString().toStdString();
  }
  return archived;
}

}  // namespace kolo::qtquick::crash

// Every harness program runs this as its child.
TEST(RecoveryCrashInChild, SavesUntilKilled) {
  using namespace kolo::qtquick::crash;
  const QByteArray archives = qgetenv(kArchiveChildVariable);
  if (!archives.isEmpty()) return runArchiveChild(QString::fromUtf8(archives));
  const QByteArray folder = qgetenv(kChildFolderVariable);
  ASSERT_FALSE(folder.isEmpty()) << "runs only as the harness's child";
  runChild(QString::fromUtf8(folder), qEnvironmentVariableIsSet(kChildLargeVariable));
}

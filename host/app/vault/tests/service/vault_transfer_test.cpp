// Uploads and downloads end to end: the stub decrypts what the client sent
// and encrypts what the client must unpack.
#include <sys/stat.h>

#include <QDirIterator>
#include <QRandomGenerator>

#include "vault_service_fixture.h"

namespace kolo::vault::testing {
namespace {

constexpr qint64 kMiB = 1048576;

void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

QByteArray noise(qint64 size, quint32 seed) {
  QByteArray bytes(size, '\0');
  QRandomGenerator generator(seed);
  for (char& byte : bytes) byte = static_cast<char>(generator.generate());
  return bytes;
}

std::map<QString, QByteArray> filesUnder(const QString& folder) {
  std::map<QString, QByteArray> files;
  QDirIterator walk(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (walk.hasNext()) {
    const QString file = walk.next();
    QFile in(file);
    in.open(QIODevice::ReadOnly);
    files[QDir(folder).relativeFilePath(file)] = in.readAll();
  }
  return files;
}

QByteArray archiveOf(const std::map<QString, QByteArray>& files) {
  QByteArray archive("KOLO-VAULT-ARCHIVE-v1\n");
  for (const auto& [path, bytes] : files) {
    const QByteArray name = path.toUtf8();
    quint32 length = qToBigEndian<quint32>(static_cast<quint32>(name.size()));
    qint64 size = qToBigEndian<qint64>(bytes.size());
    archive += QByteArray(reinterpret_cast<const char*>(&length), 4) + name + QByteArray(reinterpret_cast<const char*>(&size), 8) + bytes;
  }
  return archive + QByteArray(4, '\0');
}

class VaultTransfer : public VaultService {
 protected:
  QString makeBundle(const QString& status = "saved") {
    const QString bundle = path("Take 1.kolo");
    writeFile(bundle + "/manifest.json",
              R"({"schema":"ca.calderinedigital.kolo.recording-bundle","schemaVersion":1,"status":")" + status.toLatin1() + "\"}");
    writeFile(bundle + "/stems/vocal.raw", noise(kMiB + 1, 1));
    writeFile(bundle + "/.hidden", "h");
    writeFile(bundle + "/empty", "");
    return bundle;
  }
  QJsonObject uploadRequest(const QString& source, const QString& kind = "recording") {
    return {{"action", "upload"}, {"recipientFile", path("recipient.json")}, {"source", source}, {"kind", kind},
            {"venueId", QString(32, 'a')}, {"sessionDate", "2026-12-17"}};
  }
  QJsonObject downloadRequest(const QString& id = "s1") {
    return {{"action", "download"}, {"sessionId", id}, {"destination", path("Kolo Session s1.kolo")}};
  }
};

TEST_F(VaultTransfer, UploadedBundleDecryptsToTheSameFiles) {
  const QJsonObject device = enroll();
  const QString bundle = makeBundle();
  const VaultRun result = run(uploadRequest(bundle));
  ASSERT_EQ(result.exitCode, 0) << result.err.constData();
  EXPECT_EQ(result.out, "Encrypted session uploaded: s1\n");
  EXPECT_TRUE(stub.completed.contains("s1"));
  const QJsonObject created = stub.requests("create").value(0).body;
  EXPECT_EQ(created.value("deviceId").toString(), device.value("id").toString());
  EXPECT_EQ(created.value("chunks").toInteger(), 2);
  for (const char* action : {"create", "chunk", "complete"})
    for (const auto& request : stub.requests(action)) EXPECT_FALSE(request.headers.contains("x-kolo-signature")) << action;
  EXPECT_EQ(stub.payloads["s1"].size(), 2);
  EXPECT_EQ(parseArchive(stub.decryptUpload("s1", device)), filesUnder(bundle));
}

TEST_F(VaultTransfer, TheHostProgramUploads) {
  const QJsonObject device = enroll();
  writeFile(path("history.json"), "{\"rows\":[]}");
  QProcess host;
  host.setProcessEnvironment(vaultEnvironment(stub, false));
  QJsonObject request = uploadRequest(path("history.json"), "history");
  request.insert("tokenFile", tokenFile());
  host.start(QStringLiteral(KOLO_HOST_PROGRAM), {"--session-vault", writeRequest(path("request.json"), request)});
  const VaultRun result = finishDriver(host);
  EXPECT_EQ(result.exitCode, 0) << result.err.constData();
  EXPECT_EQ(result.out, "Encrypted session uploaded: s1\n");
  EXPECT_EQ(parseArchive(stub.decryptUpload("s1", device)), (std::map<QString, QByteArray>{{"history.json", "{\"rows\":[]}"}}));
}

TEST_F(VaultTransfer, ChunkBoundariesAndEmptyHistory) {
  const QJsonObject device = enroll();
  // Magic, path length, "history.csv", size and terminator.
  constexpr qint64 kOverhead = 22 + 4 + 11 + 8 + 4;
  const struct {
    const char* name;
    qint64 archiveBytes;
    qint64 chunks;
    qint64 lastCipher;
  } cases[] = {{"exactly 1 MiB", kMiB, 1, kMiB + 17}, {"one byte more", kMiB + 1, 2, 18}, {"empty file", kOverhead, 1, kOverhead + 17}};
  int uploads = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray content = noise(c.archiveBytes - kOverhead, 2);
    writeFile(path("history.csv"), content);
    const VaultRun result = run(uploadRequest(path("history.csv"), "history"));
    ASSERT_EQ(result.exitCode, 0) << result.err.constData();
    const QString id = QStringLiteral("s%1").arg(++uploads);
    ASSERT_EQ(stub.payloads[id].size(), c.chunks);
    EXPECT_EQ(stub.payloads[id].last().size(), c.lastCipher);
    EXPECT_EQ(parseArchive(stub.decryptUpload(id, device)), (std::map<QString, QByteArray>{{"history.csv", content}}));
  }
}

TEST_F(VaultTransfer, UploadRefusalsSendNothing) {
  enroll();
  const qsizetype enrolment = stub.log.size();
  const QString bundle = makeBundle();
  QJsonObject forged = readJsonFile(path("recipient.json"));
  forged.insert("deviceId", QString(64, '0'));
  writeRequest(path("forged.json"), forged);
  writeFile(path("unsaved.kolo/manifest.json"), R"({"schema":"ca.calderinedigital.kolo.recording-bundle","schemaVersion":1,"status":"recording"})");
  writeFile(path("linked.kolo/manifest.json"), R"({"schema":"ca.pellorydigitalfoundry.kolo.recording-bundle","schemaVersion":1,"status":"saved"})");
  QFile::link(bundle + "/empty", path("linked.kolo/inner-link"));
  QDir().mkpath(path("hollow.kolo/sub"));
  writeFile(path("hollow.kolo/manifest.json"), "");
  const auto with = [this, &bundle](const char* key, const QJsonValue& value) {
    QJsonObject request = uploadRequest(bundle);
    request.insert(key, value);
    return request;
  };
  const struct {
    const char* name;
    QJsonObject request;
    const char* message;
  } cases[] = {
      {"forged recipient", with("recipientFile", path("forged.json")), "Invalid pinned recipient"},
      {"31-character venue", with("venueId", QString(31, 'a')), "A registered venue ID and YYYY-MM-DD session date are required"},
      {"33-character venue", with("venueId", QString(33, 'a')), "A registered venue ID and YYYY-MM-DD session date are required"},
      {"thirtieth of February", with("sessionDate", "2026-02-30"), "A registered venue ID and YYYY-MM-DD session date are required"},
      {"history from a folder", with("kind", "history"), "History requires a file; recording requires a bundle directory"},
      {"unfinished bundle", with("source", path("unsaved.kolo")), "Only finalized Kolo recording bundles may be uploaded"},
      {"manifest without schema", with("source", path("hollow.kolo")), "Only finalized Kolo recording bundles may be uploaded"},
      {"link inside", with("source", path("linked.kolo")), "Bundle symlinks are refused"},
      {"missing source", with("source", path("nowhere")), "Source unavailable or symlink"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const VaultRun result = run(c.request);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(errorLine(result), c.message);
  }
  EXPECT_EQ(stub.log.size(), enrolment);
}

TEST_F(VaultTransfer, AFailedChunkAbortsTheSession) {
  enroll();
  stub.script = [](const VaultStub::Request& request, VaultStub::Response& response) {
    if (request.body.value("action") != "chunk" || request.body.value("index").toInteger() != 1) return false;
    response = {500, "{}"};
    return true;
  };
  const VaultRun result = run(uploadRequest(makeBundle()));
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(errorLine(result), kRequestFailed);
  EXPECT_TRUE(stub.aborted.contains("s1"));
  EXPECT_FALSE(stub.completed.contains("s1"));
}

TEST_F(VaultTransfer, DownloadUnpacksOwnerOnlyAndNeverOverwrites) {
  const QJsonObject device = enroll();
  const std::map<QString, QByteArray> files{{"history.json", "{}"}, {"take/vocal.raw", noise(kMiB + 5, 3)}};
  stub.seedSession("s1", archiveOf(files), unb64(device.value("boxKey").toString()));
  const VaultRun result = run(downloadRequest(), true);
  ASSERT_EQ(result.exitCode, 0) << result.err.constData();
  EXPECT_EQ(result.out, "Session decrypted and downloaded without overwriting existing files.\n");
  EXPECT_EQ(filesUnder(path("Kolo Session s1.kolo")), files);
  struct stat info {};
  ::stat(QFile::encodeName(path("Kolo Session s1.kolo/take/vocal.raw")).constData(), &info);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  for (const auto& request : stub.requests("download")) EXPECT_TRUE(request.headers.contains("x-kolo-signature"));

  const VaultRun again = run(downloadRequest(), true);
  EXPECT_EQ(again.exitCode, 2);
  EXPECT_EQ(errorLine(again), "Download destination exists");
}

TEST_F(VaultTransfer, TamperedDownloadsAreRefused) {
  const QJsonObject device = enroll();
  const QByteArray boxKey = unb64(device.value("boxKey").toString());
  const QByteArray archive = archiveOf({{"a.raw", noise(2 * kMiB + 9, 4)}});
  using Edit = std::function<void(const VaultStub::Request&, QJsonObject&)>;
  const auto atIndex = [](qint64 index, Edit edit) {
    return [index, edit](const VaultStub::Request& request, QJsonObject& reply) {
      if (request.body.value("index").toInteger() == index) edit(request, reply);
    };
  };
  const struct {
    const char* name;
    Edit edit;
    bool finalTag;
    const char* message;
  } cases[] = {
      {"chunk count at index 1", atIndex(1, [](auto&, QJsonObject& r) { r.insert("chunks", 4); }), true, "Session changed during download"},
      {"header at index 1", atIndex(1, [](auto&, QJsonObject& r) { r.insert("header", QString(32, 'A')); }), true, "Session changed during download"},
      {"kind at index 2", atIndex(2, [](auto&, QJsonObject& r) { r.insert("kind", "recording"); }), true, "Session changed during download"},
      {"swapped chunks", [this](const VaultStub::Request& request, QJsonObject& r) {
         const qint64 index = request.body.value("index").toInteger();
         if (index < 2) r.insert("payload", QString::fromLatin1(b64(stub.payloads["s1"][1 - index])));
       }, true, "Session authentication failed"},
      {"no final tag", nullptr, false, "Session authentication failed"},
      {"short last chunk", atIndex(2, [this](auto&, QJsonObject& r) { r.insert("payload", QString::fromLatin1(b64(stub.payloads["s1"][2].chopped(1)))); }), true, "Session authentication failed"},
      {"bytes beyond the stream", [](auto&, QJsonObject& r) { r.insert("bytes", r.value("bytes").toInteger() + 1); }, true, "Session truncated"},
      {"tiny ciphertext", atIndex(0, [](auto&, QJsonObject& r) { r.insert("payload", QString::fromLatin1(b64(QByteArray(16, 'x')))); }), true, "Invalid ciphertext bounds"},
      {"more than 512 MiB", [](auto&, QJsonObject& r) { r.insert("bytes", 536870913); r.insert("chunks", 513); }, true, "Invalid session bounds"},
      {"unknown kind", [](auto&, QJsonObject& r) { r.insert("kind", "video"); }, true, "Unknown session kind"},
      {"impossible date", [](auto&, QJsonObject& r) { r.insert("sessionDate", "2026-02-30"); }, true, "Invalid venue/session date"},
      {"padded key", [](auto&, QJsonObject& r) { r.insert("wrappedKey", r.value("wrappedKey").toString() + "="); }, true, "Invalid encoded data"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    stub.seedSession("s1", archive, boxKey, "history", QString(32, 'v'), "2026-12-17", kMiB, c.finalTag);
    stub.script = [&c, this](const VaultStub::Request& request, VaultStub::Response& response) {
      if (request.body.value("action") != "download" || !c.edit) return false;
      const qint64 index = request.body.value("index").toInteger();
      QJsonObject reply = stub.sessions["s1"];
      reply.insert("payload", QString::fromLatin1(b64(stub.payloads["s1"].value(index))));
      c.edit(request, reply);
      response = {200, QJsonDocument(reply).toJson(QJsonDocument::Compact)};
      return true;
    };
    const VaultRun result = run(downloadRequest(), true);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(errorLine(result), c.message);
    EXPECT_FALSE(QFileInfo::exists(path("Kolo Session s1.kolo")));
  }
}

// A download killed anywhere leaves no destination or a whole one, and a
// rerun succeeds.
TEST_F(VaultTransfer, KilledDownloadsLeaveNothingPartial) {
  const QJsonObject device = enroll();
  const std::map<QString, QByteArray> files{{"a.raw", noise(3 * kMiB, 5)}, {"b/c.txt", "c"}};
  stub.seedSession("s1", archiveOf(files), unb64(device.value("boxKey").toString()));
  const QString destination = path("Kolo Session s1.kolo");
  QRandomGenerator random(7);
  for (int attempt = 0; attempt < 50; ++attempt) {
    SCOPED_TRACE(attempt);
    QProcess process;
    startDriver(process, {"--session-vault", writeRequest(path("request.json"), [&] {
                            QJsonObject request = downloadRequest();
                            request.insert("tokenFile", tokenFile());
                            return request;
                          }())},
                vaultEnvironment(stub, true));
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(random.bounded(400)), &loop, &QEventLoop::quit);
    loop.exec();
    process.kill();
    finishDriver(process);
    if (QFileInfo::exists(destination)) {
      EXPECT_EQ(filesUnder(destination), files);
      QDir(destination).removeRecursively();
    }
  }
  ASSERT_EQ(run(downloadRequest(), true).exitCode, 0);
  EXPECT_EQ(filesUnder(destination), files);
}

}  // namespace
}  // namespace kolo::vault::testing

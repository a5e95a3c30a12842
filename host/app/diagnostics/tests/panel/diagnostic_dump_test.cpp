#include "diagnostics/diagnostic_dump.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kolo::diagnostics;

namespace {

TEST(DiagnosticDump, EnvironmentRedactsSecretNamesAndUrlPasswords) {
  QProcessEnvironment env;
  env.insert("api_key", "abc");
  env.insert("Session_Token", "t");
  env.insert("MY_PASSWORD_FILE", "/etc/pw");
  env.insert("KEYBOARD_LAYOUT", "us");
  env.insert("PATH", "/usr/bin:/bin");
  env.insert("http_proxy", "http://user:pw@proxy:3128/");
  env.insert("DATABASE_URL", "postgres://u:p@db.local/kolo?sslmode=require");
  env.insert("MIRRORS", "https://a.example/x, ftp://anon@b.example");
  env.insert("LONG", QString(5000, 'v'));
  const QJsonObject out = diagnosticDumpEnvironment(env);
  const struct {
    const char* name;
    QString value;
  } expected[] = {
      {"api_key", "[redacted]"},
      {"Session_Token", "[redacted]"},
      {"MY_PASSWORD_FILE", "[redacted]"},
      {"KEYBOARD_LAYOUT", "[redacted]"},
      {"PATH", "/usr/bin:/bin"},
      {"http_proxy", "http://[redacted]@proxy:3128/"},
      {"DATABASE_URL", "postgres://[redacted]@db.local/kolo?sslmode=require"},
      {"MIRRORS", "https://a.example/x, ftp://[redacted]@b.example"},
      {"LONG", QString(4096, 'v')},
  };
  for (const auto& e : expected) EXPECT_EQ(out.value(e.name).toString(), e.value) << e.name;
  EXPECT_EQ(out.size(), 9);
}

TEST(DiagnosticDump, UrlRedactionKeepsTextWithoutUserInfo) {
  for (const QString& text : {QString("plain"), QString("mailto:a@b"), QString("http://host/p@th"), QString("://@")})
    EXPECT_EQ(redactUrlUserInfo(text), text == "://@" ? "://[redacted]@" : text) << text.toStdString();
}

DiagnosticDumpInputs fixedInputs() {
  DiagnosticDumpInputs in;
  in.createdAt = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7, 89), Qt::UTC);
  in.applicationName = "Kolo Karaoke";
  in.applicationVersion = "1.3.6";
  in.profile = "Friday";
  in.system = {{"product", "Debian GNU/Linux 12"}, {"kernel", "linux 6.1.0"}, {"cpuArchitecture", "x86_64"},
               {"buildCpuArchitecture", "x86_64"}, {"host", "booth"}};
  in.hardware = {{"audio", QJsonObject{{"outputCount", 1}}}};
  in.mediaFolder = "/media/songs";
  in.songCount = 2;
  in.indexStatus = "Library ready: 2 songs";
  in.preflight = "No issues";
  in.commonCache = "Cache ready";
  in.singers = 3;
  in.queue = 4;
  in.history = 5;
  in.playback = "stopped";
  in.remoteEnabled = true;
  in.remotePort = 8080;
  in.remoteStatus = "Listening";
  in.remoteRequests = {"Ann: Song"};
  in.timings = {QJsonObject{{"name", "Library.PageQuery"}, {"count", 1}, {"average", 2.5}, {"maximum", 2.5},
                            {"last", 2.5}, {"minimum", 2.5}, {"total", 2.5}, {"detail", "50 rows, page 1"}}};
  in.environment = {{"LANG", "C.UTF-8"}, {"TOKEN", "[redacted]"}};
  return in;
}

TEST(DiagnosticDump, FixedInputsGiveTheCheckedInDocument) {
  const QByteArray written =
      QJsonDocument(buildDiagnosticDump(buildDiagnosticDumpSections(fixedInputs()))).toJson(QJsonDocument::Indented);
  QFile expected(QStringLiteral(KOLO_DUMP_FIXTURE));
  ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.toStdString(), expected.readAll().toStdString());
}

TEST(DiagnosticDump, NameAndCreatedAtShowOneInstant) {
  const DiagnosticDumpInputs in = fixedInputs();
  EXPECT_EQ(diagnosticDumpFileName(in.createdAt), "kolo-diagnostics-20260304-050607-089.json");
  EXPECT_EQ(buildDiagnosticDumpSections(in).createdAt, "2026-03-04T05:06:07.089Z");
  EXPECT_TRUE(buildDiagnosticDumpSections({}).timings.isEmpty());
}

TEST(DiagnosticDump, WritesOwnerOnlyOrReportsTheFailure) {
  QTemporaryDir dir;
  const QString name = diagnosticDumpFileName(QDateTime::currentDateTimeUtc());
  EXPECT_EQ(writeDiagnosticDumpFile(dir.path(), name, {{"kind", "diagnostic-dump"}}),
            "Diagnostic dump written: " + name);
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(QDir(dir.path()).filePath(name)).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  const QString missing = QDir(dir.path()).filePath("no/such/folder");
  const QString status = writeDiagnosticDumpFile(missing, name, {});
  EXPECT_TRUE(status.startsWith("Diagnostic dump failed: ")) << status.toStdString();
  EXPECT_GT(status.size(), QString("Diagnostic dump failed: ").size()) << "the file's error text is shown";
  EXPECT_FALSE(QFile::exists(QDir(missing).filePath(name)));
}

}  // namespace

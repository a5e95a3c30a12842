// Main of the host's GoogleTest programs: every program runs in a home of its
// own (settings, data and runtime folders), so no test reads or writes the
// developer's real settings, then gets a QGuiApplication. Suites ending in
// "InChild" run only in a child started by child_run.h.
#include <QByteArray>
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace {

void isolateHome(const QString& root) {
  const struct {
    const char* name;
    const char* folder;
  } folders[] = {{"HOME", "home"},
                 {"XDG_CONFIG_HOME", "home/.config"},
                 {"XDG_DATA_HOME", "home/.local/share"},
                 {"XDG_CACHE_HOME", "home/.cache"},
                 {"XDG_RUNTIME_DIR", "runtime"}};
  for (const auto& folder : folders) {
    const QString path = root + "/" + folder.folder;
    QDir().mkpath(path);
    ::chmod(QFile::encodeName(path).constData(), 0700);
    ::setenv(folder.name, QFile::encodeName(path).constData(), 1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir root;
  if (!root.isValid()) return 3;
  isolateHome(root.path());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) ::setenv("QT_MEDIA_BACKEND", "ffmpeg", 1);
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("KOLO_TEST_CHILD")) {
    // Suites that need another platform only run inside their parent's child.
    std::string filter = ::testing::GTEST_FLAG(filter);
    filter += filter.find('-') == std::string::npos ? "-" : ":";
    ::testing::GTEST_FLAG(filter) = filter + "*InChild.*";
  }
  QGuiApplication app(argc, argv);
  return RUN_ALL_TESTS();
}

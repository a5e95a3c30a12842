// kolo_recording_check DEST FORMAT SECONDS: records a small fixture song
// (Song.mp3, Song.cdg, Song.lrc, Other.lrc) for SECONDS into DEST as FORMAT,
// then prints the produced tree and its manifests. Exit 0 when saved.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

#include "recording/recording_controller.h"
#include "recording_bundle/bundle_reader.h"

namespace {

void writeFixture(const QDir& folder) {
  const auto write = [&](const char* name, const QByteArray& bytes) {
    QFile file(folder.filePath(QString::fromLatin1(name)));
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
  };
  write("Song.mp3", QByteArray(4096, '\x55'));
  write("Song.cdg", QByteArray(24 * 300, '\0'));
  write("Song.lrc", "[00:01.00]la la\n");
  write("Other.lrc", "[00:01.00]not this song\n");
}

void printFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return;
  std::printf("== %s\n%s", qPrintable(QFileInfo(path).fileName()), file.readAll().constData());
}

void printResult(const QString& produced) {
  const QFileInfo info(produced);
  std::printf("== tree of %s\n", qPrintable(info.fileName()));
  if (info.isDir()) {
    QStringList entries;
    QDirIterator walk(produced, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (walk.hasNext()) entries.append(QDir(produced).relativeFilePath(walk.next()));
    entries.sort();
    for (const QString& entry : entries) std::printf("%s\n", qPrintable(entry));
    printFile(QDir(produced).filePath(QStringLiteral("manifest.json")));
    printFile(QDir(produced).filePath(QStringLiteral("capture/multitrack-dry.flac.json")));
    const auto check = kolo::recording::checkRecordingBundle(produced, kolo::recording::BundleReader::Vault);
    std::printf("== bundle check: %s\n", check.ok ? "accepted" : qPrintable(check.error));
  } else {
    std::printf("%s\n", qPrintable(info.fileName()));
    printFile(produced + QStringLiteral(".json"));
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  bool secondsOk = false;
  const int seconds = args.value(3).toInt(&secondsOk);
  if (args.size() != 4 || !secondsOk || seconds < 1) {
    std::fprintf(stderr, "usage: kolo_recording_check DEST FORMAT SECONDS\n");
    return 64;
  }
  QTemporaryDir song;
  writeFixture(QDir(song.path()));
  kolo::qtquick::KoloRecordingController controller;
  controller.setOpenFolderAfterStop(false);
  controller.setDestinationFolder(QDir(args[1]).absolutePath());
  controller.setDefaultFormat(args[2]);
  controller.setCurrentKaraokeAssets(QDir(song.path()).filePath(QStringLiteral("Song.mp3")), QString());
  controller.start();
  std::printf("== %s\n", qPrintable(controller.status()));
  if (!controller.armed()) return 2;
  QTimer::singleShot(seconds * 1000, &app, [&] {
    controller.stop();
    std::printf("== %s\n", qPrintable(controller.status()));
    printResult(controller.lastFilePath());
    app.exit(controller.status().startsWith(QStringLiteral("Recording saved: ")) ? 0 : 2);
  });
  return QCoreApplication::exec();
}

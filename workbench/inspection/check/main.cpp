// Test driver: runs one inspection on a real file and prints its map or
// report as one JSON object.
//   sonmill_inspect_check technical FILE
//   sonmill_inspect_check frames FILE OFFSET LABEL
//   sonmill_inspect_check dff FILE
//   sonmill_inspect_check mp4 FILE
#include "inspection/chapter_track.h"
#include "inspection/dff_identity.h"
#include "inspection/elementary_frames.h"
#include "inspection/mp4_atom_map.h"
#include "inspection/technical_properties.h"
#include "media/regular_file.h"
#include "worker/json_variant.h"

#include <QCoreApplication>

#include <iostream>

namespace {

using namespace sonmill;

QVariantMap frames(const QString& path, qint64 offset, const QString& label, const CancelFlagRef& cancel) {
  const auto file = kolo::core::RegularFile::open(path.toStdString());
  if (!file) return {{"message", "The file is not a readable regular file."}};
  QString message;
  const ElementaryFrameReport report = checkElementaryFrames(*file, offset, label, cancel, message);
  return {{"framed", report.framed},
          {"id3v1Trailer", report.id3v1Trailer},
          {"trailingBytes", report.trailingBytes},
          {"apeTrailer", report.apeTrailer},
          {"endOffset", report.endOffset},
          {"message", message}};
}

QVariantMap dff(const QString& path, const CancelFlagRef& cancel) {
  QString message;
  const QByteArray identity = readDffIdentity(path, cancel, message);
  QVariantMap result{{"identity", QString::fromLatin1(identity)}, {"identityMessage", message}};
  message.clear();
  if (const auto sound = findDffSoundChunk(path, cancel, message))
    result.insert("soundChunk", QVariantMap{{"id", QString::fromLatin1(sound->id)},
                                            {"offset", sound->offset},
                                            {"size", sound->size}});
  result.insert("soundChunkMessage", message);
  return result;
}

QVariantMap mp4(const QString& path, const CancelFlagRef& cancel) {
  const QVariantMap layout = inspectMp4AtomMap(path, "Mp4", cancel);
  return {{"containerLayout", layout}, {"chapterSamples", verifyMp4ChapterTrack(path, layout, cancel)}};
}

int usage() {
  std::cerr << "usage: sonmill_inspect_check technical|dff|mp4 FILE\n"
               "       sonmill_inspect_check frames FILE OFFSET LABEL\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = application.arguments().mid(1);
  if (arguments.size() < 2) return usage();
  const QString& command = arguments[0];
  const QString& path = arguments[1];
  const auto cancel = std::make_shared<JobCancelFlag>(false);
  QVariantMap output;
  if (command == "technical" && arguments.size() == 2) {
    output = inspectTechnicalProperties(path, cancel);
  } else if (command == "frames" && arguments.size() == 4) {
    bool number = false;
    const qint64 offset = arguments[2].toLongLong(&number);
    if (!number) return usage();
    output = frames(path, offset, arguments[3], cancel);
  } else if (command == "dff" && arguments.size() == 2) {
    output = dff(path, cancel);
  } else if (command == "mp4" && arguments.size() == 2) {
    output = mp4(path, cancel);
  } else {
    return usage();
  }
  std::cout << toJson(output).dump() << '\n';
  return 0;
}

// Test driver: runs one worker engine on a real file and prints its result
// as JSON. `sonmill_worker_probe open PATH`.
#include "worker/json_variant.h"
#include "worker/read_metadata.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = application.arguments();
  if (arguments.size() != 3 || arguments[1] != "open") {
    std::cerr << "usage: sonmill_worker_probe open PATH\n";
    return 2;
  }
  const sonmill::FileResult result =
      sonmill::readMetadata(arguments[2], std::make_shared<sonmill::JobCancelFlag>(false));
  const sonmill::FileSnapshot& snapshot = result.snapshot;
  const QVariantMap snapshotMap{{"path", snapshot.path},
                                {"formatLabel", snapshot.formatLabel},
                                {"tagKind", snapshot.tagKind},
                                {"size", snapshot.size},
                                {"audioOffset", snapshot.audioOffset},
                                {"id3v2Version", snapshot.id3v2Version},
                                {"identity", QString::fromLatin1(snapshot.identity.toHex())},
                                {"auxiliaryBytes", QString::fromUtf8(snapshot.auxiliaryBytes)},
                                {"fields", snapshot.fields},
                                {"technical", snapshot.technical},
                                {"originalMetadata", snapshot.originalMetadata}};
  const QVariantMap output{{"ok", result.ok},
                           {"cancelled", result.cancelled},
                           {"message", result.message},
                           {"snapshot", snapshotMap}};
  std::cout << sonmill::toJson(output).dump() << '\n';
  return result.ok ? 0 : 1;
}

// Test driver: runs one worker engine on a real file and prints its result
// as JSON.
//   sonmill_worker_probe open PATH
//   sonmill_worker_probe write PATH [--set KEY=VALUE]... [--backup] [--keep-mtime] [--no-verify] [--allow-empty]
//   sonmill_worker_probe save-copy PATH DESTINATION [--set KEY=VALUE]...
//   sonmill_worker_probe batch|rename|structure|mp4-plan|mp4-copy ...: see their files.
#include "probe_commands.h"
#include "worker/json_variant.h"
#include "worker/read_metadata.h"
#include "worker/write_metadata.h"

#include <QCoreApplication>

#include <iostream>

namespace {

QVariantMap snapshotMap(const sonmill::FileSnapshot& snapshot) {
  return {{"path", snapshot.path},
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
}

int usage() {
  std::cerr << "usage: sonmill_worker_probe open PATH\n"
               "       sonmill_worker_probe write PATH [--set KEY=VALUE]... [--backup] [--keep-mtime] [--no-verify] "
               "[--allow-empty]\n"
               "       sonmill_worker_probe save-copy PATH DESTINATION [--set KEY=VALUE]...\n"
               "       sonmill_worker_probe batch [--set KEY=VALUE | --clear KEY | --clean KEY]... [--backup] "
               "[--allow-empty] [--review-only] PATH...\n"
               "       sonmill_worker_probe rename [--template TEXT] [--rule KEY=VALUE]... [--no-cdg] [--apply] "
               "[--undo] PATH...\n"
               "       sonmill_worker_probe structure PATH\n"
               "       sonmill_worker_probe mp4-plan PATH list|track|title|edit [TITLE | TITLE@SECONDS]...\n"
               "       sonmill_worker_probe mp4-copy PATH DESTINATION list|track|title|edit [TITLE | TITLE@SECONDS]...\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = application.arguments();
  if (arguments.size() < 3) return usage();
  const QString command = arguments[1];
  if (command == "batch") return runBatchProbe(arguments.mid(2));
  if (command == "rename") return runRenameProbe(arguments.mid(2));
  if (command == "structure" || command == "mp4-plan" || command == "mp4-copy") {
    const int code = runStructureProbe(command, arguments.mid(2));
    return code == 2 ? usage() : code;
  }
  const auto cancel = std::make_shared<sonmill::JobCancelFlag>(false);
  sonmill::FileResult result = sonmill::readMetadata(arguments[2], cancel);
  if (command != "open" && result.ok) {
    QVariantMap drafts = result.snapshot.fields;
    sonmill::WriteOptions options;
    options.backupBeforeWrite = false;
    QString destination;
    int at = 3;
    if (command == "save-copy") {
      if (arguments.size() < 4) return usage();
      destination = arguments[at++];
    } else if (command != "write") {
      return usage();
    }
    for (; at < arguments.size(); ++at) {
      const QString& option = arguments[at];
      if (option == "--set" && at + 1 < arguments.size()) {
        const QString pair = arguments[++at];
        drafts.insert(pair.section('=', 0, 0), pair.section('=', 1));
      } else if (option == "--backup") {
        options.backupBeforeWrite = true;
      } else if (option == "--keep-mtime") {
        options.preserveModifiedTime = true;
      } else if (option == "--no-verify") {
        options.verifyAfterWrite = false;
      } else if (option == "--allow-empty") {
        options.preventEmptyWrite = false;
      } else {
        return usage();
      }
    }
    result = command == "write" ? sonmill::writeMetadata(result.snapshot, drafts, options, cancel)
                                : sonmill::saveMetadataCopy(result.snapshot, drafts, destination, cancel);
  } else if (command != "open") {
    if (command != "write" && command != "save-copy") return usage();
  }
  const QVariantMap output{{"ok", result.ok},
                           {"cancelled", result.cancelled},
                           {"message", result.message},
                           {"backupPath", result.backupPath},
                           {"published", result.published},
                           {"snapshot", snapshotMap(result.snapshot)}};
  std::cout << sonmill::toJson(output).dump() << '\n';
  return result.ok ? 0 : 1;
}

#include "repair/update_repair_gate.h"

#include "repair/bounded_record.h"

#include <QDir>

namespace kolo::qtquick {

bool runUpdateRepairGate(const QString& eventDataFolder, QString* message) {
  message->clear();
  const RepairRecord record = readRepairRecord(QDir(eventDataFolder).filePath(QStringLiteral("update-data-repair.json")));
  switch (record.state) {
    case RecordRead::Absent:
      return false;
    case RecordRead::Unreadable:
      *message = QStringLiteral(
          "The update repair record cannot be read. Preserve the saved recovery data and review the repair before "
          "opening the show.");
      return true;
    case RecordRead::Invalid:
      *message = QStringLiteral("The update repair record is invalid. Preserve it and the saved recovery data for repair.");
      return true;
    case RecordRead::Read:
      break;
  }
  const auto state = record.document.find("state");
  const std::string text = state != record.document.end() && state->is_string() ? state->get<std::string>() : "";
  if (text == "restoring") {
    *message = QStringLiteral(
        "An update repair was interrupted. Complete the repair before opening the show. Your previous and current "
        "recovery snapshots remain saved.");
  } else if (text == "data-restored") {
    *message = QStringLiteral(
        "The saved checkpoint has been restored. Application repair and confirmation must finish before opening the "
        "show.");
  } else {
    *message = QStringLiteral(
        "An update repair needs review before opening the show. Your current recovery data has been preserved.");
  }
  return true;
}

QString repairWindowSelfCheckPath() {
  if (qEnvironmentVariableIsEmpty("KOLO_UI_SMOKE_DATA_ROOT")) return {};
  return qEnvironmentVariable("KOLO_UPDATE_REPAIR_SMOKE_PATH").trimmed();
}

}  // namespace kolo::qtquick

// sonmill_worker_probe structure PATH
// sonmill_worker_probe mp4-plan PATH list|track|title|edit [TITLE | TITLE@SECONDS]...
// sonmill_worker_probe mp4-copy PATH DESTINATION list|track|title|edit [TITLE | TITLE@SECONDS]...
// A plan is made from a fresh check of PATH; a copy writes that plan, reviewed.
#include "probe_commands.h"

#include "structure/mp4_chapter_copy.h"
#include "structure/mp4_chapter_plans.h"
#include "structure/structure_check.h"
#include "worker/json_variant.h"

#include <iostream>

namespace {

int print(const QVariantMap& output, bool ok) {
  std::cout << sonmill::toJson(output).dump() << '\n';
  return ok ? 0 : 1;
}

QVariantMap planOf(const QString& kind, const QVariantMap& report, const QStringList& values) {
  QVariantList titles;
  QVariantList entries;
  for (const QString& value : values) {
    titles.append(value);
    entries.append(QVariantMap{{"title", value.section('@', 0, -2)}, {"startTime", value.section('@', -1).toDouble()}});
  }
  if (kind == "list") return sonmill::planMp4ChapterListRepair(report);
  if (kind == "track") return sonmill::planMp4ChapterTrackRepair(report);
  if (kind == "title") return sonmill::planMp4ChapterTitleEdit(report, titles);
  return sonmill::planMp4ChapterEditEntries(report, entries);
}

}  // namespace

int runStructureProbe(const QString& command, const QStringList& arguments) {
  const bool copy = command == "mp4-copy";
  const int kindAt = copy ? 2 : 1;
  if (arguments.isEmpty() || (command != "structure" && arguments.size() <= kindAt)) return 2;
  const QString kind = command == "structure" ? QString() : arguments[kindAt];
  if (!kind.isEmpty() && kind != "list" && kind != "track" && kind != "title" && kind != "edit") return 2;
  const auto cancel = std::make_shared<sonmill::JobCancelFlag>(false);
  const sonmill::FileResult check = sonmill::checkFileStructure(arguments[0], cancel);
  if (command == "structure" || !check.ok)
    return print({{"ok", check.ok}, {"cancelled", check.cancelled}, {"message", check.message},
                  {"report", check.structureReport}},
                 check.ok);
  const QVariantMap plan = planOf(kind, check.structureReport, arguments.mid(kindAt + 1));
  if (!copy || !plan.value("ok").toBool()) return print(plan, plan.value("ok").toBool());
  QVariantMap request = plan.value("request").toMap();
  request.insert("reviewed", true);
  const QString destination = arguments[1];
  const sonmill::FileResult result = kind == "list"    ? sonmill::saveMp4ChapterListCopy(request, destination, cancel)
                                     : kind == "title" ? sonmill::saveMp4ChapterTitleCopy(request, destination, cancel)
                                     : kind == "edit"  ? sonmill::saveMp4ChapterEditCopy(request, destination, cancel)
                                                       : sonmill::saveMp4ChapterCopy(request, destination, cancel);
  return print({{"ok", result.ok}, {"cancelled", result.cancelled}, {"message", result.message},
                {"path", result.outputPath}, {"report", result.structureReport}},
               result.ok);
}

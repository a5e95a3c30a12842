// Test driver: one bundle job on a real bundle, its result as one JSON object.
//   sonmill_bundle_check open|render|export|save BUNDLE [DEST] [--plan FILE] [--allow-unsupported]
// --plan FILE holds an edit section as a bundle manifest stores it.
#include "bundle/bundle_jobs.h"
#include "bundle/bundle_mix.h"
#include "bundle/bundle_open.h"
#include "bundle/bundle_plan.h"
#include "bundle/bundle_save.h"

#include <QCoreApplication>

#include <iostream>

namespace {

using namespace sonmill;
using kolo::json::Value;

int usage() {
  std::cerr << "usage: sonmill_bundle_check open|render|export|save BUNDLE [DEST] [--plan FILE] [--allow-unsupported]\n";
  return 2;
}

Value bundleJson(const BundleResult& result) {
  Value tracks = Value::array();
  for (const BundleTrack& track : result.bundle.tracks)
    tracks.push_back({{"id", track.id.toStdString()},
                      {"name", track.name.toStdString()},
                      {"path", track.path.toStdString()},
                      {"channel", track.channel},
                      {"available", track.available},
                      {"eqModeled", track.eqModeled},
                      {"durationMs", track.durationMs},
                      {"eqPoints", track.eqPoints.size()}});
  Value warnings = Value::array();
  for (const QString& warning : result.bundle.warnings) warnings.push_back(warning.toStdString());
  return {{"ok", result.ok},
          {"message", result.message.toStdString()},
          {"savedPath", result.savedPath.toStdString()},
          {"rootPath", result.bundle.rootPath.toStdString()},
          {"sourceDuration", result.bundle.sourceDuration},
          {"assets", result.bundle.assets.size()},
          {"cdg", result.bundle.cdgRenderer != nullptr},
          {"spans", result.bundle.plan.spans.size()},
          {"warnings", warnings},
          {"tracks", tracks}};
}

Value renderJson(const AudioJobResult& result) {
  return {{"ok", result.ok},
          {"message", result.message.toStdString()},
          {"outputPath", result.outputPath.toStdString()},
          {"durationMs", result.durationMs},
          {"peak", result.peak}};
}

int print(const Value& result) {
  std::cout << result.dump() << '\n';
  return result["ok"].get<bool>() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  QStringList arguments = application.arguments().mid(1);
  if (arguments.size() < 2) return usage();
  const QString command = arguments.takeFirst();
  const QString folder = arguments.takeFirst();
  QString destination;
  if (!arguments.isEmpty() && !arguments.first().startsWith("--")) destination = arguments.takeFirst();
  QString planPath;
  bool allowUnsupported = false;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "--allow-unsupported") {
      allowUnsupported = true;
    } else if (arguments[i] == "--plan" && i + 1 < arguments.size()) {
      planPath = arguments[++i];
    } else {
      return usage();
    }
  }
  if (command != "open" && destination.isEmpty()) return usage();

  const auto cancel = std::make_shared<JobCancelFlag>(false);
  const BundleResult opened = openRecordingBundle(folder, cancel);
  if (!opened.ok || command == "open") return print(bundleJson(opened));
  BundleEditPlan plan = opened.bundle.plan;
  if (!planPath.isEmpty()) {
    QString message;
    const Value section = readBundleJson(planPath, message);
    if (message.isEmpty()) readBundleEditSection(section, opened.bundle.tracks, plan, message);
    if (!message.isEmpty()) return print(bundleJson(bundleFailure(message)));
  }
  if (command == "render")
    return print(renderJson(renderBundleMix(opened.bundle, plan, destination, allowUnsupported, cancel)));
  if (command == "export")
    return print(renderJson(exportBundleMix(opened.bundle, plan, destination, allowUnsupported, cancel)));
  if (command == "save") return print(bundleJson(saveBundleCopy(opened.bundle, plan, destination, cancel)));
  return usage();
}

// sonmill_worker_probe rename [--template TEXT] [--rule KEY=VALUE]... [--no-cdg] [--apply] [--undo] PATH...
#include "probe_commands.h"

#include "worker/json_variant.h"
#include "worker/rename_jobs.h"

#include <iostream>

namespace {

QVariantMap renameReport(const sonmill::RenameResult& result) {
  QVariantList rows;
  for (const sonmill::RenameItem& item : result.items) rows.append(item.row);
  return {{"error", result.error}, {"rows", rows}, {"movedPaths", result.movedPaths}};
}

}  // namespace

int runRenameProbe(const QStringList& arguments) {
  QVariantMap rules;
  QStringList paths;
  bool pairCdg = true;
  bool apply = false;
  bool undo = false;
  for (int at = 0; at < arguments.size(); ++at) {
    const QString& option = arguments[at];
    const bool hasValue = at + 1 < arguments.size();
    if (option == "--template" && hasValue) {
      rules.insert("template", arguments[++at]);
    } else if (option == "--rule" && hasValue) {
      const QString pair = arguments[++at];
      rules.insert(pair.section('=', 0, 0), pair.section('=', 1));
    } else if (option == "--no-cdg") {
      pairCdg = false;
    } else if (option == "--apply") {
      apply = true;
    } else if (option == "--undo") {
      undo = true;
    } else {
      paths.append(option);
    }
  }
  const auto cancel = std::make_shared<sonmill::JobCancelFlag>(false);
  const sonmill::RenameResult review = sonmill::reviewRenames(paths, rules, pairCdg, cancel);
  QVariantMap output{{"review", renameReport(review)}};
  if (apply && review.error.isEmpty()) {
    const sonmill::RenameResult applied = sonmill::applyRenames(review.items, cancel);
    output.insert("apply", renameReport(applied));
    if (undo && !applied.journal.isEmpty()) {
      const sonmill::RenameResult undoReview = sonmill::reviewRenameUndo(applied.journal, cancel);
      output.insert("undoReview", renameReport(undoReview));
      output.insert("undo", renameReport(sonmill::applyRenames(undoReview.items, cancel)));
    }
  }
  std::cout << sonmill::toJson(output).dump() << '\n';
  return review.error.isEmpty() ? 0 : 1;
}

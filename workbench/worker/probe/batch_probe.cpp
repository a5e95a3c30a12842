// sonmill_worker_probe batch [--set KEY=VALUE | --clear KEY | --clean KEY]... [--backup] [--allow-empty]
//                            [--review-only] PATH...
#include "probe_commands.h"

#include "worker/batch_jobs.h"
#include "worker/json_variant.h"

#include <iostream>

namespace {

QVariantMap batchReport(const sonmill::BatchResult& result) {
  QVariantList rows;
  for (const sonmill::BatchItem& item : result.items) rows.append(item.row);
  return {{"error", result.error}, {"rows", rows}};
}

}  // namespace

int runBatchProbe(const QStringList& arguments) {
  QVariantMap operations;
  QStringList paths;
  sonmill::WriteOptions options;
  options.backupBeforeWrite = false;
  bool reviewOnly = false;
  for (int at = 0; at < arguments.size(); ++at) {
    const QString& option = arguments[at];
    const bool hasValue = at + 1 < arguments.size();
    if (option == "--set" && hasValue) {
      const QString pair = arguments[++at];
      operations.insert(pair.section('=', 0, 0), QVariantMap{{"action", "set"}, {"value", pair.section('=', 1)}});
    } else if ((option == "--clear" || option == "--clean") && hasValue) {
      operations.insert(arguments[++at], QVariantMap{{"action", option.mid(2)}});
    } else if (option == "--backup") {
      options.backupBeforeWrite = true;
    } else if (option == "--allow-empty") {
      options.preventEmptyWrite = false;
    } else if (option == "--review-only") {
      reviewOnly = true;
    } else {
      paths.append(option);
    }
  }
  const auto cancel = std::make_shared<sonmill::JobCancelFlag>(false);
  const sonmill::BatchResult review = sonmill::reviewBatch(paths, operations, options, cancel);
  QVariantMap output{{"review", batchReport(review)}};
  if (!reviewOnly && review.error.isEmpty())
    output.insert("apply", batchReport(sonmill::applyBatch(review.items, options, cancel)));
  std::cout << sonmill::toJson(output).dump() << '\n';
  return review.error.isEmpty() ? 0 : 1;
}

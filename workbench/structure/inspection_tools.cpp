#include "structure/inspection_tools.h"

#include "inspection/tool_runner.h"

namespace sonmill {

InspectionRun runInspectionTool(const QString& program, const QStringList& arguments, qint64 timeLimitMs,
                                const CancelFlagRef& cancel) {
  InspectionRun run;
  if (program.isEmpty()) {
    run.message = QStringLiteral("Required inspection tool is unavailable.");
    return run;
  }
  if (cancelRequested(cancel)) {
    run.message = kCancelledMessage;
    return run;
  }
  const ToolBounds bounds{2000, 50, timeLimitMs, kInspectionOutputCap, kInspectionErrorCap, 2000};
  const ToolRun tool = runInspectionTool(program, arguments, bounds, cancel);
  run.standardOutput = tool.output;
  run.standardError = tool.error;
  if (!tool.started) {
    run.message = QStringLiteral("Inspection tool could not start.");
    return run;
  }
  // The flag is read again after the kill and its wait, and a run that ended
  // in the slice where the flag was set still counts as cancelled.
  if (tool.bounded || cancelRequested(cancel)) {
    run.message = cancelRequested(cancel) ? kCancelledMessage
                                          : QStringLiteral("Inspection exceeded its time or diagnostic bounds.");
    return run;
  }
  run.ran = tool.normalExit;
  run.passed = run.ran && tool.exitCode == 0;
  if (!run.ran) run.message = QStringLiteral("Inspection tool terminated abnormally.");
  return run;
}

QVariantMap inspectionVerdict(const InspectionRun& run) {
  const char* status = run.passed ? "passed" : run.ran ? "failed" : "unverified";
  return {{"status", status},
          {"detail", run.message.isEmpty() ? QString::fromUtf8(run.standardError) : run.message}};
}

QStringList streamProbeArguments(const QString& canonicalPath) {
  return {"-v",  "error", "-protocol_whitelist", "file", "-show_streams", "-show_format", "-show_chapters",
          "-of", "json",  canonicalPath};
}

QStringList strictDecodeArguments(const QString& canonicalPath) {
  return {"-nostdin", "-hide_banner", "-v",  "error", "-xerror", "-err_detect", "explode", "-protocol_whitelist",
          "file,pipe", "-i",          canonicalPath, "-map", "0:a:0", "-vn", "-sn", "-dn", "-f", "null", "-"};
}

}  // namespace sonmill

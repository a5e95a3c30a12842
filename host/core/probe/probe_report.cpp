#include "probe/probe_report.h"

#include "lyrics/lyric_views.h"
#include "native_calls/numeric.h"
#include "reply/json_writer.h"
#include "reply/number_text.h"

namespace kolo::core {
namespace {

constexpr std::string_view kWriteMetric = "PerformanceProbe.DiskWrite";
constexpr std::string_view kReadMetric = "PerformanceProbe.DiskRead";
constexpr std::string_view kTotalMetric = "PerformanceProbe.Total";

void clearMeasurements(PerformanceProbeSummary& summary) {
  summary.writePresent = false;
  summary.writeBytes = 0;
  summary.writeBytesPerSecond = 0.0;
  summary.writeBytesPerSecondInteger = 0;
  summary.readPresent = false;
  summary.readBytes = 0;
  summary.readBytesPerSecond = 0.0;
  summary.readBytesPerSecondInteger = 0;
  summary.readMayIncludeCache = false;
}

// Reads one member of a stored summary; false when present but malformed.
class SummaryReader {
 public:
  explicit SummaryReader(std::string_view object) : object_(object) {}

  bool flag(std::string_view name, bool& out) const {
    const auto token = jsonTokenRanges(object_, name);
    if (!token) return true;
    if (*token == "true" || *token == "false") {
      out = *token == "true";
      return true;
    }
    return false;
  }

  bool text(std::string_view name, std::string& out) const {
    const auto token = jsonTokenRanges(object_, name);
    if (!token) return true;
    auto decoded = decodeJsonString(*token);
    if (!decoded) return false;
    out = std::move(*decoded);
    return true;
  }

  bool count(std::string_view name, uint64_t& out) const {
    const auto token = jsonTokenRanges(object_, name);
    if (!token) return true;
    if (token->empty() || (*token)[0] < '0' || (*token)[0] > '9') return false;
    const Parsed<uint64_t> parsed = parseUnsignedText(*token);
    if (!parsed.ok) return false;
    out = parsed.value;
    return true;
  }

  bool real(std::string_view name, double& out) const {
    const auto token = jsonTokenRanges(object_, name);
    if (!token) return true;
    const auto value = readNumberText(*token);
    if (!value || *value < 0.0) return false;
    out = *value;
    return true;
  }

 private:
  std::string_view object_;
};

}  // namespace

PerformanceProbeSummary buildProbeSummary(const ProbeRunRecord& run, bool exported,
                                          const std::string& exportedPath) {
  PerformanceProbeSummary summary;
  summary.ok = run.ok;
  summary.status = run.ok ? "ok" : "error";
  summary.message = run.message;
  summary.exported = exported;
  summary.exportedPath = exportedPath;
  summary.payloadBytes = run.writeBytes;
  summary.payloadLabel = formatByteSize(run.writeBytes);
  for (const PerformanceProbeMetric& metric : run.metrics) {
    if (metric.name == kWriteMetric) {
      summary.writePresent = true;
      summary.writeBytes = metric.bytes;
      summary.writeBytesPerSecond = metric.bytesPerSecond;
      summary.writeBytesPerSecondInteger = nearestCount(metric.bytesPerSecond);
    } else if (metric.name == kReadMetric) {
      summary.readPresent = true;
      summary.readBytes = metric.bytes;
      summary.readBytesPerSecond = metric.bytesPerSecond;
      summary.readBytesPerSecondInteger = nearestCount(metric.bytesPerSecond);
    } else if (metric.name == kTotalMetric) {
      summary.totalMilliseconds = metric.milliseconds;
    }
  }
  summary.readMayIncludeCache = summary.writePresent && summary.readPresent &&
                                summary.writeBytesPerSecond > 0.0 &&
                                summary.readBytesPerSecond >= 4.0 * summary.writeBytesPerSecond;
  if (!summary.ok) clearMeasurements(summary);
  return summary;
}

std::string probeReportJson(const ProbeRunRecord& run, const PerformanceProbeSummary& summary,
                            const std::string& archivedPath) {
  std::string out;
  out.reserve(2048);
  JsonWriter json(out);
  json.beginObject();
  json.key("status").text(summary.status);
  json.key("message").text(summary.message);
  json.key("kind").text("performance_probe");
  json.key("schemaVersion").count(1);
  json.key("platform").text("linux");
  json.key("summary").beginObject();
  json.key("ok").boolean(summary.ok);
  json.key("status").text(summary.status);
  json.key("message").text(summary.message);
  json.key("exported").boolean(summary.exported);
  json.key("exportedPath").text(summary.exportedPath);
  json.key("writePresent").boolean(summary.writePresent);
  json.key("writeBytes").count(summary.writeBytes);
  json.key("writeBytesPerSecond").general(summary.writeBytesPerSecond);
  json.key("writeBytesPerSecondInteger").count(summary.writeBytesPerSecondInteger);
  json.key("readPresent").boolean(summary.readPresent);
  json.key("readBytes").count(summary.readBytes);
  json.key("readBytesPerSecond").general(summary.readBytesPerSecond);
  json.key("readBytesPerSecondInteger").count(summary.readBytesPerSecondInteger);
  json.key("totalMilliseconds").general(summary.totalMilliseconds);
  json.key("payloadBytes").count(summary.payloadBytes);
  json.key("payloadLabel").text(summary.payloadLabel);
  json.key("probeIdentity").text(summary.probeIdentity);
  json.key("readMayIncludeCache").boolean(summary.readMayIncludeCache);
  json.key("readCacheHint").text(summary.readMayIncludeCache ? "may include OS cache" : "");
  json.endObject();
  json.key("exportedPath").text(summary.exportedPath);
  json.key("archivedPath").text(summary.exported ? archivedPath : std::string());
  json.key("diagnosticsDirectory").text(run.diagnosticsDirectory.string());
  json.key("targetDirectory").text(run.targetDirectory.string());
  json.key("configuration").beginObject();
  json.key("writeBytes").count(run.writeBytes);
  json.key("blockBytes").count(run.blockBytes);
  json.key("skipWriteTest").boolean(run.skipWriteTest);
  json.endObject();
  json.key("memory").beginObject();
  json.key("residentStartBytes").count(run.residentStartBytes);
  json.key("residentEndBytes").count(run.residentEndBytes);
  json.endObject();
  json.key("disk").beginObject();
  json.key("availableBeforeBytes").count(run.availableBeforeBytes);
  json.key("availableAfterBytes").count(run.availableAfterBytes);
  json.endObject();
  json.key("metrics").beginArray();
  for (const PerformanceProbeMetric& metric : run.metrics) {
    json.beginObject();
    json.key("name").text(metric.name);
    json.key("milliseconds").general(metric.milliseconds);
    json.key("bytes").count(metric.bytes);
    json.key("bytesPerSecond").general(metric.bytesPerSecond);
    json.key("detail").text(metric.detail);
    json.endObject();
  }
  json.endArray();
  json.endObject();
  return out;
}

PerformanceProbeSummary parsePerformanceProbeSummary(std::string_view report) {
  const auto object = jsonTokenRanges(report, "summary");
  if (!object || object->empty() || object->front() != '{') return {};
  const SummaryReader read(*object);
  PerformanceProbeSummary s;
  const bool valid =
      read.flag("ok", s.ok) && read.text("status", s.status) && read.text("message", s.message) &&
      read.flag("exported", s.exported) && read.text("exportedPath", s.exportedPath) &&
      read.flag("writePresent", s.writePresent) && read.count("writeBytes", s.writeBytes) &&
      read.real("writeBytesPerSecond", s.writeBytesPerSecond) &&
      read.count("writeBytesPerSecondInteger", s.writeBytesPerSecondInteger) &&
      read.flag("readPresent", s.readPresent) && read.count("readBytes", s.readBytes) &&
      read.real("readBytesPerSecond", s.readBytesPerSecond) &&
      read.count("readBytesPerSecondInteger", s.readBytesPerSecondInteger) &&
      read.real("totalMilliseconds", s.totalMilliseconds) &&
      read.count("payloadBytes", s.payloadBytes) && read.text("payloadLabel", s.payloadLabel) &&
      read.text("probeIdentity", s.probeIdentity) &&
      read.flag("readMayIncludeCache", s.readMayIncludeCache);
  if (!valid) return {};
  if (s.status.empty()) s.status = s.ok ? "ok" : "error";
  if (s.probeIdentity.empty()) s.probeIdentity = "core-managed";
  return s;
}

}  // namespace kolo::core

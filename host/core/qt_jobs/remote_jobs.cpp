#include "qt_jobs/remote_jobs.h"

#include "paths/absolute_path.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <limits>
#include <optional>

namespace kolo::core {
namespace {

const char* const kNotRemote = "This operation is not available as a remote job yet";
const char* const kStillRunning = "Operation job is still running";
const char* const kForgotten = "Operation job forgotten";

std::string utf8(const QString& text) { return text.toStdString(); }

json::Value statusMessage(std::string_view status, std::string_view message) {
  json::Value body = json::Value::object();
  body["status"] = status;
  body["message"] = message;
  return body;
}

RouteReply reply(int httpStatus, std::string_view status, std::string_view message) {
  return RouteReply{httpStatus, statusMessage(status, message)};
}

QString statusUrl(const std::string& id) { return QStringLiteral("/api/jobs/%1").arg(QString::fromStdString(id)); }

// Digits only, within 64 bits.
std::optional<uint64_t> unsignedDecimal(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  uint64_t value = 0;
  for (const QChar c : text) {
    if (c < u'0' || c > u'9') return std::nullopt;
    const uint64_t digit = static_cast<uint64_t>(c.unicode() - u'0');
    if (value > (std::numeric_limits<uint64_t>::max() - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

QString isoNowUtc() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs); }

bool isRunning(const json::Value& record) {
  const auto it = record.find("state");
  return it != record.end() && it->is_string() && it->get<std::string>() == "running";
}

const char* stateWord(int state) {
  switch (state) {
    case 0: return "queued";
    case 1: return "running";
    case 2: return "succeeded";
    default: return "failed";
  }
}

}  // namespace

json::Value jobErrorJson(std::string_view status, std::string_view message) { return statusMessage(status, message); }

RemoteJsonBody remoteJsonBodyObject(std::string_view body) {
  RemoteJsonBody result;
  auto parsed = json::read_document(body);
  if (parsed && parsed.value->is_object()) {
    result.ok = true;
    result.object = std::move(*parsed.value);
  } else {
    result.error = reply(400, "error", "Job payload must be a JSON object");
  }
  return result;
}

QString removeControlCharacters(QString text) {
  text.removeIf([](QChar c) {
    const char16_t u = c.unicode();
    return (u <= 0x08) || u == 0x0B || u == 0x0C || (u >= 0x0E && u <= 0x1F) || u == 0x7F;
  });
  return text;
}

RemoteJobRequest parseRemoteJobRequest(const json::Value& body, int nameLimit) {
  RemoteJobRequest request;
  QString name;
  const auto operation = body.find("operation");
  const auto alias = body.find("name");
  if (operation != body.end() && operation->is_string()) {
    name = QString::fromStdString(operation->get<std::string>());
  } else if (alias != body.end() && alias->is_string()) {
    name = QString::fromStdString(alias->get<std::string>());
  }
  request.operation = removeControlCharacters(name.left(nameLimit)).trimmed();
  const auto parameters = body.find("parameters");
  if (parameters != body.end() && parameters->is_object()) request.parameters = *parameters;
  if (request.operation.isEmpty()) {
    request.error = reply(400, "error", "Missing operation");
    return request;
  }
  request.ok = true;
  return request;
}

RemoteJobClass classifyRemoteJobRequest(const json::Value& body, int nameLimit,
                                        const std::function<bool(const QString&)>& isCore) {
  RemoteJobClass result;
  result.request = parseRemoteJobRequest(body, nameLimit);
  if (!result.request.ok) {
    result.error = result.request.error;
  } else if (isCore(result.request.operation)) {
    result.admitted = result.coreJob = true;
  } else if (isAppOwnedOperation(result.request.operation)) {
    result.admitted = true;
  } else {
    result.error = reply(409, "busy", kNotRemote);
  }
  return result;
}

bool isCoreJobOperation(const QString& operation) { return operation == QLatin1String("performance_probe"); }

bool isAppOwnedOperation(const QString& operation) {
  return operation == QLatin1String("media_rebuild_library") ||
         operation == QLatin1String("replace_library_from_folder");
}

QString jsonValueText(const json::Value& value) {
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  if (value.is_boolean()) return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
  if (value.is_number()) return QString::number(value.get<double>(), 'g', 16);
  if (value.is_object()) return QString::fromStdString(json::dump_compact(value));
  return QStringLiteral("{}");
}

bool isAbsoluteMediaFolderPath(const QString& path) {
  const QString trimmed = path.trimmed();
  return !trimmed.isEmpty() && isAbsoluteLocalPath(utf8(trimmed));
}

RouteReply submitOperationJob(kolo_operation_job_queue* queue, const QString& operation,
                              const json::Value& parameters) {
  if (queue == nullptr) return reply(503, "error", "Operation job queue is unavailable");
  kolo_operation_job_queue_clear_parameters(queue);
  for (const auto& [key, value] : parameters.items()) {
    const std::string name = utf8(QString::fromStdString(key).left(kRemoteJobKeyLimit));
    const std::string text = utf8(removeControlCharacters(jsonValueText(value).left(kRemoteJobValueLimit)).trimmed());
    kolo_operation_job_queue_set_parameter(queue, name.c_str(), text.c_str());
  }
  const uint64_t id = kolo_operation_job_submit(queue, utf8(operation).c_str());
  if (id == 0) return reply(503, "busy", kolo_operation_job_queue_last_error(queue));
  const std::string idText = std::to_string(id);
  RouteReply accepted{202, json::Value::object()};
  accepted.body["status"] = "accepted";
  accepted.body["jobId"] = idText;
  accepted.body["statusUrl"] = utf8(statusUrl(idText));
  return accepted;
}

RouteReply operationJobStatusJson(kolo_operation_job_queue* queue, const QString& idText, bool forget) {
  const auto id = unsignedDecimal(idText);
  if (!id) return reply(400, "error", "Invalid job id");
  if (queue == nullptr || kolo_operation_job_query(queue, *id) == 0) {
    return reply(404, "missing", "Operation job not found");
  }
  const int state = kolo_operation_job_state(queue);
  if (forget) {
    if (state > 1 && kolo_operation_job_forget(queue, *id) == 1) return reply(200, "ok", kForgotten);
    return reply(409, "busy", kStillRunning);
  }
  RouteReply status{202, json::Value::object()};
  status.body["status"] = stateWord(state);
  status.body["jobId"] = std::to_string(kolo_operation_job_id(queue));
  status.body["operation"] = std::string(kolo_operation_job_operation(queue));
  if (state == 2 || state == 3) {
    const int code = kolo_operation_job_status_code(queue);
    status.body["resultStatus"] = std::string(kolo_operation_job_status_text(queue));
    status.body["statusCode"] = code;
    status.body["message"] = std::string(kolo_operation_job_message(queue));
    auto result = json::read_document(kolo_operation_job_result_json(queue));
    if (result && result.value->is_object()) status.body["result"] = std::move(*result.value);
    status.httpStatus = code > 200 ? code : 200;
  }
  return status;
}

QString exportFilePath(const QString& raw, const QString& defaultExtension) {
  QString path = raw.trimmed();
  const QUrl url(path, QUrl::StrictMode);
  if (url.isValid() && url.isLocalFile()) path = url.toLocalFile();
  if (path.isEmpty()) return {};
  if (QFileInfo(path).suffix().isEmpty()) path += QLatin1Char('.') + defaultExtension;
  return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool isSafeExportTarget(const QString& destination, const QStringList& protectedPaths) {
  if (destination.isEmpty()) return false;
  const QString target = QDir::cleanPath(QFileInfo(destination).absoluteFilePath());
  for (const QString& entry : protectedPaths) {
    if (entry.isEmpty()) continue;
    const QString cleaned = QDir::cleanPath(QFileInfo(entry).absoluteFilePath());
    if (cleaned.isEmpty()) continue;
    if (cleaned.compare(target, Qt::CaseInsensitive) == 0) return false;
  }
  return true;
}

json::Value appOwnedJobAcceptedJson(const std::string& id) {
  json::Value body = json::Value::object();
  body["status"] = "accepted";
  body["jobId"] = id;
  body["statusUrl"] = utf8(statusUrl(id));
  return body;
}

QString appOwnedJobQueuedMessage(const QString& operation) {
  return operation == QLatin1String("replace_library_from_folder") ? QStringLiteral("Media folder replacement queued")
                                                                    : QStringLiteral("Media library rebuild queued");
}

void pruneAppOwnedJobs(AppOwnedJobTable& table, int limit) {
  const auto bound = static_cast<size_t>(limit < 0 ? 0 : limit);
  for (auto it = table.begin(); table.size() >= bound && it != table.end();) {
    it = isRunning(it->second) ? std::next(it) : table.erase(it);
  }
}

AppOwnedSubmission submitAppOwnedJob(AppOwnedJobTable& table, int64_t& nextId, const QString& operation,
                                     const json::Value& parameters, const AppOwnedJobConditions& conditions) {
  AppOwnedSubmission submission;
  if (!isAppOwnedOperation(operation)) {
    submission.reply = reply(409, "busy", kNotRemote);
    return submission;
  }
  if (conditions.refreshInProgress) {
    submission.reply = reply(409, "busy", "A media library refresh is already in progress");
    return submission;
  }
  if (conditions.playing || !conditions.queueEmpty || !conditions.currentPathEmpty) {
    submission.reply =
        reply(409, "busy", "Stop playback and clear the active event before rebuilding the media library remotely");
    return submission;
  }
  pruneAppOwnedJobs(table, conditions.retentionLimit);
  if (table.size() >= static_cast<size_t>(conditions.retentionLimit < 0 ? 0 : conditions.retentionLimit)) {
    submission.reply = reply(503, "busy", "Too many app-owned operation jobs are retained");
    return submission;
  }
  QString folder = conditions.primaryMediaFolder;
  if (operation == QLatin1String("replace_library_from_folder")) {
    const auto path = parameters.find("path");
    folder = path != parameters.end() && path->is_string()
                 ? QString::fromStdString(path->get<std::string>()).trimmed()
                 : QString();
    if (!conditions.isAbsolute(folder)) {
      submission.reply = reply(400, "error", "Media folder must be an absolute path");
      return submission;
    }
  }
  if (!conditions.folderExists(folder)) {
    submission.reply = reply(404, "error", "Media folder does not exist");
    return submission;
  }
  const std::string id = std::to_string(nextId);
  ++nextId;
  json::Value record = json::Value::object();
  record["id"] = id;
  record["jobId"] = id;
  record["operation"] = utf8(operation);
  record["state"] = "running";
  record["status"] = "running";
  record["statusCode"] = 202;
  record["message"] = utf8(appOwnedJobQueuedMessage(operation));
  record["submittedAt"] = utf8(isoNowUtc());
  table[id] = std::move(record);
  submission.reply = RouteReply{202, appOwnedJobAcceptedJson(id)};
  submission.created = true;
  submission.jobId = id;
  submission.folder = folder;
  return submission;
}

AppOwnedStart startAppOwnedJob(AppOwnedJobTable& table, std::string& currentJobId, AppOwnedSubmission submission,
                               const std::function<QString()>& statusText,
                               const std::function<void(const QString&)>& start,
                               const std::function<bool()>& started) {
  AppOwnedStart result{std::move(submission.reply), submission.created};
  if (!submission.created) return result;
  currentJobId = submission.jobId;
  start(submission.folder);
  if (!started()) {
    table.erase(submission.jobId);
    currentJobId.clear();
    result.reply = reply(422, "error", utf8(statusText()));
  }
  return result;
}

KoloRemoteAppJobHttpResult appOwnedJobStatus(AppOwnedJobTable& table, const QString& idText, bool forget,
                                             int64_t progressProcessed, int64_t progressTotal) {
  KoloRemoteAppJobHttpResult result;
  const auto it = table.find(utf8(idText));
  if (it == table.end()) return result;
  result.handled = true;
  if (forget) {
    if (isRunning(it->second)) {
      result.httpStatus = 409;
      result.body = statusMessage("busy", kStillRunning);
    } else {
      table.erase(it);
      result.httpStatus = 200;
      result.body = statusMessage("ok", kForgotten);
    }
    return result;
  }
  result.body = it->second;
  if (isRunning(it->second)) {
    result.body["progressProcessed"] = progressProcessed;
    result.body["progressTotal"] = progressTotal;
    result.httpStatus = 202;
    return result;
  }
  result.httpStatus = 200;
  const auto code = it->second.find("statusCode");
  if (code != it->second.end() && code->is_number_integer()) {
    const auto value = code->get<int64_t>();
    if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
      result.httpStatus = static_cast<int>(value);
    }
  } else if (code != it->second.end() && code->is_number_float()) {
    const double value = code->get<double>();
    if (value == static_cast<double>(static_cast<int>(value))) result.httpStatus = static_cast<int>(value);
  }
  return result;
}

KoloRemoteAppJobHttpResult remoteJobStatus(AppOwnedJobTable& table, const QString& idText, bool forget,
                                           int64_t progressProcessed, int64_t progressTotal,
                                           kolo_operation_job_queue* queue) {
  auto appOwned = appOwnedJobStatus(table, idText, forget, progressProcessed, progressTotal);
  if (appOwned.handled) return appOwned;
  RouteReply core = operationJobStatusJson(queue, idText, forget);
  return KoloRemoteAppJobHttpResult{true, core.httpStatus, std::move(core.body)};
}

void completeAppOwnedJob(AppOwnedJobTable& table, std::string& currentJobId, const json::Value& completion) {
  if (currentJobId.empty()) return;
  const auto it = table.find(currentJobId);
  if (it != table.end() && completion.is_object()) {
    for (const auto& [key, value] : completion.items()) it->second[key] = value;
  }
  currentJobId.clear();
}

RouteReply remoteJobsRouteResponse(RemoteJobHost& host, std::string_view body) {
  const RemoteJsonBody parsed = remoteJsonBodyObject(body);
  if (!parsed.ok) return parsed.error;
  RemoteJobClass job = classifyRemoteJobRequest(parsed.object, kRemoteJobNameLimit, isCoreJobOperation);
  if (!job.admitted) return job.error;
  if (job.coreJob) return submitOperationJob(host.queue, job.request.operation, job.request.parameters);

  AppOwnedJobConditions conditions;
  conditions.primaryMediaFolder = host.mediaFolder();
  conditions.refreshInProgress = host.refreshInProgress();
  conditions.playing = host.playbackStatus() == QLatin1String("playing");
  conditions.queueEmpty = host.queueEmpty();
  conditions.currentPathEmpty = host.currentPath().isEmpty();
  conditions.folderExists = host.folderExists ? host.folderExists
                                              : [](const QString& folder) { return QFileInfo(folder).isDir(); };
  AppOwnedSubmission submission = submitAppOwnedJob(host.table, host.nextAppOwnedJobId, job.request.operation,
                                                    job.request.parameters, conditions);
  AppOwnedStart started = startAppOwnedJob(host.table, host.currentAppOwnedJobId, std::move(submission),
                                           host.statusText, host.startMediaIndexRebuild, host.refreshInProgress);
  if (started.recordCreated && host.refreshDiagnosticsRows) host.refreshDiagnosticsRows();
  return started.reply;
}

RouteReply remoteJobStatusRouteResponse(RemoteJobHost& host, const QString& path, const QString& method) {
  const QString prefix = QStringLiteral("/api/jobs/");
  const QString idText = path.startsWith(prefix) ? path.mid(prefix.size()) : QString();
  const bool forget = method == QLatin1String("DELETE");
  auto status = remoteJobStatus(host.table, idText, forget, host.progressProcessed(), host.progressTotal(), host.queue);
  return RouteReply{status.httpStatus, std::move(status.body)};
}

}  // namespace kolo::core

// The remote job routes of the singer request server: POST "/api/jobs"
// submits, GET and DELETE "/api/jobs/<id>" poll and forget. Core jobs run on
// the core's operation job queue; the two library operations are app-owned
// jobs that the operator state runs itself. Everything here runs on the GUI
// thread. Names and texts are measured in UTF-16 units, as the clients send.
#pragma once

#include "jobs/kolo_operation_jobs.h"
#include "json/json.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace kolo::core {

inline constexpr int kRemoteJobNameLimit = 128;
inline constexpr int kRemoteJobKeyLimit = 128;
inline constexpr int kRemoteJobValueLimit = 32768;

// An HTTP status and the JSON object sent with it.
struct RouteReply {
  int httpStatus = 200;
  json::Value body = json::Value::object();
};

// {"status": word, "message": text}
json::Value jobErrorJson(std::string_view status, std::string_view message);

// The body read as a JSON object, or the 400 reply.
struct RemoteJsonBody {
  bool ok = false;
  json::Value object = json::Value::object();
  RouteReply error;
};
RemoteJsonBody remoteJsonBodyObject(std::string_view body);

struct RemoteJobRequest {
  bool ok = false;
  RouteReply error;
  QString operation;
  json::Value parameters = json::Value::object();
};
// "operation" when it is a string (even empty), else "name"; cut to the
// limit, controls removed, trimmed. Parameters: the "parameters" object.
RemoteJobRequest parseRemoteJobRequest(const json::Value& body, int nameLimit = kRemoteJobNameLimit);

struct RemoteJobClass {
  bool admitted = false;
  bool coreJob = false;
  RouteReply error;
  RemoteJobRequest request;
};
RemoteJobClass classifyRemoteJobRequest(const json::Value& body, int nameLimit,
                                        const std::function<bool(const QString&)>& isCore);

bool isCoreJobOperation(const QString& operation);
bool isAppOwnedOperation(const QString& operation);

// Deletes the control characters U+0000-U+0008, U+000B, U+000C,
// U+000E-U+001F and U+007F (tab, LF and CR stay).
QString removeControlCharacters(QString text);

// The text of a parameter value: a string as it is, "true"/"false", a number
// with 16 significant digits, an object as compact JSON, anything else "{}".
QString jsonValueText(const json::Value& value);

// A trimmed, non-empty path that starts at the root.
bool isAbsoluteMediaFolderPath(const QString& path);

// Submits a core job through the queue handle (null: 503).
RouteReply submitOperationJob(kolo_operation_job_queue* queue, const QString& operation,
                              const json::Value& parameters);
// Polls (or with `forget`, forgets) a core job by its decimal id text.
RouteReply operationJobStatusJson(kolo_operation_job_queue* queue, const QString& idText, bool forget);

// The clean absolute path of an export destination (a local file URL is
// accepted), with "." and the default extension added when the name has no
// suffix; empty for an empty destination.
QString exportFilePath(const QString& raw, const QString& defaultExtension);
// False when the destination is empty or names, ignoring case, one of the
// protected paths.
bool isSafeExportTarget(const QString& destination, const QStringList& protectedPaths);

// App-owned jobs.
inline constexpr int64_t kFirstAppOwnedJobId = 4611686018427387904;  // 2^62
inline constexpr int kAppOwnedJobRetention = 64;

// Job id text to its record, in key order.
using AppOwnedJobTable = std::map<std::string, json::Value>;

json::Value appOwnedJobAcceptedJson(const std::string& id);
QString appOwnedJobQueuedMessage(const QString& operation);

// What the operator state knows when a submission arrives.
struct AppOwnedJobConditions {
  QString primaryMediaFolder;
  bool refreshInProgress = false;
  bool playing = false;
  bool queueEmpty = true;
  bool currentPathEmpty = true;
  int retentionLimit = kAppOwnedJobRetention;
  std::function<bool(const QString&)> isAbsolute = isAbsoluteMediaFolderPath;
  std::function<bool(const QString&)> folderExists;
};

struct AppOwnedSubmission {
  RouteReply reply;
  bool created = false;
  std::string jobId;
  QString folder;
};
AppOwnedSubmission submitAppOwnedJob(AppOwnedJobTable& table, int64_t& nextId, const QString& operation,
                                     const json::Value& parameters, const AppOwnedJobConditions& conditions);

struct AppOwnedStart {
  RouteReply reply;
  bool recordCreated = false;
};
// Runs the rebuild for a created record; a rebuild that did not start removes
// the record and answers 422 with the status text.
AppOwnedStart startAppOwnedJob(AppOwnedJobTable& table, std::string& currentJobId, AppOwnedSubmission submission,
                               const std::function<QString()>& statusText,
                               const std::function<void(const QString&)>& start,
                               const std::function<bool()>& started);

// While at least `limit` records are held, removes records that are not
// running, in table order. Running records always stay.
void pruneAppOwnedJobs(AppOwnedJobTable& table, int limit);

struct KoloRemoteAppJobHttpResult {
  bool handled = false;
  int httpStatus = 404;
  json::Value body = json::Value::object();
};
KoloRemoteAppJobHttpResult appOwnedJobStatus(AppOwnedJobTable& table, const QString& idText, bool forget,
                                             int64_t progressProcessed, int64_t progressTotal);
// The app-owned table first, then the core queue.
KoloRemoteAppJobHttpResult remoteJobStatus(AppOwnedJobTable& table, const QString& idText, bool forget,
                                           int64_t progressProcessed, int64_t progressTotal,
                                           kolo_operation_job_queue* queue);

// Writes the completion object's members into the record named by the slot
// and empties the slot.
void completeAppOwnedJob(AppOwnedJobTable& table, std::string& currentJobId, const json::Value& completion);

// The operator state's members and actions that the route handlers use.
struct RemoteJobHost {
  kolo_operation_job_queue* queue = nullptr;
  AppOwnedJobTable table;
  int64_t nextAppOwnedJobId = kFirstAppOwnedJobId;
  std::string currentAppOwnedJobId;

  std::function<QString()> mediaFolder;
  std::function<bool()> refreshInProgress;
  std::function<QString()> playbackStatus;
  std::function<bool()> queueEmpty;
  std::function<QString()> currentPath;
  std::function<QString()> statusText;
  std::function<void(const QString&)> startMediaIndexRebuild;
  std::function<int64_t()> progressProcessed;
  std::function<int64_t()> progressTotal;
  std::function<void()> refreshDiagnosticsRows;
  std::function<bool(const QString&)> folderExists;  // default: an existing directory
};

RouteReply remoteJobsRouteResponse(RemoteJobHost& host, std::string_view body);
RouteReply remoteJobStatusRouteResponse(RemoteJobHost& host, const QString& path, const QString& method);

}  // namespace kolo::core

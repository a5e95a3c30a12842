#include "qt_jobs/remote_jobs.h"

#include "../../../tests/support/wait_until.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <memory>
#include <thread>

namespace kolo::core {
namespace {

json::Value parse(std::string_view text) { return *json::read_document(text).value; }

struct QueueFree {
  void operator()(kolo_operation_job_queue* q) const { kolo_operation_job_queue_destroy(q); }
};
using Queue = std::unique_ptr<kolo_operation_job_queue, QueueFree>;

// Polls until the core job has finished.
RouteReply finishedStatus(kolo_operation_job_queue* queue, const std::string& id) {
  RouteReply status;
  EXPECT_TRUE(test::waitUntil([&] {
    status = operationJobStatusJson(queue, QString::fromStdString(id), false);
    return status.httpStatus != 202;
  })) << "job " << id << " did not finish";
  return status;
}

TEST(RemoteJobRequest, NameReading) {
  struct Case {
    const char* body;
    const char* operation;  // empty: refused with "Missing operation"
  };
  const std::string longName(200, 'p');
  const Case cases[] = {
      {R"({"operation":"","name":"performance_probe"})", ""},
      {R"({"name":"performance_probe"})", "performance_probe"},
      {R"({"operation":5,"name":"performance_probe"})", "performance_probe"},
      {R"({"operation":"  \u0001performance_probe\u007f \t"})", "performance_probe"},
      {R"({"operation":"a\u0000b"})", "ab"},
      {R"({})", ""},
      {R"({"operation":" \u0002 "})", ""},
  };
  for (const auto& c : cases) {
    const auto request = parseRemoteJobRequest(parse(c.body));
    EXPECT_EQ(request.operation.toStdString(), c.operation) << c.body;
    EXPECT_EQ(request.ok, c.operation[0] != '\0') << c.body;
    if (!request.ok) {
      EXPECT_EQ(request.error.httpStatus, 400);
      EXPECT_EQ(json::dump_compact(request.error.body), R"({"status":"error","message":"Missing operation"})");
    }
  }
  const auto cut = parseRemoteJobRequest(parse(R"({"operation":")" + longName + R"("})"));
  EXPECT_EQ(cut.operation.size(), 128);
  const auto refused = classifyRemoteJobRequest(parse(R"({"operation":")" + longName + R"("})"), 128,
                                                isCoreJobOperation);
  EXPECT_FALSE(refused.admitted);
  EXPECT_EQ(refused.error.httpStatus, 409);
  EXPECT_EQ(refused.error.body["message"], "This operation is not available as a remote job yet");
  EXPECT_TRUE(classifyRemoteJobRequest(parse(R"({"name":"performance_probe"})"), 128, isCoreJobOperation).coreJob);
  const auto app = classifyRemoteJobRequest(parse(R"({"name":"media_rebuild_library"})"), 128, isCoreJobOperation);
  EXPECT_TRUE(app.admitted);
  EXPECT_FALSE(app.coreJob);
  EXPECT_TRUE(parseRemoteJobRequest(parse(R"({"name":"x","parameters":[1]})")).parameters.empty());
}

TEST(RemoteJobRequest, BodyMustBeAnObject) {
  for (const char* body : {"[]", "3", "nope", "", "{\"a\":1} x"}) {
    const auto parsed = remoteJsonBodyObject(body);
    EXPECT_FALSE(parsed.ok) << body;
    EXPECT_EQ(parsed.error.httpStatus, 400);
    EXPECT_EQ(parsed.error.body["message"], "Job payload must be a JSON object");
  }
  EXPECT_TRUE(remoteJsonBodyObject("{}").ok);
}

TEST(JsonValueText, Forms) {
  const std::pair<const char*, const char*> cases[] = {
      {R"("text")", "text"},     {"true", "true"},          {"false", "false"},
      {"0.1", "0.1"},            {"1e21", "1e+21"},         {"10000000000000000", "1e+16"},
      {"999999999999999", "999999999999999"},              {"42", "42"},
      {"null", "{}"},            {"[1,2]", "{}"},           {R"({"b":1,"a":[2]})", R"({"b":1,"a":[2]})"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(jsonValueText(parse(value)).toStdString(), text) << value;
}

TEST(AbsoluteMediaFolderPath, LinuxRootMakesAbsolute) {
  EXPECT_TRUE(isAbsoluteMediaFolderPath("/srv/karaoke"));
  EXPECT_TRUE(isAbsoluteMediaFolderPath("  /srv "));
  EXPECT_TRUE(isAbsoluteMediaFolderPath("//server/share"));
  EXPECT_FALSE(isAbsoluteMediaFolderPath("srv/karaoke"));
  EXPECT_FALSE(isAbsoluteMediaFolderPath("   "));
  EXPECT_FALSE(isAbsoluteMediaFolderPath(""));
}

TEST(CoreJobRoutes, SubmitPollAndForget) {
  Queue queue(kolo_operation_job_queue_create());
  const auto accepted = submitOperationJob(queue.get(), "state", json::Value::object());
  ASSERT_EQ(accepted.httpStatus, 202);
  EXPECT_EQ(accepted.body["status"], "accepted");
  const std::string id = accepted.body["jobId"].get<std::string>();
  EXPECT_EQ(id, "1");
  EXPECT_EQ(accepted.body["statusUrl"], "/api/jobs/1");
  const auto done = finishedStatus(queue.get(), id);
  EXPECT_EQ(done.httpStatus, 200);
  EXPECT_EQ(done.body["status"], "succeeded");
  EXPECT_EQ(done.body["jobId"], "1");
  EXPECT_EQ(done.body["operation"], "state");
  EXPECT_EQ(done.body["resultStatus"], "ok");
  EXPECT_EQ(done.body["statusCode"], 200);
  EXPECT_TRUE(done.body["result"].is_object());

  const auto forgotten = operationJobStatusJson(queue.get(), "1", true);
  EXPECT_EQ(forgotten.httpStatus, 200);
  EXPECT_EQ(forgotten.body["message"], "Operation job forgotten");
  const auto again = operationJobStatusJson(queue.get(), "1", true);
  EXPECT_EQ(again.httpStatus, 404);
  EXPECT_EQ(json::dump_compact(again.body), R"({"status":"missing","message":"Operation job not found"})");
}

TEST(CoreJobRoutes, ErrorReplyPollsWithItsCode) {
  Queue queue(kolo_operation_job_queue_create());
  const auto accepted = submitOperationJob(queue.get(), "no_such_operation", json::Value::object());
  ASSERT_EQ(accepted.httpStatus, 202);
  const auto done = finishedStatus(queue.get(), accepted.body["jobId"].get<std::string>());
  EXPECT_GT(done.httpStatus, 200);
  EXPECT_EQ(done.body["statusCode"], done.httpStatus);
  EXPECT_EQ(done.body["resultStatus"], "error");
  EXPECT_EQ(done.body["status"], "succeeded");
}

TEST(CoreJobRoutes, Refusals) {
  EXPECT_EQ(submitOperationJob(nullptr, "state", json::Value::object()).httpStatus, 503);
  for (const char* id : {"abc", "", "12x", "-1", "18446744073709551616"}) {
    const auto status = operationJobStatusJson(nullptr, id, false);
    EXPECT_EQ(status.httpStatus, 400) << id;
    EXPECT_EQ(status.body["message"], "Invalid job id");
  }
  EXPECT_EQ(operationJobStatusJson(nullptr, "5", false).httpStatus, 404);

  Queue queue(kolo_operation_job_queue_create());
  // A key of 128 UTF-16 units that encodes to more than 128 bytes.
  json::Value parameters = json::Value::object();
  std::string key;
  for (int i = 0; i < 130; ++i) key += "\xc3\xa9";
  parameters[key] = "x";
  const auto rejected = submitOperationJob(queue.get(), "state", parameters);
  EXPECT_EQ(rejected.httpStatus, 503);
  EXPECT_EQ(rejected.body["status"], "busy");
  EXPECT_EQ(rejected.body["message"].get<std::string>().rfind("API parameter batch rejected: ", 0), 0u);
  // The next submission starts from a cleared batch.
  EXPECT_EQ(submitOperationJob(queue.get(), "state", json::Value::object()).httpStatus, 202);
  kolo_operation_job_queue_close(queue.get());
  const auto closed = submitOperationJob(queue.get(), "state", json::Value::object());
  EXPECT_EQ(closed.httpStatus, 503);
  EXPECT_EQ(closed.body["message"], "OperationJobQueue is closed");
}

TEST(CoreJobRoutes, ParameterValuesReachTheQueueCleaned) {
  Queue queue(kolo_operation_job_queue_create());
  json::Value parameters = json::Value::object();
  parameters["limit"] = 10000000000000000.0;
  parameters["flag"] = true;
  parameters["long"] = " \x01" + std::string(40000, 'v');
  const auto accepted = submitOperationJob(queue.get(), "state", parameters);
  ASSERT_EQ(accepted.httpStatus, 202);
  finishedStatus(queue.get(), accepted.body["jobId"].get<std::string>());
  // The handle kept the batch: a second submit sends the same parameters.
  EXPECT_EQ(kolo_operation_job_submit(queue.get(), "state"), 2u);
}

class AppOwnedJobs : public ::testing::Test {
 protected:
  AppOwnedJobConditions idle() {
    AppOwnedJobConditions c;
    c.primaryMediaFolder = dir_.path();
    c.folderExists = [](const QString& f) { return !f.isEmpty() && QDir(f).exists(); };
    return c;
  }
  AppOwnedSubmission submit(const QString& op, const json::Value& parameters = json::Value::object()) {
    return submitAppOwnedJob(table_, nextId_, op, parameters, idle());
  }

  QTemporaryDir dir_;
  AppOwnedJobTable table_;
  int64_t nextId_ = kFirstAppOwnedJobId;
  std::string current_;
};

TEST_F(AppOwnedJobs, IdsStartAtTwoToTheSixtySecond) {
  const auto first = submit("media_rebuild_library");
  ASSERT_EQ(first.reply.httpStatus, 202);
  EXPECT_EQ(first.jobId, "4611686018427387904");
  EXPECT_EQ(json::dump_compact(first.reply.body),
            R"({"status":"accepted","jobId":"4611686018427387904","statusUrl":"/api/jobs/4611686018427387904"})");
  const auto& record = table_.at(first.jobId);
  EXPECT_EQ(record["state"], "running");
  EXPECT_EQ(record["statusCode"], 202);
  EXPECT_EQ(record["message"], "Media library rebuild queued");
  EXPECT_TRUE(record["submittedAt"].get<std::string>().ends_with("Z"));
  const auto second = submit("replace_library_from_folder", parse(R"({"path":")" + dir_.path().toStdString() + R"("})"));
  EXPECT_EQ(second.jobId, "4611686018427387905");
  EXPECT_EQ(table_.at(second.jobId)["message"], "Media folder replacement queued");
}

TEST_F(AppOwnedJobs, RefusalOrder) {
  struct Case {
    const char* label;
    std::function<void(AppOwnedJobConditions&)> change;
    const char* operation;
    std::string parameters;
    int http;
    const char* message;
  };
  const std::string file = (dir_.path() + "/file.txt").toStdString();
  QFile(QString::fromStdString(file)).open(QIODevice::WriteOnly);
  const std::vector<Case> cases = {
      {"not app-owned", {}, "state", "{}", 409, "This operation is not available as a remote job yet"},
      {"refresh", [](auto& c) { c.refreshInProgress = true; c.playing = true; }, "media_rebuild_library", "{}", 409,
       "A media library refresh is already in progress"},
      {"playing", [](auto& c) { c.playing = true; }, "media_rebuild_library", "{}", 409,
       "Stop playback and clear the active event before rebuilding the media library remotely"},
      {"queue", [](auto& c) { c.queueEmpty = false; }, "media_rebuild_library", "{}", 409,
       "Stop playback and clear the active event before rebuilding the media library remotely"},
      {"relative", {}, "replace_library_from_folder", R"({"path":"media/kj"})", 400,
       "Media folder must be an absolute path"},
      {"no path", {}, "replace_library_from_folder", R"({"path":7})", 400, "Media folder must be an absolute path"},
      {"missing", {}, "replace_library_from_folder", R"({"path":"/no/such/kolo/folder"})", 404,
       "Media folder does not exist"},
      {"file", {}, "replace_library_from_folder", R"({"path":")" + file + R"("})", 404, "Media folder does not exist"},
      {"empty primary", [](auto& c) { c.primaryMediaFolder.clear(); }, "media_rebuild_library", "{}", 404,
       "Media folder does not exist"},
  };
  for (const auto& c : cases) {
    auto conditions = idle();
    if (c.change) c.change(conditions);
    const auto result = submitAppOwnedJob(table_, nextId_, c.operation, parse(c.parameters), conditions);
    EXPECT_EQ(result.reply.httpStatus, c.http) << c.label;
    EXPECT_EQ(result.reply.body["message"], c.message) << c.label;
    EXPECT_FALSE(result.created) << c.label;
  }
  EXPECT_TRUE(table_.empty());
  EXPECT_EQ(nextId_, kFirstAppOwnedJobId);
}

TEST_F(AppOwnedJobs, PruningKeepsRunningRecords) {
  for (int i = 0; i < 64; ++i) {
    const auto s = submit("media_rebuild_library");
    table_[s.jobId]["state"] = "succeeded";
  }
  EXPECT_EQ(submit("media_rebuild_library").reply.httpStatus, 202);
  EXPECT_EQ(table_.size(), 64u);  // pruned to 63, then one added

  AppOwnedJobTable running;
  int64_t next = kFirstAppOwnedJobId;
  for (int i = 0; i < 64; ++i) submitAppOwnedJob(running, next, "media_rebuild_library", json::Value::object(), idle());
  const auto full = submitAppOwnedJob(running, next, "media_rebuild_library", json::Value::object(), idle());
  EXPECT_EQ(full.reply.httpStatus, 503);
  EXPECT_EQ(full.reply.body["message"], "Too many app-owned operation jobs are retained");
  EXPECT_EQ(running.size(), 64u);
}

TEST_F(AppOwnedJobs, StartCompleteStatusAndForget) {
  QString startedWith;
  bool refreshing = false;
  auto start = [&](const QString& folder) {
    startedWith = folder;
    refreshing = true;
  };
  auto started = startAppOwnedJob(table_, current_, submit("media_rebuild_library"), [] { return QString(); }, start,
                                  [&] { return refreshing; });
  EXPECT_EQ(started.reply.httpStatus, 202);
  EXPECT_EQ(startedWith, dir_.path());
  const std::string id = current_;
  ASSERT_EQ(id, "4611686018427387904");

  auto status = appOwnedJobStatus(table_, QString::fromStdString(id), false, 10, 40);
  EXPECT_TRUE(status.handled);
  EXPECT_EQ(status.httpStatus, 202);
  EXPECT_EQ(status.body["progressProcessed"], 10);
  EXPECT_EQ(status.body["progressTotal"], 40);
  EXPECT_EQ(appOwnedJobStatus(table_, QString::fromStdString(id), true, 0, 0).httpStatus, 409);

  completeAppOwnedJob(table_, current_,
                      parse(R"({"state":"failed","status":"failed","statusCode":500,"resultStatus":"error",)"
                            R"("message":"Index load failed","result":{"indexed":0,"rebuilt":true,"path":""}})"));
  EXPECT_TRUE(current_.empty());
  status = appOwnedJobStatus(table_, QString::fromStdString(id), false, 10, 40);
  EXPECT_EQ(status.httpStatus, 500);
  EXPECT_EQ(status.body["message"], "Index load failed");
  EXPECT_FALSE(status.body.contains("progressProcessed"));

  const auto forgotten = remoteJobStatus(table_, QString::fromStdString(id), true, 0, 0, nullptr);
  EXPECT_EQ(forgotten.httpStatus, 200);
  EXPECT_EQ(forgotten.body["message"], "Operation job forgotten");
  const auto fallthrough = remoteJobStatus(table_, QString::fromStdString(id), true, 0, 0, nullptr);
  EXPECT_TRUE(fallthrough.handled);
  EXPECT_EQ(fallthrough.httpStatus, 404);
  EXPECT_EQ(fallthrough.body["message"], "Operation job not found");
}

TEST_F(AppOwnedJobs, RefusedStartAnswers422AndRemovesTheRecord) {
  const auto started = startAppOwnedJob(table_, current_, submit("media_rebuild_library"),
                                        [] { return QStringLiteral("Indexing already runs"); }, [](const QString&) {},
                                        [] { return false; });
  EXPECT_TRUE(started.recordCreated);
  EXPECT_EQ(started.reply.httpStatus, 422);
  EXPECT_EQ(json::dump_compact(started.reply.body), R"({"status":"error","message":"Indexing already runs"})");
  EXPECT_TRUE(table_.empty());
  EXPECT_TRUE(current_.empty());
  EXPECT_EQ(remoteJobStatus(table_, "4611686018427387904", false, 0, 0, nullptr).httpStatus, 404);
}

TEST(RemoteJobRoutes, HandlersThroughTheHost) {
  Queue queue(kolo_operation_job_queue_create());
  QTemporaryDir dir;
  RemoteJobHost host;
  host.queue = queue.get();
  bool refreshing = false;
  int diagnostics = 0;
  host.mediaFolder = [&] { return dir.path(); };
  host.refreshInProgress = [&] { return refreshing; };
  host.playbackStatus = [] { return QStringLiteral("stopped"); };
  host.queueEmpty = [] { return true; };
  host.currentPath = [] { return QString(); };
  host.statusText = [] { return QStringLiteral("ready"); };
  host.startMediaIndexRebuild = [&](const QString&) { refreshing = true; };
  host.progressProcessed = [] { return int64_t{3}; };
  host.progressTotal = [] { return int64_t{9}; };
  host.refreshDiagnosticsRows = [&] { ++diagnostics; };

  EXPECT_EQ(remoteJobsRouteResponse(host, "[1]").httpStatus, 400);
  const auto app = remoteJobsRouteResponse(host, R"({"operation":"media_rebuild_library"})");
  EXPECT_EQ(app.httpStatus, 202);
  EXPECT_EQ(diagnostics, 1);
  const auto poll = remoteJobStatusRouteResponse(host, "/api/jobs/4611686018427387904", "GET");
  EXPECT_EQ(poll.httpStatus, 202);
  EXPECT_EQ(poll.body["progressTotal"], 9);

  const auto core = remoteJobsRouteResponse(host, R"({"operation":"state"})");
  EXPECT_EQ(core.httpStatus, 409);
  EXPECT_EQ(remoteJobStatusRouteResponse(host, "/api/jobs/", "GET").httpStatus, 400);
  EXPECT_EQ(remoteJobStatusRouteResponse(host, "/api/jobs/7", "DELETE").httpStatus, 404);
}

TEST(ExportPaths, FilePathAndSafety) {
  const QString cwd = QDir::currentPath();
  EXPECT_EQ(exportFilePath("file:///tmp/out/list", "csv"), "/tmp/out/list.csv");
  EXPECT_EQ(exportFilePath("  /tmp//a/../songs.tar.gz ", "csv"), "/tmp/songs.tar.gz");
  EXPECT_EQ(exportFilePath("report", "pdf"), QDir::cleanPath(cwd + "/report.pdf"));
  EXPECT_EQ(exportFilePath("   ", "txt"), "");

  const QStringList protectedPaths = {"/media/kj/Song.mp3", "", "/media/kj/Song.cdg"};
  EXPECT_FALSE(isSafeExportTarget("/media/KJ/song.MP3", protectedPaths));
  EXPECT_FALSE(isSafeExportTarget("/media/kj/x/../Song.cdg", protectedPaths));
  EXPECT_TRUE(isSafeExportTarget("/media/kj/list.csv", protectedPaths));
  EXPECT_FALSE(isSafeExportTarget("", protectedPaths));
}

}  // namespace
}  // namespace kolo::core

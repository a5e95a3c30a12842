// Test-only driver: kolo_transport_check SCENARIO.json builds an event in the
// core, runs the scenario's steps on a real operator state and prints one
// JSON line per step. A step calls an invokable ("call", "args"), writes a
// property ("set", "value") or sends a local control request ("localControl",
// given this instance's token unless it names one); its "expect" object is
// compared with the line (and with any operator-state property it names); a
// mismatch exits 1.
#include "operator_state/operator_state.h"

#include "api/kolo_core.h"
#include "json/json.h"
#include "testing/scenario_steps.h"

#include <QJsonDocument>

#include <cmath>
#include <iostream>
#include <string>

namespace kolo::qtquick {

class OperatorStateTestAccess {
 public:
  explicit OperatorStateTestAccess(KoloQtQuickOperatorState& state) : state_(state) {}
  QJsonObject localControl(QJsonObject request, int& statusCode) {
    if (!request.contains(QStringLiteral("token"))) request.insert(QStringLiteral("token"), state_.localControlToken_);
    return state_.handleLocalControlCommand(request, statusCode);
  }

 private:
  KoloQtQuickOperatorState& state_;
};

}  // namespace kolo::qtquick

namespace {

using json = kolo::json::Value;
using kolo::qtquick::OperatorStateTestAccess;
using kolo::qtquick::KoloQtQuickOperatorState;
using kolo::testing::invoke;
using kolo::testing::propertyValue;
using kolo::testing::settle;
using kolo::testing::writeProperty;

QString text(const json& value) { return QString::fromStdString(value.get<std::string>()); }

// Singers in rotation order with their states and queued songs.
void buildEvent(KoloQtQuickOperatorState& state, const json& scenario) {
  kolo_core* core = state.coreHandle();
  int songNumber = 0;
  for (const json& singer : scenario.value("singers", json::array())) {
    const std::string name = singer.at("name").get<std::string>();
    const int32_t id = kolo_core_add_singer(core, name.c_str());
    for (const json& title : singer.value("songs", json::array())) {
      // Video without CD+G plays from disk: no media read, so nothing fails for want of a file.
      const std::string path = "/media/song" + std::to_string(++songNumber) + ".mp4";
      const std::string t = title.get<std::string>();
      const int32_t song = kolo_core_add_song(core, path.c_str(), t.c_str(), "Artist", "mp4");
      kolo_core_enqueue_for_singer(core, song, id);
    }
  }
  state.setMoveSingerToBottomWhenLive(scenario.value("moveSingerToBottomWhenLive", false));
  int index = 0;
  for (const json& singer : scenario.value("singers", json::array())) {
    if (singer.contains("state")) state.updateSingerState(index, text(singer.at("state")));
    ++index;
  }
  state.refreshRotationProjection();
}

json snapshot(KoloQtQuickOperatorState& state) {
  kolo_core* core = state.coreHandle();
  json rotation = json::array();
  json states = json::array();
  const QVariantList rows = state.property("singerRows").toList();
  for (int i = 0; i < kolo_core_singer_count(core); ++i) {
    const char* name = kolo_core_singer_name(core, i);
    rotation.push_back(std::string(name ? name : ""));
    const int id = kolo_core_singer_id(core, i);
    std::string singerState = "Ready";
    for (const QVariant& row : rows)
      if (row.toMap().value(QStringLiteral("id")).toInt() == id)
        singerState = row.toMap().value(QStringLiteral("state")).toString().toStdString();
    states.push_back(singerState);
  }
  json line = json::object();
  line["status"] = state.status().toStdString();
  line["playbackStatus"] = state.playbackStatus().toStdString();
  line["currentSinger"] = state.currentSinger().toStdString();
  line["rotation"] = rotation;
  line["states"] = states;
  line["historyCount"] = kolo_core_history_count(core);
  return line;
}

int run(const json& scenario) {
  KoloQtQuickOperatorState state;
  if (!state.coreHandle()) {
    std::cerr << "no core\n";
    return 2;
  }
  buildEvent(state, scenario);
  int failures = 0;
  int number = 0;
  for (const json& step : scenario.at("steps")) {
    ++number;
    const std::string call = step.value("call", std::string());
    if (!call.empty() && !invoke(state, call, step.value("args", json::array()))) {
      std::cerr << "step " << number << ": no invokable " << call << "\n";
      return 2;
    }
    if (step.contains("set")) {
      const std::string name = step.at("set").get<std::string>();
      if (!writeProperty(state, name, step.at("value"))) {
        std::cerr << "step " << number << ": cannot write " << name << "\n";
        return 2;
      }
    }
    json reply;
    if (step.contains("localControl")) {
      const QJsonObject request =
          QJsonDocument::fromJson(QByteArray::fromStdString(step.at("localControl").dump())).object();
      int statusCode = 200;
      const QJsonObject answer = OperatorStateTestAccess(state).localControl(request, statusCode);
      reply = json::parse(QJsonDocument(answer).toJson(QJsonDocument::Compact).toStdString());
      reply["statusCode"] = statusCode;
    }
    settle(step.value("waitMs", 0));
    json line = snapshot(state);
    if (!reply.is_null()) line["localControl"] = reply;
    failures += kolo::testing::countMismatches(step, number, [&](const std::string& key) {
      return line.contains(key)                     ? line.at(key)
             : reply.is_object() && reply.contains(key) ? reply.at(key)
                                                         : propertyValue(state, key);
    });
    std::cout << line.dump() << std::endl;
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  return kolo::testing::runScenarioProgram(argc, argv, [](const json& scenario, const QString&) { return run(scenario); });
}

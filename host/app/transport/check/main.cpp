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

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QMetaMethod>
#include <QTemporaryDir>

#include <cmath>
#include <cstdlib>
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

void isolateHome(const QString& root) {
  for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
    const QString path = root + QLatin1Char('/') + QLatin1String(name);
    QDir().mkpath(path);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ::setenv(name, QFile::encodeName(path).constData(), 1);
  }
  ::setenv("KOLO_UI_SMOKE_DATA_ROOT", QFile::encodeName(root + QStringLiteral("/data")).constData(), 1);
}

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

QVariant toVariant(const json& value, QMetaType type) {
  QVariant v;
  if (value.is_boolean()) v = value.get<bool>();
  else if (value.is_number_integer()) v = qlonglong(value.get<int64_t>());
  else if (value.is_number()) v = value.get<double>();
  else if (value.is_string()) {
    const std::string s = value.get<std::string>();
    // Numbers that JSON cannot carry.
    if (s == "NaN") v = std::nan("");
    else if (s == "Infinity") v = HUGE_VAL;
    else if (s == "-Infinity") v = -HUGE_VAL;
    else v = QString::fromStdString(s);
  }
  v.convert(type);
  return v;
}

bool invoke(QObject& target, const std::string& name, const json& args) {
  const QMetaObject* meta = target.metaObject();
  for (int i = 0; i < meta->methodCount(); ++i) {
    const QMetaMethod method = meta->method(i);
    if (method.name() != QByteArray::fromStdString(name) || method.parameterCount() != int(args.size())) continue;
    QVariant values[4];
    QGenericArgument generic[4];
    for (int p = 0; p < method.parameterCount() && p < 4; ++p) {
      values[p] = toVariant(args[p], method.parameterMetaType(p));
      generic[p] = QGenericArgument(values[p].typeName(), values[p].constData());
    }
    return method.invoke(&target, Qt::DirectConnection, generic[0], generic[1], generic[2], generic[3]);
  }
  return false;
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

json propertyValue(const QObject& state, const std::string& name) {
  const QVariant value = state.property(name.c_str());
  switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool();
    case QMetaType::Int: return value.toInt();
    case QMetaType::Double: return value.toDouble();
    default: return value.toString().toStdString();
  }
}

void settle(int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  } while (clock.elapsed() < milliseconds);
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
      const QMetaProperty property = state.metaObject()->property(state.metaObject()->indexOfProperty(name.c_str()));
      if (!property.isWritable() || !property.write(&state, toVariant(step.at("value"), property.metaType()))) {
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
    const json expectations = step.value("expect", json::object());
    for (const auto& [key, expected] : expectations.items()) {
      const json actual = line.contains(key)                              ? line.at(key)
                          : reply.is_object() && reply.contains(key) ? reply.at(key)
                                                                     : propertyValue(state, key);
      const bool same = expected.is_number() && actual.is_number()
                            ? std::abs(expected.get<double>() - actual.get<double>()) < 1e-9
                            : expected == actual;
      if (!same) {
        ++failures;
        std::cerr << "step " << number << " (" << step.value("name", call) << "): " << key << " is " << actual.dump()
                  << ", expected " << expected.dump() << "\n";
      }
    }
    std::cout << line.dump() << std::endl;
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: kolo_transport_check SCENARIO.json\n";
    return 2;
  }
  QTemporaryDir root;
  if (!root.isValid()) return 3;
  isolateHome(root.path());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) ::setenv("QT_MEDIA_BACKEND", "ffmpeg", 1);
  QGuiApplication app(argc, argv);
  QFile file(QString::fromLocal8Bit(argv[1]));
  if (!file.open(QIODevice::ReadOnly)) {
    std::cerr << "cannot read " << argv[1] << "\n";
    return 2;
  }
  const json scenario = json::parse(file.readAll().toStdString(), nullptr, false);
  if (scenario.is_discarded() || !scenario.contains("steps")) {
    std::cerr << "not a scenario: " << argv[1] << "\n";
    return 2;
  }
  return run(scenario);
}

// Test-only driver: kolo_music_check SCENARIO.json writes the scenario's
// music tracks into a playlist, runs its steps on a real operator state and
// prints one JSON line per step. A step calls an invokable ("call", "args"),
// writes a property ("set", "value"), sets the preload clock ("clockMs") and
// lets timers run ("waitMs", or "untilMs" at most until its expectations
// hold); tracks are under "$ROOT/music". Player reports (progress, end of
// media) are the operator state's own invokables.
// "settingsWrites" counts the steps after which the stored settings had
// changed on disk. Each "expect" entry is compared with the line or with the
// operator-state property it names; a mismatch exits 1.
#include "operator_state/operator_state.h"

#include "json/json.h"
#include "testing/scenario_steps.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <functional>
#include <iostream>
#include <string>

namespace kolo::qtquick {

class OperatorStateTestAccess {
 public:
  explicit OperatorStateTestAccess(KoloQtQuickOperatorState& state) : state_(state) {}
  void usePlaylist(const QStringList& tracks) {
    auto& filler = state_.settings_.filler;
    filler.fillerTracks = tracks;
    filler.fillerPlaylists = {{QStringLiteral("Default"), tracks}};
    filler.fillerPlaylistName = QStringLiteral("Default");
    filler.fillerDeckAConsumedTracks.clear();
    filler.fillerDeckBConsumedTracks.clear();
    filler.fillerMode = QStringLiteral("off");
    filler.fillerDeckAIndex = -1;
    state_.music_.fillerDeckBIndex = -1;
  }
  void setClock(qint64 milliseconds) {
    state_.fillerPreloads_.now = [milliseconds] { return milliseconds; };
  }

 private:
  KoloQtQuickOperatorState& state_;
};

}  // namespace kolo::qtquick

namespace {

using json = kolo::json::Value;
using kolo::qtquick::KoloQtQuickOperatorState;
using kolo::qtquick::OperatorStateTestAccess;

// Inode, size and modification time of every file under the settings folder:
// a save replaces its file, so even two saves in one millisecond differ.
std::string settingsSignature(const QString& folder) {
  std::string signature;
  QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QByteArray path = QFile::encodeName(files.next());
    struct stat info {};
    if (::stat(path.constData(), &info) != 0) continue;
    signature += path.toStdString() + ':' + std::to_string(info.st_ino) + ':' + std::to_string(info.st_size) + ':' +
                 std::to_string(info.st_mtim.tv_sec) + '.' + std::to_string(info.st_mtim.tv_nsec) + ';';
  }
  return signature;
}

json deck(int index, const QString& status) {
  json value = json::object();
  value["index"] = index;
  value["status"] = status.toStdString();
  return value;
}

json snapshot(const KoloQtQuickOperatorState& state, int settingsWrites) {
  json line = json::object();
  line["status"] = state.property("status").toString().toStdString();
  line["A"] = deck(state.fillerDeckAIndex(), state.fillerDeckAStatus());
  line["B"] = deck(state.fillerDeckBIndex(), state.fillerDeckBStatus());
  line["crossfader"] = state.fillerCrossfader();
  line["transition"] = state.fillerAutomaticTransitionInProgress();
  line["settingsWrites"] = settingsWrites;
  return line;
}

json value(const json& line, const std::string& key, const QObject& state) {
  return line.contains(key) ? line.at(key) : kolo::testing::propertyValue(state, key);
}

// Lets events run until every expectation holds or the time is up, for work
// that finishes on another thread.
void waitUntilExpected(const json& step, int milliseconds, const std::function<json()>& line, const QObject& state) {
  const json expectations = step.value("expect", json::object());
  const auto holds = [&] {
    const json now = line();
    for (const auto& [key, expected] : expectations.items())
      if (!kolo::testing::matchesExpectation(expected, value(now, key, state))) return false;
    return true;
  };
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < milliseconds && !holds()) kolo::testing::settle(10);
}

// Writes "tracks" (the playlist) and "files" (on disk only) into the folder.
QStringList writeTracks(const json& scenario, const QString& folder) {
  QStringList tracks;
  for (const char* key : {"tracks", "files"}) {
    for (const json& name : scenario.value(key, json::array())) {
      const QString path = QDir(folder).filePath(QString::fromStdString(name.get<std::string>()));
      QDir().mkpath(QFileInfo(path).path());
      QFile file(path);
      if (file.open(QIODevice::WriteOnly)) file.write(QByteArray(4096, 'm'));
      if (std::string(key) == "tracks") tracks.append(path);
    }
  }
  return tracks;
}

int run(const json& scenario, const QString& root) {
  KoloQtQuickOperatorState state;
  OperatorStateTestAccess access(state);
  access.usePlaylist(writeTracks(scenario, root + QStringLiteral("/music")));
  if (scenario.value("sessionConfirmed", true)) state.confirmSessionReady();
  const QString settingsFolder = root + QStringLiteral("/XDG_CONFIG_HOME");
  std::string signature = settingsSignature(settingsFolder);
  int settingsWrites = 0;
  int failures = 0;
  int number = 0;
  for (const json& step : scenario.at("steps")) {
    ++number;
    const std::string call = step.value("call", std::string());
    if (step.contains("clockMs")) access.setClock(step.at("clockMs").get<qint64>());
    if (!call.empty() && !kolo::testing::invoke(state, call, step.value("args", json::array()))) {
      std::cerr << "step " << number << ": no invokable " << call << "\n";
      return 2;
    }
    if (step.contains("set") && !kolo::testing::writeProperty(state, step.at("set").get<std::string>(), step.at("value"))) {
      std::cerr << "step " << number << ": cannot write " << step.at("set").dump() << "\n";
      return 2;
    }
    const auto lineNow = [&] {
      return snapshot(state, settingsWrites + (settingsSignature(settingsFolder) != signature ? 1 : 0));
    };
    // Without a wait nothing queued runs, so two calls in a row see no result of the first.
    if (step.contains("waitMs")) kolo::testing::settle(step.at("waitMs").get<int>());
    if (step.contains("untilMs")) waitUntilExpected(step, step.at("untilMs").get<int>(), [&] { return lineNow(); }, state);
    const json line = lineNow();
    const std::string now = settingsSignature(settingsFolder);
    if (now != signature) ++settingsWrites;
    signature = now;
    failures += kolo::testing::countMismatches(step, number, [&](const std::string& key) { return value(line, key, state); });
    std::cout << line.dump() << std::endl;
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  return kolo::testing::runScenarioProgram(argc, argv, [](const json& scenario, const QString& root) {
    QCoreApplication::setOrganizationName(QStringLiteral("KoloCheck"));
    QCoreApplication::setApplicationName(QStringLiteral("Music"));
    return run(scenario, root);
  });
}

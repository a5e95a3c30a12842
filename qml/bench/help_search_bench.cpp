// The help search as the search window runs it on every keystroke: each
// prefix of a few typed queries ranked over the whole guide in the QML
// engine. Targets per keystroke: median under 1 ms, p99 under 3 ms.
#include "support/test_context.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

struct SearchScene {
  QQmlEngine engine;
  std::unique_ptr<QObject> runner;

  SearchScene() {
    kolo::qmltest::installTestContext(&engine);
    QQmlComponent component(&engine);
    component.setData(R"(
import QtQml
import KoloQtQuick

QtObject {
    function run(query) { return KoloHelpLibrary.search(query, 12).length }
}
)",
                      QUrl(QStringLiteral("qrc:/bench/HelpSearch.qml")));
    runner.reset(component.create());
  }

  int search(const QString& query) {
    QVariant found;
    QMetaObject::invokeMethod(runner.get(), "run", Q_RETURN_ARG(QVariant, found), Q_ARG(QVariant, query));
    return found.toInt();
  }
};

// Every prefix, as the field holds it after each key.
QStringList keystrokes(const QStringList& queries) {
  QStringList texts;
  for (const QString& query : queries)
    for (qsizetype length = 1; length <= query.size(); ++length) texts.append(query.left(length));
  return texts;
}

double percentile(std::vector<double> samples, double fraction) {
  std::sort(samples.begin(), samples.end());
  const auto index = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
  return samples[index];
}

void runSearches(benchmark::State& state, const QStringList& texts) {
  SearchScene scene;
  if (!scene.runner) {
    state.SkipWithError("the help library did not load");
    return;
  }
  std::vector<double> milliseconds;
  qsizetype next = 0;
  for (auto _ : state) {
    const QString& text = texts.at(next++ % texts.size());
    QElapsedTimer clock;
    clock.start();
    benchmark::DoNotOptimize(scene.search(text));
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    state.SetIterationTime(seconds);
    milliseconds.push_back(seconds * 1000.0);
  }
  state.counters["median_ms"] = percentile(milliseconds, 0.5);
  state.counters["p99_ms"] = percentile(milliseconds, 0.99);
}

void BM_HelpSearchKeystroke(benchmark::State& state) {
  runSearches(state, keystrokes({QStringLiteral("tempo key and sync"), QStringLiteral("remote requests"),
                                 QStringLiteral("Ctrl+F"), QStringLiteral("audience display fullscreen"),
                                 QStringLiteral("how do I stop a song")}));
}
BENCHMARK(BM_HelpSearchKeystroke)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

// A pasted wall of text: no target, the worst a field can hold.
void BM_HelpSearchLongQuery(benchmark::State& state) {
  runSearches(state, {QStringLiteral("tempo key ").repeated(1000)});
}
BENCHMARK(BM_HelpSearchLongQuery)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(50);

}  // namespace

// Test-only driver: plays FILE through a media player, its decoded-audio tap
// and one processed route, then prints the route's last buffer snapshot of
// the open stream.
//   kolo_audio_route_check FILE [--key N] [--tempo T] [--eq I:DB]... [--effects]
// Exit 0 after the route drained, 1 on a route or player error, 2 on bad
// arguments, 3 when the end never came.
#include "audio/audio_processor.h"
#include "decoded_audio/decoded_audio_tap.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

#include <cstdio>

using kolo::qtquick::EffectParameters;
using kolo::qtquick::KoloQtQuickAudioProcessor;

namespace {

struct Options {
  QString path;
  int key = 0;
  double tempo = 1.0;
  QVariantList gains = QVariantList(15, 0.0);
  bool effects = false;
};

bool parse(const QStringList& args, Options& options) {
  for (int i = 1; i < args.size(); ++i) {
    const QString& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    bool ok = true;
    if (arg == QLatin1String("--key") && hasValue) {
      options.key = args[++i].toInt(&ok);
    } else if (arg == QLatin1String("--tempo") && hasValue) {
      options.tempo = args[++i].toDouble(&ok);
    } else if (arg == QLatin1String("--eq") && hasValue) {
      const QStringList parts = args[++i].split(QLatin1Char(':'));
      bool indexOk = false;
      const int index = parts.value(0).toInt(&indexOk);
      const double gain = parts.value(1).toDouble(&ok);
      ok = ok && indexOk && parts.size() == 2 && index >= 0 && index < 15;
      if (ok) options.gains[index] = gain;
    } else if (arg == QLatin1String("--effects")) {
      options.effects = true;
    } else if (options.path.isEmpty() && !arg.startsWith(QLatin1String("--"))) {
      options.path = arg;
    } else {
      ok = false;
    }
    if (!ok) return false;
  }
  return !options.path.isEmpty();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
  QCoreApplication app(argc, argv);
  Options options;
  if (!parse(app.arguments(), options)) {
    std::fprintf(stderr, "usage: kolo_audio_route_check FILE [--key N] [--tempo T] [--eq I:DB] [--effects]\n");
    return 2;
  }
  QFile file(options.path);
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "cannot read %s\n", qPrintable(options.path));
    return 2;
  }
  QBuffer source;
  source.setData(file.readAll());
  source.open(QIODevice::ReadOnly);

  QMediaPlayer player;
  // The player is transport and clock only; what is heard comes from the route.
  QAudioOutput* silent = nullptr;
  if (!QMediaDevices::audioOutputs().isEmpty()) {
    silent = new QAudioOutput(&player);
    silent->setVolume(0);
    player.setAudioOutput(silent);
  }
  KoloQtQuickAudioProcessor route(nullptr);
  route.audioBufferOutput()->attach(&player);
  route.setTempoAndKey(options.tempo, options.key);
  route.setEqualizerGains(options.gains);
  if (options.effects) {
    EffectParameters effects;
    effects.echoMix = 0.2;
    effects.reverbMix = 0.15;
    effects.chorusMix = 0.1;
    route.setEffectParameters(effects);
  }

  int exitCode = 3;
  // Closing the output after the drain zeroes the counters: keep the last
  // snapshot taken while the stream was open.
  QVariantMap lastOpen;
  QObject::connect(&route, &KoloQtQuickAudioProcessor::bufferSnapshotChanged, &app, [&] {
    if (route.bufferSnapshot().value(QStringLiteral("hadBuffers")).toBool()) lastOpen = route.bufferSnapshot();
  });
  QObject::connect(&route, &KoloQtQuickAudioProcessor::routeError, &app, [&](const QString& message) {
    std::fprintf(stderr, "route error: %s\n", qPrintable(message));
    exitCode = 1;
    app.quit();
  });
  QObject::connect(&route, &KoloQtQuickAudioProcessor::drained, &app, [&] {
    std::printf("%s\n", QJsonDocument(QJsonObject::fromVariantMap(lastOpen.isEmpty() ? route.bufferSnapshot() : lastOpen))
                            .toJson(QJsonDocument::Compact)
                            .constData());
    exitCode = 0;
    app.quit();
  });
  QObject::connect(&player, &QMediaPlayer::errorOccurred, &app, [&](QMediaPlayer::Error, const QString& text) {
    std::fprintf(stderr, "player error: %s\n", qPrintable(text));
    exitCode = 1;
    app.quit();
  });
  bool started = false;
  QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &app, [&](QMediaPlayer::MediaStatus status) {
    if (status == QMediaPlayer::LoadedMedia && !started) {
      started = true;
      route.reset();
      route.setTransportState(QStringLiteral("playing"));
      player.play();
      // A rate set before the media loaded moves the position at 1x in Qt 6.4.
      player.setPlaybackRate(options.tempo);
    } else if (status == QMediaPlayer::EndOfMedia) {
      route.finishStream();
    }
  });
  QObject::connect(&player, &QMediaPlayer::durationChanged, &app, [&](qint64 duration) {
    // Playing time at the tempo plus room for the device and the effect tail.
    QTimer::singleShot(static_cast<int>(duration / std::max(options.tempo, 0.5)) + 15000, &app, [&] { app.quit(); });
  });
  player.setSourceDevice(&source, QUrl::fromLocalFile(options.path));
  app.exec();
  route.audioBufferOutput()->detach();
  return exitCode;
}

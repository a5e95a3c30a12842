// Test driver: runs one audio pipeline on a real file and prints its result
// as one JSON object.
//   sonmill_audio_check waveform|analyze|normalize|export SRC [DEST]
//       [--spans a-b,...] [--gain dB] [--fade-in ms] [--fade-out ms] [--target dBFS]
#include "editor/audio_pipelines.h"
#include "inspection/technical_properties.h"
#include "worker/json_variant.h"
#include "worker/sha256.h"

#include <QCoreApplication>
#include <QFile>

#include <iostream>

namespace {

using namespace sonmill;

int usage() {
  std::cerr << "usage: sonmill_audio_check waveform|analyze|normalize|export SRC [DEST] [--spans a-b,...]\n"
               "       [--gain dB] [--fade-in ms] [--fade-out ms] [--target dBFS]\n";
  return 2;
}

std::optional<QList<EditSpan>> parseSpans(const QString& text) {
  QList<EditSpan> spans;
  for (const QString& part : text.split(QLatin1Char(','))) {
    const QStringList ends = part.split(QLatin1Char('-'));
    bool first = false;
    bool second = false;
    if (ends.size() != 2) return std::nullopt;
    spans.append({ends[0].toLongLong(&first), ends[1].toLongLong(&second)});
    if (!first || !second) return std::nullopt;
  }
  return spans;
}

QVariantMap toMap(const AudioJobResult& result) {
  return {{"ok", result.ok},           {"message", result.message},   {"outputPath", result.outputPath},
          {"peaks", result.peaks},     {"durationMs", result.durationMs}, {"peak", result.peak},
          {"gainDb", result.gainDb},   {"channels", result.channels}, {"spectrum", result.spectrum},
          {"sampleRate", result.sampleRate}};
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  QStringList arguments = application.arguments().mid(1);
  if (arguments.size() < 2) return usage();
  const QString command = arguments.takeFirst();
  FileSnapshot source;
  source.path = arguments.takeFirst();
  QString destination;
  if (!arguments.isEmpty() && !arguments.first().startsWith("--")) destination = arguments.takeFirst();
  std::optional<QList<EditSpan>> spans;
  EditEffects effects;
  double target = -1;
  for (qsizetype i = 0; i + 1 < arguments.size(); i += 2) {
    const QString& option = arguments[i];
    const QString& value = arguments[i + 1];
    bool number = true;
    if (option == "--spans") {
      spans = parseSpans(value);
      number = spans.has_value();
    } else if (option == "--gain") {
      effects.gainDb = value.toDouble(&number);
    } else if (option == "--fade-in") {
      effects.fadeIn = value.toLongLong(&number);
    } else if (option == "--fade-out") {
      effects.fadeOut = value.toLongLong(&number);
    } else if (option == "--target") {
      target = value.toDouble(&number);
    } else {
      return usage();
    }
    if (!number) return usage();
  }
  if (arguments.size() % 2 != 0) return usage();

  QFile file(source.path);
  if (file.open(QIODevice::ReadOnly)) source.identity = Sha256::hash(file.readAll());
  const auto cancel = std::make_shared<JobCancelFlag>(false);
  source.technical = inspectTechnicalProperties(source.path, cancel);
  // Without --spans the edit keeps the whole source.
  const QList<EditSpan> edit = spans.value_or(QList<EditSpan>{{0, source.technical.value("durationMs").toLongLong()}});
  AudioJobResult result;
  if (command == "waveform") {
    result = buildWaveform(source.path, source.identity, cancel, -1);
  } else if (command == "analyze") {
    result = analyzeAudioSelection(source, edit, effects, cancel, 0, -1, -1, true);
  } else if (command == "normalize") {
    result = peakNormalize(source, edit, effects, cancel, target);
  } else if (command == "export" && !destination.isEmpty()) {
    result = renderAudio(source, {}, edit, effects, destination, cancel);
  } else {
    return usage();
  }
  std::cout << toJson(toMap(result)).dump() << '\n';
  return result.ok ? 0 : 1;
}

// A small real recording bundle made with the system's ffmpeg: a 48 kHz
// two-channel FLAC capture (one tone per channel), a quiet MP3 original and a
// blank CD+G, opened into a BundleModel.
#pragma once

#include "bundle/bundle_open.h"
#include "structure/structure_fixtures.h"

namespace sonmill::testing {

struct BundleFixture {
  QTemporaryDir folder;
  QString root = folder.filePath("take.kolo");
  kolo::json::Value manifest = {
      {"schema", "com.pellorydigitalfoundry.kolo.recording-bundle"},
      {"schemaVersion", 1},
      {"status", "saved"},
      {"automation", {{"effectsPath", "automation/effects.json"}}},
      {"capture", {{"path", "capture/dry.flac"}, {"channelCount", 2}}},
      {"originalAssets",
       kolo::json::Value::array({{{"role", "karaoke-audio"}, {"bundlePath", "original-media/song.mp3"}, {"fileName", "song.mp3"}},
                                 {{"role", "karaoke-cdg"}, {"bundlePath", "original-media/song.cdg"}, {"fileName", "song.cdg"}}})},
      {"tracks", kolo::json::Value::array({{{"id", "mic-1"}, {"name", "Mic 1"}, {"ordinal", 0}, {"captured", true}},
                                           {{"id", "mic-2"}, {"name", "Mic 2"}, {"ordinal", 1}, {"captured", true}}})},
      {"futureKey", {{"big", 18446744073709551615ULL}, {"kept", true}}}};
  kolo::json::Value automation = {{"schema", "ca.calderinedigital.kolo.recording-automation"},
                                  {"schemaVersion", 1},
                                  {"tracks", kolo::json::Value::array()}};

  // Channel 0 plays 440 Hz and channel 1 880 Hz, both at `amplitude`.
  bool make(double amplitude = 0.25, double seconds = 1) {
    for (const char* sub : {"capture", "original-media", "automation", "analysis", "exports/empty"})
      QDir().mkpath(root + "/" + sub);
    const QString tones = QStringLiteral("aevalsrc=%1*sin(2*PI*440*t)|%1*sin(2*PI*880*t):s=48000:d=%2").arg(amplitude).arg(seconds);
    return runFfmpeg({"-f", "lavfi", "-i", tones, "-c:a", "flac", root + "/capture/dry.flac"}) &&
           runFfmpeg({"-f", "lavfi", "-i", QStringLiteral("sine=frequency=220:duration=%1:sample_rate=48000").arg(seconds),
                      "-af", "volume=0.1", root + "/original-media/song.mp3"}) &&
           write("original-media/song.cdg", QByteArray(24 * 300, '\0')) && write("analysis/empty.txt", {});
  }

  bool write(const QString& relative, const QByteArray& bytes) { return writeBytes(root + "/" + relative, bytes); }

  BundleResult open() {
    write("manifest.json", QByteArray::fromStdString(manifest.dump(4)));
    write("automation/effects.json", QByteArray::fromStdString(automation.dump(4)));
    return openRecordingBundle(root, nullptr);
  }
};

}  // namespace sonmill::testing

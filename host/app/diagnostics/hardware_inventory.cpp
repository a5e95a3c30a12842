#include "diagnostics/hardware_inventory.h"

#include "diagnostics/device_signals.h"
#include "diagnostics/screen_descriptors.h"
#include "diagnostics/system_memory.h"
#include "recording/recording_capabilities.h"

#include <QAudioDevice>
#include <QCameraDevice>
#include <QMediaDevices>
#include <QMediaFormat>

namespace {

QJsonArray audioDevicesJson(const QList<QAudioDevice>& devices, const QAudioDevice& defaultDevice) {
  QJsonArray list;
  for (const QAudioDevice& device : devices)
    list.append(audioDeviceJson(device, !defaultDevice.isNull() && device.id() == defaultDevice.id()));
  return list;
}

template <typename Item, typename NameOf>
QJsonArray namesJson(const QList<Item>& items, NameOf nameOf) {
  QJsonArray names;
  for (const Item item : items) names.append(nameOf(item));
  return names;
}

}  // namespace

QJsonObject audioDeviceJson(const QAudioDevice& device, bool isDefault) {
  return {{"id", QString::fromUtf8(device.id())},
          {"name", device.description()},
          {"default", isDefault},
          {"minimumSampleRate", device.minimumSampleRate()},
          {"maximumSampleRate", device.maximumSampleRate()},
          {"minimumChannelCount", device.minimumChannelCount()},
          {"maximumChannelCount", device.maximumChannelCount()}};
}

QJsonObject windowsInventory(const QJsonArray& outputs, const QJsonArray& inputs, const QString& sysfsRoot) {
  const QJsonArray paths = readDisplayPaths(sysfsRoot);
  QJsonArray signalList = displaySignals(paths);
  for (const QJsonValue& signal : audioSignals(outputs, inputs)) signalList.append(signal);
  const QJsonArray adapters = readGpuAdapters(&signalList, sysfsRoot);
  return {{"apiBasis", "sysconf, /proc/meminfo, /sys/class/drm, Qt audio endpoint IDs"},
          {"system", readSystemMemory()},
          {"activeDisplayPaths", paths},
          {"gpuAdapters", adapters},
          {"deviceSignals", signalList}};
}

QJsonObject captureHardwareInventory() {
  const QAudioDevice defaultOutput = QMediaDevices::defaultAudioOutput();
  const QAudioDevice defaultInput = QMediaDevices::defaultAudioInput();
  const QJsonArray outputs = audioDevicesJson(QMediaDevices::audioOutputs(), defaultOutput);
  const QJsonArray inputs = audioDevicesJson(QMediaDevices::audioInputs(), defaultInput);
  QJsonArray cameras;
  for (const QCameraDevice& camera : QMediaDevices::videoInputs())
    cameras.append(QJsonObject{{"id", QString::fromUtf8(camera.id())}, {"name", camera.description()}});

  QMediaFormat anyFormat;  // its queries are not const in this Qt
  const QJsonArray fileFormats =
      namesJson(anyFormat.supportedFileFormats(QMediaFormat::Decode), &QMediaFormat::fileFormatName);
  const QJsonArray audioCodecs =
      namesJson(anyFormat.supportedAudioCodecs(QMediaFormat::Decode), &QMediaFormat::audioCodecName);
  const QJsonArray videoCodecs =
      namesJson(anyFormat.supportedVideoCodecs(QMediaFormat::Decode), &QMediaFormat::videoCodecName);
  const QJsonArray displays = screenDescriptorsJson(collectScreenDescriptors());

  const QJsonObject audio{{"outputCount", outputs.size()},
                          {"inputCount", inputs.size()},
                          {"defaultOutput", defaultOutput.description()},
                          {"defaultInput", defaultInput.description()},
                          {"outputs", outputs},
                          {"inputs", inputs},
                          {"decodedSinkFormat", "PCM float32"},
                          {"recording", recordingCapabilitiesJson()},
                          {"inputContainerFormats",
                           QJsonArray{"CDG+MP3", "MP3", "AAC-in-MP4", "MP4", "FFmpeg-supported media"}},
                          {"decodeAudioCodecs", audioCodecs}};
  const QJsonObject video{{"displayCount", displays.size()}, {"videoInputCount", cameras.size()},
                          {"displays", displays},            {"inputs", cameras},
                          {"decodeFileFormats", fileFormats}, {"decodeVideoCodecs", videoCodecs}};
  return {{"audio", audio}, {"video", video}, {"windows", windowsInventory(outputs, inputs)}};
}

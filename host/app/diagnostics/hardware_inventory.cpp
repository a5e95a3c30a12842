#include "hardware_inventory.h"

#include <QAudioDevice>
#include <QCameraDevice>
#include <QGuiApplication>
#include <QJsonArray>
#include <QMediaDevices>
#include <QScreen>
#include <QSysInfo>

namespace {

QJsonObject audioDeviceJson(const QAudioDevice& device, const QAudioDevice& defaultDevice) {
  return {{"id", QString::fromUtf8(device.id())},
          {"name", device.description()},
          {"default", !defaultDevice.isNull() && device.id() == defaultDevice.id()},
          {"minimumSampleRate", device.minimumSampleRate()},
          {"maximumSampleRate", device.maximumSampleRate()},
          {"minimumChannelCount", device.minimumChannelCount()},
          {"maximumChannelCount", device.maximumChannelCount()}};
}

QJsonArray audioDevicesJson(const QList<QAudioDevice>& devices, const QAudioDevice& defaultDevice) {
  QJsonArray list;
  for (const QAudioDevice& device : devices) list.append(audioDeviceJson(device, defaultDevice));
  return list;
}

QJsonArray displaysJson() {
  QJsonArray displays;
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return displays;
  const QList<QScreen*> screens = QGuiApplication::screens();
  for (qsizetype index = 0; index < screens.size(); ++index)
    displays.append(QJsonObject{{"index", index},
                                {"name", screens[index]->name().trimmed()},
                                {"primary", screens[index] == QGuiApplication::primaryScreen()}});
  return displays;
}

}  // namespace

QJsonObject captureHardwareInventory() {
  const QAudioDevice defaultOutput = QMediaDevices::defaultAudioOutput();
  const QAudioDevice defaultInput = QMediaDevices::defaultAudioInput();
  const QJsonArray outputs = audioDevicesJson(QMediaDevices::audioOutputs(), defaultOutput);
  const QJsonArray inputs = audioDevicesJson(QMediaDevices::audioInputs(), defaultInput);
  QJsonArray cameras;
  for (const QCameraDevice& camera : QMediaDevices::videoInputs())
    cameras.append(QJsonObject{{"id", QString::fromUtf8(camera.id())}, {"name", camera.description()}});
  const QJsonArray displays = displaysJson();

  const QJsonObject audio{{"outputCount", outputs.size()},
                          {"inputCount", inputs.size()},
                          {"defaultOutput", defaultOutput.description()},
                          {"defaultInput", defaultInput.description()},
                          {"outputs", outputs},
                          {"inputs", inputs},
                          {"decodedSinkFormat", "PCM float32"},
                          {"recording", QJsonObject()},
                          {"inputContainerFormats",
                           QJsonArray{"CDG+MP3", "MP3", "AAC-in-MP4", "MP4", "FFmpeg-supported media"}},
                          {"decodeAudioCodecs", QJsonArray()}};
  const QJsonObject video{{"displayCount", displays.size()}, {"videoInputCount", cameras.size()},
                          {"displays", displays},            {"inputs", cameras},
                          {"decodeFileFormats", QJsonArray()}, {"decodeVideoCodecs", QJsonArray()}};
  const QJsonObject system{{"qtProductName", QSysInfo::prettyProductName()},
                           {"qtKernelVersion", QSysInfo::kernelVersion()}};
  const QJsonObject windows{{"apiBasis", "GetNativeSystemInfo, GlobalMemoryStatusEx, QueryDisplayConfig, DXGI, Qt audio endpoint IDs"},
                            {"system", system},
                            {"activeDisplayPaths", QJsonArray()},
                            {"gpuAdapters", QJsonArray()},
                            {"deviceSignals", QJsonArray()}};
  return {{"audio", audio}, {"video", video}, {"windows", windows}};
}

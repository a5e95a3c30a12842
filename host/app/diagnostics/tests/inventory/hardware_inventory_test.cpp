#include "diagnostics/device_signals.h"
#include "diagnostics/hardware_inventory.h"
#include "diagnostics/system_memory.h"
#include "display_paths/sysfs_fixture.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

QStringList keysOf(const QJsonObject& object) {
  QStringList keys = object.keys();
  keys.sort();
  return keys;
}

QStringList sorted(QStringList keys) {
  keys.sort();
  return keys;
}

TEST(HardwareInventory, SnapshotHoldsEverySectionAndMember) {
  const QJsonObject snapshot = captureHardwareInventory();
  EXPECT_EQ(keysOf(snapshot), (QStringList{"audio", "video", "windows"}));

  const QJsonObject audio = snapshot["audio"].toObject();
  EXPECT_EQ(keysOf(audio), sorted({"outputCount", "inputCount", "defaultOutput", "defaultInput", "outputs", "inputs",
                                   "decodedSinkFormat", "recording", "inputContainerFormats", "decodeAudioCodecs"}));
  EXPECT_EQ(audio["outputCount"].toInt(), audio["outputs"].toArray().size());
  EXPECT_EQ(audio["inputCount"].toInt(), audio["inputs"].toArray().size());
  EXPECT_EQ(audio["decodedSinkFormat"], "PCM float32");
  EXPECT_EQ(audio["inputContainerFormats"],
            (QJsonArray{"CDG+MP3", "MP3", "AAC-in-MP4", "MP4", "FFmpeg-supported media"}));
  EXPECT_TRUE(audio["recording"].isObject());

  const QJsonObject video = snapshot["video"].toObject();
  EXPECT_EQ(keysOf(video), sorted({"displayCount", "videoInputCount", "displays", "inputs", "decodeFileFormats",
                                   "decodeVideoCodecs"}));
  EXPECT_EQ(video["displayCount"].toInt(), video["displays"].toArray().size());
  EXPECT_EQ(video["displayCount"].toInt(), QGuiApplication::screens().size());
  EXPECT_FALSE(video["decodeFileFormats"].toArray().isEmpty());  // the ffmpeg backend decodes something

  const QJsonObject windows = snapshot["windows"].toObject();
  EXPECT_EQ(keysOf(windows), sorted({"apiBasis", "system", "activeDisplayPaths", "gpuAdapters", "deviceSignals"}));
  EXPECT_EQ(windows["apiBasis"], "sysconf, /proc/meminfo, /sys/class/drm, Qt audio endpoint IDs");
  const QJsonObject system = windows["system"].toObject();
  EXPECT_EQ(keysOf(system), sorted({"nativeProcessorArchitecture", "logicalProcessorCount", "pageSizeBytes",
                                    "allocationGranularityBytes", "memory", "qtProductName", "qtKernelVersion"}));
  EXPECT_GT(system["logicalProcessorCount"].toInt(), 0);
  EXPECT_EQ(system["allocationGranularityBytes"], system["pageSizeBytes"]);
  EXPECT_EQ(keysOf(system["memory"].toObject()).size(), 5);  // this machine has /proc/meminfo
}

TEST(SystemMemory, MeminfoFiguresAsDecimalTexts) {
  const QByteArray meminfo =
      "MemTotal:        8388608 kB\nMemFree:          100000 kB\nMemAvailable:    2097152 kB\n"
      "Buffers:           1000 kB\nSwapTotal:       1048576 kB\nSwapFree:         524288 kB\n";
  EXPECT_EQ(memoryStatusJson(meminfo), (QJsonObject{{"memoryLoadPercent", 75},
                                                    {"totalPhysicalBytes", "8589934592"},
                                                    {"availablePhysicalBytes", "2147483648"},
                                                    {"totalPageFileBytes", "9663676416"},
                                                    {"availablePageFileBytes", "2684354560"}}));
}

TEST(SystemMemory, IncompleteMeminfoGivesAnEmptyObject) {
  const QByteArray rows[] = {
      "",
      "MemTotal: 1000 kB\nMemAvailable: 10 kB\nSwapTotal: 0 kB\n",  // no SwapFree
      "MemTotal: 0 kB\nMemAvailable: 0 kB\nSwapTotal: 0 kB\nSwapFree: 0 kB\n",
      "MemTotal: lots\nMemAvailable: 10 kB\nSwapTotal: 0 kB\nSwapFree: 0 kB\n",
  };
  for (const QByteArray& row : rows) EXPECT_EQ(memoryStatusJson(row), QJsonObject()) << row.constData();
}

TEST(SystemMemory, UnreadableMeminfoKeepsTheOtherMembers) {
  const QJsonObject system = readSystemMemory("/nonexistent/meminfo");
  EXPECT_EQ(system["memory"], QJsonObject());
  EXPECT_EQ(system.size(), 7);
  EXPECT_FALSE(system["nativeProcessorArchitecture"].toString().isEmpty());
}

TEST(SystemMemory, ArchitectureNames) {
  const struct {
    const char* machine;
    const char* name;
  } rows[] = {{"x86_64", "x64"}, {"i686", "x86"},     {"i386", "x86"},      {"aarch64", "arm64"},
              {"armv7l", "arm"}, {"arm", "arm"},      {"riscv64", "unknown"}, {"", "unknown"}};
  for (const auto& row : rows) EXPECT_EQ(processorArchitectureName(row.machine), row.name) << row.machine;
}

TEST(DeviceSignals, AudioDevicesWithoutIdentityGetNoSignal) {
  const QJsonArray outputs{QJsonObject{{"id", ""}, {"name", "Dummy"}},
                           QJsonObject{{"id", "alsa_output.pci"}, {"name", "Speakers"}}};
  const QJsonArray inputs{QJsonObject{{"id", "alsa_input.usb"}, {"name", "Mic"}}};
  const QJsonArray list = audioSignals(outputs, inputs);
  ASSERT_EQ(list.size(), 2);
  EXPECT_EQ(list[0].toObject()["category"], "audio-output");
  EXPECT_EQ(list[0].toObject()["hardwareId"], "alsa_output.pci");
  EXPECT_EQ(list[0].toObject()["label"], "Speakers");
  EXPECT_EQ(list[1].toObject()["category"], "audio-input");
  EXPECT_EQ(list[1].toObject()["mitigationType"], "audio-route-or-driver");
  EXPECT_EQ(list[1].toObject().size(), 5);
}

TEST(DeviceSignals, DisplayThenAudioThenGpuOnlyGpuCarriesIds) {
  SysfsFixture sysfs;
  sysfs.connector("card0-HDMI-A-1", "connected", "enabled", edidBlock("Audience"));
  sysfs.card(0, {});
  const QJsonArray outputs{QJsonObject{{"id", "out"}, {"name", "Speakers"}}};

  const QJsonObject windows = windowsInventory(outputs, QJsonArray(), sysfs.root.path());
  const QJsonArray list = windows["deviceSignals"].toArray();
  ASSERT_EQ(list.size(), 3);
  const QStringList categories{list[0].toObject()["category"].toString(), list[1].toObject()["category"].toString(),
                               list[2].toObject()["category"].toString()};
  EXPECT_EQ(categories, (QStringList{"display", "audio-output", "gpu"}));
  EXPECT_EQ(list[0].toObject()["hardwareId"], sysfs.drm() + "/card0-HDMI-A-1");
  EXPECT_EQ(list[0].toObject()["label"], "Audience");
  EXPECT_FALSE(list[0].toObject().contains("vendorId"));
  EXPECT_FALSE(list[1].toObject().contains("vendorId"));
  EXPECT_EQ(list[2].toObject()["vendorId"], 0x8086);
  EXPECT_EQ(list[2].toObject()["deviceId"], 0x3e92);
  EXPECT_EQ(windows["activeDisplayPaths"].toArray().size(), 1);
  EXPECT_EQ(windows["gpuAdapters"].toArray().size(), 1);
}

TEST(DeviceSignals, StatusRowMakesNoDisplaySignal) {
  SysfsFixture sysfs;  // no DRM folder at all
  const QJsonObject windows = windowsInventory(QJsonArray(), QJsonArray(), sysfs.root.path());
  EXPECT_EQ(windows["activeDisplayPaths"].toArray().size(), 1);
  EXPECT_EQ(windows["activeDisplayPaths"][0].toObject()["status"], "unavailable");
  EXPECT_TRUE(windows["deviceSignals"].toArray().isEmpty());
  EXPECT_TRUE(windows["gpuAdapters"].toArray().isEmpty());
}

}  // namespace

#include "diagnostics/display_paths.h"
#include "diagnostics/edid.h"
#include "display_paths/sysfs_fixture.h"

#include <QJsonObject>

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>

namespace {

TEST(Edid, NameAndRefreshOfTheFirstDetailedTiming) {
  const EdidFacts facts = parseEdid(edidBlock("KOLO 27Q"));
  EXPECT_EQ(facts.monitorName, "KOLO 27Q");
  EXPECT_EQ(facts.refreshNumerator, 148500000);
  EXPECT_EQ(facts.refreshDenominator, 2200 * 1125);
}

TEST(Edid, TruncatedOrForeignBlocksGiveNothing) {
  const QByteArray whole = edidBlock("KOLO 27Q");
  QByteArray noHeader = whole;
  noHeader[1] = 0;
  for (const QByteArray& bytes : {QByteArray(), whole.left(127), whole.left(60), noHeader}) {
    const EdidFacts facts = parseEdid(bytes);
    EXPECT_TRUE(facts.monitorName.isEmpty());
    EXPECT_EQ(facts.refreshNumerator, 0);
    EXPECT_EQ(facts.refreshDenominator, 0);
  }
}

TEST(Edid, BlockWithoutNameOrTimingKeepsWhatItHas) {
  QByteArray noName = edidBlock("X");
  noName[72 + 3] = char(0xFE);  // unspecified text, not a name
  EXPECT_TRUE(parseEdid(noName).monitorName.isEmpty());
  EXPECT_EQ(parseEdid(noName).refreshNumerator, 148500000);

  QByteArray noTiming = edidBlock("Only Name");
  noTiming.replace(54, 18, QByteArray(18, '\0'));
  EXPECT_EQ(parseEdid(noTiming).monitorName, "Only Name");
  EXPECT_EQ(parseEdid(noTiming).refreshDenominator, 0);
}

TEST(DisplayPaths, OutputTechnologyByConnectorType) {
  const struct {
    const char* name;
    int technology;
  } rows[] = {{"card0-HDMI-A-1", 5}, {"card1-DP-3", 10},    {"card0-DVI-D-1", 4},       {"card0-DVI-I-2", 4},
              {"card0-VGA-1", 0},    {"card0-eDP-1", INT_MIN}, {"card0-LVDS-1", INT_MIN}, {"card0-Virtual-1", -1},
              {"card0-HDMI-B-1", -1}, {"not-a-connector", -1}};
  for (const auto& row : rows) EXPECT_EQ(outputTechnologyOfConnector(row.name), row.technology) << row.name;
}

TEST(DisplayPaths, ConnectedAndEnabledConnectorsInNameOrder) {
  SysfsFixture sysfs;
  sysfs.connector("card0-HDMI-A-1", "connected", "enabled", edidBlock("Stage Left"));
  sysfs.connector("card0-DP-1", "connected", "enabled", edidBlock("Booth").left(100));  // truncated EDID
  sysfs.connector("card0-DP-2", "disconnected", "disabled");
  sysfs.connector("card0-VGA-1", "connected", "disabled");
  sysfs.card(0, {});  // the adapter itself is no connector

  const QJsonArray rows = readDisplayPaths(sysfs.root.path());
  ASSERT_EQ(rows.size(), 2);
  const QJsonObject dp = rows[0].toObject();
  EXPECT_EQ(dp, (QJsonObject{{"index", 0},
                             {"active", true},
                             {"sourceName", "card0-DP-1"},
                             {"monitorFriendlyName", ""},
                             {"monitorDevicePath", sysfs.drm() + "/card0-DP-1"},
                             {"outputTechnology", 10},
                             {"rotation", 1},
                             {"scaling", 1},
                             {"refreshRateNumerator", 0},
                             {"refreshRateDenominator", 0}}));
  const QJsonObject hdmi = rows[1].toObject();
  EXPECT_EQ(hdmi["index"], 1);
  EXPECT_EQ(hdmi["monitorFriendlyName"], "Stage Left");
  EXPECT_EQ(hdmi["outputTechnology"], 5);
  EXPECT_EQ(hdmi["refreshRateNumerator"], 148500000);
  EXPECT_EQ(hdmi["refreshRateDenominator"], 2475000);
}

TEST(DisplayPaths, UnreadableFolderAndVanishingConnectorsGiveTheStatusRow) {
  SysfsFixture missing;
  EXPECT_EQ(readDisplayPaths(missing.root.path()),
            (QJsonArray{QJsonObject{{"status", "unavailable"}, {"win32Error", ENOENT}}}));

  SysfsFixture vanishing;
  vanishing.connector("card0-HDMI-A-1", "connected", "enabled");
  QDir().mkpath(vanishing.drm() + "/card0-DP-1");  // listed, but its attributes are gone
  EXPECT_EQ(readDisplayPaths(vanishing.root.path()),
            (QJsonArray{QJsonObject{{"status", "unavailable"}, {"win32Error", 122}}}));

  SysfsFixture none;
  QDir().mkpath(none.drm());
  EXPECT_EQ(readDisplayPaths(none.root.path()), QJsonArray());
}

TEST(GpuAdapters, PciIdentifierText) {
  EXPECT_EQ(pciHardwareId({0x8086, 0x3e92, 0x08691028, 0x2}), "PCI\\VEN_8086&DEV_3E92&SUBSYS_08691028&REV_02");
  EXPECT_EQ(pciHardwareId({0x10de, 0x1f82, 0x8a1f1462, 0xa1}), "PCI\\VEN_10DE&DEV_1F82&SUBSYS_8A1F1462&REV_A1");
  EXPECT_EQ(upperHex(0x12345, 4), "12345");
  EXPECT_EQ(upperHex(0, 2), "00");
}

TEST(GpuAdapters, RowsByOrdinalWithGapsAndSignals) {
  SysfsFixture sysfs;
  sysfs.card(0, {});
  SysfsFixture::Card amd;
  amd.vendor = "0x1002";
  amd.device = "0x73bf";
  amd.revision = "0xc1";
  amd.subsystemVendor = "0x1462";
  amd.subsystemDevice = "0x8a1f";  // top bit set once shifted
  amd.driver = "amdgpu";
  amd.vram = "17163091968";
  sysfs.card(10, amd);
  SysfsFixture::Card platform;
  platform.pci = false;
  platform.driver = "simple-framebuffer";
  sysfs.card(2, platform);
  QDir().mkpath(sysfs.drm() + "/card1");  // no device: a gap
  sysfs.connector("card0-HDMI-A-1", "connected", "enabled");

  QJsonArray signalList;
  const QJsonArray rows = readGpuAdapters(&signalList, sysfs.root.path());
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0].toObject(), (QJsonObject{{"index", 0},
                                             {"description", "i915"},
                                             {"hardwareId", "PCI\\VEN_8086&DEV_3E92&SUBSYS_08691028&REV_02"},
                                             {"vendorId", 0x8086},
                                             {"deviceId", 0x3e92},
                                             {"subsystemId", 0x08691028},
                                             {"revision", 2},
                                             {"dedicatedVideoMemoryBytes", "0"},
                                             {"dedicatedSystemMemoryBytes", "0"},
                                             {"sharedSystemMemoryBytes", "0"},
                                             {"software", false}}));
  EXPECT_EQ(rows[1].toObject()["index"], 2);
  EXPECT_EQ(rows[1].toObject()["software"], true);
  EXPECT_EQ(rows[1].toObject()["description"], "simple-framebuffer");
  const QJsonObject radeon = rows[2].toObject();
  EXPECT_EQ(radeon["index"], 10);
  EXPECT_EQ(radeon["subsystemId"].toInteger(), qint64(0x8a1f1462));
  EXPECT_EQ(radeon["hardwareId"], "PCI\\VEN_1002&DEV_73BF&SUBSYS_8A1F1462&REV_C1");
  EXPECT_EQ(radeon["dedicatedVideoMemoryBytes"], "17163091968");

  ASSERT_EQ(signalList.size(), 3);
  EXPECT_EQ(signalList[0].toObject()["mitigationType"], "gpu-driver-or-renderer");
  EXPECT_EQ(signalList[1].toObject()["mitigationType"], "graphics-backend");
  EXPECT_EQ(signalList[2].toObject(),
            (QJsonObject{{"category", "gpu"},
                         {"hardwareId", "PCI\\VEN_1002&DEV_73BF&SUBSYS_8A1F1462&REV_C1"},
                         {"label", "amdgpu"},
                         {"mitigationType", "gpu-driver-or-renderer"},
                         {"mitigationNote",
                          "Use vendor/device IDs to target graphics driver workarounds, renderer fallbacks, or "
                          "Windows-specific app patches."},
                         {"vendorId", 0x1002},
                         {"deviceId", 0x73bf}}));
}

TEST(GpuAdapters, NoDrmFolderGivesNoRowsAndNoSignal) {
  SysfsFixture sysfs;
  QJsonArray signalList;
  EXPECT_TRUE(readGpuAdapters(&signalList, sysfs.root.path()).isEmpty());
  EXPECT_TRUE(signalList.isEmpty());
}

}  // namespace

// A DRM device tree in a temporary folder: connectors with status, enabled
// and EDID files, and cards whose device is a PCI or a platform device.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <string>
#include <unistd.h>

struct SysfsFixture {
  QTemporaryDir root;

  QString drm() const { return root.filePath("class/drm"); }

  void writeFile(const QString& path, const QByteArray& bytes) const {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
  }

  void link(const QString& target, const QString& path) const {
    QDir().mkpath(QFileInfo(path).absolutePath());
    [[maybe_unused]] const int done =
        ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData());
  }

  void connector(const QString& name, const QByteArray& status, const QByteArray& enabled,
                 const QByteArray& edid = {}) const {
    const QString folder = drm() + "/" + name;
    writeFile(folder + "/status", status + "\n");
    writeFile(folder + "/enabled", enabled + "\n");
    writeFile(folder + "/edid", edid);
  }

  struct Card {
    QByteArray vendor = "0x8086", device = "0x3e92", revision = "0x02";
    QByteArray subsystemVendor = "0x1028", subsystemDevice = "0x0869";
    QString driver = "i915";
    QByteArray vram;  // no file when empty
    bool pci = true;
  };

  void card(int ordinal, const Card& card) const {
    const QString device = root.filePath(QStringLiteral("devices/card%1").arg(ordinal));
    QDir().mkpath(device);
    link(device, drm() + QStringLiteral("/card%1/device").arg(ordinal));
    link(card.pci ? "../../bus/pci" : "../../bus/platform", device + "/subsystem");
    link("../../drivers/" + card.driver, device + "/driver");
    if (card.pci) {
      writeFile(device + "/vendor", card.vendor + "\n");
      writeFile(device + "/device", card.device + "\n");
      writeFile(device + "/revision", card.revision + "\n");
      writeFile(device + "/subsystem_vendor", card.subsystemVendor + "\n");
      writeFile(device + "/subsystem_device", card.subsystemDevice + "\n");
    }
    if (!card.vram.isEmpty()) writeFile(device + "/mem_info_vram_total", card.vram + "\n");
  }
};

// A 128-byte EDID base block: 1920x1080 at 148.5 MHz (2200 x 1125 totals)
// in the first detailed timing and `name` in a monitor name descriptor.
inline QByteArray edidBlock(const QByteArray& name) {
  QByteArray edid(128, '\0');
  const QByteArray header("\x00\xff\xff\xff\xff\xff\xff\x00", 8);
  edid.replace(0, 8, header);
  const unsigned char timing[18] = {0x02, 0x3A, 0x80, 0x18, 0x71, 0x38, 0x2D, 0x40};
  edid.replace(54, 18, QByteArray(reinterpret_cast<const char*>(timing), 18));
  QByteArray text = name + "\n";
  text.append(QByteArray(13 - text.size(), ' '));
  edid.replace(72, 18, QByteArray("\x00\x00\x00\xfc\x00", 5) + text);
  return edid;
}

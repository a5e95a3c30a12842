#include "theme/classic_skin.h"

#include "media/regular_file.h"
#include "theme/skin_colors.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include <span>

namespace kolo::qtquick {
namespace {

QStringList nonEmptyLines(const QByteArray& bytes) {
  static const QRegularExpression breaks(QStringLiteral("[\\r\\n]+"));
  return QString::fromLatin1(bytes).split(breaks, Qt::SkipEmptyParts);
}

void appendBitmapSamples(const QByteArray& bytes, QList<QColor>& samples) {
  const QImage decoded = QImage::fromData(bytes, "BMP");
  if (decoded.isNull()) return;
  const QImage image = decoded.convertToFormat(QImage::Format_RGB32);
  const int stepX = std::max(1, image.width() / 64);
  const int stepY = std::max(1, image.height() / 64);
  for (int y = 0; y < image.height(); y += stepY) {
    for (int x = 0; x < image.width(); x += stepX) samples.append(image.pixelColor(x, y));
  }
}

}  // namespace

const QStringList& classicSkinMemberNames() {
  static const QStringList names{"main.bmp",     "pledit.bmp",   "eqmain.bmp", "cbuttons.bmp",
                                 "titlebar.bmp", "viscolor.txt", "pledit.txt"};
  return names;
}

QByteArray readSkinFolderMember(const QString& folder, const QString& name) {
  const QFileInfoList entries =
      QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
  for (const QFileInfo& entry : entries) {
    if (entry.fileName().compare(name, Qt::CaseInsensitive) != 0) continue;
    if (entry.size() > static_cast<qint64>(kolo::skin::maximumMemberBytes)) continue;
    const auto file =
        kolo::core::RegularFile::open(QFile::encodeName(entry.filePath()).toStdString(), true);
    if (!file) return {};
    const auto bytes = file->readAll(kolo::skin::maximumMemberBytes);
    return bytes ? QByteArray::fromStdString(*bytes) : QByteArray();
  }
  return {};
}

std::optional<ClassicSkinMembers> readSkinArchive(const QString& path, QString& error) {
  // A FIFO or device named .wsz must neither block nor fill memory.
  const auto file = kolo::core::RegularFile::open(QFile::encodeName(path).toStdString(), true);
  if (!file) {
    error = QStringLiteral("Skin archive could not be opened");
    return std::nullopt;
  }
  const auto bytes = file->readAll(kolo::skin::maximumArchiveBytes);
  if (!bytes) {
    error = file->size() > kolo::skin::maximumArchiveBytes
                ? QStringLiteral("Skin archive is too large")
                : QStringLiteral("Skin archive could not be opened");
    return std::nullopt;
  }
  const auto result = kolo::skin::readSkinArchiveBytes(
      std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
  if (!result.files) {
    error = QString::fromStdString(result.error);
    return std::nullopt;
  }
  ClassicSkinMembers members;
  for (const auto& [name, data] : *result.files) {
    members.insert(QString::fromStdString(name), QByteArray::fromStdString(data));
  }
  return members;
}

QString readSkinTextColor(const QByteArray& bytes, const QString& key) {
  const QRegularExpression pattern(
      QStringLiteral("^\\s*%1\\s*=\\s*(#[0-9A-Fa-f]{6})").arg(QRegularExpression::escape(key)));
  for (const QString& line : nonEmptyLines(bytes)) {
    const QRegularExpressionMatch match = pattern.match(line);
    if (match.hasMatch()) return match.captured(1).toUpper();
  }
  return {};
}

QList<QColor> readSkinVisColors(const QByteArray& bytes) {
  static const QRegularExpression pattern(
      QStringLiteral("^\\s*(\\d{1,3})\\s*,\\s*(\\d{1,3})\\s*,\\s*(\\d{1,3})"));
  QList<QColor> colours;
  for (const QString& line : nonEmptyLines(bytes)) {
    const QRegularExpressionMatch match = pattern.match(line);
    if (!match.hasMatch()) continue;
    const auto channel = [&match](int index) {
      return std::min(255, match.captured(index).toInt());
    };
    colours.append(QColor(channel(1), channel(2), channel(3)));
  }
  return colours;
}

QVariantMap deriveClassicSkinColors(const ClassicSkinMembers& members) {
  QList<QColor> samples;
  for (const QString& name : classicSkinMemberNames()) {
    if (name.endsWith(QLatin1String(".bmp")) && members.contains(name))
      appendBitmapSamples(members.value(name), samples);
  }
  const QList<QColor> vis = readSkinVisColors(members.value(QStringLiteral("viscolor.txt")));
  samples.append(vis);

  QString darkest = QStringLiteral("#15171B");
  QString brightest = QStringLiteral("#F5F7FA");
  QString average = QStringLiteral("#242A32");
  QStringList sampleNames;
  if (!samples.isEmpty()) {
    double lowest = 2.0;
    double highest = -1.0;
    qint64 red = 0, green = 0, blue = 0;
    for (const QColor& sample : samples) {
      const double luminance = relativeLuminance(sample);
      if (luminance < lowest) {
        lowest = luminance;
        darkest = hexColorName(sample);
      }
      if (luminance > highest) {
        highest = luminance;
        brightest = hexColorName(sample);
      }
      red += sample.red();
      green += sample.green();
      blue += sample.blue();
      sampleNames.append(hexColorName(sample));
    }
    const qint64 count = samples.size();
    average = hexColorName(QColor(int(red / count), int(green / count), int(blue / count)));
  }
  QString vivid = mostVividColor(sampleNames, QStringLiteral("#4F9BFF"));
  if (vis.size() > 2) {
    QStringList visNames;
    for (const QColor& colour : vis) visNames.append(hexColorName(colour));
    vivid = mostVividColor(visNames, vivid);
  }

  const QByteArray pledit = members.value(QStringLiteral("pledit.txt"));
  const auto either = [](const QString& found, const QString& otherwise) {
    return found.isEmpty() ? otherwise : found;
  };
  const QString canvas = either(readSkinTextColor(pledit, QStringLiteral("NormalBG")), darkest);
  const QString textPrimary =
      either(readSkinTextColor(pledit, QStringLiteral("Normal")), brightest);
  const QString accent = either(readSkinTextColor(pledit, QStringLiteral("Current")), vivid);
  const QString surface = mixHexColors(canvas, average, 0.42);
  return {{QStringLiteral("canvas"), canvas},
          {QStringLiteral("surface"), surface},
          {QStringLiteral("raised"), mixHexColors(surface, brightest, 0.18)},
          {QStringLiteral("selectionSurface"),
           either(readSkinTextColor(pledit, QStringLiteral("SelectedBG")),
                  mixHexColors(vivid, canvas, 0.35))},
          {QStringLiteral("border"), mixHexColors(surface, textPrimary, 0.32)},
          {QStringLiteral("textPrimary"), textPrimary},
          {QStringLiteral("textSecondary"), mixHexColors(textPrimary, canvas, 0.3)},
          {QStringLiteral("accent"), accent},
          {QStringLiteral("success"),
           vis.size() >= 15 ? hexColorName(vis.at(14)) : QStringLiteral("#3CCF91")},
          {QStringLiteral("warning"),
           vis.size() >= 9 ? hexColorName(vis.at(8)) : QStringLiteral("#F2B84B")},
          {QStringLiteral("danger"), QStringLiteral("#EF5B53")},
          {QStringLiteral("geometryPin"), textPrimary},
          {QStringLiteral("geometryCurve"), accent},
          {QStringLiteral("geometryFill"), surface}};
}

}  // namespace kolo::qtquick

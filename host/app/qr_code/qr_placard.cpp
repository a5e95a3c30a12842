#include "qr_code/qr_placard.h"

#include "qr_code/qr_render.h"

#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

namespace kolo::qtquick {

bool writeQrPlacardPdf(QIODevice& device, const QString& url) {
  QPdfWriter writer(&device);
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setResolution(150);
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  drawQrPlacard(painter, writer.pageLayout().paintRectPixels(150), url);
  painter.end();
  return true;
}

QrExportResult saveQrFile(const QUrl& file, const QString& url) {
  if (url.isEmpty() || !file.isLocalFile()) {
    return {false, QStringLiteral("Start local Remote requests before saving a QR code.")};
  }
  const QString path = file.toLocalFile();
  const QString suffix = QFileInfo(path).suffix().toLower();
  QSaveFile save(path);
  if (!save.open(QIODevice::WriteOnly)) return {false, save.errorString()};
  bool written = false;
  if (suffix == QLatin1String("pdf")) {
    written = writeQrPlacardPdf(save, url);
  } else if (suffix == QLatin1String("png")) {
    written = renderQrImage(url, 1024).save(&save, "PNG");
  } else {
    return {false, QStringLiteral("Choose a .png QR image or a .pdf printable placard.")};
  }
  if (written && save.commit()) return {true, QStringLiteral("Saved %1").arg(path)};
  return {false, QStringLiteral("Could not save QR file: %1").arg(save.errorString())};
}

QrExportResult printQrPlacard(const QString& printerName, const QString& url) {
  if (url.isEmpty()) return {false, QStringLiteral("Start local Remote requests before printing.")};
  const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
  if (info.isNull() || printerName.isEmpty()) {
    return {false, QStringLiteral("Select an available printer, or save a PDF placard.")};
  }
  QPrinter printer(info, QPrinter::HighResolution);
  printer.setDocName(QStringLiteral("Kolo song requests"));
  QPainter painter;
  if (!painter.begin(&printer)) return {false, QStringLiteral("Could not start the printer.")};
  drawQrPlacard(painter, printer.pageLayout().paintRectPixels(printer.resolution()), url);
  if (!painter.end()) return {false, QStringLiteral("Printer could not complete the job.")};
  return {true, QStringLiteral("QR placard sent to %1").arg(printerName)};
}

QStringList availablePrinterNames() { return QPrinterInfo::availablePrinterNames(); }

}  // namespace kolo::qtquick

// The placard and the QR image as files and print jobs. Results come back
// as the sentence the operator sees.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

class QIODevice;

namespace kolo::qtquick {

struct QrExportResult {
  bool ok = false;
  QString status;
};

// A4 at 150 dpi; false when painting could not begin.
bool writeQrPlacardPdf(QIODevice& device, const QString& url);

// ".pdf" placard or ".png" code (suffix in any case), replaced only on success.
QrExportResult saveQrFile(const QUrl& file, const QString& url);

QrExportResult printQrPlacard(const QString& printerName, const QString& url);

// The system's printers in the platform's order.
QStringList availablePrinterNames();

}  // namespace kolo::qtquick

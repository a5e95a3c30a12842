// The song library exported as CSV, plain text or a printable PDF list. The
// writers run on a worker; the destination checks keep a song's own file
// from being overwritten.
#pragma once

#include "reports/report_pdf.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

struct kolo_core;

namespace kolo::qtquick {

// The destination resolves, through links, to the same file as a library
// file; a cleaned-path comparison alone misses a link to a song.
bool exportDestinationIsLibraryFile(const QString& destination, const QStringList& libraryFiles);

// Each returns {"ok", "count"} when written, {"ok": false} when not, and
// {"refused": true} when the destination turns out to be a library file.
QVariantMap writeLibraryCsv(kolo_core* core, const QString& path, const QStringList& libraryFiles);
QVariantMap writeLibraryText(kolo_core* core, const QString& path, const QStringList& libraryFiles);
QVariantMap writeLibraryPdf(kolo_core* core, const QString& path, const QStringList& libraryFiles, bool twoColumns,
                            bool landscape, const reports::ReportFonts& fonts);

// The PDF's row text: "artist - title", the title alone, else the file's base name.
QString librarySongListLine(const QString& artist, const QString& title, const QString& path);
// Row, title, subtitle and footer fonts of the song list, from the default font.
reports::ReportFonts librarySongListFonts();

}  // namespace kolo::qtquick

#include "library/library_export.h"

#include "private_files/atomic_file.h"

#include "handles/kolo_core_handles.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QTextStream>

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace kolo::qtquick {
namespace {

struct SongListFree {
  void operator()(kolo_song_list* list) const { kolo_song_list_free(list); }
};
using SongList = std::unique_ptr<kolo_song_list, SongListFree>;

QString text(const char* value) { return value == nullptr ? QString() : QString::fromUtf8(value); }

const QVariantMap kFailed{{QStringLiteral("ok"), false}};
const QVariantMap kRefused{{QStringLiteral("refused"), true}};

// Writes the list through `produce`; the list is freed on every path.
QVariantMap writeSongList(kolo_core* core, const QString& path, const QStringList& libraryFiles,
                          const std::function<bool(const kolo_song_list*, QIODevice&)>& produce) {
  if (exportDestinationIsLibraryFile(path, libraryFiles)) return kRefused;
  const SongList list(kolo_core_export_song_list(core));
  if (!list) return kFailed;
  const bool written =
      private_files::writeFileAtomically(path, [&](QIODevice& device) { return produce(list.get(), device); });
  if (!written) return kFailed;
  return {{QStringLiteral("ok"), true}, {QStringLiteral("count"), kolo_song_list_count(list.get())}};
}

bool streamLines(QIODevice& device, const std::function<void(QTextStream&)>& lines) {
  QTextStream stream(&device);
  stream.setEncoding(QStringConverter::Utf8);
  lines(stream);
  stream.flush();
  return stream.status() == QTextStream::Ok;
}

}  // namespace

bool exportDestinationIsLibraryFile(const QString& destination, const QStringList& libraryFiles) {
  // A save file writes through a link: compare the files themselves.
  struct stat target {};
  if (::stat(QFile::encodeName(destination).constData(), &target) != 0) return false;
  return std::any_of(libraryFiles.begin(), libraryFiles.end(), [&target](const QString& file) {
    struct stat song {};
    return !file.isEmpty() && ::stat(QFile::encodeName(file).constData(), &song) == 0 &&
           song.st_dev == target.st_dev && song.st_ino == target.st_ino;
  });
}

QVariantMap writeLibraryCsv(kolo_core* core, const QString& path, const QStringList& libraryFiles) {
  return writeSongList(core, path, libraryFiles, [](const kolo_song_list* list, QIODevice& device) {
    return streamLines(device, [list](QTextStream& out) {
      out << "Path,Filename,Artist,Title,Format,CDG Path\n";
      const int32_t count = kolo_song_list_count(list);
      for (int32_t row = 0; row < count; ++row) {
        out << text(kolo_song_list_csv_path(list, row)) << ',' << text(kolo_song_list_csv_filename(list, row)) << ','
            << text(kolo_song_list_csv_artist(list, row)) << ',' << text(kolo_song_list_csv_title(list, row)) << ','
            << text(kolo_song_list_csv_format(list, row)) << ',' << text(kolo_song_list_csv_cdg_path(list, row))
            << '\n';
      }
    });
  });
}

QVariantMap writeLibraryText(kolo_core* core, const QString& path, const QStringList& libraryFiles) {
  return writeSongList(core, path, libraryFiles, [](const kolo_song_list* list, QIODevice& device) {
    return streamLines(device, [list](QTextStream& out) {
      const int32_t count = kolo_song_list_count(list);
      for (int32_t row = 0; row < count; ++row) {
        out << text(kolo_song_list_text_line(list, row)) << '\n';
        const QString detail = text(kolo_song_list_text_detail_line(list, row));
        if (!detail.isEmpty()) out << detail << '\n';
      }
    });
  });
}

QString librarySongListLine(const QString& artist, const QString& title, const QString& path) {
  const QString line = artist.isEmpty() ? title : QStringLiteral("%1 - %2").arg(artist, title);
  return line.trimmed().isEmpty() ? QFileInfo(path).completeBaseName() : line;
}

reports::ReportFonts librarySongListFonts() {
  reports::ReportFonts fonts = reports::reportFonts();
  fonts.body.setPointSizeF(8.8);
  return fonts;
}

QVariantMap writeLibraryPdf(kolo_core* core, const QString& path, const QStringList& libraryFiles, bool twoColumns,
                            bool landscape, const reports::ReportFonts& fonts) {
  if (exportDestinationIsLibraryFile(path, libraryFiles)) return kRefused;
  const SongList list(kolo_core_export_song_list(core));
  if (!list) return kFailed;
  struct Row {
    QString artist, title, path;
  };
  std::vector<Row> rows;
  const int32_t count = kolo_song_list_count(list.get());
  rows.reserve(static_cast<size_t>(std::max(count, 0)));
  for (int32_t row = 0; row < count; ++row) {
    rows.push_back({text(kolo_song_list_artist(list.get(), row)).trimmed(),
                    text(kolo_song_list_title(list.get(), row)).trimmed(), text(kolo_song_list_path(list.get(), row))});
  }
  std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    return std::tie(a.artist, a.title, a.path) < std::tie(b.artist, b.title, b.path);
  });
  QStringList lines;
  lines.reserve(static_cast<qsizetype>(rows.size()));
  for (const Row& row : rows) lines.append(librarySongListLine(row.artist, row.title, row.path));
  const QString subtitle = QStringLiteral("%1 songs - generated %2")
                               .arg(lines.size())
                               .arg(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
  const bool written =
      reports::writeReportPdf(path, QStringLiteral("Song List"), subtitle, lines, twoColumns, landscape, fonts,
                              {QStringLiteral("Kolo Song List"), 12});
  if (!written) return kFailed;
  return {{QStringLiteral("ok"), true}, {QStringLiteral("count"), count}};
}

}  // namespace kolo::qtquick

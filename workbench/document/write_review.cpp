#include "document/write_review.h"

#include "worker/karaoke_provider.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <cstdio>

namespace sonmill {
namespace {

const QString kDot = QStringLiteral(" · ");
const QString kTimeKey = QStringLiteral("time");
const QString kTextKey = QStringLiteral("text");

// Milliseconds as seconds with three decimals; whole milliseconds (all that
// the tag library produces) without going through floating point text.
QString seconds(const QVariant& milliseconds) {
  bool whole = false;
  const qlonglong value = milliseconds.toLongLong(&whole);
  if (!whole || value < 0 || milliseconds.toDouble() != static_cast<double>(value))
    return QString::number(milliseconds.toDouble() / 1000.0, 'f', 3);
  char digits[32];
  const int length = std::snprintf(digits, sizeof digits, "%lld.%03lld", value / 1000, value % 1000);
  return QString::fromLatin1(digits, length);
}

QString listText(const QVariantList& values, const QString& separator) {
  QStringList texts;
  texts.reserve(values.size());
  for (const QVariant& value : values) texts.append(value.toString());
  return texts.join(separator);
}

QString pictureTypeName(int type) {
  switch (type) {
    case 0: return QStringLiteral("Other");
    case 3: return QStringLiteral("Front cover");
    case 4: return QStringLiteral("Back cover");
    default: return QStringLiteral("Type %1").arg(type);
  }
}

}  // namespace

QString writeReviewLabel(const QString& key, const QString& customNameStyle) {
  static const QHash<QString, QString> kLabels = {
      {"__chapterRepair", "Chapter repair"}, {"__chapters", "Chapters"},   {"__lyrics", "Lyrics"},
      {"__artwork", "Artwork"},              {"albumArtist", "Album artist"}, {"disc", "Disc / total"},
      {"isrc", "ISRC"},                      {"bpm", "BPM"},             {"key", "Musical key"},
      {"catalog", "Catalog number"}};
  static const QString kCustomPrefix = QStringLiteral("custom:");
  const bool custom = key.startsWith(kCustomPrefix);
  QString label = custom ? QStringLiteral("Custom · ") + key.mid(kCustomPrefix.size()) : key;
  label = kLabels.value(key, label);
  if (custom && isKaraokeProviderField(key.mid(kCustomPrefix.size()), customNameStyle))
    label = QStringLiteral("Karaoke Provider");
  if (!label.isEmpty()) label[0] = label[0].toUpper();
  return label;
}

QString homeShortenedFolder(const QString& folder, const QString& home) {
  if (folder == home) return QStringLiteral("~");
  if (!home.isEmpty() && folder.startsWith(home + '/')) return QStringLiteral("~") + folder.mid(home.size());
  return folder;
}

bool pairedCdgExists(const QString& audioPath) {
  const QFileInfo audio(audioPath);
  const QString stem = audio.dir().filePath(audio.completeBaseName());
  return QFileInfo::exists(stem + ".cdg") || QFileInfo::exists(stem + ".CDG");
}

QString chaptersReviewText(const QVariantList& records) {
  if (records.isEmpty()) return QStringLiteral("No chapter records");
  QStringList lines;
  for (const QVariant& element : records) {
    const QVariantMap record = element.toMap();
    if (record.value("readOnly").toBool()) {
      lines.append(QStringLiteral("Protected · ") + record.value("reason").toString());
      continue;
    }
    const QString kind = record.value("kind").toString();
    lines.append(kind + kDot + record.value("elementId").toString() + kDot + record.value("title").toString());
    if (kind == "chapter") {
      lines.append(seconds(record.value("startTime")) + QChar(0x2013) + seconds(record.value("endTime")) + " s");
      for (const char* offset : {"startOffset", "endOffset"}) {
        const QVariant value = record.value(offset);
        lines.append(QLatin1String(offset) + kDot + (value.isNull() ? QStringLiteral("Unspecified") : value.toString()));
      }
    } else {
      lines.append(listText(record.value("children").toList(), QStringLiteral(", ")) + kDot +
                   (record.value("ordered").toBool() ? "Ordered" : "Unordered") + kDot +
                   (record.value("topLevel").toBool() ? "Top level" : "Nested"));
    }
  }
  return lines.join('\n');
}

QString lyricsReviewText(const QVariantList& records) {
  if (records.isEmpty()) return QStringLiteral("No lyric records");
  // One growing text rather than a list of lines: a list holds up to
  // 64 records of 4,096 cues.
  QString text;
  const auto line = [&text](const QString& piece) {
    if (!text.isEmpty()) text += QLatin1Char('\n');
    text += piece;
  };
  for (const QVariant& element : records) {
    const QVariantMap record = element.toMap();
    line(record.value("kind").toString() + kDot + record.value("language").toString() + kDot +
         record.value("description").toString());
    if (record.value("readOnly").toBool()) {
      line(QStringLiteral("Protected · ") + record.value("reason").toString());
    } else if (record.value("kind").toString() == "plain") {
      line(record.value("text").toString());
    } else {
      for (const QVariant& cue : record.value("cues").toList()) {
        const QVariantMap timed = cue.toMap();
        text += QLatin1Char('\n');
        text += seconds(timed.value(kTimeKey));
        text += QStringLiteral(" s · ");
        text += timed.value(kTextKey).toString();
      }
    }
  }
  return text;
}

QString artworkReviewText(const QVariantList& pictures) {
  QStringList lines{QStringLiteral("%1 picture(s)").arg(pictures.size())};
  for (qsizetype i = 0; i < pictures.size(); ++i) {
    const QVariantMap picture = pictures[i].toMap();
    QString line = QStringLiteral("%1. ").arg(i + 1) + pictureTypeName(picture.value("type").toInt()) + kDot +
                   picture.value("mime").toString();
    const QString description = picture.value("description").toString();
    if (!description.isEmpty()) line += kDot + description;
    if (!picture.contains("sourceIndex")) line += QStringLiteral(" · new/replaced image");
    lines.append(line);
  }
  return lines.join('\n');
}

QString id3v1ReviewText(const QVariantMap& trailer) {
  if (!trailer.value("present").toBool()) return QStringLiteral("No ID3v1 tag");
  QStringList lines{QStringLiteral("ID3v%1 · Latin-1").arg(trailer.value("version").toString())};
  const QVariantMap fields = trailer.value("fields").toMap();
  for (const char* key : {"title", "artist", "album", "year", "track", "genre", "comment"})
    lines.append(QLatin1String(key) + ": " + fields.value(key).toString());
  return lines.join('\n');
}

QString dffNativeReviewText(const QVariantMap& native) {
  const QVariantMap fields = native.value("fields").toMap();
  QStringList lines;
  for (const char* key : {"title", "artist"})
    lines.append(QLatin1String(key) + ": " +
                 (fields.contains(key) ? fields.value(key).toString() : QStringLiteral("(Absent)")));
  return lines.join('\n');
}

QString chapterRepairReviewText(const QVariantList& removed, bool rebuildContents) {
  QStringList lines;
  for (const QVariant& element : removed) {
    const QVariantMap entry = element.toMap();
    const QVariantMap record = entry.value("record").toMap();
    lines.append(QStringLiteral("#%1").arg(entry.value("sourceIndex").toLongLong()) + kDot +
                 record.value("kind").toString() + kDot + record.value("elementId").toString() + kDot +
                 entry.value("cause").toString());
  }
  // One pass, so a "%" inside a cause stays as it is.
  return QStringLiteral("Remove %1 inspected records; %2.\n%3")
      .arg(QString::number(removed.size()),
           rebuildContents ? QStringLiteral("Rebuild contents from retained chapters")
                           : QStringLiteral("Retain existing contents"),
           lines.join('\n'));
}

QString compatibilityReviewText(const CompatibilityReviewFacts& facts) {
  const QVariantMap& report = facts.report;
  QString text =
      QStringLiteral("ID3v2.%1 · %2\n%3 archived · %4 discarded · %5 restored\nAll %6 decision pages reviewed. "
                     "Archived fields are unavailable to other players.")
          .arg(QString::number(facts.version), report.value("encoding").toString(),
               QString::number(report.value("archives").toLongLong()),
               QString::number(report.value("discarded").toLongLong()),
               QString::number(report.value("restored").toLongLong()), QString::number(facts.reviewedPages));
  if (facts.legacy)
    text += QStringLiteral("\nStructure normalization acknowledged. Exact original tag archive: %1. Automatic "
                           "restoration is not available.")
                .arg(report.value("sourceArchived").toBool() ? QStringLiteral("kept privately")
                                                             : QStringLiteral("omitted"));
  return text;
}

QVariantMap writeReviewRow(const QString& field, const QString& label, const QString& before, const QString& after) {
  return {{"field", field}, {"label", label}, {"before", before}, {"after", after}};
}

}  // namespace sonmill

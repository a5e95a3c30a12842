#include "worker/value_preservation.h"

#include "worker/field_keys.h"
#include "worker/sha256.h"
#include "worker/supported_formats.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace sonmill {
namespace {

constexpr qint64 kBlock = 1048576;

// MP4 stores track and disc as numbers, so "01/012" reads back as "1/12".
QString mp4NumberPair(const QString& text) {
  const QStringList parts = text.split('/');
  QStringList numbers;
  for (const QString& part : parts) {
    bool ok = false;
    const uint value = part.toUInt(&ok, 10);
    const bool digitsOnly = !part.isEmpty() && std::all_of(part.begin(), part.end(), [](QChar c) {
      return c >= '0' && c <= '9';
    });
    if (!digitsOnly || !ok || value > 65535) return text;
    numbers.append(QString::number(value));
  }
  return numbers.join('/');
}

QVariantList asList(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return {};
  if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList) return value.toList();
  return {value};
}

bool sameName(const QString& a, const QString& b, bool caseSensitive) {
  return a.compare(b, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}

bool refuse(QString& out, const QString& text) {
  out = text;
  return false;
}

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno ? errno : EIO)); }

}  // namespace

bool checkValuePreservation(const QVariantMap& requested, const QVariantMap& actual, const QString& formatLabel,
                            QString& out, const QVariantMap& report) {
  for (const QString& key : editableFieldKeys()) {
    if (!requested.contains(key)) continue;
    QString wanted = requested.value(key).toString();
    const QString got = actual.value(key).toString();
    if (got == wanted) continue;
    if (isElementaryFrameFormat(formatLabel)) wanted = wanted.trimmed();
    if (formatLabel == "Mp4" && (key == "track" || key == "disc")) wanted = mp4NumberPair(wanted);
    if (got != wanted)
      return refuse(out, QStringLiteral("The format did not preserve the requested %1. Original preserved.").arg(key));
  }

  const QVariantMap values = requested.value(kValuesKey).toMap();
  const QVariantMap multiple = report.value("multiple").toMap();
  for (auto it = values.cbegin(); it != values.cend(); ++it)
    if (asList(multiple.value(it.key())) != asList(it.value()))
      return refuse(out, QStringLiteral("The format did not preserve every requested %1 value. Original preserved.")
                             .arg(it.key()));

  const QString style = report.value("customNameStyle").toString();
  const bool caseSensitive = style == "id3" || style == "mp4" || style == "caf";
  const QVariantList records = report.value("custom").toList();
  const QVariantMap custom = requested.value(kCustomKey).toMap();
  for (auto it = custom.cbegin(); it != custom.cend(); ++it) {
    bool found = false;
    QVariantList collected;
    for (const QVariant& element : records) {
      const QVariantMap record = element.toMap();
      const bool matches = sameName(record.value("key").toString(), it.key(), caseSensitive) ||
                           (style == "mp4" && record.value("nativeKey").toString() == it.key());
      if (!matches) continue;
      found = true;
      collected += asList(record.value("values"));
    }
    const QVariantList wanted = asList(it.value());
    if (collected != wanted || (wanted.isEmpty() && found))
      return refuse(out, QStringLiteral("The format did not preserve custom field %1. Original preserved.").arg(it.key()));
  }

  if (requested.contains(kArtworkKey) &&
      artworkCompareForm(requested.value(kArtworkKey).toList()) != artworkCompareForm(actual.value(kArtworkKey).toList()))
    return refuse(out, QStringLiteral("The format did not preserve the requested artwork/type/description. Original preserved."));
  if (requested.contains(kLyricsKey) &&
      lyricsCompareForm(requested.value(kLyricsKey).toList()) != lyricsCompareForm(actual.value(kLyricsKey).toList()))
    return refuse(out, QStringLiteral("The format did not preserve every requested lyric record and cue. Original preserved."));
  return true;
}

bool verifyConvertedTag(int descriptor, const QByteArray& newTag, const QByteArray& expectedDigest,
                        const CancelFlagRef& cancel, QString& out) {
  QByteArray head(newTag.size(), Qt::Uninitialized);
  qint64 got = 0;
  while (got < head.size()) {
    const ssize_t n = ::pread(descriptor, head.data() + got, static_cast<size_t>(head.size() - got), got);
    if (n <= 0) break;
    got += n;
  }
  if (got != head.size() || head != newTag) return refuse(out, QStringLiteral("Converted tag readback failed before publication."));
  if (::lseek(descriptor, 0, SEEK_SET) != 0) return refuse(out, systemError());

  Sha256 digest;
  QByteArray block(kBlock, Qt::Uninitialized);
  for (;;) {
    if (cancelRequested(cancel)) return refuse(out, QStringLiteral("Cancelled before publication."));
    errno = 0;
    const ssize_t n = ::read(descriptor, block.data(), static_cast<size_t>(block.size()));
    if (n < 0) return refuse(out, QStringLiteral("Could not verify staged audio."));
    if (n == 0) break;
    digest.add(QByteArrayView(block.constData(), n));
  }
  if (digest.result() != expectedDigest)
    return refuse(out, QStringLiteral("Staged tag/audio bytes differ from the approved conversion."));
  return true;
}

}  // namespace sonmill

#include "inspection/chapter_track.h"

#include "inspection/file_reads.h"
#include "media/regular_file.h"

#include <QtEndian>

#include <optional>

namespace sonmill {
namespace {

constexpr qint64 kPayloadLimit = 65536;
constexpr quint32 kMaxEntries = 512;
constexpr quint32 kMinSample = 2;
constexpr quint32 kMaxSample = 4096;

quint16 be16(const QByteArray& bytes, qint64 at) { return qFromBigEndian<quint16>(bytes.constData() + at); }
quint32 be32(const QByteArray& bytes, qint64 at) { return qFromBigEndian<quint32>(bytes.constData() + at); }
quint64 be64(const QByteArray& bytes, qint64 at) { return qFromBigEndian<quint64>(bytes.constData() + at); }

QList<AtomRecord> recordsOf(const QVariantMap& atomMap) {
  QList<AtomRecord> records;
  for (const QVariant& value : atomMap.value("nodes").toList()) {
    const QVariantMap node = value.toMap();
    records.append({node.value("type").toString(), node.value("id").toLongLong(), node.value("parent").toLongLong(),
                    node.value("offset").toLongLong(), node.value("size").toLongLong()});
  }
  return records;
}

struct Outcome {
  const char* status;
  const char* detail;
};

struct Slot {
  quint64 offset = 0;
  quint32 size = 0;
  quint64 startTicks = 0;
};

// Everything the checks resolve before the samples are read.
struct Resolved {
  quint64 trackId = 0;
  double timescale = 0;
  QList<Slot> sampleSlots;
  QVariantList chunks;
  QVariantList timing;
  quint64 durationTicks = 0;
  quint32 fixedSampleSize = 0;
  AtomRecord stts, stsc, stsz, chunkTable;
  bool co64 = false;
};

std::optional<quint64> referencedTrackId(const QVariantMap& atomMap, std::optional<Outcome>& failure) {
  int references = 0;
  quint64 id = 0;
  for (const QVariant& value : atomMap.value("chapterModels").toList()) {
    const QVariantMap model = value.toMap();
    if (model.value("kind") != "quicktime-track-reference") continue;
    ++references;
    const QVariantList ids = model.value("trackIds").toList();
    if (ids.size() != 1) {
      failure = Outcome{"unverified", "Multiple referenced chapter tracks need separate review."};
      return std::nullopt;
    }
    id = ids.first().toULongLong();
  }
  if (references == 0) failure = Outcome{"absent", "No referenced QuickTime chapter track is present."};
  else if (references != 1 || id == 0) failure = Outcome{"unverified", "Chapter track references are ambiguous."};
  if (failure) return std::nullopt;
  return id;
}

std::optional<AtomRecord> matchingTrack(const kolo::core::RegularFile& file, const QList<AtomRecord>& records,
                                        quint64 trackId) {
  std::optional<AtomRecord> match;
  for (const AtomRecord& trak : records) {
    if (trak.type != "trak") continue;
    const AtomRecord header = uniqueChildAtom(records, trak.id, "tkhd");
    if (!header.present()) continue;
    const QByteArray payload = atomPayload(file, header, kPayloadLimit);
    if (payload.size() < 24) continue;
    const int version = static_cast<quint8>(payload[0]);
    if (version > 1 || be32(payload, version == 0 ? 12 : 20) != trackId) continue;
    if (match) return std::nullopt;
    match = trak;
  }
  return match;
}

bool zeroVersionAndFlags(const QByteArray& payload) { return be32(payload, 0) == 0; }

// The checks of the supported profile in their fixed order; the first
// failing one is the outcome.
std::optional<Outcome> resolveTrack(const kolo::core::RegularFile& file, const QList<AtomRecord>& records,
                                    Resolved& r) {
  const auto track = matchingTrack(file, records, r.trackId);
  if (!track) return Outcome{"failed", "Referenced chapter track ID does not resolve to exactly one track."};
  const QList<AtomRecord> edits = childAtoms(records, track->id, "edts");
  if (edits.size() > 1) return Outcome{"unverified", "Multiple chapter edit containers are unsupported."};
  if (edits.size() == 1) {
    const QList<AtomRecord> lists = childAtoms(records, edits.first().id, "elst");
    if (lists.size() != 1) return Outcome{"unverified", "Chapter edit list is missing or ambiguous."};
    const QByteArray elst = atomPayload(file, lists.first(), kPayloadLimit);
    if (elst.size() != 20 || elst[0] != 0 || be32(elst, 4) != 1 || be32(elst, 12) != 0 ||
        be32(elst, 16) != 0x00010000u)
      return Outcome{"unverified", "Chapter edit timing needs separate review."};
  }
  const AtomRecord mdia = uniqueChildAtom(records, track->id, "mdia");
  if (!mdia.present()) return Outcome{"failed", "Chapter track has no unique media atom."};
  const AtomRecord mdhd = uniqueChildAtom(records, mdia.id, "mdhd");
  const AtomRecord minf = uniqueChildAtom(records, mdia.id, "minf");
  if (!mdhd.present() || !minf.present())
    return Outcome{"failed", "Chapter media header or media information is missing."};
  const QByteArray header = atomPayload(file, mdhd, kPayloadLimit);
  const int mdhdVersion = header.isEmpty() ? -1 : static_cast<quint8>(header[0]);
  const qint64 timescaleAt = mdhdVersion == 0 ? 12 : 20;
  if ((mdhdVersion != 0 && mdhdVersion != 1) || header.size() < timescaleAt + 4 || be32(header, timescaleAt) == 0)
    return Outcome{"unverified", "Chapter media timescale is unsupported."};
  r.timescale = be32(header, timescaleAt);
  const AtomRecord stbl = uniqueChildAtom(records, minf.id, "stbl");
  if (!stbl.present()) return Outcome{"failed", "Chapter sample table is missing."};
  if (!childAtoms(records, stbl.id, "ctts").isEmpty())
    return Outcome{"unverified", "Chapter composition offsets need separate review."};
  const AtomRecord stco = uniqueChildAtom(records, stbl.id, "stco");
  const AtomRecord co64 = uniqueChildAtom(records, stbl.id, "co64");
  if (stco.present() && co64.present())
    return Outcome{"unverified", "Both 32-bit and 64-bit chapter chunk tables are present."};
  r.co64 = !stco.present();
  r.chunkTable = r.co64 ? co64 : stco;
  r.stts = uniqueChildAtom(records, stbl.id, "stts");
  r.stsc = uniqueChildAtom(records, stbl.id, "stsc");
  r.stsz = uniqueChildAtom(records, stbl.id, "stsz");
  auto payloadOf = [&](const AtomRecord& atom) {
    return atom.present() ? atomPayload(file, atom, kPayloadLimit) : QByteArray();
  };
  const QByteArray stsd = payloadOf(uniqueChildAtom(records, stbl.id, "stsd"));
  const QByteArray stts = payloadOf(r.stts);
  const QByteArray stsc = payloadOf(r.stsc);
  const QByteArray stsz = payloadOf(r.stsz);
  const QByteArray chunkTable = payloadOf(r.chunkTable);
  if (stsd.size() < 24 || stts.size() < 16 || stsc.size() < 20 || stsz.size() < 12 || chunkTable.size() < 12)
    return Outcome{"unverified", "Chapter sample table is incomplete or exceeds a payload bound."};
  for (const QByteArray* payload : {&stsd, &stts, &stsc, &stsz, &chunkTable})
    if (!zeroVersionAndFlags(*payload))
      return Outcome{"unverified", "Chapter sample table version or flags are unsupported."};
  const quint32 entrySize = be32(stsd, 8);
  if (be32(stsd, 4) != 1 || entrySize < 16 || entrySize > static_cast<quint32>(stsd.size() - 8) ||
      stsd.mid(12, 4) != "text" || be16(stsd, 22) != 1)
    return Outcome{"unverified", "Only one self-contained QuickTime text sample description is supported."};

  const quint32 n = be32(stsz, 8);
  if (n < 1 || n > kMaxEntries) return Outcome{"unverified", "Chapter sample count is empty or exceeds 512."};
  r.fixedSampleSize = be32(stsz, 4);
  if (r.fixedSampleSize == 0 && stsz.size() != 12 + 4 * static_cast<qint64>(n))
    return Outcome{"failed", "Chapter sample sizes are truncated."};
  QList<quint32> sizes;
  for (quint32 i = 0; i < n; ++i) {
    const quint32 size = r.fixedSampleSize ? r.fixedSampleSize : be32(stsz, 12 + 4 * i);
    if (size < kMinSample || size > kMaxSample)
      return Outcome{"unverified", "A chapter text sample is outside the 2–4,096 byte bound."};
    sizes.append(size);
  }

  const quint32 entries = be32(stts, 4);
  if (entries < 1 || entries > kMaxEntries || stts.size() != 8 + 8 * static_cast<qint64>(entries))
    return Outcome{"failed", "Chapter time-to-sample table is invalid."};
  QList<quint64> starts;
  for (quint32 e = 0; e < entries; ++e) {
    const quint32 count = be32(stts, 8 + 8 * e);
    const quint32 delta = be32(stts, 12 + 8 * e);
    if (count < 1 || delta < 1 || count > n - starts.size())
      return Outcome{"failed", "Chapter sample timing count or duration is invalid."};
    for (quint32 k = 0; k < count; ++k) {
      starts.append(r.durationTicks);
      r.durationTicks += delta;
    }
    r.timing.append(QVariantMap{{"count", count}, {"delta", delta}});
  }
  if (starts.size() != static_cast<qsizetype>(n)) return Outcome{"failed", "Chapter timing and sample counts disagree."};

  const quint32 chunkCount = be32(chunkTable, 4);
  const quint32 groups = be32(stsc, 4);
  const qint64 offsetWidth = r.co64 ? 8 : 4;
  if (chunkCount < 1 || chunkCount > kMaxEntries || groups < 1 || groups > kMaxEntries ||
      chunkTable.size() != 8 + offsetWidth * chunkCount || stsc.size() != 8 + 12 * static_cast<qint64>(groups))
    return Outcome{"unverified", "Chapter chunk table is unsupported or exceeds 512 entries."};
  if (be32(stsc, 8) != 1) return Outcome{"failed", "Chapter sample-to-chunk mapping must begin at chunk one."};
  for (quint32 g = 1; g < groups; ++g) {
    const quint32 first = be32(stsc, 8 + 12 * g);
    if (first <= be32(stsc, 8 + 12 * (g - 1)) || first > chunkCount)
      return Outcome{"failed", "Chapter sample-to-chunk groups are out of order."};
  }
  quint32 group = 0;
  for (quint32 j = 1; j <= chunkCount; ++j) {
    while (group + 1 < groups && be32(stsc, 8 + 12 * (group + 1)) <= j) ++group;
    const quint32 perChunk = be32(stsc, 12 + 12 * group);
    const quint32 description = be32(stsc, 16 + 12 * group);
    const auto mapped = static_cast<quint32>(r.sampleSlots.size());
    if (perChunk < 1 || description != 1 || perChunk > n - mapped)
      return Outcome{"failed", "Chapter sample-to-chunk mapping is invalid."};
    const quint64 offset = r.co64 ? be64(chunkTable, 8 + 8 * (j - 1)) : be32(chunkTable, 8 + 4 * (j - 1));
    r.chunks.append(QVariantMap{{"index", j - 1}, {"offset", offset}, {"firstSample", mapped}, {"count", perChunk}});
    quint64 at = offset;
    for (quint32 k = 0; k < perChunk; ++k) {
      const quint32 i = mapped + k;
      r.sampleSlots.append(Slot{at, sizes[i], starts[i]});
      at += sizes[i];
    }
  }
  if (r.sampleSlots.size() != static_cast<qsizetype>(n))
    return Outcome{"failed", "Chapter chunk mapping does not cover every sample."};
  for (qsizetype i = 0; i < r.sampleSlots.size(); ++i)
    for (qsizetype j = i + 1; j < r.sampleSlots.size(); ++j) {
      const Slot& a = r.sampleSlots[i];
      const Slot& b = r.sampleSlots[j];
      if (a.offset < b.offset + b.size && b.offset < a.offset + a.size)
        return Outcome{"failed", "Chapter text samples overlap in media data."};
    }
  return std::nullopt;
}

// The first sample outside every file-level mdat, counted from 1; 0 when none.
qsizetype sampleOutsideMediaData(const QList<AtomRecord>& records, const QList<Slot>& sampleSlots, quint64 fileSize) {
  for (qsizetype i = 0; i < sampleSlots.size(); ++i) {
    const Slot& slot = sampleSlots[i];
    bool inside = false;
    for (const AtomRecord& mdat : records) {
      if (mdat.type != "mdat" || mdat.parent != -1) continue;
      const auto offset = static_cast<quint64>(mdat.offset);
      const auto size = static_cast<quint64>(mdat.size);
      inside = inside || (size >= slot.size + 8ULL && slot.offset >= offset + 8 && slot.offset + slot.size <= offset + size);
    }
    if (!inside || slot.offset + slot.size > fileSize) return i + 1;
  }
  return 0;
}

QVariantMap slotRecord(qsizetype index, const Slot& slot, double timescale) {
  return {{"index", index},
          {"offset", slot.offset},
          {"size", slot.size},
          {"startTime", static_cast<double>(slot.startTicks) / timescale}};
}

// Status and detail of one sample's bytes.
std::pair<QString, QString> readSample(const kolo::core::RegularFile& file, const Slot& slot, QString& title) {
  const auto bytes = readExactly(file, static_cast<qint64>(slot.offset), slot.size);
  if (!bytes) return {"failed", "Sample bytes are unreadable."};
  const quint16 length = be16(*bytes, 0);
  if (length > slot.size - 2) return {"failed", "text length exceeds its sample."};
  const QByteArray text = bytes->mid(2, length);
  title = QString::fromUtf8(text);
  if (title.toUtf8() != text || title.contains(QChar(0))) return {"failed", "Text is invalid UTF-8."};
  for (qint64 at = 2 + length; at < bytes->size();) {
    const qint64 left = bytes->size() - at;
    const quint32 box = left >= 8 ? be32(*bytes, at) : 0;
    if (left < 8 || box < 8 || box > left) return {"unverified", "Unsupported trailing sample data."};
    at += box;
  }
  return {"passed", {}};
}

}  // namespace

QVariantMap chapterTrackResult(const QString& status, const QString& detail, const QVariantList& samples,
                               const QVariantMap& sampleTable) {
  return {{"status", status},
          {"detail", detail},
          {"samples", samples},
          {"count", samples.size()},
          {"sampleTable", sampleTable}};
}

QList<AtomRecord> childAtoms(const QList<AtomRecord>& records, qint64 parent, const QString& type) {
  QList<AtomRecord> children;
  for (const AtomRecord& record : records)
    if (record.parent == parent && record.type == type) children.append(record);
  return children;
}

AtomRecord uniqueChildAtom(const QList<AtomRecord>& records, qint64 parent, const QString& type) {
  const QList<AtomRecord> children = childAtoms(records, parent, type);
  return children.size() == 1 ? children.first() : AtomRecord{};
}

QByteArray atomPayload(const kolo::core::RegularFile& file, const AtomRecord& atom, qint64 limit) {
  if (atom.size < 8 || atom.size - 8 > limit || atom.offset < 0 || atom.offset > currentFileSize(file) - atom.size)
    return {};
  return readExactly(file, atom.offset + 8, atom.size - 8).value_or(QByteArray());
}

QVariantMap verifyMp4ChapterTrack(const QString& path, const QVariantMap& atomMap, const CancelFlagRef& cancel) {
  auto outcome = [](const Outcome& o) { return chapterTrackResult(o.status, QString::fromUtf8(o.detail), {}, {}); };
  if (atomMap.value("topologyStatus") != "passed")
    return outcome({"unverified", "MP4 atom topology is not fully bounded."});
  std::optional<Outcome> failure;
  Resolved r;
  if (const auto id = referencedTrackId(atomMap, failure)) r.trackId = *id;
  if (failure) return outcome(*failure);
  const auto file = kolo::core::RegularFile::open(path.toStdString());
  if (!file) return outcome({"unverified", "Chapter track source is unreadable."});
  const QList<AtomRecord> records = recordsOf(atomMap);
  if (const auto problem = resolveTrack(*file, records, r)) return outcome(*problem);
  if (const qsizetype outside = sampleOutsideMediaData(records, r.sampleSlots, static_cast<quint64>(currentFileSize(*file))))
    return chapterTrackResult("failed", QStringLiteral("Chapter %1 sample points outside media data.").arg(outside),
                              {}, {});

  QVariantList slotRecords;
  for (qsizetype i = 0; i < r.sampleSlots.size(); ++i) slotRecords.append(slotRecord(i, r.sampleSlots[i], r.timescale));
  const QVariantMap table{{"status", "passed"},
                          {"trackId", r.trackId},
                          {"count", static_cast<quint32>(r.sampleSlots.size())},
                          {"timescale", r.timescale},
                          {"slots", slotRecords},
                          {"chunks", r.chunks},
                          {"sttsOffset", r.stts.offset},
                          {"sttsSize", r.stts.size},
                          {"timing", r.timing},
                          {"durationTicks", r.durationTicks},
                          {"durationSeconds", static_cast<double>(r.durationTicks) / r.timescale},
                          {"stscOffset", r.stsc.offset},
                          {"stscSize", r.stsc.size},
                          {"stszOffset", r.stsz.offset},
                          {"stszSize", r.stsz.size},
                          {"fixedSampleSize", r.fixedSampleSize},
                          {"chunkOffsetType", r.co64 ? "co64" : "stco"},
                          {"chunkOffsetOffset", r.chunkTable.offset},
                          {"chunkOffsetSize", r.chunkTable.size}};

  QVariantList samples;
  QString problem;
  bool unverified = false;
  bool failed = false;
  for (qsizetype i = 0; i < r.sampleSlots.size(); ++i) {
    if (cancelRequested(cancel))
      return chapterTrackResult("unverified", "Cancelled chapter sample inspection.", {}, {});
    QVariantMap sample = slotRecords[i].toMap();
    QString title;
    const auto [status, detail] = readSample(*file, r.sampleSlots[i], title);
    sample.insert("status", status);
    if (status == "passed") {
      sample.insert("title", title);
    } else {
      sample.insert("detail", detail);
      unverified = unverified || status == "unverified";
      failed = failed || status == "failed";
      if (problem.isEmpty()) problem = QStringLiteral("Chapter %1 %2").arg(i + 1).arg(detail);
    }
    samples.append(sample);
  }
  if (unverified) return chapterTrackResult("unverified", problem, samples, table);
  if (failed) return chapterTrackResult("failed", problem, samples, table);
  return chapterTrackResult(
      "passed",
      QStringLiteral("%1 referenced text samples resolved through sample timing, chunk mapping and media bytes.")
          .arg(r.sampleSlots.size()),
      samples, table);
}

}  // namespace sonmill

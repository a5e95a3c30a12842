#include "inspection/mp4_atom_map.h"

#include "inspection/file_reads.h"
#include "media/regular_file.h"

#include <QtEndian>

#include <set>

namespace sonmill {
namespace {

constexpr qint64 kMaxFileSize = 4294967296LL;
constexpr qsizetype kMaxNodes = 1024;
constexpr int kMaxDepth = 12;
constexpr qint64 kMaxReferenceBytes = 1024;
const QString kSeparator = QStringLiteral(" \u00B7 ");
const char* const kWalkScope =
    "MP4/QuickTime atom extents and recognized chapter-list/reference payloads. Unknown atom payloads and "
    "chapter-track samples remain unverified.";

bool isContainer(QByteArrayView type) {
  static const std::set<QByteArray> containers{"moov", "trak", "mdia", "minf", "stbl", "udta", "edts",
                                               "tref", "dinf", "mvex", "moof", "traf", "meta", "ilst"};
  return containers.count(type.toByteArray()) > 0;
}

QByteArray readAt(const AtomMapState& state, qint64 offset, qint64 length) {
  if (offset < 0 || length < 0 || offset > currentFileSize(state.file) - length) return {};
  return readExactly(state.file, offset, length).value_or(QByteArray());
}

bool stop(AtomMapState& state, const QString& text, bool incomplete) {
  state.stopText = text;
  state.incomplete = incomplete;
  return false;
}

qint64 appendNode(AtomMapState& state, qint64 parent, int depth, const QString& type, qint64 offset, qint64 size,
                  const QString& label, const QString& sizeEncoding = {}) {
  const qint64 id = state.nodes.size();
  QVariantMap node{{"id", id},         {"parent", parent}, {"depth", depth}, {"type", type},
                   {"offset", offset}, {"size", size},     {"label", label}, {"problem", false}};
  if (!sizeEncoding.isEmpty()) node.insert("sizeEncoding", sizeEncoding);
  state.nodes.append(node);
  return id;
}

void setNode(AtomMapState& state, qint64 id, const QString& key, const QVariant& value) {
  QVariantMap node = state.nodes[id].toMap();
  node.insert(key, value);
  state.nodes[id] = node;
}

bool endsWithTref(const QString& path) { return path.endsWith(QLatin1String("/tref")); }

}  // namespace

QString atomTypeText(QByteArrayView type) {
  for (char byte : type)
    if (static_cast<unsigned char>(byte) < 0x20 || static_cast<unsigned char>(byte) > 0x7E)
      return QStringLiteral("0x") + QString::fromLatin1(type.toByteArray().toHex());
  return QString::fromLatin1(type.data(), type.size());
}

bool parseNeroChapterList(AtomMapState& state, qint64 payloadStart, qint64 atomEnd, qint64 nodeId, const QString& path) {
  QVariantList chapters;
  int version = -1;
  auto problem = [&](const QString& text) {
    setNode(state, nodeId, "problem", true);
    setNode(state, nodeId, "detail", text);
    const QVariantMap node = state.nodes[nodeId].toMap();
    state.chapterModels.append(QVariantMap{{"kind", "nero-chpl"},
                                           {"path", path},
                                           {"status", "corrupt"},
                                           {"detail", text},
                                           {"version", version},
                                           {"chapters", chapters},
                                           {"count", chapters.size()},
                                           {"offset", node.value("offset")},
                                           {"size", node.value("size")}});
    state.malformed = true;
    return true;
  };
  const QByteArray header = readAt(state, payloadStart, std::min<qint64>(9, atomEnd - payloadStart));
  if (header.size() < 5)
    return problem("Truncated MP4 chpl chapter-list header at byte " + QString::number(payloadStart));
  version = static_cast<quint8>(header[0]);
  if (version >= 2) {
    state.chapterModels.append(QVariantMap{
        {"kind", "nero-chpl"}, {"path", path}, {"status", "unverified"}, {"detail", "Unsupported chpl version"}});
    return true;
  }
  qint64 at = payloadStart + 4 + (version == 1 ? 4 : 0);
  if (at > atomEnd) return problem("Truncated MP4 chpl version-1 header");
  const QByteArray countByte = readAt(state, at, 1);
  if (countByte.isEmpty()) return problem("Missing MP4 chpl chapter count");
  ++at;
  const int count = static_cast<quint8>(countByte[0]);
  quint64 previous = 0;
  for (int k = 1; k <= count; ++k) {
    const QString number = QString::number(k);
    const qint64 entryOffset = at;
    const QByteArray entry = readAt(state, at, 9);
    if (entry.size() < 9) return problem("Truncated MP4 chpl chapter entry " + number);
    const quint64 start = qFromBigEndian<quint64>(entry.constData());
    const int length = static_cast<quint8>(entry[8]);
    if (k > 1 && start < previous) return problem("MP4 chpl chapter starts are out of order at entry " + number);
    previous = start;
    at += 9;
    if (at + length > atomEnd) return problem("MP4 chpl title exceeds its atom at entry " + number);
    const QByteArray bytes = readAt(state, at, length);
    if (bytes.size() < length) return problem("Unreadable MP4 chpl title at entry " + number);
    const QString title = QString::fromUtf8(bytes);
    if (title.toUtf8() != bytes || title.contains(QChar(0)))
      return problem("Invalid MP4 chpl title text at entry " + number);
    chapters.append(QVariantMap{{"start100ns", start}, {"title", title}});
    if (state.nodes.size() >= kMaxNodes) return stop(state, "MP4 chapter display exceeds the 1,024-node bound", true);
    const QVariantMap parent = state.nodes[nodeId].toMap();
    appendNode(state, nodeId, parent.value("depth").toInt() + 1, "chpl-entry", entryOffset, length + 9,
               QStringLiteral("Chapter %1%2%3 s%2%4")
                   .arg(number, kSeparator, QString::number(static_cast<double>(start) / 10000000.0, 'f', 3), title));
    at += length;
  }
  if (at != atomEnd) return problem("MP4 chpl has unexpected trailing bytes");
  state.chapterModels.append(QVariantMap{
      {"kind", "nero-chpl"}, {"path", path}, {"status", "parsed"}, {"version", version}, {"chapters", chapters},
      {"count", chapters.size()}});
  setNode(state, nodeId, "detail", QStringLiteral("Nero chapter list%1%2 entries").arg(kSeparator).arg(chapters.size()));
  return true;
}

bool parseChapterTrackReference(AtomMapState& state, qint64 payloadStart, qint64 atomEnd, qint64 nodeId,
                                const QString& path) {
  const qint64 length = atomEnd - payloadStart;
  if (length <= 0 || length % 4 != 0 || length > kMaxReferenceBytes)
    return stop(state, "Invalid MP4 tref/chap track-reference extent", false);
  QVariantList ids;
  QStringList texts;
  const int depth = state.nodes[nodeId].toMap().value("depth").toInt() + 1;
  for (qint64 at = payloadStart; at < atomEnd; at += 4) {
    const QByteArray bytes = readAt(state, at, 4);
    if (bytes.size() < 4) return stop(state, "Unreadable MP4 chapter track reference", false);
    const quint32 id = qFromBigEndian<quint32>(bytes.constData());
    ids.append(id);
    texts.append(QString::number(id));
    if (state.nodes.size() >= kMaxNodes)
      return stop(state, "MP4 chapter reference display exceeds the 1,024-node bound", true);
    appendNode(state, nodeId, depth, "chap-ref", at, 4, "Chapter track ID " + texts.last());
  }
  state.chapterModels.append(QVariantMap{{"kind", "quicktime-track-reference"},
                                         {"path", path},
                                         {"status", "references-only"},
                                         {"trackIds", ids},
                                         {"count", ids.size()}});
  setNode(state, nodeId, "detail", "Chapter track reference" + kSeparator + "IDs " + texts.join(", "));
  return true;
}

bool walkMp4Atoms(AtomMapState& state, qint64 start, qint64 end, qint64 parentId, int depth, const QString& parentPath,
                  bool fileLevel) {
  if (depth > kMaxDepth) return stop(state, "MP4 atom nesting exceeds the 12-level inspection bound", true);
  for (qint64 p = start; p < end;) {
    if (cancelRequested(state.cancel)) return stop(state, "Cancelled MP4 atom inspection", true);
    if (state.nodes.size() >= kMaxNodes) return stop(state, "MP4 atom display exceeds the 1,024-node bound", true);
    const QByteArray header = readAt(state, p, 8);
    if (header.size() < 8) return stop(state, "Truncated MP4 atom header at byte " + QString::number(p), false);
    const quint32 field = qFromBigEndian<quint32>(header.constData());
    const QByteArrayView type(header.constData() + 4, 4);
    quint64 size = field;
    quint64 headerLength = 8;
    QString encoding = QStringLiteral("standard");
    if (field == 1) {
      const QByteArray extended = readAt(state, p + 8, 8);
      if (extended.size() < 8) return stop(state, "Truncated MP4 extended atom size", false);
      size = qFromBigEndian<quint64>(extended.constData());
      headerLength = 16;
      encoding = QStringLiteral("extended");
    } else if (field == 0) {
      if (!fileLevel) return stop(state, "MP4 zero-size atom is not at file level", false);
      size = static_cast<quint64>(end - p);
      encoding = QStringLiteral("to-end");
    }
    if (type == QByteArrayView("uuid")) headerLength += 16;
    const QString typeText = atomTypeText(type);
    if (size < headerLength || size > static_cast<quint64>(end - p))
      return stop(state, "MP4 atom " + typeText + " exceeds its parent at byte " + QString::number(p), false);
    const auto atomSize = static_cast<qint64>(size);
    const qint64 atomEnd = p + atomSize;
    const qint64 id = appendNode(state, parentId, depth, typeText, p, atomSize,
                                 typeText + kSeparator + QString::number(atomSize) + " bytes", encoding);
    const QString path = parentPath.isEmpty() ? typeText : parentPath + "/" + typeText;
    const qint64 payload = p + static_cast<qint64>(headerLength);
    if (type == QByteArrayView("chpl") && !parseNeroChapterList(state, payload, atomEnd, id, path)) return false;
    if (type == QByteArrayView("chap") && endsWithTref(parentPath) &&
        !parseChapterTrackReference(state, payload, atomEnd, id, path))
      return false;
    if (isContainer(type) || parentPath.endsWith(QLatin1String("/ilst"))) {
      qint64 children = payload;
      if (type == QByteArrayView("meta")) {
        if (readAt(state, children, 4).size() < 4) return stop(state, "Truncated MP4 meta version/flags", false);
        children += 4;
      }
      if (children < atomEnd && !walkMp4Atoms(state, children, atomEnd, id, depth + 1, path, false)) return false;
    }
    p = atomEnd;
  }
  return true;
}

QVariantMap mp4AtomMapVerdict(const AtomMapState& state, bool walked) {
  QVariantMap result{{"scope", kWalkScope}, {"nodes", state.nodes}, {"chapterModels", state.chapterModels}};
  auto verdict = [&](const char* status, const char* topology, const QString& detail) {
    result.insert("status", status);
    result.insert("topologyStatus", topology);
    result.insert("detail", detail);
    return result;
  };
  if (!walked) return verdict(state.incomplete ? "unverified" : "failed", "failed", state.stopText);
  for (const QVariant& model : state.chapterModels)
    if (model.toMap().value("status") == "unverified")
      return verdict("unverified", "passed", "A recognized chapter representation uses an unsupported version.");
  if (state.malformed)
    return verdict("failed", "passed", "MP4 atom extents are bounded, but a chapter-list payload is malformed.");
  return verdict("passed", "passed",
                 QStringLiteral("%1 bounded atoms inspected; payloads are not universally validated.")
                     .arg(state.nodes.size()));
}

QVariantMap inspectMp4AtomMap(const QString& path, const QString& format, const CancelFlagRef& cancel) {
  if (format != QLatin1String("Mp4"))
    return {{"status", "unverified"},
            {"detail", "No byte-level atom map for this format."},
            {"scope", "MP4/QuickTime atom map only"},
            {"nodes", QVariantList()},
            {"chapterModels", QVariantList()}};
  const auto file = kolo::core::RegularFile::open(path.toStdString());
  const qint64 size = file ? currentFileSize(*file) : -1;
  if (size <= 0 || size > kMaxFileSize)
    return {{"status", "unverified"},
            {"detail", "MP4 file is unreadable or outside the 4 GiB limit."},
            {"nodes", QVariantList()},
            {"chapterModels", QVariantList()}};
  AtomMapState state(*file, cancel);
  const bool walked = walkMp4Atoms(state, 0, size, -1, 0, QString(), true);
  return mp4AtomMapVerdict(state, walked);
}

}  // namespace sonmill

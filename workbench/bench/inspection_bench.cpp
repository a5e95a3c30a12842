// Speed targets of the inspections: the MP2 frame walk of 1 GiB under 2 s,
// the identity of a 1 GiB DSDIFF file under 6 s, the atom map and chapter
// track of a 1,024-atom MP4 under 5 ms, the technical properties of a
// 10-minute MP3 under 150 ms.
#include "bench_files.h"
#include "inspection/chapter_track.h"
#include "inspection/dff_identity.h"
#include "inspection/elementary_frames.h"
#include "inspection/mp4_atom_map.h"
#include "inspection/technical_properties.h"
#include "media/regular_file.h"

#include <QFile>
#include <QtEndian>

#include <benchmark/benchmark.h>

namespace {

constexpr qint64 kGiB = 1073741824LL;

// Writes `head`, then `body` repeated to `size` bytes in all.
QString repeatedFile(const QString& name, const QByteArray& head, const QByteArray& body, qint64 size) {
  const QString path = sonmill::bench::folder().filePath(name);
  QFile out(path);
  out.open(QIODevice::WriteOnly);
  out.write(head);
  QByteArray block;
  while (block.size() < (1 << 20)) block += body;
  block.truncate((1 << 20) / body.size() * body.size());
  for (qint64 left = size - head.size(); left > 0;) {
    const qint64 piece = std::min<qint64>(left, block.size());
    out.write(block.constData(), piece);
    left -= piece;
  }
  return path;
}

QByteArray be64(quint64 value) {
  QByteArray bytes(8, '\0');
  qToBigEndian(value, bytes.data());
  return bytes;
}

const QString& mp2File() {
  // MPEG-1 Layer II at 48 kHz and 192 kbit/s: 576-byte frames.
  static const QString path = [] {
    QByteArray frame(576, '\x55');
    frame[0] = char(0xFF);
    frame[1] = char(0xFD);
    frame[2] = char(0xA4);
    return repeatedFile("big.mp2", {}, frame, kGiB / 576 * 576);
  }();
  return path;
}

const QString& dffFile() {
  static const QString path = [] {
    const QByteArray fver = "FVER" + be64(4) + QByteArray("\x01\x05\x00\x00", 4);
    const QByteArray prop = "PROP" + be64(4 + 16) + "SND " + "FS  " + be64(4) + QByteArray("\x00\x2B\x11\x00", 4);
    const qint64 sound = kGiB;
    const QByteArray body = fver + prop + "DSD " + be64(sound);
    const QByteArray head = "FRM8" + be64(4 + body.size() + sound) + "DSD " + body;
    return repeatedFile("big.dff", head, QByteArray("\x69\x96", 2), head.size() + sound);
  }();
  return path;
}

const QString& atomFile() {
  static const QString path = [] {
    const QString meta = sonmill::bench::folder().filePath("meta.txt");
    QFile text(meta);
    text.open(QIODevice::WriteOnly);
    for (int i = 0; i < 8; ++i)
      text.write(QStringLiteral("[CHAPTER]\nTIMEBASE=1/1000\nSTART=%1\nEND=%2\ntitle=Part %3\n")
                     .arg(i * 1000).arg(i * 1000 + 1000).arg(i).toUtf8().prepend(i ? "" : ";FFMETADATA1\n"));
    text.close();
    const QString file = sonmill::bench::folder().filePath("atoms.m4a");
    sonmill::bench::encode(file, {"-f", "lavfi", "-i", "sine=duration=8", "-i", meta, "-map_metadata", "1",
                                  "-map_chapters", "1", "-c:a", "aac"});
    const auto cancel = std::make_shared<sonmill::JobCancelFlag>(false);
    const auto nodes = sonmill::inspectMp4AtomMap(file, "Mp4", cancel).value("nodes").toList().size();
    QFile out(file);
    out.open(QIODevice::Append);
    for (qsizetype i = nodes; i < 1024; ++i) out.write(QByteArray("\x00\x00\x00\x08" "free", 8));
    return file;
  }();
  return path;
}

const QString& mp3File() {
  static const QString path = [] {
    const QString file = sonmill::bench::folder().filePath("ten-minutes.mp3");
    sonmill::bench::encode(file, {"-f", "lavfi", "-i", "sine=duration=600"});
    return file;
  }();
  return path;
}

void FrameWalkMp2_1GiB(benchmark::State& state) {
  const auto file = kolo::core::RegularFile::open(mp2File().toStdString());
  const auto cancel = std::make_shared<sonmill::JobCancelFlag>(false);
  for (auto _ : state) {
    QString message;
    const auto report = sonmill::checkElementaryFrames(*file, 0, "MP2", cancel, message);
    if (!report.framed) state.SkipWithError(message.toStdString().c_str());
  }
}
BENCHMARK(FrameWalkMp2_1GiB)->Unit(benchmark::kMillisecond)->UseRealTime();

void DffIdentity_1GiB(benchmark::State& state) {
  const QString& path = dffFile();
  const auto cancel = std::make_shared<sonmill::JobCancelFlag>(false);
  for (auto _ : state) {
    QString message;
    if (sonmill::readDffIdentity(path, cancel, message).isEmpty())
      state.SkipWithError(message.toStdString().c_str());
  }
}
BENCHMARK(DffIdentity_1GiB)->Unit(benchmark::kMillisecond)->UseRealTime();

void AtomMapAndChapterTrack_1024Atoms(benchmark::State& state) {
  const QString& path = atomFile();
  const auto cancel = std::make_shared<sonmill::JobCancelFlag>(false);
  for (auto _ : state) {
    const QVariantMap layout = sonmill::inspectMp4AtomMap(path, "Mp4", cancel);
    const QVariantMap samples = sonmill::verifyMp4ChapterTrack(path, layout, cancel);
    if (samples.value("status") != "passed") state.SkipWithError(samples.value("detail").toString().toStdString().c_str());
    state.counters["nodes"] = layout.value("nodes").toList().size();
  }
}
BENCHMARK(AtomMapAndChapterTrack_1024Atoms)->Unit(benchmark::kMillisecond)->UseRealTime();

void TechnicalPropertiesMp3_10Minutes(benchmark::State& state) {
  const QString& path = mp3File();
  const auto cancel = std::make_shared<sonmill::JobCancelFlag>(false);
  for (auto _ : state)
    if (sonmill::inspectTechnicalProperties(path, cancel).contains("warning")) state.SkipWithError("no probe");
}
BENCHMARK(TechnicalPropertiesMp3_10Minutes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QtEndian>

#include "multitrack/take_file.h"

namespace kolo::qtquick {
namespace {

quint32 at32(const QByteArray& bytes, int offset) {
  return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(bytes.constData()) + offset);
}

TEST(TakeFile, WavHeaderCarriesRateChannelsAndZeroSizes) {
  const QByteArray header = wavTakeHeader(2, 48000);
  ASSERT_EQ(header.size(), 44);
  EXPECT_EQ(header.left(4), "RIFF");
  EXPECT_EQ(header.mid(8, 8), "WAVEfmt ");
  EXPECT_EQ(at32(header, 4), 0u);
  EXPECT_EQ(at32(header, 24), 48000u);
  EXPECT_EQ(at32(header, 28), 192000u);
  EXPECT_EQ(qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(header.constData()) + 32), 4);
  EXPECT_EQ(header.mid(36, 4), "data");
  EXPECT_EQ(wavTakeHeader(0, 8000).at(22), 1);
}

TEST(TakeFile, SizeFieldsSaturateWhenTooLarge) {
  EXPECT_EQ(wavSizeField(36), 36u);
  EXPECT_EQ(wavSizeField(0xFFFFFFFFLL), 0xFFFFFFFFu);
  EXPECT_EQ(wavSizeField(0x100000000LL), 0xFFFFFFFFu);
}

TEST(TakeFile, ManifestKeysComeOutSorted) {
  const QByteArray text = QJsonDocument(takeManifestJson({true, "/t.flac", "flac", 0, 1, 5, {}, ""})).toJson(QJsonDocument::Indented);
  QStringList keys;
  for (const QByteArray& line : text.split('\n'))
    if (line.startsWith("    \"")) keys.append(QString::fromUtf8(line.mid(5, line.indexOf('"', 5) - 5)));
  EXPECT_EQ(keys, (QStringList{"channels", "durationSeconds", "error", "format", "framesWritten", "generatedAt", "ok",
                               "outputPath", "sampleRate", "tracks"}));
  EXPECT_EQ(QJsonDocument::fromJson(text).object()["durationSeconds"].toDouble(), 0.0);
  EXPECT_TRUE(text.endsWith("}\n"));
}

}  // namespace
}  // namespace kolo::qtquick

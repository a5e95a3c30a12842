// Audio preservation facts on real files: they ignore tags, notice one
// changed audio byte, and follow each container's own layout.
#include "support/media_fixtures.h"
#include "support/tag_builders.h"
#include "worker/audio_preservation.h"
#include "worker/media_adapter.h"
#include "worker/sha256.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace sonmill::testing {
namespace {

QByteArray le64(quint64 value) {
  QByteArray bytes(8, '\0');
  qToLittleEndian(value, bytes.data());
  return bytes;
}

// A stereo DSF of one 4096-byte block per channel, with `metadata` (an ID3
// chunk) after the audio and the header's pointer to it.
QByteArray dsfFile(char sample, const QByteArray& metadata) {
  const QByteArray data(2 * 4096, sample);
  const quint64 total = 28 + 52 + 12 + data.size() + metadata.size();
  const quint64 pointer = metadata.isEmpty() ? 0 : 28 + 52 + 12 + data.size();
  QByteArray fmt = "fmt " + le64(52) + le32(1) + le32(0) + le32(2) + le32(2) + le32(2822400) + le32(1) +
                   le64(4096 * 8) + le32(4096) + le32(0);
  return "DSD " + le64(28) + le64(total) + le64(pointer) + fmt + "data" + le64(12 + data.size()) + data + metadata;
}

class AudioFacts : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder.isValid()); }
  QString path(const QString& name) const { return folder.filePath(name); }
  QByteArray facts(const QString& file, const QString& label) {
    error.clear();
    return verifyAudioPreservation(path(file), cancel, label, error);
  }
  // A tag-only edit through the tag library's media adapter.
  void editTags(const QString& file) {
    const int descriptor = ::open(path(file).toLocal8Bit().constData(), O_RDWR);
    ASSERT_GE(descriptor, 0);
    const QVariantMap request{{"title", "Changed"}, {"comment", QString(300, 'c')}};
    const auto reply = runMediaAdapter(descriptor, &request, nullptr);
    ::close(descriptor);
    ASSERT_EQ(reply.value("ok", false), true) << reply.dump();
  }

  QTemporaryDir folder;
  CancelFlagRef cancel = std::make_shared<JobCancelFlag>(false);
  QString error;
};

TEST_F(AudioFacts, TagEditsKeepThem) {
  const struct {
    const char* name;
    const char* label;
  } cases[] = {{"a.wav", "Wav"}, {"a.aiff", "Aiff"}, {"a.flac", "Flac"}, {"a.m4a", "Mp4"},
               {"a.ogg", "Vorbis"}, {"a.wv", "WavPack"}, {"a.wma", "Asf"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(makeEncodedTone(path(c.name)));
    const QByteArray before = facts(c.name, c.label);
    ASSERT_FALSE(before.isEmpty()) << error.toStdString();
    editTags(c.name);
    EXPECT_EQ(facts(c.name, c.label), before) << error.toStdString();
  }
}

TEST_F(AudioFacts, TagEditsKeepThemForTheTagLibrarysSamples) {
  const struct {
    const char* sample;
    const char* name;
    const char* label;
  } cases[] = {{"ape/data/tiny.mpc", "a.mpc", "Mpc"},
               {"caf/data/tiny_pcm.caf", "a.caf", "Caf"},
               {"dff/data/tiny.dff", "a.dff", "Dff"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(QFile::copy(QStringLiteral(KOLO_SOURCE_ROOT "/tools/kolo-labelsmith/tests/") + c.sample, path(c.name)));
    QFile::setPermissions(path(c.name), QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray before = facts(c.name, c.label);
    ASSERT_FALSE(before.isEmpty()) << error.toStdString();
    editTags(c.name);
    EXPECT_EQ(facts(c.name, c.label), before) << error.toStdString();
  }
}

TEST_F(AudioFacts, OneChangedSampleByteChangesThem) {
  ASSERT_TRUE(makeEncodedTone(path("a.wav")));
  const QByteArray before = facts("a.wav", "Wav");
  ASSERT_FALSE(before.isEmpty());
  QByteArray bytes = fileBytes(path("a.wav"));
  bytes[bytes.size() - 1000] = char(bytes[bytes.size() - 1000] ^ 0x01);
  ASSERT_TRUE(writeBytes(path("a.wav"), bytes));
  const QByteArray after = facts("a.wav", "Wav");
  ASSERT_FALSE(after.isEmpty()) << error.toStdString();
  EXPECT_NE(after, before);
}

TEST_F(AudioFacts, StreamFactsAreSortedCompactJsonWithFfprobesValues) {
  ASSERT_TRUE(makeEncodedTone(path("a.flac")));
  const QByteArray value = facts("a.flac", "Flac");
  ASSERT_GT(value.size(), 64) << error.toStdString();
  const QByteArray json = value.mid(64);
  EXPECT_TRUE(json.startsWith("{\"bits_per_raw_sample\":")) << json.toStdString();
  EXPECT_TRUE(json.contains("\"sample_rate\":\"44100\""));
  EXPECT_FALSE(json.contains(' '));
}

TEST_F(AudioFacts, ApeTrailerRouteHashesOnlyTheBytesBeforeTheTags) {
  const QByteArray audio = "MAC " + QByteArray(400, 'a');
  const QByteArray audioHex = Sha256::hash(audio).toHex();
  const QByteArray tag = apeTag({{"Title", "One"}});
  const struct {
    const char* name;
    QByteArray bytes;
    QByteArray facts;
    const char* error;
  } cases[] = {
      {"header and ID3v1", audio + tag + id3v1("x"), audioHex, ""},
      {"other tag values", audio + apeTag({{"Title", "Two longer"}}) + id3v1("y"), audioHex, ""},
      {"footer only", audio + apeTag({{"Title", "One"}}, false), audioHex, ""},
      {"no tags", audio, audioHex, ""},
      {"version 1000", audio + apeTag({{"Title", "One"}}, true, 1000), {}, "Unsupported APE trailer extent."},
      {"header flag without header", audio + tag.mid(32), {}, "Missing APE tag header."},
      {"nothing but a tag", apeTag({{"Title", "One"}}, false), {}, "No audio payload found."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(writeBytes(path("a.ape"), c.bytes));
    EXPECT_EQ(facts("a.ape", "Ape"), c.facts);
    EXPECT_EQ(error, c.error);
  }
}

TEST_F(AudioFacts, CafSkipsItsInfoChunkAndRunsAnOpenDataChunkToTheEnd) {
  ASSERT_TRUE(makeEncodedTone(path("a.caf"), {}, "First"));
  ASSERT_TRUE(makeEncodedTone(path("b.caf"), {}, "A much longer second title"));
  const QByteArray first = facts("a.caf", "Caf");
  ASSERT_TRUE(first.contains("|CAF=")) << error.toStdString();
  EXPECT_EQ(facts("b.caf", "Caf"), first);

  QByteArray bytes = fileBytes(path("a.caf"));
  const qsizetype data = bytes.lastIndexOf("data");
  ASSERT_GT(data, 0);
  bytes.replace(data + 4, 8, QByteArray(8, char(0xFF)));
  ASSERT_TRUE(writeBytes(path("a.caf"), bytes));
  const QByteArray open = facts("a.caf", "Caf");
  ASSERT_TRUE(open.contains("|CAF=")) << error.toStdString();
  // The last byte lies in the open data chunk, so it is covered.
  bytes[bytes.size() - 1] = char(bytes[bytes.size() - 1] ^ 0x40);
  ASSERT_TRUE(writeBytes(path("a.caf"), bytes));
  const QByteArray changed = facts("a.caf", "Caf");
  EXPECT_NE(changed.mid(changed.indexOf("|CAF=")), open.mid(open.indexOf("|CAF=")));
}

TEST_F(AudioFacts, DsfLeavesOutItsMetadataChunkAndPointer) {
  ASSERT_TRUE(writeBytes(path("a.dsf"), dsfFile('U', {})));
  ASSERT_TRUE(writeBytes(path("b.dsf"), dsfFile('U', "ID3" + QByteArray(40, 'm'))));
  ASSERT_TRUE(writeBytes(path("c.dsf"), dsfFile('V', {})));
  const QByteArray plain = facts("a.dsf", "Dsf");
  ASSERT_TRUE(plain.contains("|DSF=")) << error.toStdString();
  const QByteArray part = plain.mid(plain.indexOf("|DSF="));
  const QByteArray tagged = facts("b.dsf", "Dsf");
  EXPECT_EQ(tagged.mid(tagged.indexOf("|DSF=")), part) << error.toStdString();
  const QByteArray changed = facts("c.dsf", "Dsf");
  EXPECT_NE(changed.mid(changed.indexOf("|DSF=")), part);
}

TEST_F(AudioFacts, ContainerPartsRefuseBrokenLayouts) {
  const struct {
    const char* name;
    const char* label;
    QByteArray bytes;
    const char* error;
  } cases[] = {
      {"a.dsf", "Dsf", dsfFile('U', {}).left(91), "Invalid DSF audio extent."},
      {"b.dsf", "Dsf", dsfFile('U', {}).replace(84, 8, le64(11)), "Invalid DSF Data size."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(writeBytes(path(c.name), c.bytes));
    EXPECT_TRUE(facts(c.name, c.label).isEmpty());
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace sonmill::testing

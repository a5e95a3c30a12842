// Damaged files of every format: truncations and bit flips. Opening each
// ends in success or in one sentence, never in a crash, and never changes
// the file.
#include "support/media_fixtures.h"
#include "support/tag_builders.h"
#include "worker/read_metadata.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace sonmill::testing {
namespace {

struct Fixture {
  const char* name;
  QStringList encoder;  // made by ffmpeg unless `sample` names a file
  const char* sample = nullptr;
};

class OpenMutations : public ::testing::TestWithParam<Fixture> {};

TEST_P(OpenMutations, EndInOneSentenceAndLeaveTheFileAlone) {
  const Fixture& fixture = GetParam();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString original = folder.filePath(QStringLiteral("original-") + fixture.name);
  if (fixture.sample) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(KOLO_SOURCE_ROOT "/tools/kolo-labelsmith/tests/") + fixture.sample, original));
  } else {
    ASSERT_TRUE(makeEncodedTone(original, fixture.encoder));
  }
  const QByteArray clean = fileBytes(original);
  ASSERT_GT(clean.size(), 129);

  QList<QByteArray> mutants{clean.left(10), clean.left(clean.size() / 2), clean.left(clean.size() - 1),
                            clean.left(clean.size() - 129)};
  QRandomGenerator random(0x5eed + clean.size());  // fixed per fixture, so a failure repeats
  for (int i = 0; i < 10; ++i) {
    QByteArray flipped = clean;
    // Half the flips land in the first 256 bytes, where headers and tags lie.
    const qsizetype at = random.bounded(i % 2 ? std::min<qsizetype>(256, clean.size()) : clean.size());
    flipped[at] = char(flipped[at] ^ (1 << random.bounded(8)));
    mutants.append(flipped);
  }
  const QString path = folder.filePath(fixture.name);
  for (qsizetype i = 0; i < mutants.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(writeBytes(path, mutants[i]));
    const FileResult result = readMetadata(path, std::make_shared<JobCancelFlag>(false));
    if (!result.ok) {
      EXPECT_FALSE(result.message.isEmpty());
      EXPECT_TRUE(result.snapshot.path.isEmpty());
    }
    EXPECT_EQ(fileBytes(path), mutants[i]);
  }
}

INSTANTIATE_TEST_SUITE_P(, OpenMutations,
                         ::testing::Values(Fixture{"a.mp3", {}}, Fixture{"a.mp2", {}}, Fixture{"a.ac3", {}},
                                           Fixture{"a.eac3", {"-c:a", "eac3"}}, Fixture{"a.tta", {}},
                                           Fixture{"a.flac", {}}, Fixture{"a.m4a", {}}, Fixture{"a.wav", {}},
                                           Fixture{"a.aiff", {}}, Fixture{"a.ogg", {}}, Fixture{"a.opus", {}},
                                           Fixture{"a.wv", {}}, Fixture{"a.wma", {}},
                                           Fixture{"a.caf", {}, "caf/data/tiny_pcm.caf"},
                                           Fixture{"a.mpc", {}, "ape/data/tiny.mpc"},
                                           Fixture{"a.dff", {}, "dff/data/tiny.dff"}),
                         [](const ::testing::TestParamInfo<Fixture>& info) {
                           return QString(info.param.name).mid(2).toStdString();
                         });

}  // namespace
}  // namespace sonmill::testing

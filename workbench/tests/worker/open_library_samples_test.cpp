// The open job on the tag library's own sample files of formats that
// ffmpeg cannot write.
#include "worker/read_metadata.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace sonmill::testing {
namespace {

TEST(OpenLibrarySamples, MpcCafAndDffOpen) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const struct {
    const char* sample;
    const char* label;
    const char* factsPart;
  } cases[] = {{"ape/data/tiny.mpc", "Mpc", ""},
               {"caf/data/tiny_pcm.caf", "Caf", "|CAF="},
               {"caf/data/tiny_alac.caf", "Caf", "|CAF="},
               {"dff/data/tiny.dff", "Dff", "|DFF="}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sample);
    // A copy, so the check can never touch the library's own data.
    const QString source = QStringLiteral(KOLO_SOURCE_ROOT "/tools/kolo-labelsmith/tests/") + c.sample;
    const QString copy = folder.filePath(QString(c.sample).section('/', -1));
    ASSERT_TRUE(QFile::copy(source, copy));
    const FileResult result = readMetadata(copy, std::make_shared<JobCancelFlag>(false));
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(result.snapshot.formatLabel, c.label);
    EXPECT_FALSE(result.snapshot.auxiliaryBytes.isEmpty());
    EXPECT_TRUE(result.snapshot.auxiliaryBytes.contains(c.factsPart));
  }
}

}  // namespace
}  // namespace sonmill::testing

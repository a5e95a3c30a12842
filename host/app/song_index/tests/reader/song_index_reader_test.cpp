// The reader over generations written by kolo_indexer: the fast path, a moved
// pointer, a failed reopen and the request limits.
#include "song_index/song_index_reader.h"

#include "song_index_fixture.h"

namespace kolo::qtquick {
namespace {

using testing::buildIndex;
using testing::TraceReader;
using testing::writeFile;

class SongIndexReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    writeFile(dir_.filePath("media/Queen - Bohemian Rhapsody.mp3"), "x");
    writeFile(dir_.filePath("media/ABBA - Waterloo.mp3"), "x");
    buildIndex({dir_.filePath("media")}, root());
  }
  QString root() const { return dir_.filePath("index"); }

  QTemporaryDir dir_;
  KoloSongIndexReader reader_;
};

TEST_F(SongIndexReaderTest, OpensOnceAndFollowsAMovedPointer) {
  TraceReader trace;
  ASSERT_TRUE(reader_.open("  " + root() + "/ "));
  EXPECT_TRUE(reader_.open(root()));
  EXPECT_EQ(trace.events("index.generation.open").size(), 1) << "the unchanged generation is not reopened";
  ASSERT_EQ(reader_.search("waterloo", 1, 10).size(), 1u);

  writeFile(dir_.filePath("media/Toto - Africa.mp3"), "x");
  buildIndex({dir_.filePath("media")}, root());
  ASSERT_TRUE(reader_.open(root()));
  EXPECT_EQ(trace.events("index.generation.open").size(), 2);
  EXPECT_EQ(reader_.search("africa", 1, 10).size(), 1u);

  // A pointer to a broken generation: false, and the older handle is kept.
  writeFile(root() + "/current.txt", "generations/77\n");
  writeFile(root() + "/generations/77/keys.fst", "broken");
  EXPECT_FALSE(reader_.open(root()));
  const auto spans = trace.events("index.generation.open");
  ASSERT_EQ(spans.size(), 3);
  EXPECT_EQ(spans.last().value("outcome"), "rejected");
  EXPECT_TRUE(spans.last().value("previousHandleRetained").toBool());
  EXPECT_EQ(reader_.search("africa", 1, 10).size(), 1u);

  EXPECT_FALSE(reader_.open("   "));
  EXPECT_TRUE(reader_.search("africa", 1, 10).empty());
}

TEST_F(SongIndexReaderTest, RequestLimitsAndOneAnomalyPerHandle) {
  ASSERT_TRUE(reader_.open(root()));
  TraceReader trace;
  const struct {
    QString query;
    int distance;
    int limit;
    bool refused;
  } cases[] = {
      {QString(1024, 'a'), 1, 10, false},
      {QString(1025, 'a'), 1, 10, true},
      {QString(400, QChar(0x00e9)).repeated(1) + "aaa", 1, 10, false},  // 803 bytes
      {QString(400, QChar(0x20ac)), 1, 10, true},                      // 1200 bytes
      {QString("wat") + QChar(0) + "erloo", 1, 10, true},
      {"waterloo", -3, 4096, false},
      {"waterloo", 1, 4097, true},
      {"waterloo", 1, 0, true},
  };
  for (const auto& c : cases) {
    reader_.search(c.query, c.distance, c.limit);
    EXPECT_EQ(reader_.lastOperation().outcome == 5, c.refused) << c.query.left(10).toStdString() << " " << c.limit;
  }
  EXPECT_EQ(reader_.search("waterlo", -3, 10).size(), 1u) << "negative distances are sent as 0";
  EXPECT_EQ(trace.events("index.search.anomaly").size(), 1);
}

}  // namespace
}  // namespace kolo::qtquick

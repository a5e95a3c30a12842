// The state a new lyric projection starts from.
#include "lyrics_projection/lyric_projection.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

TEST(LyricProjection, StartsSynchronizedAndEmptyWithoutSignals) {
  KoloLyricProjection projection;
  EXPECT_TRUE(projection.synchronizedLyrics());
  EXPECT_EQ(projection.sourceTime(), 0.0);
  EXPECT_TRUE(projection.rows().isEmpty());
  EXPECT_TRUE(projection.cues().isEmpty());
  EXPECT_TRUE(projection.voiceNames().isEmpty());
  EXPECT_TRUE(projection.selectionKey().isEmpty());
  EXPECT_EQ(projection.selectionRevision(), 0u);
  EXPECT_EQ(projection.visitedNodes(), 0);
  QSignalSpy synchronizedChanges(&projection, &KoloLyricProjection::synchronizedLyricsChanged);
  projection.setSynchronizedLyrics(true);
  EXPECT_EQ(synchronizedChanges.count(), 0);
  projection.setSynchronizedLyrics(false);
  EXPECT_EQ(synchronizedChanges.count(), 1);
}

TEST(LyricProjection, SignalsKeepTheirMetaObjectOrder) {
  const QMetaObject& meta = KoloLyricProjection::staticMetaObject;
  QStringList signalNames;
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
    if (meta.method(i).methodType() == QMetaMethod::Signal) signalNames << meta.method(i).name();
  }
  EXPECT_EQ(signalNames, (QStringList{"cuesChanged", "sourceTimeChanged", "synchronizedLyricsChanged", "rowsChanged"}));
}

}  // namespace
}  // namespace kolo::qtquick

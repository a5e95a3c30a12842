#include "cdg/cdg_frame_rules.h"

#include "cdg_fixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

using namespace kolo::qtquick::testing;

TEST(CdgPreviewStill, DrawnFilesGiveAPngAndBlankOnesNothing) {
  QTemporaryDir folder;
  const QString drawn = folder.filePath(QStringLiteral("drawn.cdg"));
  ASSERT_TRUE(writeCdg(drawn, cdgStream(900, 3000)));
  const QString blank = folder.filePath(QStringLiteral("blank.cdg"));
  ASSERT_TRUE(writeCdg(blank, cdgStream(0, 4000)));
  EXPECT_TRUE(renderCdgPreviewStill(drawn).startsWith(QStringLiteral("data:image/png;base64,")));
  EXPECT_EQ(renderCdgPreviewStill(blank), QString());
  EXPECT_EQ(renderCdgPreviewStill(folder.filePath(QStringLiteral("missing.cdg"))), QString());
  EXPECT_EQ(renderCdgPreviewStill(QString()), QString());
}

TEST(CdgPreviewStill, AReplacedFileGetsANewKey) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("song.cdg"));
  EXPECT_EQ(cdgPreviewKey(path), path);
  ASSERT_TRUE(writeCdg(path, cdgStream(10)));
  const QString first = cdgPreviewKey(path);
  EXPECT_TRUE(first.startsWith(path + QChar(u'\0')));
  ASSERT_TRUE(writeCdg(path, cdgStream(20)));
  EXPECT_NE(cdgPreviewKey(path), first);
}

TEST(CdgFrameRules, SlotsAreThirtiethsOfASecond) {
  for (const auto& [ms, slot] : {std::pair{0.0, 0}, std::pair{33.3, 0}, std::pair{33.34, 1}, std::pair{250.0, 7},
                                 std::pair{1000.0, 30}})
    EXPECT_EQ(cdgSlotFor(ms), slot) << ms;
}

}  // namespace
}  // namespace kolo::qtquick

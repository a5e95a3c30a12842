// Dropping a classic skin onto the operator state.
#include "operator_state/operator_state.h"
#include "settings/settings_fixture.h"
#include "skin_archive/tests/zip_builder.h"

#include <QSignalSpy>
#include <QUrl>

namespace kolo::qtquick {
namespace {

using ClassicSkinImportTest = SettingsTest;

TEST_F(ClassicSkinImportTest, AnArchiveBecomesTheCustomTheme) {
  const std::string zip = kolo::skin::testing::buildZip(
      {{"Skin\\PLEDIT.TXT", "[Text]\r\nNormalBG=#102030\r\nCurrent=#FF8800\r\n"}});
  const QString archive = root_.filePath("classic.WSZ");
  writeAll(archive, QByteArray::fromStdString(zip));
  KoloQtQuickOperatorState state;
  state.setSkinPreset("lcars");
  state.setThemeEffectValue("light", "intensity", 0.5);
  state.importClassicWinampSkin(QUrl::fromLocalFile(archive));
  EXPECT_EQ(state.status(), "Imported classic Winamp skin as a custom theme");
  EXPECT_EQ(state.canvasColor(), "#102030");
  EXPECT_EQ(state.accentColor(), "#FF8800");
  EXPECT_EQ(state.skinPreset(), "custom");
  EXPECT_EQ(state.themeBasePreset(), "default");
  EXPECT_EQ(state.chromePreset(), "system");
  EXPECT_EQ(state.chromeTrim(), "automatic");
  EXPECT_EQ(state.chromeTexture(), "automatic");
  EXPECT_DOUBLE_EQ(state.chromeThickness(), 1.0);
  EXPECT_DOUBLE_EQ(state.chromeShading(), 0.35);
  EXPECT_TRUE(state.themeEffects().isEmpty());
  EXPECT_EQ(storedValue("appearance/skinPreset"), "custom");
}

TEST_F(ClassicSkinImportTest, RefusalsLeaveTheThemeAlone) {
  writeAll(root_.filePath("skin.txt"), "x");
  writeAll(root_.filePath("bad.zip"), "not a zip at all, but long enough to search");
  writeAll(root_.filePath("other.wsz"),
           QByteArray::fromStdString(kolo::skin::testing::buildZip({{"readme.txt", "hello"}})));
  writeAll(root_.filePath("lzma.wsz"),
           QByteArray::fromStdString(kolo::skin::testing::buildZip({{"main.bmp", "x", 14}})));
  QDir(root_.path()).mkpath("emptyfolder");
  struct Case {
    QUrl url;
    const char* status;
  } cases[] = {
      {QUrl("https://example.invalid/skin.wsz"),
       "Winamp skins must be dropped from a local file or folder"},
      {QUrl::fromLocalFile(root_.filePath("missing.wsz")), "Dropped Winamp skin was not found"},
      {QUrl::fromLocalFile(root_.filePath("skin.txt")),
       "Drop a classic Winamp .wsz, .zip, or extracted skin folder"},
      {QUrl::fromLocalFile(root_.filePath("bad.zip")),
       "Skin archive is not a readable ZIP/WSZ file"},
      {QUrl::fromLocalFile(root_.filePath("other.wsz")),
       "Dropped skin does not look like a classic Winamp skin"},
      {QUrl::fromLocalFile(root_.filePath("lzma.wsz")),
       "Dropped skin does not look like a classic Winamp skin"},
      {QUrl::fromLocalFile(root_.filePath("emptyfolder")),
       "Dropped skin does not look like a classic Winamp skin"},
  };
  KoloQtQuickOperatorState state;
  state.setSkinPreset("ocean");
  QSignalSpy changed(&state, &KoloQtQuickOperatorState::changed);
  for (const Case& c : cases) {
    changed.clear();
    state.importClassicWinampSkin(c.url);
    EXPECT_EQ(state.status(), c.status) << c.url.toString().toStdString();
    EXPECT_EQ(changed.count(), 1) << c.url.toString().toStdString();
    EXPECT_EQ(state.skinPreset(), "ocean");
  }
}

TEST_F(ClassicSkinImportTest, AFolderSkinIsReadByName) {
  writeAll(root_.filePath("folder/Pledit.txt"), "NormalBG=#0A0B0C\n");
  KoloQtQuickOperatorState state;
  state.importClassicWinampSkin(QUrl::fromLocalFile(root_.filePath("folder")));
  EXPECT_EQ(state.status(), "Imported classic Winamp skin as a custom theme");
  EXPECT_EQ(state.customSkinColors().value("canvas"), "#0A0B0C");
}

}  // namespace
}  // namespace kolo::qtquick

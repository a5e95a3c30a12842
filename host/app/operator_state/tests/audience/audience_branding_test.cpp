#include "audience/audience_access.h"

#include <QUrl>

namespace kolo::qtquick {
namespace {

QVariantList layersOf(const KoloQtQuickOperatorState& state) { return state.audienceOverlayFields(); }

TEST_F(AudienceStateTest, TextLayersAreAddedEditedAndRemoved) {
  KoloQtQuickOperatorState state;
  QSignalSpy presented(&state, &KoloQtQuickOperatorState::audiencePresentationChanged);
  for (int i = 0; i < 33; ++i) state.addAudienceOverlayField("text");
  ASSERT_EQ(layersOf(state).size(), 32);
  const QString id = layersOf(state).first().toMap().value("id").toString();
  EXPECT_EQ(id.size(), 36);

  const int before = presented.count();
  state.updateAudienceOverlayField(id, {{"type", "image"}, {"x", -5}, {"color", "red"}, {"text", "  Hi  "}});
  const QVariantMap edited = layersOf(state).first().toMap();
  EXPECT_EQ(edited.value("type"), "text");
  EXPECT_EQ(edited.value("x"), 0);
  EXPECT_EQ(edited.value("color"), "#ffff0000");
  EXPECT_EQ(edited.value("text"), "Hi");
  EXPECT_EQ(presented.count(), before + 1);

  state.removeAudienceOverlayField("no such id");
  state.addAudienceOverlayField("video");
  EXPECT_EQ(layersOf(state).size(), 32);
  state.removeAudienceOverlayField(id);
  EXPECT_EQ(layersOf(state).size(), 31);
  const QVariantMap saved = storedValue("audience/imageOverlay").toMap();
  EXPECT_EQ(saved.value("layers").toList().size(), 31);
}

TEST_F(AudienceStateTest, TheLogoTakesOnlyReadableImagesAndTheNewestRequest) {
  KoloQtQuickOperatorState state;
  const QString first = png("first.png");
  const QString second = png("second.png");
  state.setAudienceImageOverlay(QUrl::fromLocalFile(first).toString());
  state.setAudienceImageOverlay(second);
  settle(state);
  EXPECT_EQ(state.audienceImageOverlay().value("path"), second);
  EXPECT_EQ(state.audienceImageOverlay().value("url"), QUrl::fromLocalFile(second));
  EXPECT_EQ(state.status(), "Audience overlay image updated");

  state.setAudienceImageOverlay(textFile("notes.txt"));
  settle(state);
  EXPECT_EQ(state.status(), "Audience overlay image is unavailable");
  EXPECT_EQ(state.audienceImageOverlay().value("path"), second);
}

TEST_F(AudienceStateTest, ClearingTheLogoKeepsLayersAndDropsPendingImageLayers) {
  KoloQtQuickOperatorState state;
  state.addAudienceOverlayField("text");
  state.addAudienceOverlayField("image", png("layer.png"));
  state.clearAudienceImageOverlay();
  settle(state);
  ASSERT_EQ(layersOf(state).size(), 1);
  EXPECT_EQ(layersOf(state).first().toMap().value("type"), "text");

  state.addAudienceOverlayField("image", png("layer.png"));
  settle(state);
  ASSERT_EQ(layersOf(state).size(), 2);
  EXPECT_EQ(layersOf(state).last().toMap().value("path"), root_.filePath("layer.png"));
  EXPECT_EQ(layersOf(state).last().toMap().value("text"), "");
}

TEST_F(AudienceStateTest, MovingTheLogoPublishesOnlyAChange) {
  KoloQtQuickOperatorState state;
  QSignalSpy presented(&state, &KoloQtQuickOperatorState::audiencePresentationChanged);
  state.updateAudienceImageOverlay({{"x", 40}, {"y", 40}, {"path", "/ignored.png"}}, true);
  EXPECT_EQ(presented.count(), 0);
  state.updateAudienceImageOverlay({{"x", 300}, {"width", 10}}, false);
  EXPECT_EQ(presented.count(), 1);
  EXPECT_EQ(state.audienceImageOverlay().value("x"), 300);
  EXPECT_EQ(state.audienceImageOverlay().value("width"), 40);
  EXPECT_EQ(state.audienceImageOverlay().value("path"), "");
}

TEST_F(AudienceStateTest, BackgroundImageIsCheckedSetAndCleared) {
  KoloQtQuickOperatorState state;
  state.setAudienceBackgroundImage(root_.path());
  settle(state);
  EXPECT_EQ(state.status(), "Audience background image is unavailable");
  const QString image = png("bg.png");
  state.setAudienceBackgroundImage(image);
  settle(state);
  EXPECT_EQ(state.audienceBackgroundImagePath(), image);
  EXPECT_EQ(state.audienceBackgroundImageUrl(), QUrl::fromLocalFile(image));
  EXPECT_EQ(storedValue("audience/backgroundImagePath").toString(), image);
  // A clear wins over a check still in flight.
  state.setAudienceBackgroundImage(image);
  state.clearAudienceBackgroundImage();
  settle(state);
  EXPECT_EQ(state.audienceBackgroundImagePath(), "");
  EXPECT_EQ(state.status(), "Audience background image cleared");
}

}  // namespace
}  // namespace kolo::qtquick

#include "layout/dialog_fit.h"
#include "layout/layout_model.h"

#include <QMetaProperty>
#include <QScreen>
#include <QSet>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

using kolo::qtquick::KoloQtQuickLayoutModel;

TEST(LayoutModel, PropertiesAreConstantWithTheirIntOrRealType) {
  const QMetaObject& meta = KoloQtQuickLayoutModel::staticMetaObject;
  ASSERT_EQ(meta.propertyCount() - meta.propertyOffset(), 89);
  EXPECT_STREQ(meta.property(meta.propertyOffset()).name(), "standardDialogWindowScale");
  EXPECT_STREQ(meta.property(meta.propertyCount() - 1).name(), "equalizerActiveHeatmapOpacity");

  const QSet<QString> integers{"standardDialogMinWidth",        "standardDialogMinHeight",
                               "operatorMinWidth",              "operatorMinHeight",
                               "defaultWidth",                  "defaultHeight",
                               "audienceWindowMinWidth",        "audienceWindowMinHeight",
                               "audienceWindowedFallbackWidth", "audienceWindowedFallbackHeight",
                               "equalizerHeatmapRows"};
  for (int index = meta.propertyOffset(); index < meta.propertyCount(); ++index) {
    const QMetaProperty property = meta.property(index);
    const QString name = property.name();
    EXPECT_TRUE(property.isConstant() && !property.isWritable() && !property.hasNotifySignal()) << name.toStdString();
    EXPECT_EQ(property.metaType().id(), integers.contains(name) ? QMetaType::Int : QMetaType::Double)
        << name.toStdString();
  }
}

TEST(LayoutModel, ValuesReadThroughTheMetaObject) {
  const KoloQtQuickLayoutModel layout;
  const struct {
    const char* name;
    QVariant value;
  } samples[] = {{"grid", 8.0},
                 {"equalizerHeatmapRows", 8},
                 {"standardDialogMinWidth", 960},
                 {"fillerDialogMinWidth", 960.0},
                 {"operatorMinWidth", 1180},
                 {"playbackKaraokeWeight", 0.38},
                 {"equalizerHeatmapCellAspectRatio", 1.1},
                 {"equalizerActiveHeatmapOpacity", 0.55}};
  for (const auto& sample : samples) {
    const QVariant value = layout.property(sample.name);
    EXPECT_EQ(value.metaType(), sample.value.metaType()) << sample.name;
    EXPECT_EQ(value, sample.value) << sample.name;
  }
}

TEST(DialogFit, FramedWindowFillsTheAvailableAreaLessTheMargin) {
  const struct {
    QRect available;
    QMargins frame;
    QSize minimum;
    QSize size;
    QSize expectedMinimum;
    QPoint framePosition;
  } cases[] = {
      {{0, 0, 1920, 1040}, {8, 31, 8, 8}, {1000, 1200}, {1864, 961}, {1000, 961}, {20, 20}},
      {{1920, 40, 1280, 984}, {0, 0, 0, 0}, {0, 0}, {1240, 944}, {0, 0}, {1940, 60}},  // second screen below a panel
      {{0, 0, 800, 600}, {4, 24, 4, 4}, {2000, 2000}, {752, 532}, {752, 532}, {20, 20}},
  };
  for (const auto& c : cases) {
    const kolo::qtquick::DialogFit fit = kolo::qtquick::fitDialogGeometry(c.available, c.frame, c.minimum);
    EXPECT_EQ(fit.size, c.size);
    EXPECT_EQ(fit.minimumSize, c.expectedMinimum);
    EXPECT_EQ(fit.framePosition, c.framePosition);
  }
}

TEST(DialogFit, WindowOnItsScreenIsFittedAndAnythingElseIgnored) {
  const KoloQtQuickLayoutModel layout;
  QWindow window;
  window.setMinimumSize({5000, 100});
  window.setGeometry(0, 0, 300, 200);
  window.show();
  const QRect available = window.screen()->availableGeometry();
  const QMargins frame = window.frameMargins();
  const QSize content = available.size() - QSize(40 + frame.left() + frame.right(), 40 + frame.top() + frame.bottom());
  layout.fitDialogToScreen(&window);
  EXPECT_EQ(window.size(), content);
  EXPECT_EQ(window.minimumSize(), QSize(content.width(), 100));
  EXPECT_EQ(window.framePosition(), available.topLeft() + QPoint(20, 20));

  QObject notAWindow;
  layout.fitDialogToScreen(&notAWindow);
  layout.fitDialogToScreen(nullptr);
}

}  // namespace

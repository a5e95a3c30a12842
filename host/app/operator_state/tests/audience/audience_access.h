// Private access and an isolated settings store for the audience tests.
#pragma once

#include "operator_state/operator_state.h"
#include "settings/settings_fixture.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

namespace kolo::qtquick {

class OperatorStateTestAccess {
 public:
  explicit OperatorStateTestAccess(KoloQtQuickOperatorState& state) : state_(state) {}
  AudienceSettings& audience() { return state_.audience_; }
  QVariantMap storedOverlay() const { return state_.audience_.imageOverlay; }
  bool settingsSavePending() const { return state_.settingsSaver_.saveScheduled(); }
  void setStatus(const QString& text) { state_.status_.status = text; }
  void loadSong(const QString& path, const QVariantList& lyricChoices) {
    state_.playback_.currentPath = path;
    state_.lyrics_.embeddedChoices = lyricChoices;
  }

 private:
  KoloQtQuickOperatorState& state_;
};

class AudienceStateTest : public SettingsTest {
 protected:
  QString png(const QString& name) const {
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString path = root_.filePath(name);
    image.save(path, "PNG");
    return path;
  }
  QString textFile(const QString& name) const {
    const QString path = root_.filePath(name);
    writeAll(path, "not an image");
    return path;
  }
  // Every check runs on the media work queue; waits for it to drain.
  static void settle(KoloQtQuickOperatorState& state) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.outstandingTaskCount() == 0; }, 10000));
  }
};

}  // namespace kolo::qtquick

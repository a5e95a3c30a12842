#include "audience/audience_placement.h"

#include <QGuiApplication>
#include <QScreen>

namespace kolo::qtquick {
namespace {

const QString kVisible = QStringLiteral("Audience window visible");
const QString kHidden = QStringLiteral("Audience window hidden");

}  // namespace

QList<AudienceScreen> audienceScreenList() {
  QList<AudienceScreen> screens;
  for (QScreen* screen : QGuiApplication::screens()) {
    if (screen) screens.append({screen->name(), screen->geometry()});
  }
  return screens;
}

QRect operatorDisplayGeometry() {
  const QList<QScreen*> screens = QGuiApplication::screens();
  QScreen* primary = QGuiApplication::primaryScreen();
  for (QScreen* screen : screens) {
    if (screen && screen == primary) return screen->geometry();
  }
  for (QScreen* screen : screens) {
    if (screen) return screen->geometry();
  }
  return {};
}

QPoint audienceScreenTopLeft(const QList<AudienceScreen>& screens, int index, const QRect& fallback) {
  if (index >= 0 && index < screens.size()) return screens[index].geometry.topLeft();
  return fallback.isValid() ? fallback.topLeft() : QPoint(0, 0);
}

QStringList displayLabel(const QList<AudienceScreen>& screens) {
  QStringList labels;
  for (qsizetype i = 0; i < screens.size(); ++i) {
    const QString number = QString::number(i + 1);
    QString name = screens[i].name.trimmed();
    if (name.isEmpty()) name = QStringLiteral("Display %1").arg(number);
    labels.append(QStringLiteral("%1: %2 (%3 x %4)")
                      .arg(number, name, QString::number(screens[i].geometry.width()),
                           QString::number(screens[i].geometry.height())));
  }
  return labels;
}

AudiencePlacement audienceShownPlacement(int index, bool fullscreen, int displayCount) {
  if (displayCount > 1 && index == 0)
    index = 1;
  else if (index < 0 || index >= displayCount)
    index = 0;
  return {index, true, fullscreen, kVisible};
}

AudiencePlacement audienceHiddenPlacement(int index) { return {index, false, false, kHidden}; }

AudiencePlacement audienceToggledPlacement(int index, bool visible, bool fullscreen) {
  if (visible) return audienceHiddenPlacement(index);
  return {index, true, fullscreen, kVisible};
}

AudiencePlacement setAudienceFullscreenState(int index, bool fullscreen) {
  const bool now = !fullscreen;
  return {index, true, now, now ? QStringLiteral("Audience fullscreen") : QStringLiteral("Audience windowed")};
}

QVariantMap audienceDisplayStatusText(bool visible, bool fullscreen, int index, const QStringList& labels,
                                      int displayCount) {
  const QString mode = fullscreen ? QStringLiteral("Fullscreen") : QStringLiteral("Windowed");
  const bool missing = visible && (index < 0 || index >= displayCount);
  const bool operatorDisplay = visible && !missing && displayCount > 1 && index == 0;
  const QString name = index >= 0 && index < labels.size() ? labels[index] : QStringLiteral("Display");
  QString value;
  if (!visible)
    value = QStringLiteral("Hidden");
  else if (missing)
    value = QStringLiteral("%1 - display missing").arg(mode);
  else if (displayCount > 1 && operatorDisplay)
    value = QStringLiteral("%1 - operator display").arg(mode);
  else if (displayCount > 1)
    value = QStringLiteral("%1 - %2").arg(mode, name);
  else
    value = QStringLiteral("%1 fallback").arg(mode);
  const QString target = visible ? QStringLiteral("audience-settings") : QStringLiteral("audience-show");
  return {{QStringLiteral("value"), value},
          {QStringLiteral("state"), !visible || missing || operatorDisplay ? QStringLiteral("warn") : QStringLiteral("ok")},
          {QStringLiteral("target"), target},
          {QStringLiteral("fixTarget"), target},
          {QStringLiteral("fixLabel"), visible ? QStringLiteral("Set") : QStringLiteral("Show")},
          {QStringLiteral("fixVisible"), !visible || missing}};
}

}  // namespace kolo::qtquick

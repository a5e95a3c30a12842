// Where the audience window shows: the display choice and the show, hide,
// toggle, fullscreen and cycle operations. None of them saves by itself.
#include "operator_state/operator_state.h"

#include "audience/audience_placement.h"

#include <QGuiApplication>

namespace kolo::qtquick {
namespace {

int displayCount() { return static_cast<int>(QGuiApplication::screens().size()); }

}  // namespace

QStringList KoloQtQuickOperatorState::audienceScreenNames() const { return displayLabel(audienceScreenList()); }

QPoint KoloQtQuickOperatorState::audienceScreenTopLeftPoint() const {
  return audienceScreenTopLeft(audienceScreenList(), audience_.screenIndex, operatorDisplayGeometry());
}

void KoloQtQuickOperatorState::applyAudiencePlacement(const AudiencePlacement& placement) {
  audience_.screenIndex = placement.screenIndex;
  audienceExtras_.visible = placement.visible;
  audienceExtras_.fullscreen = placement.fullscreen;
  status_.status = placement.message;
  emit changed();
}

void KoloQtQuickOperatorState::setAudienceScreenIndex(int index) {
  const int clamped = clampAudienceScreenIndex(index, displayCount());
  if (clamped == audience_.screenIndex) return;
  audience_.screenIndex = clamped;
  const QStringList labels = audienceScreenNames();
  status_.status =
      QStringLiteral("Audience moved to %1").arg(clamped < labels.size() ? labels[clamped] : QStringLiteral("display"));
  persistSettingsNow();
  emit changed();
}

void KoloQtQuickOperatorState::showAudience() {
  applyAudiencePlacement(audienceShownPlacement(audience_.screenIndex, audienceExtras_.fullscreen, displayCount()));
}

void KoloQtQuickOperatorState::hideAudience() { applyAudiencePlacement(audienceHiddenPlacement(audience_.screenIndex)); }

void KoloQtQuickOperatorState::toggleAudience() {
  applyAudiencePlacement(
      audienceToggledPlacement(audience_.screenIndex, audienceExtras_.visible, audienceExtras_.fullscreen));
}

void KoloQtQuickOperatorState::toggleAudienceFullscreen() {
  applyAudiencePlacement(setAudienceFullscreenState(audience_.screenIndex, audienceExtras_.fullscreen));
}

void KoloQtQuickOperatorState::cycleAudienceDisplay() {
  const int count = displayCount();
  if (count < 1) return;
  setAudienceScreenIndex(nextRotationIndex(audience_.screenIndex, count));
  showAudience();
}

}  // namespace kolo::qtquick

// Where the audience window goes and whether it shows: pure transitions over
// the placement and the display count, the display labels and the summary
// the tonight bar shows.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace kolo::qtquick {

struct AudiencePlacement {
  int screenIndex = 0;
  bool visible = false;
  bool fullscreen = false;
  QString message;
};

struct AudienceScreen {
  QString name;
  QRect geometry;
};

// The application's screens in the platform's order, full geometry.
QList<AudienceScreen> audienceScreenList();
// The primary screen's geometry, else the first screen's, else a null rectangle.
QRect operatorDisplayGeometry();
QPoint audienceScreenTopLeft(const QList<AudienceScreen>& screens, int index, const QRect& fallback);
// "%1: %2 (%3 x %4)", numbered from 1; a blank name is "Display %1".
QStringList displayLabel(const QList<AudienceScreen>& screens);

// With several displays the audience never opens on the operator's.
AudiencePlacement audienceShownPlacement(int index, bool fullscreen, int displayCount);
AudiencePlacement audienceHiddenPlacement(int index);
AudiencePlacement audienceToggledPlacement(int index, bool visible, bool fullscreen);
AudiencePlacement setAudienceFullscreenState(int index, bool fullscreen);

// {value, state, target, fixTarget, fixLabel, fixVisible}.
QVariantMap audienceDisplayStatusText(bool visible, bool fullscreen, int index, const QStringList& labels,
                                      int displayCount);

}  // namespace kolo::qtquick

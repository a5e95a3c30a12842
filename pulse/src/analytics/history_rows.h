// What the dashboard shows of a sample history: session, singer and owner
// question rows, the totals of the metric tiles and the community gravity.
#pragma once

#include "analytics/sample_history.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace kolo::pulse {

struct PublishedHistory {
  QVariantList sessionRows;
  QVariantList singerRows;  // roster display order
  QVariantList ownerQuestionRows;
  int totalSessions = 0;
  int totalPerformances = 0;
  int uniqueSingerCount = 0;
  int returningSingerCount = 0;
  int communityGravity = 0;
  QString gravityLabel;
};

QVariantMap sessionRow(const SessionRecord& session);
QString sessionTemperature(int performances, int singers);
QString gravityLabelFor(int gravity);

PublishedHistory publishHistory(const SampleHistory& history);

}  // namespace kolo::pulse

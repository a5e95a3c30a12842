// Session History as the operator state holds it: the rows of the last
// read, the filters, the selection and the selected session's report.
#pragma once

#include "history/audit_session_rows.h"
#include "statistics/audit_admin_lock.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

namespace kolo::qtquick {

struct AuditState {
  QVariantList allRows;
  QVariantList rows;  // those passing the filters
  int selectedIndex = 0;
  int selectedSourceIndex = 0;
  QString searchText;
  QString datePreset = QStringLiteral("all");
  QString profileFilter = QStringLiteral("all");
  QString fromDate;
  QString toDate;
  int minimumSingers = 0;
  int minimumSongs = 0;
  QVariantList actionRows;
  QList<int> matchRows;
  QString reportKey;
  // Keyed by "folder|mtime"; emptied when an archive scan starts.
  QHash<QString, QVariantList> timelines;
  QHash<QString, QList<int>> searches;
  // Span and failed count per record (nothing: unreadable), same keys.
  QHash<QString, std::optional<kolo::history::SavedSessionFacts>> facts;
};

}  // namespace kolo::qtquick

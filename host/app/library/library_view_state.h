// What the operator state keeps for the library views: the page, the quick
// search results, the four filter values, the provider filter, the dialog
// flag and the media check's issue index.
#pragma once

#include "library/library_page.h"
#include "library/library_search.h"

#include <QHash>
#include <QString>
#include <QVariantList>

#include <optional>

namespace kolo::qtquick {

struct LibraryViewState {
  LibraryViewState();

  LibraryPageState page;
  LibrarySearchState search;
  int fieldFilter = 0;  // 0 all, 1 title, 2 artist
  int wordFilter = 0;
  int recentFilter = 0;
  int venueFilter = 0;
  QString providerFilter;
  bool dialogVisible = false;
  QHash<int, QString> issueIndex;

  LibraryFilter filter() const;
};

// The new provider filter for `code`, or nothing when nothing changes: "?"
// stays "?", other codes go through the core's normaliser and must be in its
// catalogue; an empty code clears the filter.
std::optional<QString> providerFilterChange(const QString& code, const QString& current);

// {code, label}: all providers, unknown provider, then the catalogue.
QVariantList libraryProviderOptions();

}  // namespace kolo::qtquick

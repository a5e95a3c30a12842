#include "library/library_view_state.h"

#include "karaoke_provider/provider_code.h"
#include "settings/settings_values.h"

#include <QVariantMap>

#include <algorithm>

namespace kolo::qtquick {
namespace {

// Display names in catalogue order.
constexpr const char* kProviderNames[] = {
    "Sound Choice", "Sunfly", "Chartbuster", "DK Karaoke", "SBI Karaoke", "Zoom", "Mr Entertainer",
    "Karaoke Version", "KaraFun", "Party Tyme / Sybersound", "Pocket Songs", "Just Tracks", "Pop Hits Monthly",
    "Top Hits Monthly", "Music Maestro", "Legends", "Sweet Georgia Brown", "Pioneer", "Priddis / Pro Sound",
    "Easy Karaoke", "All Star Karaoke", "Stage Stars", "Capitol Karaoke Australia", "Karaokanta",
    "Sing to the World", "Sing King", "Karaoke Cloud / Digitrax", "Stingray Karaoke", "Singa", "TJ Media",
    "KY Entertainment", "DAM", "JOYSOUND", "Magic Sing", "KaraokeMedia", "Selectatrack", "BuyKaraokeDownloads"};
static_assert(std::size(kProviderNames) == core::karaokeProviderCatalog.size());

}  // namespace

LibraryViewState::LibraryViewState() { page.setPageSizeRaw(kolo_library_default_page_size()); }

LibraryFilter LibraryViewState::filter() const {
  LibraryFilter result = makeLibraryFilter(fieldFilter, wordFilter, recentFilter, venueFilter);
  result.provider = providerFilter;
  return result;
}

std::optional<QString> providerFilterChange(const QString& code, const QString& current) {
  QString normalized = code;
  if (code != QLatin1String("?")) {
    const std::string known = core::karaokeProviderCode(code.toStdString());
    const bool inCatalogue = std::find(core::karaokeProviderCatalog.begin(), core::karaokeProviderCatalog.end(),
                                       known) != core::karaokeProviderCatalog.end();
    normalized = inCatalogue ? QString::fromStdString(known) : QString();
    if (!code.isEmpty() && normalized.isEmpty()) return std::nullopt;
  }
  if (normalized == current) return std::nullopt;
  return normalized;
}

QVariantList libraryProviderOptions() {
  QVariantList options{QVariantMap{{QStringLiteral("code"), QString()}, {QStringLiteral("label"), QStringLiteral("All providers")}},
                       QVariantMap{{QStringLiteral("code"), QStringLiteral("?")},
                                   {QStringLiteral("label"), QStringLiteral("Unknown provider")}}};
  for (size_t i = 0; i < core::karaokeProviderCatalog.size(); ++i) {
    const QString code = QString::fromLatin1(core::karaokeProviderCatalog[i].data(),
                                             static_cast<qsizetype>(core::karaokeProviderCatalog[i].size()));
    options.append(QVariantMap{{QStringLiteral("code"), code},
                               {QStringLiteral("label"), QStringLiteral("[%1] %2").arg(code, QLatin1String(kProviderNames[i]))}});
  }
  return options;
}

}  // namespace kolo::qtquick

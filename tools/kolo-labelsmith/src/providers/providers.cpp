#include "providers/providers.h"

#include "provider/filename_provider.h"
#include "provider/provider_code.h"
#include "rich/user_text.h"

#include <algorithm>

namespace kolo::providers {
namespace {

// The research links behind each row are not kept in the program.
constexpr std::string_view kCatalogText = R"json({"schemaVersion": 1, "researchDate": "2026-10-04", "providers": [
    {"code": "SC", "name": "Sound Choice", "kind": "Recording label", "basis": "Catalog code", "source": "", "evidence": "", "note": "Keep disc/track numbers separate from the provider."},
    {"code": "SF", "name": "Sunfly", "kind": "Recording label", "basis": "Catalog code", "source": "", "evidence": "", "note": "Sunfly has several series prefixes; SF identifies the label."},
    {"code": "CB", "name": "Chartbuster", "kind": "Legacy disc catalog", "basis": "Community code", "source": "", "evidence": "", "note": ""},
    {"code": "DK", "name": "DK Karaoke", "kind": "Legacy disc catalog", "basis": "Community code", "source": "", "evidence": "", "note": "DK and DAM are separate entries."},
    {"code": "SBI", "name": "SBI Karaoke", "kind": "Recording catalog", "basis": "Brand initials", "source": "", "evidence": "", "note": "SBI reports that it ceased trading in 2025; its catalog continues through distribution partners."},
    {"code": "ZM", "name": "Zoom", "kind": "Recording label", "basis": "Community code", "source": "", "evidence": "", "note": "Zoom has multiple disc series."},
    {"code": "MRE", "name": "Mr Entertainer", "kind": "Recording label", "basis": "Community code", "source": "", "evidence": "", "note": "Digitop also distributes the SBI catalog; identify the track version."},
    {"code": "KV", "name": "Karaoke Version", "kind": "Download service / producer", "basis": "Sonmill alias", "source": "", "evidence": "", "note": "KV is an app alias here, not a verified universal catalog prefix."},
    {"code": "KF", "name": "KaraFun", "kind": "Subscription service / producer", "basis": "Sonmill alias", "source": "", "evidence": "", "note": "Related to Karaoke Version; the services remain distinct entries."},
    {"code": "SYB", "name": "Party Tyme / Sybersound", "kind": "Recording label", "basis": "Catalog code", "source": "", "evidence": "", "note": "SYB follows disc catalogs; do not infer a recording from its streaming service alone."},
    {"code": "PS", "name": "Pocket Songs", "kind": "Legacy disc catalog", "basis": "Catalog code", "source": "", "evidence": "", "note": "Pocket Songs series include separate Just Tracks and Screen Tracks names."},
    {"code": "JT", "name": "Just Tracks", "kind": "Legacy / regional catalog", "basis": "Community code", "source": "", "evidence": "", "note": ""},
    {"code": "PHM", "name": "Pop Hits Monthly", "kind": "Legacy / regional catalog", "basis": "Community code", "source": "", "evidence": "", "note": ""},
    {"code": "THM", "name": "Top Hits Monthly", "kind": "Legacy / regional catalog", "basis": "Community code", "source": "", "evidence": "", "note": ""},
    {"code": "MM", "name": "Music Maestro", "kind": "Legacy / regional catalog", "basis": "Community code", "source": "", "evidence": "", "note": ""},
    {"code": "LG", "name": "Legends", "kind": "Legacy / regional catalog", "basis": "Community code", "source": "", "evidence": "", "note": ""},
    {"code": "SGB", "name": "Sweet Georgia Brown", "kind": "Legacy / regional catalog", "basis": "Community code", "source": "", "evidence": "", "note": ""},
    {"code": "PIO", "name": "Pioneer", "kind": "Legacy / regional catalog", "basis": "Community code", "source": "", "evidence": "", "note": ""},
    {"code": "PR", "name": "Priddis / Pro Sound", "kind": "Legacy / regional catalog", "basis": "Community code", "source": "", "evidence": "", "note": ""},
    {"code": "EZK", "name": "Easy Karaoke", "kind": "Legacy / regional catalog", "basis": "Community code", "source": "", "evidence": "", "note": ""},
    {"code": "ASK", "name": "All Star Karaoke", "kind": "Legacy / regional catalog", "basis": "Community code", "source": "", "evidence": "", "note": ""},
    {"code": "STS", "name": "Stage Stars", "kind": "Legacy / regional catalog", "basis": "Community code", "source": "", "evidence": "", "note": ""},
    {"code": "CKA", "name": "Capitol Karaoke Australia", "kind": "Legacy / regional catalog", "basis": "Community code", "source": "", "evidence": "", "note": ""},
    {"code": "KKN", "name": "Karaokanta", "kind": "Legacy / regional catalog", "basis": "Community code", "source": "", "evidence": "", "note": ""},
    {"code": "STW", "name": "Sing to the World", "kind": "Recording label", "basis": "Community code", "source": "", "evidence": "", "note": "Also distributes other brands; use the actual recording label when known."},
    {"code": "SKG", "name": "Sing King", "kind": "Recording label / online video", "basis": "Community code", "source": "", "evidence": "", "note": "Community code, not a universal video-file identifier."},
    {"code": "KCD", "name": "Karaoke Cloud / Digitrax", "kind": "Catalog service", "basis": "Sonmill alias", "source": "", "evidence": "", "note": "Use a recording label such as CB instead when known."},
    {"code": "SRY", "name": "Stingray Karaoke", "kind": "Catalog / subscription service", "basis": "Sonmill alias", "source": "", "evidence": "", "note": "SRY is a Sonmill alias; not a universal native song identifier."},
    {"code": "SIG", "name": "Singa", "kind": "Multi-label subscription service", "basis": "Sonmill alias", "source": "", "evidence": "", "note": "Carries multiple recording labels; a service name alone does not identify the recording."},
    {"code": "TJ", "name": "TJ Media", "kind": "Regional karaoke system", "basis": "Brand initials", "source": "", "evidence": "", "note": "Korean karaoke system; native song numbers are separate."},
    {"code": "KY", "name": "KY Entertainment", "kind": "Regional karaoke system", "basis": "Brand initials", "source": "", "evidence": "", "note": "Korean karaoke system; native song numbers are separate."},
    {"code": "DAM", "name": "DAM", "kind": "Regional karaoke system", "basis": "Brand name", "source": "", "evidence": "", "note": "Japanese karaoke system; distinct from DK Karaoke."},
    {"code": "JOY", "name": "JOYSOUND", "kind": "Regional karaoke system", "basis": "Sonmill alias", "source": "", "evidence": "", "note": "JOY is an app alias, not a universal native song identifier."},
    {"code": "MAG", "name": "Magic Sing", "kind": "Regional karaoke system", "basis": "Sonmill alias", "source": "", "evidence": "", "note": "MAG is an app alias; hardware catalogs use their own song numbers."},
    {"code": "KMD", "name": "KaraokeMedia", "kind": "Producer / catalog service", "basis": "Sonmill alias", "source": "", "evidence": "", "note": "KMD is an app alias, not a verified universal disc prefix."},
    {"code": "SAT", "name": "Selectatrack", "kind": "Retail / distribution service", "basis": "Sonmill alias", "source": "", "evidence": "", "note": "Research redirected to Karaoke Downloads / Mr Entertainer. Prefer the original recording label when known."},
    {"code": "BKD", "name": "BuyKaraokeDownloads", "kind": "Download service", "basis": "Sonmill alias", "source": "", "evidence": "", "note": "BKD is an app alias; identify the recording label separately when known."}
]})json";

}  // namespace

const json::Value& catalog() {
  static const json::Value parsed = json::Value::parse(kCatalogText);
  return parsed;
}

std::optional<std::string> normalize_code(std::string_view text) { return provider::parse_code(text); }

bool catalog_contains(std::string_view code) {
  const auto& rows = catalog()["providers"];
  return std::any_of(rows.begin(), rows.end(), [&](const json::Value& row) {
    const auto it = row.find("code");
    return it != row.end() && it->is_string() && it->get_ref<const std::string&>() == code;
  });
}

FilenameProvider split_filename_provider(std::string_view name) {
  const auto group = provider::find_filename_group(name);
  if (group.code && catalog_contains(*group.code) && !group.display.empty()) return {group.display, group.code};
  return {group.trimmed, std::nullopt};
}

namespace {

// TXXX frames whose description is exactly KARAOKE_PROVIDER, with their value.
template <class Visit>
void for_each_provider_frame(std::span<const lib::Id3Frame> frames, Visit&& visit) {
  for (const auto& frame : frames) {
    if (frame.id != "TXXX") continue;
    auto user = rich::read_user_text(frame);
    if (!user || user->description != "KARAOKE_PROVIDER") continue;
    if (!visit(frame, user->value)) return;
  }
}

}  // namespace

bool has_karaoke_provider_frame(std::span<const lib::Id3Frame> frames) {
  bool found = false;
  for_each_provider_frame(frames, [&](const lib::Id3Frame&, const std::string&) {
    found = true;
    return false;
  });
  return found;
}

std::optional<std::string> karaoke_provider_code(std::span<const lib::Id3Frame> frames) {
  std::optional<std::string> code;
  bool refused = false;
  for_each_provider_frame(frames, [&](const lib::Id3Frame& frame, const std::string& value) {
    if (frame.flagged() || code) {
      refused = true;
      return false;
    }
    code = normalize_code(value);
    refused = !code;
    return code.has_value();
  });
  if (refused) return std::nullopt;
  return code;
}

}  // namespace kolo::providers

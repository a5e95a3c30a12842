#include "profile_import/profile_settings.h"

#include "native/entry.h"
#include "profile_import/settings_tree.h"

#include <cstring>
#include <memory>
#include <vector>

struct ProfileImportResult {
  std::u16string message;
};

namespace {

using namespace kolo::native;
using namespace kolo::profile_import;

constexpr uint64_t kMaxEntries = 1000000;
constexpr Stage kStages[] = {unknown_members,  switches,          colours,
                             enumerated_texts, theme_groups,      presets_and_roles,
                             numbers,          normalised_texts,  shortcuts,
                             text_lists,       number_lists,      filler_playlists};
constexpr uint32_t kAllStages = 12;

std::u16string run_stage(const SettingsTree& tree, uint32_t stage) {
  if (stage < kAllStages) return kStages[stage](tree);
  if (stage > kAllStages) return u"unsupported schema stage";
  for (Stage s : kStages) {
    if (auto m = s(tree); !m.empty()) return m;
  }
  return {};
}

// Colour messages put the prefix inside the phrase; all others in front.
std::u16string compose(std::u16string_view prefix, const std::u16string& message) {
  if (message.empty()) return {};
  constexpr std::u16string_view kColour = u"Profile file has an invalid color";
  constexpr std::u16string_view kListPhrase = u"Profile file has an invalid color list: ";
  constexpr std::u16string_view kPhrase = u"Profile file has an invalid color: ";
  if (message.starts_with(kColour)) {
    const std::u16string_view phrase = message.starts_with(kListPhrase) ? kListPhrase : kPhrase;
    const std::u16string_view rest =
        message.starts_with(phrase) ? std::u16string_view(message).substr(phrase.size())
                                    : std::u16string_view(message).substr(kColour.size());
    return std::u16string(phrase) + std::u16string(prefix) + u"." + std::u16string(rest);
  }
  return std::u16string(prefix) + u": " + message;
}

// Ends must nest: every subtree lies inside the subtree that contains it.
bool nested(std::span<const ProfileSettingsEntry> entries) {
  std::vector<uint64_t> open{entries[0].end};
  for (size_t i = 1; i < entries.size(); ++i) {
    while (!open.empty() && open.back() == i) open.pop_back();
    if (open.empty() || entries[i].end > open.back()) return false;
    if (entries[i].end > i + 1) open.push_back(entries[i].end);
  }
  return true;
}

}  // namespace

extern "C" ProfileImportResult* kolo_profile_import_project(const ProfileSettingsEntry* entries,
                                                            uint64_t entry_count,
                                                            const ProfileSchemaLimits* limits,
                                                            const kolo_utf16_text* prefix,
                                                            kolo_utf16_text* message_out) {
  auto list = record_array<ProfileSettingsEntry>(entries, entry_count, 8);
  if (!list) return nullptr;
  if (!limits || !aligned(limits, 4) || wraps(limits, sizeof(*limits))) return nullptr;
  if (!prefix || wraps(prefix, sizeof(*prefix))) return nullptr;
  kolo_utf16_text prefix_pair;
  std::memcpy(&prefix_pair, prefix, sizeof(prefix_pair));
  auto prefix_text = kolo::utf16::checked(prefix_pair);
  if (!prefix_text) return nullptr;
  constexpr uint64_t out_size = sizeof(kolo_utf16_text);
  if (!message_out || !aligned(message_out, 8) || wraps(message_out, out_size)) return nullptr;
  if (entry_count < 1 || entry_count > kMaxEntries) return nullptr;
  if ((*list)[0].kind != KOLO_SETTING_OBJECT || (*list)[0].end != entry_count) return nullptr;
  if (overlaps(message_out, out_size, entries, list->size_bytes()) ||
      overlaps(message_out, out_size, limits, sizeof(*limits)) ||
      overlaps(message_out, out_size, prefix_text->data(), prefix_text->size() * 2)) {
    return nullptr;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    const auto& e = (*list)[i];
    if (e.end <= i || e.end > entry_count) return nullptr;
    for (const auto* t : {&e.key, &e.text, &e.normalised_text, &e.detail_text}) {
      if (!kolo::utf16::checked(*t) ||
          overlaps(t->units, kolo::utf16::byte_size(*t), message_out, out_size)) {
        return nullptr;
      }
    }
  }
  return contained<ProfileImportResult*>(nullptr, [&]() -> ProfileImportResult* {
    if (!nested(*list)) return nullptr;
    const SettingsTree tree{*list, *limits};
    auto record = std::make_unique<ProfileImportResult>();
    record->message = compose(*prefix_text, run_stage(tree, limits->stage));
    *message_out = kolo::utf16::text_of(record->message);
    return record.release();
  });
}

extern "C" void kolo_profile_import_free(ProfileImportResult* record) { delete record; }

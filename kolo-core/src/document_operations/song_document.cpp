#include "document_operations/song_document.h"

#include "bounded_json/bounded_json.h"
#include "native/entry.h"

#include <memory>
#include <string>
#include <vector>

struct kolo_song_document {
  std::string artist;
  std::string song_title;
  std::string media_path;
};

namespace {

using namespace kolo::native;
using kolo::bounded_json::Member;

const Member* find(const std::vector<Member>& members, std::string_view name) {
  for (const auto& m : members) {
    if (m.name == name) return &m;
  }
  return nullptr;
}

std::string_view raw_value(std::string_view document, const Member* member) {
  return member ? document.substr(member->start, member->length) : std::string_view();
}

// The decoded text of a string member; empty when absent or not a string.
std::string text_member(std::string_view document, const std::vector<Member>& members,
                        std::string_view name) {
  auto decoded = kolo::bounded_json::decode_string(raw_value(document, find(members, name)));
  return decoded ? std::move(*decoded) : std::string();
}

bool says_bad(std::string health) {
  for (char& c : health) {
    const auto b = static_cast<uint8_t>(c);
    if (b < 32 || b == 127) c = ' ';
  }
  std::string_view rest = health;
  while (!rest.empty() && static_cast<uint8_t>(rest.front()) <= 32) rest.remove_prefix(1);
  while (!rest.empty() && static_cast<uint8_t>(rest.back()) <= 32) rest.remove_suffix(1);
  if (rest.size() != 3) return false;
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
  return lower(rest[0]) == 'b' && lower(rest[1]) == 'a' && lower(rest[2]) == 'd';
}

void read_sidecar(std::string_view document, std::string_view expected_path,
                  kolo_song_document& record, uint64_t& flags) {
  static constexpr std::string_view kWanted[] = {"mediaPath", "artist", "songTitle",
                                                 "filePairHealth", "venueFavorite"};
  std::vector<Member> members;
  if (kolo::bounded_json::collect_members(document, kWanted, members).kind != KOLO_STATUS_OK) return;
  std::string media_path = text_member(document, members, "mediaPath");
  if (!media_path.empty() && media_path != expected_path) return;  // another file's sidecar
  record.media_path = std::move(media_path);
  record.artist = text_member(document, members, "artist");
  record.song_title = text_member(document, members, "songTitle");
  if (says_bad(text_member(document, members, "filePairHealth"))) flags |= KOLO_SONG_FILE_PAIR_BAD;
  if (raw_value(document, find(members, "venueFavorite")) == "true") {
    flags |= KOLO_SONG_VENUE_FAVORITE;
  }
}

}  // namespace

extern "C" kolo_song_document* kolo_song_document_parse(const uint8_t* document,
                                                        uint64_t document_length,
                                                        const uint8_t* expected_media_path,
                                                        uint64_t expected_media_path_length,
                                                        kolo_song_document_result* result) {
  if (document_length > KOLO_JSON_MAX_DOCUMENT) return nullptr;
  auto doc = text_view(document, document_length);
  auto expected = text_view(expected_media_path, expected_media_path_length);
  if (!doc || !expected) return nullptr;
  if (!result || !aligned(result, 8) || wraps(result, sizeof(*result))) return nullptr;
  if (overlaps(result, sizeof(*result), doc->data(), doc->size()) ||
      overlaps(result, sizeof(*result), expected->data(), expected->size())) {
    return nullptr;
  }
  return contained<kolo_song_document*>(nullptr, [&] {
    auto record = std::make_unique<kolo_song_document>();
    uint64_t flags = 0;
    read_sidecar(*doc, *expected, *record, flags);
    if (!record->artist.empty() || !record->song_title.empty() || !record->media_path.empty()) {
      flags |= KOLO_SONG_HAS_TEXT;
    }
    auto bytes = [](const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); };
    *result = kolo_song_document_result{bytes(record->artist),     record->artist.size(),
                                        bytes(record->song_title), record->song_title.size(),
                                        bytes(record->media_path), record->media_path.size(),
                                        flags};
    return record.release();
  });
}

extern "C" void kolo_song_document_free(kolo_song_document* record) { delete record; }

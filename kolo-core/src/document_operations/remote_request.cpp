#include "document_operations/remote_request.h"

#include "native/entry.h"

#include <array>
#include <memory>
#include <string>

struct kolo_remote_request {
  std::array<std::u16string, KOLO_REQUEST_TEXT_COUNT> texts;
};

namespace {

using namespace kolo::native;
using kolo::utf16::clean;

constexpr uint64_t kNameLimit = 160;

const std::u16string& first_non_empty(std::initializer_list<const std::u16string*> texts,
                                      const std::u16string& fallback) {
  for (const auto* t : texts) {
    if (!t->empty()) return *t;
  }
  return fallback;
}

void project(const std::array<std::u16string_view, 10>& in, int32_t song_id,
             kolo_remote_request& out) {
  const auto [singer, requested_by, peer, code, title, song, query, base_name, artist, path] = in;
  const std::u16string remote = u"Remote";
  const std::u16string singer_c = clean(singer, kNameLimit);
  const std::u16string requested_c = clean(requested_by, kNameLimit);
  const std::u16string peer_c = clean(peer, kNameLimit);
  auto& t = out.texts;
  t[KOLO_REQUEST_SINGER_NAME] = first_non_empty({&singer_c, &requested_c}, remote);
  t[KOLO_REQUEST_REQUESTER] = first_non_empty({&singer_c, &requested_c, &peer_c}, remote);
  t[KOLO_REQUEST_SINGER_CODE] = clean(code, 6);

  const std::u16string title_c = clean(title, kNameLimit), song_c = clean(song, kNameLimit),
                       query_c = clean(query, kNameLimit), base(base_name);
  std::u16string fallback;
  if (song_id >= 1) {
    const std::string digits = std::to_string(song_id);
    fallback = u"Song " + std::u16string(digits.begin(), digits.end());
  }
  t[KOLO_REQUEST_SONG_TITLE] = first_non_empty({&title_c, &song_c, &query_c, &base}, fallback);
  t[KOLO_REQUEST_ARTIST] = clean(artist, kNameLimit);
  t[KOLO_REQUEST_PATH] = clean(path, 4096);
  // The search source is chosen by the texts as given, before clean-up.
  t[KOLO_REQUEST_SEARCH_TEXT] = clean(!title.empty() ? title : !song.empty() ? song : query, 120);
  t[KOLO_REQUEST_PEER] = peer_c;
}

}  // namespace

extern "C" kolo_remote_request* kolo_remote_request_project(const kolo_remote_request_texts* texts,
                                                            int32_t song_id,
                                                            kolo_utf16_text* output) {
  constexpr uint64_t out_size = sizeof(kolo_utf16_text) * KOLO_REQUEST_TEXT_COUNT;
  if (!texts || !output || !aligned(texts, 8) || !aligned(output, 8) ||
      wraps(texts, sizeof(*texts)) || wraps(output, out_size) ||
      overlaps(texts, sizeof(*texts), output, out_size)) {
    return nullptr;
  }
  const kolo_utf16_text given[10] = {texts->singer, texts->requested_by, texts->peer,
                                     texts->code,   texts->title,        texts->song,
                                     texts->query,  texts->path_base_name, texts->artist,
                                     texts->path};
  std::array<std::u16string_view, 10> views;
  for (size_t i = 0; i < views.size(); ++i) {
    auto text = kolo::utf16::checked(given[i]);
    if (!text || overlaps(given[i].units, kolo::utf16::byte_size(given[i]), output, out_size)) {
      return nullptr;
    }
    views[i] = *text;
  }
  return contained<kolo_remote_request*>(nullptr, [&] {
    auto record = std::make_unique<kolo_remote_request>();
    project(views, song_id, *record);
    for (size_t i = 0; i < KOLO_REQUEST_TEXT_COUNT; ++i) {
      output[i] = kolo::utf16::text_of(record->texts[i]);
    }
    return record.release();
  });
}

extern "C" void kolo_remote_request_free(kolo_remote_request* record) { delete record; }

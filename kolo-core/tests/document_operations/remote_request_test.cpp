#include "document_operations/remote_request.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

struct Request {
  std::u16string singer, requested_by, peer = u"Remote", code, title, song, query, base_name,
      artist, path;
  int32_t song_id = 0;
};

std::array<std::u16string, KOLO_REQUEST_TEXT_COUNT> project(const Request& r) {
  using kolo::utf16::text_of;
  const kolo_remote_request_texts in{text_of(r.singer), text_of(r.requested_by), text_of(r.peer),
                                     text_of(r.code),   text_of(r.title),        text_of(r.song),
                                     text_of(r.query),  text_of(r.base_name),    text_of(r.artist),
                                     text_of(r.path),   r.song_id,               0};
  kolo_utf16_text out[KOLO_REQUEST_TEXT_COUNT] = {};
  kolo_remote_request* record = kolo_remote_request_project(&in, r.song_id, out);
  std::array<std::u16string, KOLO_REQUEST_TEXT_COUNT> texts;
  EXPECT_NE(record, nullptr);
  if (!record) return texts;
  for (int i = 0; i < KOLO_REQUEST_TEXT_COUNT; ++i) texts[i] = std::u16string(out[i].units, out[i].count);
  kolo_remote_request_free(record);
  return texts;
}

TEST(RemoteRequest, NamesFallBackInOrder) {
  Request r;
  auto t = project(r);
  EXPECT_EQ(t[KOLO_REQUEST_SINGER_NAME], u"Remote");
  EXPECT_EQ(t[KOLO_REQUEST_REQUESTER], u"Remote");
  EXPECT_EQ(t[KOLO_REQUEST_SONG_TITLE], u"");

  r.requested_by = u" Ann ";
  t = project(r);
  EXPECT_EQ(t[KOLO_REQUEST_SINGER_NAME], u"Ann");
  EXPECT_EQ(t[KOLO_REQUEST_REQUESTER], u"Ann");

  Request peer_only;
  peer_only.peer = u"192.0.2.7";
  t = project(peer_only);
  EXPECT_EQ(t[KOLO_REQUEST_SINGER_NAME], u"Remote");
  EXPECT_EQ(t[KOLO_REQUEST_REQUESTER], u"192.0.2.7");
  EXPECT_EQ(t[KOLO_REQUEST_PEER], u"192.0.2.7");
}

TEST(RemoteRequest, TitleSearchAndLimits) {
  Request r;
  r.song_id = 42;
  EXPECT_EQ(project(r)[KOLO_REQUEST_SONG_TITLE], u"Song 42");
  r.base_name = u" Track 01 ";
  EXPECT_EQ(project(r)[KOLO_REQUEST_SONG_TITLE], u" Track 01 ") << "the base name as given";
  r.query = u"hello";
  EXPECT_EQ(project(r)[KOLO_REQUEST_SONG_TITLE], u"hello");
  r.title = u"  \u0001 ";  // given but cleans to empty
  r.song = u"Song Two";
  auto t = project(r);
  EXPECT_EQ(t[KOLO_REQUEST_SONG_TITLE], u"Song Two");
  EXPECT_EQ(t[KOLO_REQUEST_SEARCH_TEXT], u"") << "search follows the given title";

  Request limits;
  limits.code = u"1234567";
  limits.singer = std::u16string(170, u'x');
  limits.query = std::u16string(130, u'q');
  limits.path = u"/m/\u0007a.mp3";
  limits.artist = u"\tAB\u000B";
  t = project(limits);
  EXPECT_EQ(t[KOLO_REQUEST_SINGER_CODE], u"123456");
  EXPECT_EQ(t[KOLO_REQUEST_SINGER_NAME].size(), 160u);
  EXPECT_EQ(t[KOLO_REQUEST_SEARCH_TEXT].size(), 120u);
  EXPECT_EQ(t[KOLO_REQUEST_PATH], u"/m/a.mp3");
  EXPECT_EQ(t[KOLO_REQUEST_ARTIST], u"AB");
}

TEST(RemoteRequest, SingerCodeCutKeepsPairsWhole) {
  Request r;
  r.code = u"12345\U0001F600";
  EXPECT_EQ(project(r)[KOLO_REQUEST_SINGER_CODE], u"12345");
  const std::u16string lone_high(1, char16_t{0xD800});
  r.code = u"1" + lone_high + u"\u0002";  // a lone surrogate does not stop the control filter
  EXPECT_EQ(project(r)[KOLO_REQUEST_SINGER_CODE], u"1" + lone_high);
}

TEST(RemoteRequest, RefusedArguments) {
  kolo_remote_request_texts in{};
  kolo_utf16_text out[KOLO_REQUEST_TEXT_COUNT] = {};
  out[0].count = 77;
  EXPECT_EQ(kolo_remote_request_project(nullptr, 0, out), nullptr);
  EXPECT_EQ(kolo_remote_request_project(&in, 0, nullptr), nullptr);
  auto bad = in;
  bad.title = {nullptr, 3};
  EXPECT_EQ(kolo_remote_request_project(&bad, 0, out), nullptr);
  bad = in;
  bad.artist = {reinterpret_cast<const char16_t*>(out), 2};
  EXPECT_EQ(kolo_remote_request_project(&bad, 0, out), nullptr);
  bad = in;
  bad.path.count = uint64_t{1} << 63;
  bad.path.units = u"x";
  EXPECT_EQ(kolo_remote_request_project(&bad, 0, out), nullptr);
  EXPECT_EQ(out[0].count, 77u);
  kolo_remote_request_free(nullptr);
}

}  // namespace

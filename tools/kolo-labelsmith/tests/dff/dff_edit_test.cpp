#include "dff/dff_edit.h"

#include "dff/dff_fixtures.h"
#include "support/chapter_builder.h"
#include "support/memory_host.h"

#include <gtest/gtest.h>

namespace {

using namespace kolo::testing;
using kolo::media::Json;

Json inspect(MemoryHost& host) {
  auto report = kolo::dff::edit(host.stream(false), nullptr);
  EXPECT_TRUE(report) << report.error();
  return report ? *report : Json();
}

kolo::media::Result<Json> run(MemoryHost& host, const Json& edits) {
  return kolo::dff::edit(host.stream(true), &edits);
}

const ByteVec kSongBand = diin(native_text("DITI", "Song") + native_text("DIAR", "Band"));

TEST(DffReport, NativeTextStandsInForAMissingTag) {
  MemoryHost bare(plain_dff());
  Json report = inspect(bare);
  EXPECT_EQ(report["tagType"], "DffNative");
  EXPECT_EQ(report["nativeDff"].dump(),
            R"({"fields":{},"present":false,"hasId3":false,"id3Location":"root","policies":["sync","preserve","remove"]})");
  EXPECT_FALSE(report.contains("audioOffset"));

  MemoryHost native(plain_dff(kSongBand + dff_chunk("COMT", ByteVec(2, 0)) + dff_chunk("COMT", ByteVec(2, 0))));
  report = inspect(native);
  EXPECT_EQ(report["fields"]["title"], "Song");
  EXPECT_EQ(report["multiple"]["title"], Json({"Song"}));
  EXPECT_EQ(report["fields"]["artist"], "Band");
  EXPECT_EQ(report["warnings"], Json({"Native dated/scoped DFF comments remain preserved; comment editing targets ID3"}));
  const Json& raw = report["raw"];
  EXPECT_EQ(raw[0].dump(), R"({"key":"DIIN/title","values":["Song"],"readOnly":false})");
  EXPECT_EQ(raw[2].dump(), R"({"key":"FVER","bytes":4,"readOnly":true})");

  MemoryHost empty_title(plain_dff(diin(native_text("DITI", ""))));
  EXPECT_EQ(inspect(empty_title)["multiple"]["title"], Json::array());
}

TEST(DffReport, DifferingNativeTextIsFlagged) {
  const ByteVec tag = id3v24(frame("TIT2", text_payload("Other")) + frame("TPE1", text_payload("Band")));
  MemoryHost host(plain_dff(kSongBand + dff_chunk("ID3 ", tag)));
  Json report = inspect(host);
  EXPECT_EQ(report["tagType"], "Id3v2");
  EXPECT_EQ(report["fields"]["title"], "Other");
  EXPECT_EQ(report["warnings"], Json({"Native DFF title differs from primary ID3; retained for explicit review"}));

  MemoryHost locked(dff_file(fver(6) + prop() + dsd_sound() + dff_chunk("ID3 ", tag)));
  report = inspect(locked);
  EXPECT_EQ(report["sourceReadOnly"], true);
  EXPECT_EQ(report["writableFields"], Json::array());
  EXPECT_EQ(report["artworkWritable"], false);
}

TEST(DffReport, OlderTagsComeThroughTheLegacyReview) {
  const ByteVec v22 = text_bytes("ID3") + ByteVec{2, 0, 0} + size_bytes(10, 4) + text_bytes("TT2") + ByteVec{0, 0, 4, 0} +
                      text_bytes("Old");
  MemoryHost host(plain_dff(dff_chunk("ID3 ", v22)));
  Json report = inspect(host);
  EXPECT_EQ(report["fields"]["title"], "Old");
  EXPECT_EQ(report["sourceReadOnly"], true);
  EXPECT_EQ(report["requiresConversion"], false);
  EXPECT_EQ(report["warnings"].back(), "Older/special DFF ID3 retained read only; container conversion review remains pending");
}

TEST(DffNativeText, PoliciesDecideTheContainer) {
  const ByteVec other = dff_chunk("DIXX", ByteVec{1, 2, 3});
  const ByteVec file = plain_dff(diin(native_text("DITI", "Song") + other + native_text("DIAR", "Band")));
  MemoryHost host(file);
  auto layout = kolo::dff::read_chunks(host.stream(false));
  ASSERT_TRUE(layout);
  const Json report = inspect(host);
  auto view = [](const char* title, Json artist) {
    return Json{{"fields", {{"title", title}, {"artist", artist.is_array() ? "A" : artist}}},
                {"multiple", {{"title", Json::array({title})}, {"artist", artist.is_array() ? artist : Json::array({artist})}}}};
  };
  auto run_policy = [&](const Json& edited, const char* policy, bool explicit_policy) {
    return kolo::dff::native_text(host.stream(false), *layout, report, edited, policy, explicit_policy);
  };
  const auto& container = *layout->native_container;

  EXPECT_FALSE(*run_policy(view("New", "Band"), "preserve", true));
  auto removed = run_policy(view("Song", "Band"), "remove", true);
  ASSERT_TRUE(removed && *removed);
  EXPECT_EQ((*removed)->bytes, kolo::dff::encode_chunk("DIIN", other));
  EXPECT_EQ((*removed)->position, container.position);
  EXPECT_EQ((*removed)->old_length, container.span());

  auto synced = run_policy(view("Title", "Band"), "sync", false);
  ASSERT_TRUE(synced && *synced);
  EXPECT_EQ((*synced)->bytes, kolo::dff::encode_chunk("DIIN", native_text("DITI", "Title") + other + native_text("DIAR", "Band")));
  EXPECT_EQ(native_text("DITI", "Title")[11], 9);

  EXPECT_FALSE(*run_policy(view("Song", "Band"), "sync", true));
  auto cleared = run_policy(view("", "Band"), "sync", false);
  ASSERT_TRUE(cleared && *cleared);
  EXPECT_EQ((*cleared)->bytes, kolo::dff::encode_chunk("DIIN", other + native_text("DIAR", "Band")));

  const char* needs_ascii =
      "DFF native title/artist needs one ASCII value; explicitly preserve or remove native text before using Unicode/lists";
  EXPECT_EQ(run_policy(view("Caf\xC3\xA9", "Band"), "sync", false).error(), needs_ascii);
  EXPECT_EQ(run_policy(view("Song", Json::array({"A", "B"})), "sync", false).error(), needs_ascii);

  MemoryHost only_text(plain_dff(diin(native_text("DIAR", "Band"))));
  auto only_layout = kolo::dff::read_chunks(only_text.stream(false));
  const Json only_report = inspect(only_text);
  auto appended = kolo::dff::native_text(only_text.stream(false), *only_layout, only_report, view("Hello", "Band"), "sync", false);
  ASSERT_TRUE(appended && *appended);
  EXPECT_EQ((*appended)->bytes, kolo::dff::encode_chunk("DIIN", native_text("DIAR", "Band") + native_text("DITI", "Hello")));
  auto gone = kolo::dff::native_text(only_text.stream(false), *only_layout, only_report, view("", "Band"), "remove", true);
  ASSERT_TRUE(gone && *gone);
  EXPECT_TRUE((*gone)->bytes.empty());
}

TEST(DffEdit, ChecksPolicyAndMembers) {
  const ByteVec file = plain_dff(kSongBand);
  const struct {
    Json edits;
    const char* message;
  } cases[] = {
      {Json::array(), "Edits must be an object"},
      {Json{{"__dff", "sync"}}, "DFF policy must be an object"},
      {Json{{"__dff", Json::object()}}, "Unknown DFF policy key"},
      {Json{{"__dff", {{"native", "sync"}, {"mode", 1}}}}, "Unknown DFF policy key"},
      {Json{{"__dff", {{"native", 1}}}}, "DFF policy needs a native action"},
      {Json{{"__dff", {{"native", "Sync"}}}}, "Unknown DFF native policy"},
      {Json{{"__values", {{"year", {"1"}}}}}, "Unknown DFF value field"},
      {Json{{"title", 5}}, "Unknown/invalid DFF field"},
      {Json{{"__id3", "x"}}, "Unknown/invalid DFF field"},
      {Json{{"__lyrics", 1}}, "Lyrics edits must be an array"},
  };
  for (const auto& c : cases) {
    MemoryHost host(file);
    EXPECT_EQ(run(host, c.edits).error(), c.message) << c.edits.dump();
    EXPECT_EQ(host.data, file);
  }
  for (const Json& same : {Json::object(), Json{{"title", "Song"}}, Json{{"__dff", {{"native", "sync"}}}},
                           Json{{"__dff", {{"native", "preserve"}}}}}) {
    MemoryHost host(file);
    EXPECT_TRUE(run(host, same)) << same.dump();
    EXPECT_EQ(host.data, file);
  }
  MemoryHost locked(dff_file(fver(6) + prop() + dsd_sound() + kSongBand));
  EXPECT_EQ(run(locked, Json{{"__dff", {{"native", "remove"}}}}).error(),
            "DFF metadata is read only; unchanged copies preserve exact bytes");
}

TEST(DffEdit, RemovingNativeTextMovesItIntoATag) {
  MemoryHost host(plain_dff(kSongBand));
  auto report = run(host, Json{{"__dff", {{"native", "remove"}}}});
  ASSERT_TRUE(report) << report.error();
  EXPECT_EQ((*report)["tagType"], "Id3v2");
  EXPECT_EQ((*report)["fields"]["title"], "Song");
  EXPECT_EQ((*report)["fields"]["artist"], "Band");
  EXPECT_EQ((*report)["nativeDff"]["present"], false);
  auto layout = kolo::dff::read_chunks(host.stream(false));
  ASSERT_TRUE(layout);
  EXPECT_FALSE(layout->native_container);
  EXPECT_FALSE(layout->read_only);
  EXPECT_EQ(layout->chunks.back().id_text(), "ID3 ");
}

TEST(DffEdit, ShiftsAreComputedFromEveryRewrite) {
  // The tag inside PROP has padding that a rewrite drops, and native text
  // before the sound data disappears: the DST index, the chapter positions and
  // the form size must all account for both size changes.
  const ByteVec sound = dst_sound(3, 3);
  const ByteVec native = diin(native_text("DITI", "Song"));
  auto build = [&](uint32_t chapter_offset, const ByteVec& index) {
    const ByteVec chap = frame("CHAP", chap_body("c1", 0, 1000, chapter_offset, chapter_offset + 3));
    const ByteVec tag = id3v24(chap, 10);
    return dff_file(fver() + prop(dff_chunk("ID3 ", tag), cmpr("DST ")) + native + sound + index);
  };
  const ByteVec probe = build(0, {});
  const size_t sound_at = probe.size() - sound.size();
  const uint32_t first_frame = static_cast<uint32_t>(sound_at + 12 + 18 + 12);
  ByteVec index;
  for (int i = 0; i < 3; ++i) index = index + be_bytes(first_frame + i * 32, 8) + be_bytes(3, 4);
  MemoryHost host(build(first_frame, dff_chunk("DSTI", index)));
  auto before = kolo::dff::read_chunks(host.stream(false));
  ASSERT_TRUE(before) << before.error();
  ASSERT_FALSE(before->read_only) << before->warnings[0];

  auto report = run(host, Json{{"__dff", {{"native", "remove"}}}});
  ASSERT_TRUE(report) << report.error();
  auto after = kolo::dff::read_chunks(host.stream(false));
  ASSERT_TRUE(after) << after.error();
  EXPECT_FALSE(after->read_only);
  EXPECT_EQ(after->dst_frames[0].position, first_frame - native.size() - 10);
  EXPECT_EQ((*report)["chapters"][0]["startOffset"], first_frame - native.size() - 10);
}

TEST(DffEdit, TitleOfABareFileGoesIntoANewTagChunk) {
  const ByteVec bare = plain_dff();
  MemoryHost host(bare);
  auto report = run(host, Json{{"title", "Songs"}});
  ASSERT_TRUE(report) << report.error();
  EXPECT_EQ((*report)["fields"]["title"], "Songs");
  auto layout = kolo::dff::read_chunks(host.stream(false));
  ASSERT_TRUE(layout) << layout.error();
  EXPECT_FALSE(layout->read_only);
  EXPECT_EQ(layout->chunks.back().id_text(), "ID3 ");
  EXPECT_EQ(layout->chunks.back().position, bare.size());
  EXPECT_EQ(host.data.size() % 2, 0u);
}

TEST(DffEdit, SyncedTitleRewritesNativeText) {
  MemoryHost host(plain_dff(kSongBand + dff_chunk("ID3 ", id3v24(frame("TIT2", text_payload("Song"))))));
  ASSERT_TRUE(run(host, Json{{"title", "Other"}}));
  auto layout = kolo::dff::read_chunks(host.stream(false));
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->native_text["title"], "Other");
  EXPECT_EQ(run(host, Json{{"title", "Caf\xC3\xA9"}}).error(),
            "DFF native title/artist needs one ASCII value; explicitly preserve or remove native text before using Unicode/lists");
  ASSERT_TRUE(run(host, Json{{"title", "Caf\xC3\xA9"}, {"__dff", {{"native", "preserve"}}}}));
  EXPECT_EQ(inspect(host)["fields"]["title"], "Caf\xC3\xA9");
}

}  // namespace

// The picture list of a rich edit, applied through the whole edit.
#include "rich/rich_edit.h"

#include "base64/base64.h"
#include "rich/rich_view.h"
#include "support/images.h"

#include <gtest/gtest.h>

namespace kolo::rich {
namespace {

using namespace testing;
using json::Value;

ByteVec apic(const ByteVec& image, uint8_t type = 3, std::string_view description = "d", unsigned version = 4) {
  return frame("APIC", ByteVec{3} + text_bytes("image/png") + ByteVec{0, type} + text_bytes(description) + ByteVec{0} + image,
               version);
}

lib::Id3Tag parsed(const ByteVec& bytes) {
  auto t = lib::parse_id3_tag(bytes);
  EXPECT_TRUE(t) << t.error();
  return t ? *t : lib::Id3Tag{};
}

lib::Result<ByteVec> apply_artwork(const ByteVec& source, const Value& artwork) {
  return apply_edits(parsed(source), Value{{"__artwork", artwork}});
}

Value list(std::vector<Value> items) {
  Value out = Value::array();
  for (auto& item : items) out.push_back(std::move(item));
  return out;
}

Value new_picture(const ByteVec& image, const char* mime = "image/png") {
  return Value{{"mime", mime}, {"type", 3}, {"description", "new"}, {"data", base64::encode(image)}};
}

Value artwork_of(const ByteVec& source) { return inspect(parsed(source))["artwork"]; }

const ByteVec kFirst = apic(png_image(1, 1), 3, "front");
const ByteVec kSecond = apic(png_image(2, 2), 4, "back");
const ByteVec kTitle = frame("TIT2", text_payload("T"));

TEST(PictureEdits, ReportListKeepsFramesWhereTheyAre) {
  const ByteVec source = tag(kFirst + kTitle + kSecond);
  const Value artwork = artwork_of(source);
  auto out = apply_artwork(source, artwork);
  ASSERT_TRUE(out) << out.error();
  EXPECT_EQ(*out, source);
  Value swapped = list({artwork[1], artwork[0]});
  out = apply_artwork(source, swapped);
  ASSERT_TRUE(out) << out.error();
  EXPECT_EQ(*out, tag(kTitle + kSecond + kFirst));
  out = apply_artwork(source, list({artwork[1]}));
  ASSERT_TRUE(out);
  EXPECT_EQ(*out, tag(kTitle + kSecond));
  out = apply_artwork(source, Value::array());
  ASSERT_TRUE(out);
  EXPECT_EQ(*out, tag(kTitle));
}

TEST(PictureEdits, UnreadablePicturesSentBackStay) {
  const ByteVec broken = frame("APIC", {3, 'x'});
  const ByteVec source = tag(broken + kFirst);
  const Value artwork = artwork_of(source);
  ASSERT_EQ(artwork[0]["readOnly"], true);
  auto out = apply_artwork(source, list({artwork[1], artwork[0]}));
  ASSERT_TRUE(out) << out.error();
  EXPECT_EQ(*out, tag(kFirst + broken));
}

TEST(PictureEdits, NewPictureFramesByVersion) {
  const ByteVec image = png_image(3, 3);
  auto v4 = apply_artwork(tag({}), list({new_picture(image)}));
  ASSERT_TRUE(v4) << v4.error();
  EXPECT_EQ(*v4, tag(frame("APIC", ByteVec{3} + text_bytes("image/png") + ByteVec{0, 3} + text_bytes("new") + ByteVec{0} + image)));
  auto v3 = apply_artwork(tag({}, 3), list({new_picture(image)}));
  ASSERT_TRUE(v3) << v3.error();
  EXPECT_EQ(*v3, tag(frame("APIC", ByteVec{1} + text_bytes("image/png") + ByteVec{0, 3, 0xFF, 0xFE, 'n', 0, 'e', 0, 'w', 0, 0, 0} + image, 3), 3));
  auto jpeg = apply_artwork(tag({}), list({new_picture(jpeg_image(16, 16), "image/jpeg")}));
  EXPECT_TRUE(jpeg) << jpeg.error();
}

TEST(PictureEdits, ChangedReportEntryIsANewPicture) {
  const ByteVec source = tag(kFirst);
  Value entry = artwork_of(source)[0];
  entry["description"] = "other";
  EXPECT_TRUE(apply_artwork(source, list({entry})));  // it still carries its data
  entry.erase("data");
  EXPECT_EQ(apply_artwork(source, list({entry})).error(), "Picture exceeds bounds");
}

TEST(PictureEdits, Limits) {
  Value many = Value::array();
  for (int i = 0; i < 65; ++i) many.push_back(new_picture(png_image(1, 1)));
  EXPECT_EQ(apply_artwork(tag({}), many).error(), "At most 64 pictures are supported");
  const ByteVec six = png_image(8, 8, 6 << 20);
  const Value six_new = new_picture(six);
  EXPECT_EQ(apply_artwork(tag({}), list({six_new, six_new, six_new})).error(), "Artwork exceeds 16 MiB");
  // A copied picture is not new: the whole tag's limit refuses instead.
  const ByteVec source = tag(apic(png_image(8, 8, 4 << 20)));
  Value with_copy = list({artwork_of(source)[0], new_picture(png_image(8, 8, 6 << 20)), six_new});
  EXPECT_EQ(apply_artwork(source, with_copy).error(), "Rewritten tag exceeds 16 MiB");
}

}  // namespace
}  // namespace kolo::rich

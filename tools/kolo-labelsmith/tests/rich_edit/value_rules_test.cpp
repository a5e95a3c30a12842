// The shared value, custom-name and picture rules of edit documents.
#include "media/value_rules.h"

#include "base64/base64.h"
#include "support/images.h"

#include <gtest/gtest.h>

namespace kolo::media {
namespace {

using namespace testing;
using json::Value;

constexpr const char* kBadImage = "Use a PNG or JPEG up to 8 MiB, 4096 pixels per side and 16 megapixels";

TEST(ValueLists, ParseValues) {
  auto empty = parse_values(Value::array());
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
  auto spaced = parse_values(Value::array({" a ", "a", " a "}));
  ASSERT_TRUE(spaced);
  EXPECT_EQ(*spaced, (std::vector<std::string>{" a ", "a", " a "}));
  const std::pair<Value, std::string> refused[] = {
      {Value::object(), "Values must be an array"},
      {Value(65, "x"), "At most 64 values are supported"},
      {Value::array({"x", 1}), "Values must be strings"},
      {Value::array({""}), "Each value must contain 1–4096 characters and no NUL"},
      {Value::array({std::string(4097, 'x')}), "Each value must contain 1–4096 characters and no NUL"},
      {Value::array({std::string("a\0b", 3)}), "Each value must contain 1–4096 characters and no NUL"},
  };
  for (const auto& [value, message] : refused) EXPECT_EQ(parse_values(value).error(), message);
  EXPECT_TRUE(parse_values(Value(64, std::string(4096, 'x'))));
}

TEST(ValueLists, CustomNames) {
  std::string greek;
  for (int i = 0; i < 128; ++i) greek += "λ";
  for (const std::string& name : {std::string("Mood of song"), greek, std::string("barcodes")}) {
    EXPECT_TRUE(check_custom_name(name)) << name;
  }
  for (const std::string& name : {std::string(), std::string(" Mood"), std::string("Mood "), std::string("a\u0085b"),
                                  std::string("a\tb"), greek + "x", std::string("a\x7F")}) {
    EXPECT_EQ(check_custom_name(name).error(),
              "Custom names must contain 1–128 characters without surrounding spaces or control characters")
        << name;
  }
}

TEST(PictureRules, ImageSizes) {
  ByteVec short_png = png_image(1, 1);
  short_png.resize(23);
  const std::pair<ByteVec, bool> pngs[] = {
      {png_image(4096, 3906), true},  {png_image(4096, 3907), false}, {png_image(4097, 1), false},
      {png_image(0, 5), false},       {png_image(1, 1), true},        {short_png, false},
  };
  for (const auto& [image, fits] : pngs) EXPECT_EQ(is_editable_image(image, "image/png"), fits);
  EXPECT_FALSE(is_editable_image(png_image(1, 1), "image/PNG"));
  EXPECT_FALSE(is_editable_image(png_image(1, 1), "image/jpeg"));

  EXPECT_TRUE(is_editable_image(jpeg_image(640, 480), "image/jpeg"));
  EXPECT_TRUE(is_editable_image(jpeg_image(640, 480, 0xC2), "image/jpeg"));
  EXPECT_FALSE(is_editable_image(jpeg_image(640, 480, 0xC4), "image/jpeg"));  // a table, not a frame header
  EXPECT_FALSE(is_editable_image(jpeg_image(4097, 1), "image/jpeg"));
  EXPECT_FALSE(is_editable_image(jpeg_image(640, 480), "image/jpg"));
  // A scan that starts before any frame header leaves the size unknown.
  const ByteVec scan_first = ByteVec{0xFF, 0xD8} + jpeg_segment(0xDA, ByteVec(10, 0)) +
                             jpeg_segment(0xC0, jpeg_frame_header(8, 8)) + ByteVec(8, 0);
  EXPECT_FALSE(is_editable_image(scan_first, "image/jpeg"));
  // Fill bytes and restart markers are stepped over.
  const ByteVec padded = ByteVec{0xFF, 0xD8, 0xFF, 0xFF, 0xD0} + jpeg_segment(0xC1, jpeg_frame_header(8, 8)) + ByteVec(8, 0);
  EXPECT_TRUE(is_editable_image(padded, "image/jpeg"));
  ByteVec truncated = jpeg_image(8, 8);
  truncated.resize(30);
  EXPECT_FALSE(is_editable_image(truncated, "image/jpeg"));
}

TEST(PictureRules, CheckPicture) {
  const Value good = {{"mime", "image/png"}, {"type", 3}, {"description", "front"}, {"data", base64::encode(png_image(2, 2))}};
  auto picture = check_picture(good);
  ASSERT_TRUE(picture) << picture.error();
  EXPECT_EQ(picture->mime, "image/png");
  EXPECT_EQ(picture->type, 3);
  EXPECT_EQ(picture->data, png_image(2, 2));
  const auto with = [&](const char* key, Value value) {
    Value v = good;
    v[key] = std::move(value);
    return v;
  };
  const auto without = [&](const char* key) {
    Value v = good;
    v.erase(key);
    return v;
  };
  EXPECT_TRUE(check_picture(with("type", 20)));
  EXPECT_TRUE(check_picture(with("description", "")));
  const std::pair<Value, std::string> refused[] = {
      {Value::array(), "Picture MIME required"},
      {without("mime"), "Picture MIME required"},
      {with("type", 21), "Invalid picture type"},
      {with("type", 3.0), "Invalid picture type"},
      {with("type", -1), "Invalid picture type"},
      {without("type"), "Invalid picture type"},
      {without("description"), "Picture description required"},
      {with("description", std::string(4097, 'd')), "Invalid picture description"},
      {with("description", std::string("a\0b", 3)), "Invalid picture description"},
      {without("data"), "Picture exceeds bounds"},
      {with("data", std::string(12582913, 'A')), "Picture exceeds bounds"},
      {with("data", "iVBORw0KGgo"), "Invalid picture encoding"},
      {with("data", base64::encode(png_image(2, 2)) + "\n"), "Invalid picture encoding"},
      {with("mime", "image/jpg"), kBadImage},
      {with("data", base64::encode(png_image(2, 2, 8388609))), kBadImage},
  };
  for (const auto& [entry, message] : refused) {
    EXPECT_EQ(check_picture(entry).error(), message) << json::dump_compact(entry).substr(0, 120);
  }
  EXPECT_TRUE(check_picture(with("data", base64::encode(png_image(2, 2, 8388608)))));
}

}  // namespace
}  // namespace kolo::media

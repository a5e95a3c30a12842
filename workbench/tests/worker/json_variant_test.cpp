// The one JSON and QVariant mapping: null as QML hands it back, integers as
// qint64, nested maps and lists both ways.
#include "worker/field_keys.h"
#include "worker/json_variant.h"

#include <gtest/gtest.h>

namespace sonmill {
namespace {

kolo::json::Value parse(std::string_view text) { return parseJsonObject(text.data(), text.size()); }

TEST(JsonVariant, ReadAndWritePair) {
  const auto document = parse(R"({"a":null,"b":9007199254740993,"c":[1.5,"x",true],"d":{"e":-2}})");
  const QVariantMap map = toVariantMap(document);
  EXPECT_EQ(map.value("a"), QVariant::fromValue(nullptr));
  EXPECT_NE(map.value("a"), QVariant());
  EXPECT_EQ(map.value("b").typeId(), QMetaType::LongLong);
  EXPECT_EQ(map.value("b").toLongLong(), 9007199254740993LL);
  EXPECT_EQ(map.value("d").toMap().value("e").toLongLong(), -2);
  EXPECT_EQ(kolo::json::dump_compact(toJson(map)), R"({"a":null,"b":9007199254740993,"c":[1.5,"x",true],"d":{"e":-2}})");
  EXPECT_TRUE(toJson(QVariant()).is_null());
  EXPECT_TRUE(parse("[1]").empty());
  EXPECT_TRUE(parse("{").empty());
}

TEST(DraftProjection, ReportToDraft) {
  const auto report = parse(R"({"fields":{"title":"A","year":5},"lyrics":[]})");
  const QVariantMap draft = projectDraftFields(report);
  EXPECT_EQ(draft.value("title"), "A");
  EXPECT_EQ(draft.value("year"), "") << "a non-text field reads as empty";
  EXPECT_EQ(draft.value("__artwork"), QVariantList());
  EXPECT_TRUE(draft.contains("__lyrics"));
  EXPECT_FALSE(draft.contains("__chapters"));
  EXPECT_EQ(draft.size(), 22 + 4);
}

TEST(DraftProjection, CompareFormsIgnoreSourceFacts) {
  const QVariantList a{QVariantMap{{"text", "x"}, {"sourceIndex", 0}, {"readOnly", false}},
                       QVariantMap{{"text", "y"}}};
  const QVariantList b{QVariantMap{{"text", "y"}, {"readOnly", false}}, QVariantMap{{"text", "x"}}};
  EXPECT_EQ(lyricsCompareForm(a), lyricsCompareForm(b));
  EXPECT_NE(artworkCompareForm(a), artworkCompareForm(b));
}

}  // namespace
}  // namespace sonmill

// The provider field: its name per custom-name style, code normal forms,
// values from a draft over a report, and suggestions from file names.
#include "providers/providers.h"
#include "worker/json_variant.h"
#include "worker/karaoke_provider.h"

#include <gtest/gtest.h>

namespace sonmill::testing {
namespace {

TEST(KaraokeProvider, FieldNamesByStyle) {
  const struct {
    const char* name;
    const char* style;
    bool field;
  } cases[] = {
      {"KARAOKE_PROVIDER", "mp4", true},
      {"----:com.apple.iTunes:KARAOKE_PROVIDER", "mp4", true},
      {"----:com.Apple.iTunes:KARAOKE_PROVIDER", "mp4", false},
      {"----:com.apple.iTunes:karaoke_provider", "mp4", false},
      {"----:com.apple.iTunes:KARAOKE_PROVIDER", "vorbis", false},
      {"karaoke_provider", "id3", false},
      {"karaoke_provider", "caf", false},
      {"karaoke_provider", "vorbis", true},
      {"Karaoke_Provider", "ape", true},
      {"KARAOKE_PROVIDER", "", true},
      {"KARAOKE_PROVIDERS", "vorbis", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isKaraokeProviderField(c.name, c.style), c.field) << c.name << " " << c.style;
}

TEST(KaraokeProvider, NormalForms) {
  const struct {
    const char* text;
    const char* normal;
  } cases[] = {{" sc ", "SC"}, {"a1", "A1"}, {"x", "X"}, {"ABCD", ""}, {"S-C", ""}, {"", ""}, {"Ü", ""}};
  for (const auto& c : cases) EXPECT_EQ(normalizeKaraokeProvider(c.text), c.normal) << c.text;
}

TEST(KaraokeProvider, ADraftEditWinsOverTheFilesValues) {
  const QVariantMap one{{"customNameStyle", "vorbis"},
                        {"custom", QVariantList{QVariantMap{{"key", "karaoke_provider"}, {"values", QVariantList{"sf"}}}}}};
  QVariantMap two = one;
  two["custom"] = QVariantList{QVariantMap{{"key", "KARAOKE_PROVIDER"}, {"values", QVariantList{"SC"}}},
                               QVariantMap{{"key", "karaoke_provider"}, {"values", QVariantList{"SF"}}}};
  const QVariantMap twoValues{
      {"customNameStyle", "id3"},
      {"custom", QVariantList{QVariantMap{{"key", "KARAOKE_PROVIDER"}, {"values", QVariantList{"SC", "SF"}}}}}};
  const QVariantMap bad{{"customNameStyle", "id3"},
                        {"custom", QVariantList{QVariantMap{{"key", "KARAOKE_PROVIDER"}, {"values", QVariantList{"S C"}}}}}};
  const QVariantMap removal{{"__custom", QVariantMap{{"KARAOKE_PROVIDER", QVariantList{}}}}};
  const QVariantMap edit{{"__custom", QVariantMap{{"Karaoke_Provider", QVariantList{"dk"}}}}};
  const struct {
    const char* name;
    QVariantMap fields;
    QVariantMap report;
    int values;
    const char* code;
  } cases[] = {
      {"one record", {}, one, 1, "SF"},
      {"two records", {}, two, 2, ""},
      {"two values", {}, twoValues, 2, ""},
      {"not a code", {}, bad, 1, ""},
      {"draft removes", removal, one, 0, ""},
      {"draft edits", edit, one, 1, "DK"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(karaokeProviderValues(c.fields, c.report).size(), c.values);
    EXPECT_EQ(withKaraokeProvider(c.fields, c.report).value("karaokeProvider").toString(), c.code);
  }
}

TEST(KaraokeProvider, SuggestionsFromBracketedCodesAtTheEdges) {
  const struct {
    const char* name;
    const char* code;
  } cases[] = {
      {"[SC] Artist - Title", "SC"},
      {"Artist - Title [sf]", "SF"},
      {"  Artist - Title [SF]  ", "SF"},
      {"Artist [SC] Title", ""},
      {"[SC] Artist - Title [Live]", ""},
      {"[SC] Artist [x] Title", ""},
      {"[ SC ] Artist", ""},
      {"[QQ] Artist", ""},
      {"[SC]", ""},
      {"Artist - Title", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(suggestKaraokeProvider(c.name), c.code) << c.name;
}

TEST(KaraokeProvider, TheResourceIsTheTagLibrarysCatalogue) {
  const QVariantList providers = loadKaraokeProviders();
  ASSERT_FALSE(providers.isEmpty());
  EXPECT_EQ(providers, toVariant(kolo::providers::catalog()["providers"]).toList());
}

}  // namespace
}  // namespace sonmill::testing

#include "profile_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace profile_fixture;

TEST(ProfileProjection, AdmitsWellFormedTreesOnly) {
  EXPECT_EQ(check({}), u"");
  ProfileSettingsEntry root{};
  root.kind = KOLO_SETTING_OBJECT;
  root.end = 1;
  EXPECT_TRUE(project({root}).admitted);
  EXPECT_FALSE(project({}).admitted) << "count 0";
  auto as_list = root;
  as_list.kind = KOLO_SETTING_LIST;
  EXPECT_FALSE(project({as_list}).admitted);
  auto short_end = root;
  short_end.end = 2;
  EXPECT_FALSE(project({short_end}).admitted);

  // root (end 4), object member 1 (end 3), its member 2 claiming end 4.
  std::vector<ProfileSettingsEntry> crossing(4, ProfileSettingsEntry{});
  crossing[0].kind = KOLO_SETTING_OBJECT;
  crossing[0].end = 4;
  crossing[1].kind = KOLO_SETTING_OBJECT;
  crossing[1].end = 3;
  crossing[2].end = 4;
  crossing[3].end = 4;
  EXPECT_FALSE(project(crossing).admitted);
  crossing[2].end = 3;
  EXPECT_TRUE(project(crossing).admitted);
  crossing[3].end = 3;
  EXPECT_FALSE(project(crossing).admitted) << "an entry ending at its own index";

  std::vector<ProfileSettingsEntry> too_many(1000001, ProfileSettingsEntry{});
  too_many[0].kind = KOLO_SETTING_OBJECT;
  too_many[0].end = too_many.size();
  EXPECT_FALSE(project(too_many).admitted);
}

TEST(ProfileProjection, RefusedArguments) {
  std::vector<ProfileSettingsEntry> entries(2, ProfileSettingsEntry{});
  entries[0].kind = KOLO_SETTING_OBJECT;
  entries[0].end = 2;
  entries[1].end = 2;
  const std::u16string prefix = u"settings";
  const kolo_utf16_text prefix_view = text_of(prefix);
  ProfileSchemaLimits limits = kLimits;
  kolo_utf16_text out{nullptr, 77};
  auto refused = [&](const ProfileSettingsEntry* e, uint64_t n, const ProfileSchemaLimits* l,
                     const kolo_utf16_text* p, kolo_utf16_text* m) {
    ProfileImportResult* r = kolo_profile_import_project(e, n, l, p, m);
    kolo_profile_import_free(r);
    return r == nullptr;
  };
  EXPECT_TRUE(refused(nullptr, 2, &limits, &prefix_view, &out));
  EXPECT_TRUE(refused(entries.data(), 2, nullptr, &prefix_view, &out));
  EXPECT_TRUE(refused(entries.data(), 2, &limits, nullptr, &out));
  EXPECT_TRUE(refused(entries.data(), 2, &limits, &prefix_view, nullptr));
  const kolo_utf16_text bad_prefix{nullptr, 3};
  EXPECT_TRUE(refused(entries.data(), 2, &limits, &bad_prefix, &out));
  auto* inside = reinterpret_cast<kolo_utf16_text*>(&entries[1].detail_text);
  EXPECT_TRUE(refused(entries.data(), 2, &limits, &prefix_view, inside)) << "out inside the entries";
  entries[1].key = {reinterpret_cast<const char16_t*>(&out), 4};
  EXPECT_TRUE(refused(entries.data(), 2, &limits, &prefix_view, &out)) << "key over the out pair";
  EXPECT_EQ(out.count, 77u);
}

TEST(ProfileProjection, MessagesCarryThePrefix) {
  EXPECT_EQ(check({num(u"appVolume", 0.5)}), u"");
  EXPECT_EQ(check({}, 13), u"settings: unsupported schema stage");
  EXPECT_EQ(check({txt(u"accentColor", u"red")}), u"Profile file has an invalid color: settings.accentColor");
  EXPECT_EQ(check({txt(u"audienceTextColors", u"red")}, 12, u"venues.2.settings"),
            u"Profile file has an invalid color list: venues.2.settings.audienceTextColors");
  EXPECT_EQ(check({num(u"jogSeconds", 2.5)}), u"settings: jogSeconds must be a whole number");
  EXPECT_EQ(check({num(u"appVolumes", 1)}, 12, u""), u": unknown preference 'appVolumes'");
  EXPECT_EQ(check({txt(u"accentColor", u"red")}, 12, u""), u"Profile file has an invalid color: .accentColor");
}

TEST(ProfileStages, SingleValues) {
  struct Case {
    const char* name;
    std::vector<Node> members;
    std::u16string message;  // without the "settings: " prefix; empty passes
  };
  const Case cases[] = {
      {"unknown member", {num(u"appVolumes", 1)}, u"unknown preference 'appVolumes'"},
      {"unknown before a bad switch", {num(u"safetyMode", 1), boolean(u"zzz")}, u"unknown preference 'zzz'"},
      {"switch as a number", {num(u"safetyMode", 1)}, u"safetyMode must be true or false"},
      {"switch", {boolean(u"safetyMode")}, u""},
      {"enumerated case", {txt(u"appearanceMode", u"Dark")},
       u"appearanceMode has an unsupported value 'Dark' (expected one of: dark, light, system)"},
      {"enumerated word", {txt(u"animationMode", u"subtle")}, u""},
      {"enumerated as a number", {num(u"animationMode", 1)}, u"animationMode must be text"},
      {"unknown skin preset", {txt(u"skinPreset", u"Neon")}, u"skinPreset has an unsupported value 'Neon'"},
      {"known skin preset", {txt(u"skinPreset", u"Neon", KOLO_SETTING_KNOWN_VALUE)}, u""},
      {"unknown colour role", {obj(u"customSkinColors", {txt(u"glow", u"#000000")})},
       u"customSkinColors.glow is unknown"},
      {"colour roles as a list", {list(u"customSkinColors", {})}, u"customSkinColors must be an object"},
      {"whole number with a fraction", {num(u"dialogScreenIndex", 2.5)}, u"dialogScreenIndex must be a whole number"},
      {"whole number below its range", {num(u"dialogScreenIndex", -2, u"-2")},
       u"dialogScreenIndex is outside the supported range (got -2)"},
      {"fractional range", {num(u"chromeThickness", 6, u"6")}, u"chromeThickness is outside 1-5 (got 6)"},
      {"volume just above 1", {num(u"appVolume", 1.0000001, u"1")}, u"appVolume is outside 0-1 (got 1)"},
      {"volume 1", {num(u"appVolume", 1)}, u""},
      {"volume 0", {num(u"appVolume", 0)}, u""},
      {"volume as text", {txt(u"appVolume", u"1")}, u"appVolume must be a number"},
      {"word limit 99", {num(u"commonSearchCacheWordLimit", 99, u"99")},
       u"commonSearchCacheWordLimit is outside the supported range (got 99)"},
      {"word limit 100", {num(u"commonSearchCacheWordLimit", 100)}, u""},
      {"word limit 50000", {num(u"commonSearchCacheWordLimit", 50000)}, u""},
      {"whole number too large", {num(u"karaokeSkipSeconds", 3e9)}, u"karaokeSkipSeconds must be a whole number"},
      {"host range without its number", {num(u"jogSeconds", 5, u"5")},
       u"jogSeconds is outside the supported range (got 5)"},
      {"host range clamped", {host_num(u"jogSeconds", 500, 60, u"500")},
       u"jogSeconds is outside the supported range (got 500)"},
      {"host range kept", {host_num(u"jogSeconds", 5, 5.4)}, u""},
      {"host fraction tolerance", {host_num(u"lyricDisplayScale", 1.5, 1.5002, u"1.5")},
       u"lyricDisplayScale is outside the supported range (got 1.5)"},
      {"playlist name of 80 units", {txt(u"fillerPlaylistName", std::u16string(80, u'p'))}, u""},
      {"playlist name of 81 units", {txt(u"fillerPlaylistName", std::u16string(81, u'p'))},
       u"fillerPlaylistName is invalid"},
      {"blank playlist name", {txt(u"fillerPlaylistName", u"   ")}, u"fillerPlaylistName is invalid"},
      {"host text without normalised form", {txt(u"fillerMode", u"auto")}, u"fillerMode has an unsupported value 'auto'"},
  };
  for (const auto& c : cases) {
    const std::u16string want = c.message.empty() ? u"" : u"settings: " + c.message;
    EXPECT_EQ(narrow(check(c.members)), narrow(want)) << c.name;
  }
}

TEST(ProfileStages, HostKnowledgeInEntries) {
  Node trim = txt(u"chromeTrim", u"Gold");
  trim.detail = u"Brass, Silver";
  EXPECT_EQ(check({trim}),
            u"settings: chromeTrim has an unsupported value 'Gold' (expected one of: Brass, Silver)");
  Node mode = txt(u"fillerMode", u"Shuffle");
  mode.flags = KOLO_SETTING_NORMALISED;
  mode.normalised_text = u"shuffle";
  EXPECT_EQ(check({mode}), u"settings: fillerMode has an unsupported value 'Shuffle'");
  mode.text = u"shuffle";
  EXPECT_EQ(check({mode}), u"");
  EXPECT_EQ(check({num(u"appVolume", 0.5), num(u"appVolume", 7, u"7")}), u"")
      << "the lookup takes the first member with the name";
}

TEST(ProfileStages, SingleStagesRunAlone) {
  const std::vector<Node> members{num(u"safetyMode", 1), num(u"zzz", 1)};
  EXPECT_EQ(check(members, 1), u"settings: safetyMode must be true or false");
  EXPECT_EQ(check(members, 0), u"settings: unknown preference 'zzz'");
  EXPECT_EQ(check(members, 6), u"");
}

}  // namespace

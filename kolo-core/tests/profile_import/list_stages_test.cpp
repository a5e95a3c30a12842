#include "profile_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace profile_fixture;

std::vector<Node> items(size_t n, const Node& item) { return std::vector<Node>(n, item); }

Node shortcut(std::u16string action, std::u16string text, std::u16string portable, uint8_t flags) {
  Node n = txt(std::move(action), std::move(text), flags);
  n.normalised_text = std::move(portable);
  return n;
}

constexpr uint8_t kKnownGood = KOLO_SETTING_KNOWN_ACTION | KOLO_SETTING_KEY_SEQUENCE;

TEST(ProfileStages, ColoursGroupsShortcutsAndLists) {
  struct Case {
    const char* name;
    std::vector<Node> members;
    std::u16string message;  // the whole composed message; empty passes
  };
  const Node gain = host_num(u"", 1, 1);
  std::u16string long_name_message = u"settings: fillerPlaylists.";
  long_name_message.append(81, u'n');
  long_name_message.append(u" has an invalid playlist name");
  const Case cases[] = {
      {"mixed-case colour", {txt(u"accentColor", u"#A1b2C3")}, u""},
      {"colour with a line feed", {txt(u"accentColor", u"#A1b2C3\n")}, u""},
      {"short colour", {txt(u"accentColor", u"#A1B2C")}, u"Profile file has an invalid color: settings.accentColor"},
      {"colour without hash", {txt(u"lyricDisplayColor", u"A1B2C3")},
       u"Profile file has an invalid color: settings.lyricDisplayColor"},
      {"colour with alpha", {txt(u"accentColor", u"#FFA1B2C3")}, u"Profile file has an invalid color: settings.accentColor"},
      {"colour as a number", {num(u"accentColor", 1)}, u"Profile file has an invalid color: settings.accentColor"},
      {"role colour", {obj(u"customSkinColors", {txt(u"glow", u"blue", KOLO_SETTING_KNOWN_VALUE)})},
       u"Profile file has an invalid color: settings.customSkinColors.glow"},
      {"colour list element",
       {list(u"audienceTextColors", {txt(u"", u"#000000"), txt(u"", u"#000000"), txt(u"", u"#000000"), txt(u"", u"x")})},
       u"Profile file has an invalid color: settings.audienceTextColors[3]"},
      {"too many colours", {list(u"audienceTextBorderColors", items(6, txt(u"", u"#000000")))},
       u"settings: audienceTextBorderColors has too many items"},
      {"group starting with a digit", {obj(u"themeEffects", {obj(u"1glow", {})})},
       u"settings: themeEffects has an invalid group"},
      {"group not an object", {obj(u"themeEffects", {num(u"glow", 1)})}, u"settings: themeEffects has an invalid group"},
      {"effect of 10", {obj(u"themeEffects", {obj(u"glow", {num(u"blur", 10)})})}, u""},
      {"effect of 10.5", {obj(u"themeEffects", {obj(u"glow", {num(u"blur", 10.5)})})},
       u"settings: themeEffects.glow.blur is invalid"},
      {"negative effect", {obj(u"themeEffects", {obj(u"glow", {num(u"blur", -1)})})},
       u"settings: themeEffects.glow.blur is invalid"},
      {"metric of 256", {obj(u"themeComponentMetrics", {obj(u"button", {num(u"radius", 256)})})}, u""},
      {"metric of 256.5", {obj(u"themeComponentMetrics", {obj(u"button", {num(u"radius", 256.5)})})},
       u"settings: themeComponentMetrics.button.radius is invalid"},
      {"reserved shortcut", {obj(u"hotkeys", {shortcut(u"showQueueTab", u"Ctrl+Q", u"Ctrl+Q", kKnownGood)})},
       u"settings: hotkeys.showQueueTab uses a reserved shortcut"},
      {"same shortcut elsewhere", {obj(u"hotkeys", {shortcut(u"play", u"Ctrl+Q", u"Ctrl+Q", kKnownGood)})}, u""},
      {"empty shortcut", {obj(u"hotkeys", {shortcut(u"showQueueTab", u"", u"", kKnownGood)})}, u""},
      {"unknown action", {obj(u"hotkeys", {shortcut(u"fly", u"F1", u"F1", KOLO_SETTING_KEY_SEQUENCE)})},
       u"settings: hotkeys.fly is unknown"},
      {"unparsable shortcut", {obj(u"hotkeys", {shortcut(u"play", u"Ctrl+", u"", KOLO_SETTING_KNOWN_ACTION)})},
       u"settings: hotkeys.play is invalid"},
      {"shortcut as a number", {obj(u"hotkeys", {num(u"play", 1)})}, u"settings: hotkeys.play is unknown"},
      {"65 media folders", {list(u"mediaFolders", items(65, txt(u"", u"/m")))}, u"settings: mediaFolders has too many items"},
      {"blank media folder", {list(u"mediaFolders", {txt(u"", u"/m"), txt(u"", u"   ")})},
       u"settings: mediaFolders[1] cannot be empty"},
      {"media folder as a number", {list(u"activeMediaFolders", {num(u"", 1)})},
       u"settings: activeMediaFolders[0] must be text"},
      {"empty text field line", {list(u"audienceTextFields", {txt(u"", u"")})}, u""},
      {"text field line of 513", {list(u"audienceTextFields", {txt(u"", std::u16string(513, u'x'))})},
       u"settings: audienceTextFields[0] is too long"},
      {"21 gains", {list(u"equalizerGains", items(21, gain))}, u"settings: equalizerGains has too many items"},
      {"20 gains", {list(u"equalizerGains", items(20, gain))}, u""},
      {"gain as text", {list(u"fillerDeckAEqualizerGains", {txt(u"", u"1")})},
       u"settings: fillerDeckAEqualizerGains[0] must be a number"},
      {"gain without normalised form", {list(u"equalizerGains", {num(u"", 1, u"1")})},
       u"settings: equalizerGains[0] is outside the supported range (got 1)"},
      {"font sizes list as object", {obj(u"audienceTextFieldFontSizes", {})},
       u"settings: audienceTextFieldFontSizes must be a list"},
      {"101 playlists", {obj(u"fillerPlaylists", [] {
         std::vector<Node> lists;
         for (int i = 0; i < 101; ++i) {
           std::string name = std::to_string(i);
           name.insert(name.begin(), 'p');
           lists.push_back(list(std::u16string(name.begin(), name.end()), {}));
         }
         return lists;
       }())},
       u"settings: fillerPlaylists has too many playlists"},
      {"playlist name of 81", {obj(u"fillerPlaylists", {list(std::u16string(81, u'n'), {})})},
       long_name_message},
      {"track as a number", {obj(u"fillerPlaylists", {list(u"Warm up", {txt(u"", u"/a.mp3"), num(u"", 3)})})},
       u"settings: fillerPlaylists.Warm up[1] is invalid"},
      {"playlist not a list", {obj(u"fillerPlaylists", {txt(u"Warm up", u"x")})},
       u"settings: fillerPlaylists.Warm up must be a list"},
  };
  for (const auto& c : cases) EXPECT_EQ(narrow(check(c.members)), narrow(c.message)) << c.name;
}

TEST(ProfileStages, StageOrderDecidesBetweenProblems) {
  // customSkinColors as a list passes the colour stage and fails the preset stage.
  EXPECT_EQ(check({list(u"customSkinColors", {num(u"", 1)})}),
            u"settings: customSkinColors must be an object");
  EXPECT_EQ(check({list(u"customSkinColors", {})}, 2), u"");
}

}  // namespace

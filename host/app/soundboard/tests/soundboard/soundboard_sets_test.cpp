#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "soundboard/soundboard_sets.h"

namespace kolo::qtquick {
namespace {

QString fakeCopy(const QString& source) { return source == ":/soundboard/bell.mp3" ? "/cache/bell.mp3" : QString(); }

TEST(SoundboardSetsFile, ReadRulesAcceptOrRejectTheWholeFile) {
  struct Case {
    const char* json;
    bool accepted;
    int selected;
  };
  const std::vector<Case> cases{
      {R"({"sets":[{"name":"A","clips":[]}]})", true, 0},
      {R"({"sets":[{"name":" Disco ","clips":[]},{"name":"disco","clips":[]}]})", true, 0},
      {R"({"sets":[{"name":"A","clips":[]},{"name":"B","clips":[]},{"name":"C","clips":[]}],"selected":99})", true, 2},
      {R"({"sets":[{"name":"A","clips":[]},{"name":"B","clips":[]},{"name":"C","clips":[]}],"selected":-4})", true, 0},
      {R"({"sets":[{"name":"A","clips":[]},{"name":"B","clips":[]},{"name":"C","clips":[]}],"selected":"2"})", true, 0},
      {R"({"sets":[{"name":"A","clips":[]},{"name":"B","clips":[]}],"selected":1.5})", true, 0},
      {R"({"sets":[{"name":"A","clips":[]},{"name":"B","clips":[]}],"selected":1e300})", true, 1},
      {R"({"sets":[]})", false, 0},
      {R"([{"name":"A","clips":[]}])", false, 0},
      {R"({"sets":{}})", false, 0},
      {R"({"sets":[{"name":"A","clips":[]},{"name":"A ","clips":[]}]})", false, 0},
      {R"({"sets":[{"name":"  ","clips":[]}]})", false, 0},
      {R"({"sets":[{"name":7,"clips":[]}]})", false, 0},
      {R"({"sets":[{"name":"A"}]})", false, 0},
      {R"({"sets":[{"name":"A","clips":[{"name":"x","path":""}]}]})", false, 0},
      {R"({"sets":[{"name":"A","clips":[{"name":" ","path":"/a.mp3"}]}]})", false, 0},
      {"not json", false, 0},
  };
  for (const Case& c : cases) {
    const SoundboardSets sets = parseSoundboardSets(c.json, fakeCopy);
    EXPECT_EQ(sets.accepted, c.accepted) << c.json;
    EXPECT_EQ(sets.selected, c.selected) << c.json;
    if (!c.accepted) {
      EXPECT_TRUE(sets.names.isEmpty()) << c.json;
    }
  }
}

TEST(SoundboardSetsFile, NamesAreTrimmedButButtonsKeptAndResourcesCached) {
  const SoundboardSets sets = parseSoundboardSets(
      R"({"sets":[{"name":" Party ","clips":[{"name":" Ding ","path":":/soundboard/bell.mp3"},)"
      R"({"name":"Gone","path":":/soundboard/x.mp3"},{"name":"Mine","path":"/music/mine.mp3"}]}]})",
      fakeCopy);
  ASSERT_TRUE(sets.accepted);
  EXPECT_EQ(sets.names, QStringList{"Party"});
  EXPECT_EQ(sets.clips[0], (QStringList{" Ding ", "Gone", "Mine"}));
  // An unknown built-in keeps its button with an empty path.
  EXPECT_EQ(sets.paths[0], (QStringList{"/cache/bell.mp3", "", "/music/mine.mp3"}));
}

TEST(SoundboardSetsFile, WritesBuiltInCacheCopiesUnderTheirResourcePath) {
  const auto copy = [](const QString& source) { return "/cache/" + source.section('/', -1); };
  const QByteArray bytes = serializeSoundboardSets(
      {"A", "B"}, {{"Bell", "Other", "Unknown"}, {}},
      {{"/cache/bell.mp3", "/music/bell.mp3", "/cache/nothing-built-in.mp3"}, {}}, 1, copy);
  const QJsonObject root = QJsonDocument::fromJson(bytes).object();
  EXPECT_EQ(root["selected"].toInt(), 1);
  const QJsonArray clips = root["sets"].toArray()[0].toObject()["clips"].toArray();
  EXPECT_EQ(clips[0].toObject()["path"].toString(), ":/soundboard/bell.mp3");
  EXPECT_EQ(clips[1].toObject()["path"].toString(), "/music/bell.mp3");
  EXPECT_EQ(clips[2].toObject()["path"].toString(), "/cache/nothing-built-in.mp3");
  EXPECT_TRUE(bytes.startsWith("{\n    \""));
  // What was written reads back the same.
  const SoundboardSets back = parseSoundboardSets(bytes, copy);
  ASSERT_TRUE(back.accepted);
  EXPECT_EQ(back.paths[0][0], "/cache/bell.mp3");
  EXPECT_TRUE(back.clips[1].isEmpty());
}

}  // namespace
}  // namespace kolo::qtquick

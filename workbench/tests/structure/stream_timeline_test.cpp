// ffprobe's description as the structure check reads it: stream layouts and
// track ids, and the demuxed chapter timeline held against chapter lists and
// text samples.
#include "structure/chapter_timeline.h"
#include "structure/stream_description.h"
#include "inspection/mp4_fixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace sonmill {
namespace {

kolo::json::Value json(const std::string& text) { return kolo::json::Value::parse(text); }

TEST(ProbeTrackIds, ReadTextWithPrefixesAndBoundedNumbers) {
  struct Case {
    const char* id;
    std::optional<quint64> expected;
  };
  const Case cases[] = {{R"("0x2")", 2},       {R"("2")", 2},   {R"("010")", 8},         {"7", 7},
                        {"4294967295", 4294967295ULL},           {"4294967296", std::nullopt},
                        {"-1", std::nullopt},  {"2.9", 2},      {R"("0x")", std::nullopt}, {R"("")", std::nullopt},
                        {R"(" 2")", std::nullopt}, {R"("-2")", std::nullopt}, {"null", std::nullopt},
                        {"true", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(probeTrackId(json(c.id)), c.expected) << c.id;
}

const char* const kAudio = R"({"index":0,"codec_type":"audio","codec_name":"aac","id":"0x1"})";
// The chapter text track as ffmpeg 5.1 describes the one it wrote.
const char* const kChapterTrack =
    R"({"index":1,"codec_type":"data","codec_name":"bin_data","codec_tag_string":"text","id":"0x2"})";
const char* const kCover = R"({"index":1,"codec_type":"video","codec_name":"mjpeg","disposition":{"attached_pic":1}})";

struct LayoutCase {
  const char* name;
  std::string output;
  bool accepted;
  int audio;
  bool additional;
  const char* status;  // of the container entry, from "passed"
};

std::string streams(const std::string& list) { return R"({"format":{"format_name":"mov,mp4"},"streams":[)" + list + "]}"; }

std::string manyStreams(int count) {
  std::string list = kAudio;
  for (int i = 1; i < count; ++i) list += std::string(",") + kCover;
  return streams(list);
}

class StreamLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(StreamLayouts, DecideTheContainerVerdict) {
  const LayoutCase& c = GetParam();
  const StreamDescription description = describeStreams(QByteArray::fromStdString(c.output), {2});
  EXPECT_EQ(description.accepted, c.accepted);
  EXPECT_EQ(description.audioStreams, c.audio);
  EXPECT_EQ(description.additionalStreams, c.additional);
  QVariantMap container{{"status", "passed"}, {"detail", ""}};
  applyStreamLayout(container, description);
  EXPECT_EQ(container.value("status").toString(), c.status);
}

const LayoutCase kLayouts[] = {
    {"AudioAlone", streams(kAudio), true, 1, false, "passed"},
    {"ReferencedChapterTrack", streams(std::string(kAudio) + "," + kChapterTrack), true, 1, false, "passed"},
    {"CoverArt", streams(std::string(kAudio) + "," + kCover), true, 1, false, "passed"},
    {"SecondAudio", streams(std::string(kAudio) + "," + kAudio), true, 2, false, "unverified"},
    {"UnreferencedText",
     streams(std::string(kAudio) + R"(,{"codec_type":"data","codec_tag_string":"text","id":"0x3"})"), true, 1, true,
     "unverified"},
    {"VideoThatIsNoCover", streams(std::string(kAudio) + R"(,{"codec_type":"video","disposition":{"attached_pic":0}})"),
     true, 1, true, "unverified"},
    {"NoAudio", streams(""), true, 0, false, "unverified"},
    {"At128Streams", manyStreams(128), true, 1, false, "passed"},
    {"Over128Streams", manyStreams(129), false, 0, false, "unverified"},
    {"NotJson", "streams: none", false, 0, false, "unverified"},
    {"NotAnObject", "[]", false, 0, false, "unverified"},
    {"StreamsNotAList", R"({"streams":{}})", false, 0, false, "unverified"},
};

INSTANTIATE_TEST_SUITE_P(Probe, StreamLayouts, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StreamEntries, CarryIndexTypeCodecAndTrackId) {
  const StreamDescription description =
      describeStreams(QByteArray::fromStdString(streams(std::string(kAudio) + "," + kChapterTrack + R"(,{"id":true})")), {2});
  ASSERT_EQ(description.streams.size(), 3);
  const QVariantMap chapter = description.streams[1].toMap();
  EXPECT_EQ(chapter.value("index").toLongLong(), 1);
  EXPECT_EQ(chapter.value("type"), "data");
  EXPECT_EQ(chapter.value("codec"), "bin_data");
  EXPECT_TRUE(chapter.value("chapterTrack").toBool());
  EXPECT_EQ(chapter.value("trackId").toULongLong(), 2u);
  const QVariantMap odd = description.streams[2].toMap();
  EXPECT_EQ(odd.value("index").toLongLong(), 0);
  EXPECT_TRUE(odd.value("trackId").isNull());
  EXPECT_EQ(description.format, "mov,mp4");
}

// Chapter timelines ------------------------------------------------------

kolo::json::Value chapters(const std::string& list) { return json("[" + list + "]"); }

std::string chapter(const char* start, const char* end, const char* title) {
  return std::string(R"({"start_time":")") + start + R"(","end_time":")" + end + R"(","tags":{"title":")" + title +
         R"("}})";
}

QVariantMap chplModel(const QList<QPair<quint64, QString>>& list) {
  QVariantList entries;
  for (const auto& [start, title] : list) entries.append(QVariantMap{{"start100ns", start}, {"title", title}});
  return {{"kind", "nero-chpl"}, {"status", "parsed"}, {"chapters", entries}, {"count", entries.size()}};
}

QVariantMap passedSamples(const QList<QPair<double, QString>>& list) {
  QVariantList samples;
  for (const auto& [start, title] : list) samples.append(QVariantMap{{"startTime", start}, {"title", title}});
  return {{"status", "passed"}, {"samples", samples}};
}

struct TimelineCase {
  const char* name;
  kolo::json::Value chapters;
  QVariantList models;
  bool referenced;
  QVariantMap samples;
  const char* status;
  QString detail;
  qint64 conflictIndex;  // -2: absent
  int entries;
};

const std::string kTwo = chapter("0.000000", "12.000000", "One") + "," + chapter("12.000000", "20.000000", "Two");

const TimelineCase kTimelines[] = {
    {"NoChaptersAnywhere", chapters(""), {}, false, {}, "passed",
     "0 ordered demuxer chapter entries; recognized chapter lists agree when present. Sample bytes are not "
     "independently certified.",
     -1, 0},
    {"EqualStartsAreInOrder", chapters(chapter("0", "1", "A") + "," + chapter("0", "2", "B")), {}, false, {}, "passed",
     "2 ordered demuxer chapter entries; recognized chapter lists agree when present. Sample bytes are not "
     "independently certified.",
     -1, 2},
    {"StartEqualToEnd", chapters(chapter("0", "1", "A") + "," + chapter("1", "1", "B")), {}, false, {}, "failed",
     "Demuxer chapter times are missing, invalid or out of order.", -1, 1},
    {"StartsGoBack", chapters(chapter("5", "6", "A") + "," + chapter("4", "7", "B")), {}, false, {}, "failed",
     "Demuxer chapter times are missing, invalid or out of order.", -1, 1},
    {"NotANumberStart", chapters(chapter("nan", "1", "A")), {}, false, {}, "failed",
     "Demuxer chapter times are missing, invalid or out of order.", -1, 0},
    {"MissingEnd", chapters(R"({"start_time":"0"})"), {}, false, {}, "failed",
     "Demuxer chapter times are missing, invalid or out of order.", -1, 0},
    {"NegativeStart", chapters(chapter("-1", "1", "A")), {}, false, {}, "failed",
     "Demuxer chapter times are missing, invalid or out of order.", -1, 0},
    {"ListWithinTolerance", chapters(kTwo), {chplModel({{0, "One"}, {120040000, "Two"}})}, false, {}, "passed",
     "2 ordered demuxer chapter entries; recognized chapter lists agree when present. Sample bytes are not "
     "independently certified.",
     -1, 2},
    {"ListBeyondTolerance", chapters(kTwo), {chplModel({{0, "One"}, {120060000, "Two"}})}, false, {}, "failed",
     "MP4 chapter list and demuxed timeline disagree at chapter 2: list 'Two' vs demuxer 'Two'.", 1, 2},
    {"ListTitleDiffers", chapters(kTwo), {chplModel({{0, "Onx"}, {120000000, "Two"}})}, false, {}, "failed",
     "MP4 chapter list and demuxed timeline disagree at chapter 1: list 'Onx' vs demuxer 'One'.", 0, 2},
    {"ListCountDiffers", chapters(kTwo), {chplModel({{0, "One"}})}, false, {}, "failed",
     "MP4 chapter list and demuxed chapter timeline have different entry counts.", -1, 2},
    {"MalformedList", chapters(kTwo),
     {QVariantMap{{"kind", "nero-chpl"}, {"status", "corrupt"}, {"count", 1}, {"detail", "Truncated entry 2"}}},
     false, {}, "failed", "MP4 chapter list is malformed: Truncated entry 2", 1, 2},
    {"UnverifiedListSkipped", chapters(kTwo), {QVariantMap{{"kind", "nero-chpl"}, {"status", "unverified"}}}, false, {},
     "passed",
     "2 ordered demuxer chapter entries; recognized chapter lists agree when present. Sample bytes are not "
     "independently certified.",
     -1, 2},
    {"ReferencedTrackWithoutEntries", chapters(""), {}, true, {}, "failed",
     "Referenced MP4 chapter track has no demuxed chapter entries.", -1, 0},
    {"SamplesAgree", chapters(kTwo), {chplModel({{0, "One"}, {120000000, "Two"}})}, true,
     passedSamples({{0, "One"}, {12.004, "Two"}}), "passed",
     "2 ordered chapters agree across the text samples, demuxer and recognized chapter lists.", -1, 2},
    {"SampleDisagrees", chapters(kTwo), {}, true, passedSamples({{0, "One"}, {12, "Twx"}}), "failed",
     "Chapter text sample and demuxed timeline disagree at chapter 2.", 1, 2},
    {"SampleCountDiffers", chapters(kTwo), {}, true, passedSamples({{0, "One"}}), "failed",
     "Referenced chapter text samples and demuxed timeline have different entry counts.", -1, 2},
    {"FailedSamplesNotCompared", chapters(kTwo), {}, true, {{"status", "failed"}}, "passed",
     "2 ordered demuxer chapter entries; recognized chapter lists agree when present. Sample bytes are not "
     "independently certified.",
     -1, 2},
    {"NoChapterList", json("null"), {}, false, {}, "unverified",
     "Demuxer chapter list is missing or exceeds the 512-entry inspection bound.", -2, 0},
};

class ChapterTimelines : public ::testing::TestWithParam<TimelineCase> {};

TEST_P(ChapterTimelines, HoldTheDemuxerAgainstListsAndSamples) {
  const TimelineCase& c = GetParam();
  const QVariantMap timeline = evaluateChapterTimeline(c.chapters, c.models, c.referenced, c.samples);
  EXPECT_EQ(timeline.value("status").toString(), c.status);
  EXPECT_EQ(timeline.value("detail").toString(), c.detail);
  EXPECT_EQ(timeline.contains("conflictIndex") ? timeline.value("conflictIndex").toLongLong() : -2, c.conflictIndex);
  EXPECT_EQ(timeline.value("entries").toList().size(), c.entries);
}

INSTANTIATE_TEST_SUITE_P(Demuxer, ChapterTimelines, ::testing::ValuesIn(kTimelines),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChapterTimelineBounds, Take512ChaptersAndRefuse513) {
  for (int count : {512, 513}) {
    std::string list;
    for (int i = 0; i < count; ++i) {
      const std::string start = std::to_string(i);
      const std::string end = std::to_string(i + 1);
      if (i > 0) list.push_back(',');
      list.append(chapter(start.c_str(), end.c_str(), "C"));
    }
    const QVariantMap timeline = evaluateChapterTimeline(chapters(list), {}, false, {});
    EXPECT_EQ(timeline.value("status").toString(), count == 512 ? "passed" : "unverified") << count;
  }
}

TEST(ChapterTimelineEntries, KeepTimesAndTitlesInDemuxerOrder) {
  const QVariantMap timeline = evaluateChapterTimeline(chapters(kTwo + R"(,{"start_time":"20","end_time":"21"})"), {},
                                                       false, {});
  const QVariantList entries = timeline.value("entries").toList();
  ASSERT_EQ(entries.size(), 3);
  EXPECT_EQ(entries[1].toMap(), (QVariantMap{{"startTime", 12.0}, {"endTime", 20.0}, {"title", "Two"}}));
  EXPECT_EQ(entries[2].toMap().value("title"), "");
}

}  // namespace
}  // namespace sonmill

// Span lists, position mapping, typed selection lengths and the render graph.
#include "editor/edit_timeline.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

namespace sonmill {

inline void PrintTo(const EditSpan& span, std::ostream* out) { *out << '[' << span.start << ", " << span.end << ')'; }

namespace {

using Spans = QList<EditSpan>;

TEST(EditTimeline, DurationsAndPositionMapping) {
  EXPECT_EQ(totalSpanDuration({}), 0);
  EXPECT_EQ(totalSpanDuration({{5, 5}}), -1);
  EXPECT_EQ(totalSpanDuration({{-1, 10}}), -1);
  const int64_t max = std::numeric_limits<int64_t>::max();
  EXPECT_EQ(totalSpanDuration({{0, max}, {0, 1}}), -1) << "the sum would overflow";

  const Spans gap = {{0, 1000}, {3000, 4000}};
  const struct {
    int64_t output, source;
  } toSource[] = {{1000, 3000}, {2000, 4000}, {-5, 0}, {999, 999}};
  for (const auto& c : toSource) EXPECT_EQ(outputToSource(gap, c.output), c.source) << c.output;
  const struct {
    int64_t source, output;
  } toOutput[] = {{2000, 1000}, {3500, 1500}, {9999, 2000}, {0, 0}};
  for (const auto& c : toOutput) EXPECT_EQ(sourceToOutput(gap, c.source), c.output) << c.source;
  EXPECT_EQ(outputToSource({}, 50), 0);
}

TEST(EditTimeline, RemoveThenPasteBackJoins) {
  const Spans whole = {{0, 5000}};
  const Spans removed = replaceOutputRange(whole, 1000, 2000, {});
  EXPECT_EQ(removed, (Spans{{0, 1000}, {2000, 5000}}));
  EXPECT_EQ(replaceOutputRange(removed, 1000, 1000, {{1000, 2000}}), whole);
  EXPECT_EQ(replaceOutputRange(whole, 0, 6000, {}), whole) << "past the end";
  EXPECT_EQ(replaceOutputRange(whole, 3000, 2000, {}), whole) << "reversed";
  EXPECT_EQ(replaceOutputRange({{5, 5}}, 0, 0, {{0, 1}}), (Spans{{5, 5}})) << "invalid list";
  EXPECT_TRUE(sliceOutputRange(whole, 0, 0).isEmpty());
  EXPECT_TRUE(sliceOutputRange(whole, -1, 10).isEmpty());
  EXPECT_EQ(sliceOutputRange({{0, 1000}, {3000, 4000}}, 500, 1500), (Spans{{500, 1000}, {3000, 3500}}))
      << "a range across two spans gives two spans";
  EXPECT_EQ(sliceOutputRange(whole, 4000, 9000), (Spans{{4000, 5000}})) << "cut at the end";
  EXPECT_EQ(replaceOutputRange({{0, 100}}, 50, 50, {{200, 300}, {300, 310}, {50, 60}}),
            (Spans{{0, 50}, {200, 310}, {50, 60}, {50, 100}}))
      << "only exact neighbours join, overlapping ones stay apart";
}

// Every output millisecond's source millisecond, the model the list
// operations must agree with.
std::vector<int64_t> expand(const Spans& spans) {
  std::vector<int64_t> out;
  for (const EditSpan& span : spans) {
    for (int64_t ms = span.start; ms < span.end; ++ms) out.push_back(ms);
  }
  return out;
}

TEST(EditTimeline, RandomEditsAgreeWithAPerMillisecondReference) {
  std::mt19937 random(20261218);
  auto uniform = [&](int64_t low, int64_t high) { return std::uniform_int_distribution<int64_t>(low, high)(random); };
  for (int round = 0; round < 300; ++round) {
    Spans spans;
    for (int i = 0, n = static_cast<int>(uniform(1, 8)); i < n; ++i) {
      const int64_t start = uniform(0, 9000);
      spans.append({start, start + uniform(1, 1000)});
    }
    const std::vector<int64_t> model = expand(spans);
    const auto total = static_cast<int64_t>(model.size());
    ASSERT_EQ(totalSpanDuration(spans), total);
    const int64_t from = uniform(0, total);
    const int64_t to = uniform(from, total);

    const std::vector<int64_t> slice(model.begin() + from, model.begin() + to);
    EXPECT_EQ(expand(sliceOutputRange(spans, from, to)), slice);

    const Spans clip = sliceOutputRange(spans, uniform(0, total / 2), total);
    std::vector<int64_t> replaced(model.begin(), model.begin() + from);
    const std::vector<int64_t> inserted = expand(clip);
    replaced.insert(replaced.end(), inserted.begin(), inserted.end());
    replaced.insert(replaced.end(), model.begin() + to, model.end());
    const Spans result = replaceOutputRange(spans, from, to, clip);
    EXPECT_EQ(expand(result), replaced);
    for (qsizetype i = 1; i < result.size(); ++i) EXPECT_NE(result[i - 1].end, result[i].start) << "left unjoined";

    for (int probe = 0; probe < 5 && total > 0; ++probe) {
      const int64_t at = uniform(0, total - 1);
      EXPECT_EQ(outputToSource(spans, at), model[static_cast<size_t>(at)]);
    }
  }
}

TEST(EditTimeline, TypedSelectionLengths) {
  const QString badNumber = QStringLiteral("Use seconds with up to three decimal places, such as 2.6.");
  const struct {
    int64_t a, b, c;
    const char* text;
    int64_t start, end;  // -1: refused
    QString message;
  } cases[] = {
      {1000, 5000, 10000, "2.6", 1000, 3600, {}},
      {8000, 10000, 10000, "3", 7000, 10000, {}},
      {0, 10000, 10000, "2", 0, 2000, {}},
      {9000, 9500, 10000, "3", 7000, 10000, {}},
      {0, 0, 10000, ",5", 0, 500, {}},
      {0, 0, 10000, " 1,05 ", 0, 1050, {}},
      {0, 0, 10000, "12345678901234567890123", 0, 10000, {}},
      {0, 0, 10000, "99", 0, 10000, {}},
      {0, 0, 10000, "0.000", -1, -1, QStringLiteral("Selection length must be greater than zero.")},
      {0, 0, 10000, "2.6789", -1, -1, badNumber},
      {0, 0, 10000, "1e3", -1, -1, badNumber},
      {0, 0, 10000, "-2", -1, -1, badNumber},
      {0, 0, 10000, "", -1, -1, badNumber},
      {0, 0, 0, "2", -1, -1, QStringLiteral("Open a timeline first.")},
      {0, 0, 43200001, "2", -1, -1, QStringLiteral("Open a timeline first.")},
      {500, 400, 10000, "2", -1, -1, QStringLiteral("Open a timeline first.")},
  };
  for (const auto& c : cases) {
    std::pair<int64_t, int64_t> range{-7, -7};
    QString message = QStringLiteral("old");
    const bool ok = parseSelectionLength(c.a, c.b, c.c, QString::fromUtf8(c.text), range, message);
    EXPECT_EQ(ok, c.start >= 0) << c.text;
    if (ok) {
      EXPECT_EQ(range, std::make_pair(c.start, c.end)) << c.text;
      EXPECT_TRUE(message.isEmpty());
    } else {
      EXPECT_EQ(message, c.message) << c.text;
      EXPECT_EQ(range, std::make_pair(int64_t{-7}, int64_t{-7})) << "untouched on refusal";
    }
  }
}

TEST(EditTimeline, FilterGraphTexts) {
  EXPECT_EQ(buildEditFilterGraph({{0, 2000}, {5000, 8000}}, {-3.5, 500, 1000}),
            "[0:a:0]asplit=2[s0][s1];[s0]atrim=start=0.000:end=2.000,asetpts=PTS-STARTPTS[a0];"
            "[s1]atrim=start=5.000:end=8.000,asetpts=PTS-STARTPTS[a1];[a0][a1]concat=n=2:v=0:a=1,"
            "volume=-3.500000dB:precision=double,afade=t=in:st=0:d=0.500,afade=t=out:st=4.000:d=1.000[out]");
  EXPECT_EQ(buildEditFilterGraph({{1000, 4000}}, {}),
            "[0:a:0]atrim=start=1.000:end=4.000,asetpts=PTS-STARTPTS[a0];[a0]anull,volume=0.000000dB:precision=double[out]");
  EXPECT_EQ(buildEditFilterGraph({{0, 3000}}, {24, 0, 3000}),
            "[0:a:0]atrim=start=0.000:end=3.000,asetpts=PTS-STARTPTS[a0];[a0]anull,volume=24.000000dB:precision=double,"
            "afade=t=out:st=0.000:d=3.000[out]");

  Spans tooMany;
  for (int i = 0; i < 65; ++i) tooMany.append({i * 100, i * 100 + 50});
  const struct {
    Spans spans;
    EditEffects effects;
    const char* why;
  } refused[] = {
      {tooMany, {}, "65 spans"},
      {{}, {}, "no span"},
      {{{0, 9}}, {}, "9 ms"},
      {{{0, 43200001}}, {}, "over 12 hours"},
      {{{0, 1000}}, {24.000001, 0, 0}, "gain above 24 dB"},
      {{{0, 1000}}, {std::numeric_limits<double>::quiet_NaN(), 0, 0}, "gain NaN"},
      {{{0, 1000}}, {0, 1001, 0}, "fade-in longer than the output"},
      {{{0, 1000}}, {0, 0, -1}, "negative fade"},
      {{{0, 1000}, {-5, 10}}, {}, "invalid span"},
  };
  for (const auto& r : refused) EXPECT_TRUE(buildEditFilterGraph(r.spans, r.effects).isEmpty()) << r.why;
}

}  // namespace
}  // namespace sonmill

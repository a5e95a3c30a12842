#include "lyrics_projection/lyric_rows.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kolo::qtquick {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

QString key(const char* text) { return QString::fromLatin1(text); }

double endOf(const QVariantMap& map) {
  return map.value(key("hasEnd")).toBool() ? map.value(key("endMs")).toDouble() : kInfinity;
}

std::vector<LyricWordRecord> wordRecords(const QVariantList& wordMaps) {
  std::vector<LyricWordRecord> words;
  words.reserve(size_t(wordMaps.size()));
  int running = 0;
  for (qsizetype w = 0; w < wordMaps.size(); ++w) {
    const QVariantMap word = wordMaps.at(w).toMap();
    const int length = int(word.value(key("text")).toString().size());
    LyricWordRecord record;
    record.start = word.value(key("startMs")).toDouble();
    if (word.value(key("hasEnd")).toBool())
      record.end = word.value(key("endMs")).toDouble();
    else
      record.end = w + 1 < wordMaps.size() ? wordMaps.at(w + 1).toMap().value(key("startMs")).toDouble() : kInfinity;
    record.displayStart = word.contains(key("displayStart")) ? word.value(key("displayStart")).toInt() : running;
    record.displayEnd = word.contains(key("displayEnd")) ? word.value(key("displayEnd")).toInt() : running + length;
    running += length;
    words.push_back(record);
  }
  return words;
}

QString escaped(const QString& text) {
  return text.toHtmlEscaped().replace(QLatin1Char('\n'), key("<br>"));
}

}  // namespace

LyricCueSet buildLyricCueRecords(const QVariantList& cueMaps) {
  LyricCueSet set;
  set.cues.reserve(size_t(cueMaps.size()));
  std::vector<bool> open;
  for (const QVariant& value : cueMaps) {
    const QVariantMap map = value.toMap();
    LyricCueRecord cue;
    cue.text = map.value(key("text")).toString();
    cue.voice = map.value(key("voice")).toString();
    cue.start = map.value(key("startMs")).toDouble();
    cue.end = endOf(map);
    open.push_back(!map.value(key("hasEnd")).toBool());
    cue.words = wordRecords(map.value(key("words")).toList());
    if (!cue.voice.isEmpty() && !set.voiceNames.contains(cue.voice)) set.voiceNames.append(cue.voice);
    set.cues.push_back(std::move(cue));
  }
  // Per voice: (start, next start) of the latest cue walked, from the end.
  QHash<QString, std::pair<double, double>> later;
  for (size_t i = set.cues.size(); i-- > 0;) {
    LyricCueRecord& cue = set.cues[i];
    double next = kInfinity;
    if (const auto found = later.constFind(cue.voice); found != later.cend())
      next = found->first == cue.start ? found->second : found->first;
    if (open[i]) cue.end = next;
    later.insert(cue.voice, {cue.start, next});
  }
  return set;
}

void LyricEndTree::build(const std::vector<LyricCueRecord>& cues) {
  count_ = int(cues.size());
  maxEnd_.assign(size_t(4 * count_ + 4), -kInfinity);
  if (count_ > 0) buildNode(cues, 1, 0, count_);
}

void LyricEndTree::buildNode(const std::vector<LyricCueRecord>& cues, int node, int lo, int hi) {
  if (hi - lo == 1) {
    maxEnd_[size_t(node)] = cues[size_t(lo)].end;
    return;
  }
  const int mid = lo + (hi - lo) / 2;
  buildNode(cues, 2 * node, lo, mid);
  buildNode(cues, 2 * node + 1, mid, hi);
  maxEnd_[size_t(node)] = std::max(maxEnd_[size_t(2 * node)], maxEnd_[size_t(2 * node + 1)]);
}

std::vector<int> LyricEndTree::activeBefore(int startedCount, double time, int* visitedNodes) const {
  std::vector<int> out;
  if (count_ > 0) collect(1, 0, count_, startedCount, time, out, visitedNodes);
  return out;
}

void LyricEndTree::collect(int node, int lo, int hi, int startedCount, double time, std::vector<int>& out,
                           int* visited) const {
  ++*visited;
  if (lo >= startedCount || maxEnd_[size_t(node)] <= time) return;
  if (hi - lo == 1) {
    out.push_back(lo);
    return;
  }
  const int mid = lo + (hi - lo) / 2;
  collect(2 * node, lo, mid, startedCount, time, out, visited);
  collect(2 * node + 1, mid, hi, startedCount, time, out, visited);
}

std::vector<LyricRowKey> synchronizedRowKeys(const std::vector<LyricCueRecord>& cues, const LyricEndTree& tree,
                                             double time, int* visitedNodes) {
  const auto firstLater = std::upper_bound(cues.begin(), cues.end(), time,
                                           [](double t, const LyricCueRecord& cue) { return t < cue.start; });
  const int started = int(firstLater - cues.begin());
  std::vector<LyricRowKey> keys;
  for (int index : tree.activeBefore(started, time, visitedNodes)) {
    const auto& words = cues[size_t(index)].words;
    int last = -1;
    for (int w = 0; w < int(words.size()); ++w)
      if (words[size_t(w)].start <= time) last = w;
    keys.emplace_back(index, last >= 0 && words[size_t(last)].end > time ? last : -1);
  }
  for (int i = started; i < int(cues.size()) && cues[size_t(i)].start == cues[size_t(started)].start; ++i)
    keys.emplace_back(i, -2);
  return keys;
}

std::vector<LyricRowKey> plainRowKeys(const std::vector<LyricCueRecord>& cues) {
  std::vector<LyricRowKey> keys;
  keys.reserve(cues.size());
  for (int i = 0; i < int(cues.size()); ++i) keys.emplace_back(i, -1);
  return keys;
}

QVariantMap lyricRowMap(const LyricCueRecord& cue, const LyricRowKey& rowKey, bool synchronized) {
  int start = -1;
  int end = -1;
  if (synchronized && rowKey.second != -2) {
    if (cue.words.empty()) {
      start = 0;
      end = int(cue.text.size());
    } else if (rowKey.second >= 0) {
      start = cue.words[size_t(rowKey.second)].displayStart;
      end = cue.words[size_t(rowKey.second)].displayEnd;
    }
  }
  QString rich;
  if (start < 0) {
    rich = escaped(cue.text);
  } else {
    // Ranges past the text clip to what exists of it.
    const qsizetype from = std::clamp<qsizetype>(start, 0, cue.text.size());
    const qsizetype to = std::clamp<qsizetype>(end, from, cue.text.size());
    rich = escaped(cue.text.left(from)) + key("<u>") + escaped(cue.text.mid(from, to - from)) + key("</u>") +
           escaped(cue.text.mid(to));
  }
  return {{key("voice"), cue.voice},
          {key("text"), cue.text},
          {key("upcoming"), rowKey.second == -2},
          {key("highlight"), QVariantMap{{key("start"), start}, {key("end"), end}}},
          {key("rich"), rich}};
}

QString lyricSelectionKey(const std::vector<LyricRowKey>& keys) {
  QString text;
  for (const auto& [cue, word] : keys) text += QString::number(cue) + QLatin1Char(':') + QString::number(word) + QLatin1Char(',');
  return text;
}

}  // namespace kolo::qtquick

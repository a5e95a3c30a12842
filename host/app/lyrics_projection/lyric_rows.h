// The rules of the lyric projection, free of Qt objects: cue records with
// their open ends closed, the tree of end times, and which rows show when.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <cstdint>
#include <utility>
#include <vector>

namespace kolo::qtquick {

struct LyricWordRecord {
  double start = 0;
  double end = 0;
  int displayStart = 0;
  int displayEnd = 0;
};

struct LyricCueRecord {
  QString text;
  QString voice;
  double start = 0;
  double end = 0;
  std::vector<LyricWordRecord> words;
};

struct LyricCueSet {
  std::vector<LyricCueRecord> cues;
  QStringList voiceNames;
};

// Cue maps in list order; a cue without an end lasts until the next later
// start of its own voice.
LyricCueSet buildLyricCueRecords(const QVariantList& cueMaps);

// (cue index, word index); word -1: none current, -2: an upcoming row.
using LyricRowKey = std::pair<int32_t, int32_t>;

class LyricEndTree {
 public:
  void build(const std::vector<LyricCueRecord>& cues);
  // Indexes below `startedCount` whose end lies after `time`, ascending.
  std::vector<int> activeBefore(int startedCount, double time, int* visitedNodes) const;

 private:
  void buildNode(const std::vector<LyricCueRecord>& cues, int node, int lo, int hi);
  void collect(int node, int lo, int hi, int startedCount, double time, std::vector<int>& out, int* visited) const;

  std::vector<double> maxEnd_;
  int count_ = 0;
};

// The keys on show at `time`: sung cues then the next group to start.
std::vector<LyricRowKey> synchronizedRowKeys(const std::vector<LyricCueRecord>& cues, const LyricEndTree& tree,
                                             double time, int* visitedNodes);
std::vector<LyricRowKey> plainRowKeys(const std::vector<LyricCueRecord>& cues);

QVariantMap lyricRowMap(const LyricCueRecord& cue, const LyricRowKey& key, bool synchronized);
// "3:1,4:-2," for cue 3 at word 1 then upcoming cue 4.
QString lyricSelectionKey(const std::vector<LyricRowKey>& keys);

}  // namespace kolo::qtquick

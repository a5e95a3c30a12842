#include "index/key_table.h"

#include "index/file_writer.h"
#include "index/key_forms.h"
#include "index/keymap/key_map.h"
#include "index/parallel.h"
#include "index/provider_names.h"
#include "index/text_rules.h"
#include "native/utf8.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <thread>

namespace kolo::index {

namespace {

constexpr size_t kShards = 64;
constexpr size_t kSongsPerTask = 512;

}  // namespace

// What adding postings did to the limits and the budget.
struct KeyTable::Growth {
  uint64_t keys = 0;
  uint64_t postings = 0;
  uint64_t estimate = 0;
  uint64_t charge = 0;
  bool refused = false;  // a key or a row over its own limit
};

void for_each_song_key(const IndexTrack& track, const std::function<void(std::string_view)>& key) {
  auto forms = [&](std::string_view text) { key(normalize_key(text)); };
  auto word_forms = [&](std::string_view text) {
    key(sorted_word_key(text));
    for (const auto& pair : word_pair_keys(text)) key(pair);
  };
  forms(track.title);
  if (!track.provider.empty()) {
    forms(track.provider);
    for (const auto& name : catalog_names(track.provider)) forms(name);
  }
  if (!track.artist.empty()) {
    const std::string a = track.artist + " " + track.title;
    const std::string b = track.title + " " + track.artist;
    forms(a);
    forms(b);
    word_forms(a);
  }
  std::string stem(file_stem(track.media_path));
  if (!kolo::native::utf8_valid(stem)) stem.clear();
  forms(stem);
  word_forms(stem);
}

KeyTable::KeyTable(AdmissionBudget& budget, size_t expected_keys) : budget_(budget), shards_(kShards) {
  for (auto& shard : shards_) shard.reserve(expected_keys / kShards);
}

size_t KeyTable::shard_of(std::string_view key) { return KeyHash{}(key) % kShards; }

Done KeyTable::add_to_shard(Shard& shard, std::string_view key, uint32_t ordinal, Growth& growth) {
  auto found = shard.find(key);
  if (found != shard.end() && found->second.back() == ordinal) return done();
  if (found == shard.end()) {
    growth.keys += 1;
    growth.estimate += key.size() + 8;
    growth.charge += 2 * key.size() + 136;
    shard.emplace(std::string(key), std::vector<uint32_t>{ordinal});
  } else {
    if (found->second.size() >= kMaxRowPostings) return admission_exceeded();
    growth.estimate += 7;
    growth.charge += 8;
    found->second.push_back(ordinal);
  }
  growth.postings += 1;
  return done();
}

// The limits over the whole table, checked when they count everything added.
Done KeyTable::admit(const Growth& growth) {
  if (key_count_ + growth.keys > kMaxKeys || postings_ + growth.postings > kMaxPostings ||
      estimate_ + growth.estimate > kPostingsMaxFile) {
    return admission_exceeded();
  }
  KOLO_TRY(reserve_bytes(budget_, growth.charge));
  key_count_ += growth.keys;
  postings_ += growth.postings;
  estimate_ += growth.estimate;
  return done();
}

Done KeyTable::add_posting(std::string_view key, uint32_t ordinal) {
  if (key.size() < 2) return done();
  if (key.size() > kMaxKeyLength) return admission_exceeded();
  Shard& shard = shards_[shard_of(key)];
  const auto found = shard.find(key);
  if (found != shard.end() && found->second.back() == ordinal) return done();
  // Checked before the table grows, so that a refused posting leaves no trace.
  Growth growth;
  growth.keys = found == shard.end();
  growth.postings = 1;
  growth.estimate = found == shard.end() ? key.size() + 8 : 7;
  growth.charge = found == shard.end() ? 2 * key.size() + 136 : 8;
  if (found != shard.end() && found->second.size() >= kMaxRowPostings) return admission_exceeded();
  KOLO_TRY(admit(growth));
  Growth ignored;
  return add_to_shard(shard, key, ordinal, ignored);
}

Done KeyTable::add_song(const IndexTrack& track) {
  Done result = done();
  for_each_song_key(track, [&](std::string_view key) {
    if (result) result = add_posting(key, track.ordinal);
  });
  return result;
}

Done KeyTable::add_songs(std::span<const IndexTrack> tracks, size_t workers) {
  // Each task derives the keys of a run of songs, sorted into shards.
  struct Entry {
    uint32_t begin, length, ordinal;
  };
  struct Keys {
    std::string bytes;
    std::vector<std::vector<Entry>> entries;  // per shard, in song order
    bool refused = false;
  };
  const size_t tasks = (tracks.size() + kSongsPerTask - 1) / kSongsPerTask;
  std::vector<Keys> derived(tasks);
  run_tasks(tasks, workers, [&](size_t t) {
    Keys& keys = derived[t];
    keys.entries.resize(kShards);
    const size_t end = std::min(tracks.size(), (t + 1) * kSongsPerTask);
    for (size_t i = t * kSongsPerTask; i < end && !keys.refused; ++i) {
      for_each_song_key(tracks[i], [&](std::string_view key) {
        if (key.size() < 2) return;
        if (key.size() > kMaxKeyLength) keys.refused = true;
        const auto begin = static_cast<uint32_t>(keys.bytes.size());
        keys.bytes.append(key);
        keys.entries[shard_of(key)].push_back({begin, static_cast<uint32_t>(key.size()), tracks[i].ordinal});
      });
    }
  });
  // Each shard takes its keys from the runs in song order, so every row lists
  // its songs in ordinal order.
  std::vector<Growth> growth(kShards);
  run_tasks(kShards, workers, [&](size_t s) {
    for (const auto& keys : derived) {
      for (const Entry& entry : keys.entries[s]) {
        const std::string_view key(keys.bytes.data() + entry.begin, entry.length);
        if (!add_to_shard(shards_[s], key, entry.ordinal, growth[s])) growth[s].refused = true;
      }
    }
  });
  Growth total;
  for (const auto& keys : derived) total.refused |= keys.refused;
  for (const auto& g : growth) {
    total.keys += g.keys;
    total.postings += g.postings;
    total.estimate += g.estimate;
    total.charge += g.charge;
    total.refused |= g.refused;
  }
  if (total.refused) return admission_exceeded();
  return admit(total);
}

Result<std::vector<uint8_t>> KeyTable::write_postings(const std::string& path, size_t workers) const {
  using Key = const Shard::value_type*;
  auto before = [](Key a, Key b) { return a->first < b->first; };
  std::vector<Key> keys;
  keys.reserve(key_count_);
  for (const auto& shard : shards_) {
    for (const auto& entry : shard) keys.push_back(&entry);
  }
  parallel_sort(keys, workers, before);

  // The key map is assembled on its own thread while the rows are written,
  // each stretch of rows made ready by the workers.
  KeyMapBuilder builder;
  Done built = done();
  {
    std::jthread assembling([&] {
      uint64_t number = 0;
      for (Key key : keys) {
        built = builder.add(key->first, number++);
        if (!built) return;
      }
    });
    auto writer = BufferedWriter::create(path);
    KOLO_TRY(writer);
    constexpr size_t kKeysPerStretch = 8192;
    std::vector<std::string> stretch(std::max<size_t>(workers, 1));
    for (size_t first = 0; first < keys.size(); first += kKeysPerStretch * stretch.size()) {
      run_tasks(stretch.size(), workers, [&](size_t t) {
        std::string& text = stretch[t];
        text.clear();
        const size_t begin = std::min(keys.size(), first + t * kKeysPerStretch);
        const size_t end = std::min(keys.size(), begin + kKeysPerStretch);
        for (size_t i = begin; i < end; ++i) {
          text.append(keys[i]->first);
          for (uint32_t ordinal : keys[i]->second) {
            char digits[12];
            digits[0] = '\t';
            const auto stop = std::to_chars(digits + 1, digits + sizeof digits, ordinal).ptr;
            text.append(digits, stop);
          }
          text.push_back('\n');
        }
      });
      for (const auto& text : stretch) KOLO_TRY(writer->write(text));
    }
    KOLO_TRY(writer->finish());
  }
  KOLO_TRY(built);
  return builder.finish();
}

}  // namespace kolo::index

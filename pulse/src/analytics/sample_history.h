// The deterministic sample year behind the dashboard: weekly karaoke nights
// at one venue, generated from a seed. The same seed always gives the same
// history, draw for draw.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace kolo::pulse {

struct SessionRecord {
  QString date;  // yyyy-MM-dd
  int performances = 0;
  int singers = 0;
  int newSingers = 0;
  int returningSingers = 0;
  int minutes = 0;
  int startHour = 0;
  int durationMinutes = 0;
  int queuePeak = 0;
  int audienceEstimate = 0;
  int companionEstimate = 0;
};

struct SingerRecord {
  QString name;
  int performances = 0;
  int sessions = 0;
  int minutes = 0;
  int firstSession = 0;  // arrival: the first session index the singer may attend
  int lastSession = 0;
};

struct SampleHistory {
  std::vector<SessionRecord> sessions;  // in date order
  std::vector<SingerRecord> roster;     // list order, singers who never sang removed
};

inline constexpr int kDemoSingerCount = 50;
inline constexpr int kMaximumSessions = 90;
inline constexpr std::uint32_t kDefaultSeed = 20260922;

// The fixed, ordered demo roster; a name's position decides its behaviour.
const std::vector<QString>& demoFirstNames();

SampleHistory generateSampleHistory(std::uint32_t seed);

// The integer nearest to x, halves away from zero.
int nearest(double x);

}  // namespace kolo::pulse

#include "analytics/sample_history.h"

#include <QDate>
#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_set>

namespace kolo::pulse {
namespace {

constexpr int kFoundingRegulars = 18;  // present from the first session
constexpr int kDoubleSingers = 8;      // may sing twice in a night
constexpr int kWeeks = 52;
constexpr int kSingleSessionWeeks = 10;  // weeks 0..10 hold one session

// Every random value is one 32-bit draw, in the order the rules name them.
class Draws {
 public:
  explicit Draws(std::uint32_t seed) : generator_(seed) {}
  std::uint32_t r() { return generator_.generate(); }
  double u() { return r() / 4294967295.0; }

 private:
  QRandomGenerator generator_;
};

double baseChance(int position) {
  if (position < 12) return 0.52;
  if (position < 30) return 0.25;
  return 0.12;
}

double eventBoost(int week) {
  return (week == 11 || week == 25 || week == 39 || week == 50) ? 1.32 : 1.0;
}

class Generator {
 public:
  explicit Generator(std::uint32_t seed) : draws_(seed) {}

  SampleHistory run() {
    buildRoster();
    for (int w = 0; w < kWeeks && d() < kMaximumSessions; ++w) {
      const int sessionsThisWeek = (w <= kSingleSessionWeeks) ? 1 : (draws_.u() > 0.58 ? 2 : 1);
      const double season = std::sin(w / 52.0 * 6.28318 - 0.7) * 0.16 + 0.82;
      for (int t = 0; t < sessionsThisWeek && d() < kMaximumSessions; ++t) generateSession(w, t, season * eventBoost(w));
    }
    std::erase_if(history_.roster, [](const SingerRecord& singer) { return singer.sessions == 0; });
    return std::move(history_);
  }

 private:
  int d() const { return static_cast<int>(history_.sessions.size()); }

  void buildRoster() {
    const auto& names = demoFirstNames();
    history_.roster.reserve(kDemoSingerCount);
    for (int k = 0; k < kDemoSingerCount; ++k) {
      SingerRecord singer{names[k]};
      if (k >= kFoundingRegulars) singer.firstSession = singer.lastSession = static_cast<int>(draws_.r() % 55 + 4);
      history_.roster.push_back(singer);
    }
  }

  std::vector<int> pickAttendees(int week, double seasonBoost) {
    int target = nearest((draws_.u() * 7 + (week / 51.0 * 13 + 8)) * seasonBoost);
    target = std::max(target, 5);

    std::vector<int> candidates;
    std::vector<int> attendees;
    std::array<bool, kDemoSingerCount> attending{};
    const double growthBonus = std::min(week / 51.0 * 0.22, 0.18);
    for (int j = 0; j < kDemoSingerCount; ++j) {
      if (history_.roster[j].firstSession > d()) continue;
      candidates.push_back(j);
      if (baseChance(j) + growthBonus > draws_.u()) {
        attendees.push_back(j);
        attending[j] = true;
      }
    }
    target = std::min(target, static_cast<int>(candidates.size()));
    while (static_cast<int>(attendees.size()) < target) {
      const int j = candidates[draws_.r() % candidates.size()];
      if (attending[j]) continue;
      attendees.push_back(j);
      attending[j] = true;
    }
    return attendees;
  }

  void generateSession(int week, int t, double seasonBoost) {
    const std::vector<int> attendees = pickAttendees(week, seasonBoost);
    SessionRecord session;
    session.date = QDate(2026, 1, 2).addDays(7 * week + t).toString(Qt::ISODate);
    const int singers = static_cast<int>(attendees.size());
    session.singers = singers;
    session.performances = std::max(nearest((draws_.u() * 1.45 + 1.35) * singers), singers);
    session.minutes = static_cast<int>(draws_.r() % 6 + 8) * session.performances;
    const std::uint32_t hour = draws_.r();
    session.startHour = static_cast<int>(t == 0 ? hour % 3 + 19 : (hour & 1) + 21);
    const int base = session.performances > 28 ? static_cast<int>(draws_.r() % 36 + 165) : 145;
    session.durationMinutes = base + static_cast<int>(draws_.r() % 111);
    session.queuePeak = std::max(nearest((draws_.u() * 0.95 + 0.35) * singers), 1);
    session.companionEstimate = std::max(nearest((draws_.u() * 1.15 + 0.45) * singers), 0);
    session.audienceEstimate = singers + static_cast<int>(draws_.r() % 23) + session.companionEstimate + 4;

    int newcomers = 0;
    for (const int j : attendees) {
      SingerRecord& singer = history_.roster[j];
      int plays = 1;
      if (j < kDoubleSingers && draws_.u() > 0.75) plays = 2;
      if (draws_.u() > 0.72) ++plays;
      singer.performances += plays;
      singer.sessions += 1;
      singer.minutes += static_cast<int>(draws_.r() % 3 + 3) * plays;
      singer.lastSession = d();
      if (seenNames_.insert(singer.name).second) ++newcomers;
    }
    session.newSingers = newcomers;
    session.returningSingers = std::max(singers - newcomers, 0);
    history_.sessions.push_back(session);
  }

  Draws draws_;
  SampleHistory history_;
  std::unordered_set<QString> seenNames_;
};

}  // namespace

const std::vector<QString>& demoFirstNames() {
  static const std::vector<QString> names = {
      "Alex",  "Jamie", "Priya", "Marco", "Lena",  "Theo",   "Nia",   "Owen",  "Rosa", "Kenji",
      "Mabel", "Dario", "Ines",  "Felix", "Hana",  "Caleb",  "Zora",  "Ruben", "Tess", "Omar",
      "Gwen",  "Luca",  "Ayla",  "Boris", "Cleo",  "Dev",    "Elsa",  "Femi",  "Gia",  "Hugo",
      "Iris",  "Joel",  "Kira",  "Leo",   "Maya",  "Nico",   "Opal",  "Pablo", "Quin", "Rhea",
      "Sami",  "Tara",  "Uma",   "Vik",   "Wren",  "Xander", "Yara",  "Zane",  "Bea",  "Cyrus"};
  return names;
}

SampleHistory generateSampleHistory(std::uint32_t seed) { return Generator(seed).run(); }

int nearest(double x) { return static_cast<int>(std::lround(x)); }

}  // namespace kolo::pulse

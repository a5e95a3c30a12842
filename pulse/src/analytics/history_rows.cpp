#include "analytics/history_rows.h"

#include <QDate>
#include <QLocale>

#include <algorithm>

namespace kolo::pulse {
namespace {

constexpr int kReturningSessions = 6;  // a singer with this many sessions is a regular

double returningShare(const SessionRecord& session) {
  return session.singers < 1 ? 0.0 : static_cast<double>(session.returningSingers) / session.singers;
}

QVariantMap singerRow(const SingerRecord& singer, int position, int strengthDivisor) {
  return {{"name", singer.name},
          {"performances", singer.performances},
          {"sessions", singer.sessions},
          {"minutes", singer.minutes},
          {"firstSession", singer.firstSession},
          {"lastSession", singer.lastSession},
          {"strength", static_cast<double>(singer.performances) / strengthDivisor},
          {"angle", position * 137.508}};
}

QVariantMap questionRow(const char* question, const QString& answer) {
  return {{"question", QString::fromLatin1(question)}, {"answer", answer}};
}

}  // namespace

QString sessionTemperature(int performances, int singers) {
  if (performances > 33 || singers > 19) return QStringLiteral("hot");
  if (performances > 17 || singers > 10) return QStringLiteral("warm");
  if (performances > 7 || singers > 5) return QStringLiteral("building");
  return QStringLiteral("cool");
}

QString gravityLabelFor(int gravity) {
  if (gravity >= 70) return QStringLiteral("strong community gravity");
  if (gravity >= 45) return QStringLiteral("forming community gravity");
  return QStringLiteral("early community signal");
}

QVariantMap sessionRow(const SessionRecord& s) {
  const QDate date = QDate::fromString(s.date, Qt::ISODate);
  const QLocale c = QLocale::c();
  const double playsPerHour = s.durationMinutes < 1
                                  ? 0.0
                                  : nearest(static_cast<double>(s.performances) / s.durationMinutes * 600) / 10.0;
  const int engagement = std::min(
      nearest(s.returningSingers * 2.1 + s.performances * 1.3 + s.newSingers * 2.8 + s.queuePeak * 1.4), 100);
  return {{"date", s.date},
          {"weekday", c.toString(date, QStringLiteral("ddd"))},
          {"weekdayIndex", date.dayOfWeek()},
          {"month", c.toString(date, QStringLiteral("MMM"))},
          {"performances", s.performances},
          {"singers", s.singers},
          {"newSingers", s.newSingers},
          {"returningSingers", s.returningSingers},
          {"minutes", s.minutes},
          {"startHour", s.startHour},
          {"durationMinutes", s.durationMinutes},
          {"queuePeak", s.queuePeak},
          {"audienceEstimate", s.audienceEstimate},
          {"companionEstimate", s.companionEstimate},
          {"playsPerHour", playsPerHour},
          {"engagementScore", engagement},
          {"temperature", sessionTemperature(s.performances, s.singers)}};
}

PublishedHistory publishHistory(const SampleHistory& history) {
  PublishedHistory out;
  out.totalSessions = static_cast<int>(history.sessions.size());
  out.uniqueSingerCount = static_cast<int>(history.roster.size());

  double shareSum = 0;
  for (const SessionRecord& session : history.sessions) {
    out.totalPerformances += session.performances;
    out.sessionRows.append(sessionRow(session));
    shareSum += returningShare(session);
  }
  const double averageShare = history.sessions.empty() ? 0.0 : shareSum / history.sessions.size();

  std::vector<SingerRecord> display = history.roster;
  std::sort(display.begin(), display.end(), [](const SingerRecord& a, const SingerRecord& b) {
    if (a.sessions != b.sessions) return a.sessions > b.sessions;
    if (a.performances != b.performances) return a.performances > b.performances;
    return a.name < b.name;
  });
  int strengthDivisor = 1;
  for (const SingerRecord& singer : display) {
    if (singer.sessions >= kReturningSessions) ++out.returningSingerCount;
    strengthDivisor = std::max(strengthDivisor, singer.performances);
  }
  for (int i = 0; i < static_cast<int>(display.size()); ++i) out.singerRows.append(singerRow(display[i], i, strengthDivisor));

  const double returningRatio =
      out.uniqueSingerCount == 0 ? 0.0 : static_cast<double>(out.returningSingerCount) / out.uniqueSingerCount;
  const double paceRatio =
      std::min(static_cast<double>(out.totalPerformances) / std::max(out.totalSessions * 18, 1), 1.0);
  out.communityGravity = nearest(averageShare * 45 + returningRatio * 30 + paceRatio * 25);
  out.gravityLabel = gravityLabelFor(out.communityGravity);

  const SessionRecord none;
  const SessionRecord& first = history.sessions.empty() ? none : history.sessions.front();
  const SessionRecord& last = history.sessions.empty() ? none : history.sessions.back();
  const auto number = [](int value) { return QString::number(value); };
  out.ownerQuestionRows = {
      questionRow("Do people come back?", QStringLiteral("%1 regulars, %2% returning signal")
                                              .arg(number(out.returningSingerCount), number(nearest(averageShare * 100)))),
      questionRow("Which nights work?",
                  QStringLiteral("Peaks show hot sessions; %1 sessions imported").arg(number(out.totalSessions))),
      questionRow("Are we building community?",
                  QStringLiteral("%1 singers with %2").arg(number(out.uniqueSingerCount), out.gravityLabel)),
      questionRow("Is the night growing?", QStringLiteral("First session %1 plays; latest session %2 plays")
                                               .arg(number(first.performances), number(last.performances)))};
  return out;
}

}  // namespace kolo::pulse

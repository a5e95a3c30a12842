// How a session name typed by the operator is cleaned and how the shown name
// falls back to the profile and start time.
#include "recovery/session_name.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

TEST(SessionName, Cleaning) {
  const QString surrogatePair = QString::fromUtf16(u"\U0001F3A4");
  const struct {
    const char* name;
    QString input;
    QString expected;
  } cases[] = {
      {"spaces collapsed", "  Friday \t night  show ", "Friday night show"},
      {"only spaces", "   ", ""},
      {"NUL removed", QString("Fri") + QChar(0) + "day", "Friday"},
      {"cut to 160", QString(200, 'a'), QString(160, 'a')},
      {"cut pair dropped", QString(159, 'a') + surrogatePair, QString(159, 'a')},
      {"whole pair kept", QString(158, 'a') + surrogatePair, QString(158, 'a') + surrogatePair},
      {"trimmed after the cut", QString(159, 'a') + " b", QString(159, 'a')},
  };
  for (const auto& c : cases) EXPECT_EQ(sanitizeSessionName(c.input), c.expected) << c.name;
}

TEST(SessionName, DisplayName) {
  const QDateTime started(QDate(2026, 5, 1), QTime(20, 30));
  const QString when = QLocale::system().toString(started, QLocale::ShortFormat);
  EXPECT_EQ(sessionDisplayName("Gala", "Main", started), "Gala");
  EXPECT_EQ(sessionDisplayName("", " Main ", started), QString("Main \u2014 ") + when);
  EXPECT_EQ(sessionDisplayName("", "", started), QString("Default \u2014 ") + when);
}

}  // namespace
}  // namespace kolo::qtquick

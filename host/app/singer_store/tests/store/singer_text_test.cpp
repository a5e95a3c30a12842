// Names, codes and tags as singers type them.
#include "singer_store/remote_singer_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace kolo::qtquick {
namespace {

TEST(RemoteSingerText, CleaningCutsFirstAndNeverSplitsAPair) {
  const QString pair = QString::fromUtf16(u"\U0001F3A4");
  struct Case {
    QString in;
    qint64 limit;
    QString out;
  } cases[] = {
      {QStringLiteral("  Ana \x01\x7f "), 160, QStringLiteral("Ana")},
      {QStringLiteral("a\tb\nc\rd"), 160, QStringLiteral("a\tb\nc\rd")},
      {QStringLiteral("abc") + pair, 4, QStringLiteral("abc")},
      {QStringLiteral("1234567"), 6, QStringLiteral("123456")},
      // Cut before the controls go: seven characters keep only five digits.
      {QStringLiteral("\x02") + QStringLiteral("123456"), 6, QStringLiteral("12345")},
      {QStringLiteral("abc"), std::numeric_limits<qint64>::max(), QStringLiteral("abc")},
      {QStringLiteral("abc"), 0, QString()},
  };
  for (const Case& c : cases) EXPECT_EQ(cleanRemoteText(c.in, c.limit), c.out) << c.in.toStdString();
}

TEST(RemoteSingerText, TagsAreSplitCleanedAndDeduplicated) {
  EXPECT_EQ(parseSingerTags(QStringLiteral("a,b,, A ,c")), (QStringList{"a", "b", "c"}));
  QStringList thirteen;
  for (int i = 0; i < 13; ++i) thirteen.append(QStringLiteral("t%1").arg(i));
  EXPECT_EQ(parseSingerTags(thirteen.join(QLatin1Char(','))), thirteen.mid(0, 12));
  EXPECT_EQ(parseSingerTags(QStringLiteral("  ") + QString(40, u'x')), QStringList{QString(32, u'x')});
  EXPECT_EQ(parseSingerTags(QStringLiteral("rock   and\troll")), QStringList{"rock and roll"});
  EXPECT_TRUE(parseSingerTags(QString()).isEmpty());
}

TEST(RemoteSingerText, CodeConfirmation) {
  struct Case {
    const char* code;
    const char* confirmation;
    bool ok;
    const char* message;
  } cases[] = {
      {"12345", "12345", false, "Use a 6 digit code"},
      {"12a456", "12a456", false, "Use a 6 digit code"},
      {"123456", "123457", false, "The confirmation code does not match"},
      {"1234567", "123456", true, ""},
      {"123456", "123456", true, ""},
  };
  for (const Case& c : cases) {
    const SingerCodeCheck check = checkSingerCodeConfirmation(c.code, c.confirmation);
    EXPECT_EQ(check.ok, c.ok) << c.code;
    EXPECT_EQ(check.message, QString::fromLatin1(c.message)) << c.code;
    if (c.ok) {
      EXPECT_EQ(check.code, QStringLiteral("123456"));
    }
  }
  EXPECT_FALSE(isSingerCode(QString::fromUtf16(u"١٢٣٤٥٦")));  // Arabic-Indic digits are not ASCII
}

}  // namespace
}  // namespace kolo::qtquick

// The singer web page: fixed bytes, and a script that puts host strings into
// the document only as text.
#include "remote/singer_web_page.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

QString pageText() { return QString::fromUtf8(singerWebPageHtml()); }

TEST(SingerWebPage, SameUtf8BytesEveryCallWithEveryBuildSettingFilledIn) {
  const QByteArray page = singerWebPageHtml();
  ASSERT_GT(page.size(), 10000);
  EXPECT_EQ(singerWebPageHtml(), page);
  QStringDecoder decoder(QStringDecoder::Utf8);
  const QString decoded = decoder(page);
  EXPECT_FALSE(decoder.hasError());
  EXPECT_FALSE(decoded.contains(QRegularExpression("@KOLO_[A-Z_]+@"))) << "an unfilled build setting";
  EXPECT_TRUE(decoded.startsWith("<!DOCTYPE html>"));
  EXPECT_TRUE(decoded.contains("<title>Kolo Remote Queue</title>"));
  EXPECT_TRUE(decoded.trimmed().endsWith("</html>"));
}

TEST(SingerWebPage, EveryControlTheFlowsUseIsPresentOnce) {
  const QString page = pageText();
  for (const char* id : {"venueName", "venue", "loginPanel", "loginName", "loginCode", "loginButton", "showCreate",
                         "loginStatus", "venueCardTitle", "venueCardBody", "createPanel", "createName", "nameStatus",
                         "createCode", "confirmCode", "createButton", "showLogin", "createStatus", "requestPanel",
                         "signedIn", "requestScope", "logoutButton", "accountPanel", "accountState", "accountStatus",
                         "accountEmail", "accountCode", "sendMagicButton", "verifyMagicButton", "accountLogoutButton",
                         "pinStatus", "newPin", "confirmPin", "changePinButton", "favoritesPanel", "favoritesCount",
                         "favoritesStatus", "activitySummary", "activity", "favorites", "requestFavoriteButton",
                         "refreshFavoritesButton", "query", "status", "results"}) {
    EXPECT_EQ(page.count(QStringLiteral("id=\"%1\"").arg(QLatin1String(id))), 1) << id;
  }
}

TEST(SingerWebPage, ScriptWritesTextOnlyAndKeepsTheCodeOutOfTheCookie) {
  const QString page = pageText();
  for (const char* sink : {"innerHTML", "outerHTML", "insertAdjacentHTML", "document.write", "eval(", "javascript:"})
    EXPECT_FALSE(page.contains(QLatin1String(sink))) << sink;
  // Addresses in the page are fixed: no script sets a link or a source.
  for (const char* setter : {".href", ".src", "\"href\"", "\"src\""})
    EXPECT_FALSE(page.contains(QLatin1String(setter))) << setter;
  EXPECT_TRUE(page.contains("Max-Age=31536000; SameSite=Lax; Path=/"));
  EXPECT_TRUE(page.contains("delete kept.code"));
  EXPECT_TRUE(page.contains("\"&limit=40\""));
  EXPECT_EQ(page.count("250)"), 2) << "the search and name-check debounces";
  EXPECT_TRUE(page.trimmed().endsWith("loadState();\n</script>\n</body>\n</html>"));
}

}  // namespace
}  // namespace kolo::qtquick

// The login rows are kept from one read to the next: they must still follow
// every change of the accounts and of the rotation.
#include "singer_store/remote_singer_rows.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

QStringList column(const QVariantList& rows, const char* key) {
  QStringList values;
  for (const QVariant& row : rows) values.append(row.toMap().value(QString::fromLatin1(key)).toString());
  return values;
}

TEST(RemoteSingerRowsTest, SortedByNameAndFollowingEachChange) {
  QJsonObject singers{{"zed", QJsonObject{{"name", "Ann"}, {"tags", QJsonArray{"rock", "duets"}}}},
                      {"amy", QJsonObject{{"name", "Cy"}}},
                      {"broken", "not an account"}};
  EXPECT_EQ(column(remoteSingerManagementRows(singers, {}), "key"), (QStringList{"zed", "amy"}));
  EXPECT_EQ(column(remoteSingerManagementRows(singers, {}), "tagText"), (QStringList{"rock, duets", ""}));
  EXPECT_EQ(column(remoteSingerManagementRows(singers, {}), "inRotation"), (QStringList{"false", "false"}));

  EXPECT_EQ(column(remoteSingerManagementRows(singers, {"amy"}), "inRotation"), (QStringList{"false", "true"}))
      << "a rotation change with the same accounts";

  singers.insert("bea", QJsonObject{{"name", "Bea"}});
  EXPECT_EQ(column(remoteSingerManagementRows(singers, {"amy"}), "name"), (QStringList{"Ann", "Bea", "Cy"}))
      << "a sign-up with the same rotation";

  singers.insert("amy", QJsonObject{{"name", "Cy"}, {"venueRegular", true}});
  EXPECT_EQ(column(remoteSingerManagementRows(singers, {"amy"}), "venueRegular"),
            (QStringList{"false", "false", "true"}));
}

}  // namespace
}  // namespace kolo::qtquick

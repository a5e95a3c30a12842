#include "local_control/local_control_commands.h"

#include "commands/data_command.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

const QString kToken = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");

TEST(LocalControlParse, TokenFirstThenTheCleanedName) {
  struct Case {
    QJsonObject command;
    bool accepted;
    QString name;
  };
  const QString longName = QString(60, QLatin1Char(' ')) + QStringLiteral("state and more");
  const QList<Case> cases{
      {{{"operation", "state"}, {"token", kToken}}, true, "state"},
      {{{"command", 5}, {"operation", "state"}, {"token", kToken}}, true, "state"},
      {{{"command", " state "}, {"token", kToken}}, true, "state"},
      {{{"command", longName}, {"token", kToken}}, true, "stat"},
      {{{"command", "no such"}}, false, {}},
      {{{"command", "state"}, {"token", ""}}, false, {}},
      {{{"command", "state"}, {"token", kToken.toUpper()}}, false, {}},
      {{{"command", "state"}, {"token", kToken + "0"}}, false, {}},
      {{{"command", "state"}, {"token", 7}}, false, {}},
  };
  for (const Case& c : cases) {
    const ParsedLocalControlCommand parsed = parseLocalControlCommand(c.command, kToken);
    EXPECT_EQ(parsed.accepted, c.accepted) << qPrintable(c.command.value("command").toVariant().toString());
    EXPECT_EQ(parsed.name, c.name);
    EXPECT_EQ(parsed.statusCode, c.accepted ? 200 : 403);
    if (!c.accepted) {
      EXPECT_EQ(parsed.errorReply, (QJsonObject{{"status", "error"}, {"message", "Local control token is invalid"}}));
    }
  }
  EXPECT_FALSE(parseLocalControlCommand({{"command", "state"}, {"token", ""}}, QString()).accepted)
      << "an instance without a token accepts nothing";
}

TEST(LocalControlNames, EveryAdvertisedNameIsACommandAndCaseMatters) {
  for (const std::string_view name : runtimeControlCommandNames()) {
    const LocalControlCommand command = localControlCommandFromName(QString::fromLatin1(name.data(), name.size()));
    EXPECT_NE(command, LocalControlCommand::None) << name;
    EXPECT_NE(localControlCommandFamily(command).family, LocalControlFamily::None) << name;
  }
  EXPECT_EQ(localControlCommandFromName(QStringLiteral("State")), LocalControlCommand::None);
  EXPECT_TRUE(localControlCommandFamily(LocalControlCommand::DiagnosticSnapshot).includeDiagnosticsRows);
  EXPECT_FALSE(localControlCommandFamily(LocalControlCommand::Activity).includeDiagnosticsRows);
}

TEST(LocalControlArguments, NumbersOnlyFromJsonNumbers) {
  using C = LocalControlCommand;
  const auto args = [](C command, const QJsonObject& p) { return localControlSingerArguments(command, p); };
  const LocalControlSingerArguments none = args(C::SingerDelete, {});
  EXPECT_EQ(std::tuple(none.index, none.direction, none.singerIndex), std::tuple(-1, 0, -1));
  EXPECT_EQ(args(C::SingerDelete, {{"index", 1.5}}).index, 0) << "not whole reads as 0";
  EXPECT_EQ(args(C::SingerDelete, {{"index", 3e10}}).index, 0) << "outside int reads as 0";
  EXPECT_EQ(args(C::SingerDelete, {{"index", "2"}}).index, -1) << "a string is no number";
  EXPECT_EQ(args(C::QueueToSinger, {{"index", 2}, {"singerIndex", 4}}).singerIndex, 4);
  EXPECT_EQ(args(C::SingerMove, {{"direction", -1}}).direction, -1);
  EXPECT_EQ(args(C::SingerAdd, {{"name", "Ann"}, {"state", "x"}}).text, QStringLiteral("Ann"));
  EXPECT_EQ(args(C::SingerState, {{"name", "Ann"}, {"state", "away"}}).text, QStringLiteral("away"));
  EXPECT_EQ(args(C::SingerRename, {{"name", 4}}).text, QString());
}

TEST(LocalControlSavePlans, OnlyTheQuitsSaveQuietlyAndExit) {
  using C = LocalControlCommand;
  for (C c : {C::Checkpoint, C::ForceCheckpoint}) {
    const LocalControlSavePlan plan = localControlSavePlan(c);
    EXPECT_FALSE(plan.quietSave || plan.failureBundle || plan.exit || !plan.message.isEmpty());
  }
  EXPECT_TRUE(localControlSavePlan(C::FailureBundle).failureBundle);
  for (C c : {C::Quit, C::GracefulQuit}) {
    const LocalControlSavePlan plan = localControlSavePlan(c);
    EXPECT_TRUE(plan.quietSave && plan.exit && !plan.failureBundle);
    EXPECT_EQ(plan.message, QStringLiteral("Kolo saved the session and is closing"));
  }
}

TEST(LocalControlReplies, OnlyTheDiagnosticSnapshotCarriesRows) {
  LocalControlSnapshot s;
  s.diagnosticsRows = {QStringLiteral("a")};
  EXPECT_FALSE(localControlStateJson(s, false).contains("diagnosticsRows"));
  EXPECT_EQ(localControlStateJson(s, true).value("diagnosticsRows").toArray().size(), 1);
  EXPECT_EQ(localControlListResponse(QStringLiteral("singers"), {QVariantMap{{"name", "Ann"}}}),
            (QJsonObject{{"status", "ok"}, {"singers", QJsonArray{QJsonObject{{"name", "Ann"}}}}}));
}

}  // namespace
}  // namespace kolo::qtquick

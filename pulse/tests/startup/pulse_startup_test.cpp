#include "startup/pulse_startup.h"

#include <gtest/gtest.h>

namespace kolo::pulse {
namespace {

TEST(MigrateIdentityOption, OnlyAWholeCaseSensitiveEntryCounts) {
  const struct {
    QStringList arguments;
    bool expected;
  } cases[] = {
      {{"/usr/bin/Kolo Pulse", "--migrate-calderine-identity"}, true},
      {{"/usr/bin/Kolo Pulse", "--other", "--migrate-calderine-identity"}, true},
      {{"--migrate-calderine-identity"}, true},  // the program path entry is compared too
      {{"/usr/bin/Kolo Pulse", "--MIGRATE-calderine-identity"}, false},
      {{"/usr/bin/Kolo Pulse", "--migrate-calderine-identity=1"}, false},
      {{"/usr/bin/Kolo Pulse", " --migrate-calderine-identity"}, false},
      {{"/usr/bin/Kolo Pulse"}, false},
      {{}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(hasMigrateIdentityOption(c.arguments), c.expected) << c.arguments.join('|').toStdString();
  const char* argv[] = {"Kolo Pulse", "--migrate-calderine-identity"};
  EXPECT_TRUE(hasMigrateIdentityOption(2, argv));
  EXPECT_FALSE(hasMigrateIdentityOption(1, argv));
}

TEST(WorkerThreadCount, NeverFewerThanTwo) {
  const struct {
    int ideal, expected;
  } cases[] = {{1, 2}, {2, 2}, {3, 3}, {8, 8}, {0, 2}};
  for (const auto& c : cases) EXPECT_EQ(pulseWorkerThreadCount(c.ideal), c.expected) << c.ideal;
}

}  // namespace
}  // namespace kolo::pulse

// Builds and destroys the operator state again and again, with background
// work in flight, so the sanitizers see every worker joined and every member
// released in order.
#include "operator_state/operator_state.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace kolo::qtquick {

// Reaches the private submit operation.
class OperatorStateTestAccess {
 public:
  static void runMediaCheck(KoloQtQuickOperatorState& state, KoloMediaWorkQueue::Work work,
                            KoloMediaWorkQueue::Lane lane) {
    state.runMediaCheck(std::move(work), [](const QVariantMap&) {}, lane);
  }
};

namespace {

void processEventsFor(int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

TEST(OperatorStateLifecycle, TwentyBuildAndDestroyCycles) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  qputenv("KOLO_UI_SMOKE_DATA_ROOT", root.path().toUtf8());
  for (int cycle = 0; cycle < 20; ++cycle) {
    auto state = std::make_unique<KoloQtQuickOperatorState>();
    // Alternate between destroying at once (start-up tasks still queued or
    // running), after the event loop ran them, and after an explicit shutdown.
    // Work still running on every lane when the object goes.
    for (auto lane : {KoloMediaWorkQueue::WaitedLane, KoloMediaWorkQueue::GeneralLane,
                      KoloMediaWorkQueue::SpeculativeLane}) {
      OperatorStateTestAccess::runMediaCheck(*state, [] {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return QVariantMap{{"done", true}};
      }, lane);
    }
    if (cycle % 3 == 1) processEventsFor(30);
    if (cycle % 3 == 2) state->shutdown();
    state.reset();
  }
  qunsetenv("KOLO_UI_SMOKE_DATA_ROOT");
}

}  // namespace
}  // namespace kolo::qtquick

#pragma once
// Tests that need another platform (a window system, several screens) run in
// a child of their own test program. Their suites end in "InChild": the
// shared main leaves them out of a normal run, and one test of the parent
// runs them again with the environment they need.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct ChildRun {
  bool passed = false;
  QString output;
};

// Runs the tests matching `filter` in a child with `extra` added to the
// environment, behind `wrapper` (e.g. xvfb-run) when given.
ChildRun rerunInChild(const QString& filter, const QProcessEnvironment& extra,
                      const QStringList& wrapper = {}, int timeoutMs = 60000);

#pragma once
// The start-up splash: its own engine, progress stages while the GUI thread
// is busy, and the wait for its closing animation.
#include <QQmlApplicationEngine>
#include <QString>

namespace kolo::qtquick {

// Sets the splash's stage and progress, then lets it repaint for at most 50 ms.
// Does nothing when the splash has no root object.
void setSplashProgress(QQmlApplicationEngine& splash, const QString& stage, double progress);

// Starts every root's closing animation and waits for it (at least 1 ms each).
void finishSplash(QQmlApplicationEngine& splash);

}  // namespace kolo::qtquick

// The one application object a host benchmark program needs, made by
// whichever benchmark runs first, offscreen, in a home and data root of its own.
#pragma once

#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace kolo::qtquick {

inline QTemporaryDir& benchHome() {
  static QTemporaryDir home;
  return home;
}

inline void ensureBenchApplication() {
  static int argc = 1;
  static char name[] = "kolo_bench";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QGuiApplication> app = [] {
    if (QCoreApplication::instance()) return std::unique_ptr<QGuiApplication>();
    const QByteArray root = benchHome().path().toUtf8();
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "KOLO_UI_SMOKE_DATA_ROOT"})
      ::setenv(variable, root.constData(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("QT_MEDIA_BACKEND", "ffmpeg", 1);
    return std::make_unique<QGuiApplication>(argc, argv);
  }();
}

}  // namespace kolo::qtquick

// The singer web page served at "/". Stand-in: a short page until the
// singer page lands.
#pragma once

#include <QByteArray>

namespace kolo::qtquick {

QByteArray singerWebPageBytes();

}  // namespace kolo::qtquick

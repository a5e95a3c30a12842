// The singer web page served at "/": one self-contained document, the same
// bytes on every call.
#pragma once

#include <QByteArray>

namespace kolo::qtquick {

QByteArray singerWebPageHtml();

}  // namespace kolo::qtquick

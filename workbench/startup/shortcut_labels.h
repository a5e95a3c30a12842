// The key hints the waveform's context menu shows beside its edit commands,
// in the platform's own notation.
#pragma once

#include <QVariantMap>

namespace sonmill {

QVariantMap shortcutLabels();

}  // namespace sonmill

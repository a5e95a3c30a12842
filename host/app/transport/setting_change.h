// A setting plan's outcome: the value to store, whether it differs from the
// stored one, and the status text (empty when the setter shows none).
#pragma once

#include <QString>

namespace kolo::transport {

template <typename Value>
struct SettingChange {
  bool changed = false;
  Value value{};
  QString text;
};

using IntChange = SettingChange<int>;
using DoubleChange = SettingChange<double>;

}  // namespace kolo::transport

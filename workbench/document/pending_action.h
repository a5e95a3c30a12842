// A navigation parked until the drafts are clean or the operator decided.
#pragma once

namespace sonmill {

enum class PendingAction { None = 0, Open = 1, Close = 2, ExternalNavigation = 3 };

}  // namespace sonmill

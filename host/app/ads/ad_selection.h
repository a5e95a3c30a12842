// The ad card chosen for a moment: a found flag and the card's map form.
#pragma once

#include <QVariantMap>

namespace kolo::qtquick {

struct AudienceAdSelection {
  bool found = false;
  QVariantMap card;
};

// The card shown while none is due.
QVariantMap blankAudienceAdCard();

}  // namespace kolo::qtquick

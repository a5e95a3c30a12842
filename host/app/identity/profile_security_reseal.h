// Stand-in until the profile security store lands: it will open the envelope
// and seal it again in the newer form. For now it only tells a readable
// envelope from an unreadable one and changes nothing.
#pragma once

#include <QByteArray>

namespace kolo::qtquick {

enum class ResealOutcome { Unreadable, Unchanged, Resealed };

// `content` is the whole store file; `resealed` receives the new file when
// the outcome is Resealed.
ResealOutcome resealProfileSecurityStore(const QByteArray& content, QByteArray* resealed);

}  // namespace kolo::qtquick

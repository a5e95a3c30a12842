#pragma once
// Which queued songs lost their files: "Missing media" when nothing is at the
// media path, "Missing CDG" when only the CD+G file is gone.
#include <QVariantList>
#include <QVariantMap>

#include <functional>

namespace kolo::queue {

// Issue per mediaIssueKey of each row ("path", "cdgPath"); empty text when
// both are there. Runs on a worker; `stop` ends it early.
QVariantMap checkQueueMedia(const QVariantList& queueRows, const std::function<bool()>& stop);

}  // namespace kolo::queue

#pragma once
// Keys and stale checks of the operator state's keyed caches.
#include <QHash>
#include <QString>

#include <atomic>
#include <memory>

namespace kolo::records {

// Preflight issues are keyed by media path, U+0000, CD+G path.
QString preflightIssueKey(const QString& mediaPath, const QString& cdgPath);

// Preloads under way: the newest job's cancellation token per media path.
using PreloadTokens = QHash<QString, std::shared_ptr<std::atomic_bool>>;

// A finishing preload whose token is no longer the stored one is stale.
bool isStalePreload(const PreloadTokens& tokens, const QString& mediaPath,
                    const std::shared_ptr<std::atomic_bool>& token);

}  // namespace kolo::records

// The suite's settings identity, and the once-per-user move of settings and
// data roots from the earlier maker identity. The host, the workbench and
// the dashboard run it at start.
#pragma once

#include <QString>

namespace kolo::qtquick {

inline constexpr char kOrganizationName[] = "Calderine Digital";
inline constexpr char kLegacyOrganizationName[] = "Pellory Digital Foundry";
inline constexpr char kMigrationReceiptKey[] = "migration/calderineIdentityV2";

// Build configuration values.
QString organizationDomain();
QString legacyOrganizationDomain();  // the earlier maker's, which the workbench passes

// Sets the current organisation name and domain (the application name stays
// as the caller set it), then, unless `isolated` or already done, copies the
// earlier identity's data roots and missing settings keys and writes the
// receipt. Whenever it returns, the current identity is in force. False with
// one sentence in `error`: the caller writes it to stderr and exits with 2.
bool migrateLegacyIdentity(const QString& legacyDomain, bool isolated, QString* error);

// The host's isolation rule: KOLO_UI_SMOKE_DATA_ROOT or
// KOLO_PORTABLE_SETTINGS_PATH set and not empty.
bool hostIdentityIsolated();

}  // namespace kolo::qtquick

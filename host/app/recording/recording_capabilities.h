// The recording capability report that the hardware inventory embeds whole
// as its audio section's "recording".
//
// Stand-in until the recording formats land: an empty object.
#pragma once

#include <QJsonObject>

QJsonObject recordingCapabilitiesJson();

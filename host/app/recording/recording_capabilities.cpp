#include "recording/recording_capabilities.h"

QJsonObject recordingCapabilitiesJson() { return {}; }

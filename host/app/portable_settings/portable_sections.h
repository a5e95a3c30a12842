// The sections of the portable settings document and the moves between them
// and the settings records: readers start from the current record and take
// only values of the right JSON type; writers give a section object.
#pragma once

#include "settings/interface_settings.h"
#include "settings/layout_settings.h"
#include "settings/remote_queue_settings.h"

#include <QJsonObject>

namespace kolo::qtquick {

// Each member the document's object of that name, else an empty object.
struct KoloPortableSettingsSections {
  QJsonObject media;
  QJsonObject application;
  QJsonObject appearance;
  QJsonObject playback;
  QJsonObject search;
  QJsonObject audio;
  QJsonObject diagnostics;
  QJsonObject recording;
  QJsonObject remote;
  QJsonObject audience;
  QJsonObject filler;
  QJsonObject statistics;
};

KoloPortableSettingsSections portableSettingsSections(const QJsonObject& document);

// Reads "application" and "interface" of the whole document.
InterfaceSettings readPortableInterfaceSettings(const QJsonObject& document, const InterfaceSettings& current,
                                                int screenCount);
// The start-up, diagnostics, word limit and statistics fields.
LayoutSettings readPortableLayoutSettings(const QJsonObject& application, const QJsonObject& media,
                                          const QJsonObject& search, const QJsonObject& diagnostics,
                                          const QJsonObject& statistics, const LayoutSettings& current);
RemoteQueueSettings readPortableRemoteSettings(const QJsonObject& remote, const RemoteQueueSettings& current);

QJsonObject mediaStartupFlagsToJson(const LayoutSettings& layout);
QJsonObject applicationSettingsToJson(const InterfaceSettings& settings);
QJsonObject applicationFlagsToJson(const LayoutSettings& layout);
QJsonObject interfaceSettingsToJson(const InterfaceSettings& settings);
QJsonObject statisticsSettingsToJson(const LayoutSettings& layout);
QJsonObject searchSettingsToJson(const LayoutSettings& layout);
QJsonObject diagnosticsSettingsToJson(const LayoutSettings& layout);
QJsonObject remoteQueueSettingsToJson(const RemoteQueueSettings& settings);

}  // namespace kolo::qtquick

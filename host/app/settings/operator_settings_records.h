// Every section of the settings store that the operator state keeps, as one
// bundle of records: what the load fills and what a save writes.
#pragma once

#include "settings/action_keys.h"
#include "settings/appearance_settings.h"
#include "settings/event_singer_states.h"
#include "settings/filler_settings.h"
#include "settings/interface_settings.h"
#include "settings/layout_settings.h"
#include "settings/media_folder_settings.h"
#include "settings/playback_settings.h"
#include "settings/profile_settings.h"
#include "settings/remote_queue_settings.h"
#include "settings/shortcut_table.h"

#include <QJsonArray>

namespace kolo::qtquick {

struct OperatorSettingsRecords {
  FillerSettings filler;
  PlaybackSettings playback;
  InterfaceSettings interfaceSettings;
  LayoutSettings layout;
  AppearanceSettings appearance;
  QJsonArray profiles;
  ProfileSelectionSettings profileSelection;
  RemoteQueueSettings remoteQueue;
  MediaFolderSettings mediaFolders;
  EventSingerStates singerStates;
  HotkeyTable hotkeys = defaultHotkeyTable();
  ActionKeyAliasTable actionKeyAliases;
};

}  // namespace kolo::qtquick

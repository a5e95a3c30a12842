// The tonight bar's rows, read from the operator's current values.
#include "operator_state/operator_state.h"

#include "audience/audience_placement.h"
#include "tonight_bar/tonight_bar_rows.h"

namespace kolo::qtquick {

QVariantList KoloQtQuickOperatorState::tonightBarRows() const {
  kolo::tonight_bar::TonightBarValues v;
  v.profileName = profileName();
  v.venueName = activeDJVenueName();
  v.songCount = songCount();
  v.selectedSingerIndex = selectedSingerIndex();
  v.selectedSingerPreviewSinger = selectedSingerPreviewSinger();
  v.mediaIndexing = mediaIndexing();
  v.mediaIndexProgressText = mediaIndexProgressText();
  v.mediaPreflightInProgress = mediaPreflightInProgress();
  v.mediaPreflightIssueCount = mediaPreflightIssueCount();
  v.activeMediaFolderSourceCount = activeMediaFolderSourceCount();
  v.audioOutputDeviceName = audioOutputDeviceName();
  v.currentSinger = currentSinger();
  v.currentTitle = currentTitle();
  v.playbackStatus = playbackStatus();
  v.selectedSingerReadyForPlayback = selectedSingerReadyForPlayback();
  v.appVolume = appVolume();
  v.audienceVisible = audienceVisible();
  v.audienceFullscreen = audienceFullscreen();
  v.audienceScreenIndex = audienceScreenIndex();
  const QList<AudienceScreen> screens = audienceScreenList();
  v.displayLabels = displayLabel(screens);
  v.displayCount = static_cast<int>(screens.size());
  v.remoteQueueEnabled = remoteQueueEnabled();
  v.recoveryStatus = recoveryStatus();
  return kolo::tonight_bar::tonightBarRows(v);
}

}  // namespace kolo::qtquick

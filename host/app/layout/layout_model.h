// The fixed geometry of the operator windows: window sizes, the base grid,
// column widths and weights, panel, deck, dialog, soundboard and equaliser
// metrics. Published to Qt Quick as "layout"; every value is constant, and
// its int or real type is part of what the windows compute with.
#pragma once

#include <QObject>

namespace kolo::qtquick {

class KoloQtQuickLayoutModel : public QObject {
  Q_OBJECT
  Q_PROPERTY(double standardDialogWindowScale READ standardDialogWindowScale CONSTANT)
  Q_PROPERTY(int standardDialogMinWidth READ standardDialogMinWidth CONSTANT)
  Q_PROPERTY(int standardDialogMinHeight READ standardDialogMinHeight CONSTANT)
  Q_PROPERTY(double higMacDefaultTextPointSize READ higMacDefaultTextPointSize CONSTANT)
  Q_PROPERTY(double higMacMinimumTextPointSize READ higMacMinimumTextPointSize CONSTANT)
  Q_PROPERTY(double higMacDefaultControlSize READ higMacDefaultControlSize CONSTANT)
  Q_PROPERTY(double higMacMinimumControlSize READ higMacMinimumControlSize CONSTANT)
  Q_PROPERTY(double higFocusedTaskDialogTextEmWidth READ higFocusedTaskDialogTextEmWidth CONSTANT)
  Q_PROPERTY(double higComfortableDialogTextEmWidth READ higComfortableDialogTextEmWidth CONSTANT)
  Q_PROPERTY(double higDataDialogTextEmWidth READ higDataDialogTextEmWidth CONSTANT)
  Q_PROPERTY(int operatorMinWidth READ operatorMinWidth CONSTANT)
  Q_PROPERTY(int operatorMinHeight READ operatorMinHeight CONSTANT)
  Q_PROPERTY(int defaultWidth READ defaultWidth CONSTANT)
  Q_PROPERTY(int defaultHeight READ defaultHeight CONSTANT)
  Q_PROPERTY(int audienceWindowMinWidth READ audienceWindowMinWidth CONSTANT)
  Q_PROPERTY(int audienceWindowMinHeight READ audienceWindowMinHeight CONSTANT)
  Q_PROPERTY(int audienceWindowedFallbackWidth READ audienceWindowedFallbackWidth CONSTANT)
  Q_PROPERTY(int audienceWindowedFallbackHeight READ audienceWindowedFallbackHeight CONSTANT)
  Q_PROPERTY(double grid READ grid CONSTANT)
  Q_PROPERTY(double columnPadding READ columnPadding CONSTANT)
  Q_PROPERTY(double compactPadding READ compactPadding CONSTANT)
  Q_PROPERTY(double topTransportGapBefore READ topTransportGapBefore CONSTANT)
  Q_PROPERTY(double topTransportCardHeight READ topTransportCardHeight CONSTANT)
  Q_PROPERTY(double nativeMenuBarHeight READ nativeMenuBarHeight CONSTANT)
  Q_PROPERTY(double workspaceGapBefore READ workspaceGapBefore CONSTANT)
  Q_PROPERTY(double workspaceDividerThickness READ workspaceDividerThickness CONSTANT)
  Q_PROPERTY(double bottomStatusStripHeight READ bottomStatusStripHeight CONSTANT)
  Q_PROPERTY(double remoteFooterMinimumHeight READ remoteFooterMinimumHeight CONSTANT)
  Q_PROPERTY(double audienceContentPadding READ audienceContentPadding CONSTANT)
  Q_PROPERTY(double audienceTitleHeight READ audienceTitleHeight CONSTANT)
  Q_PROPERTY(double audienceSongHeight READ audienceSongHeight CONSTANT)
  Q_PROPERTY(double audienceUpNextHeight READ audienceUpNextHeight CONSTANT)
  Q_PROPERTY(double audienceUpNextHorizontalPadding READ audienceUpNextHorizontalPadding CONSTANT)
  Q_PROPERTY(double singerColumnMinWidth READ singerColumnMinWidth CONSTANT)
  Q_PROPERTY(double singerColumnDefaultWidth READ singerColumnDefaultWidth CONSTANT)
  Q_PROPERTY(double singerColumnMaxWidth READ singerColumnMaxWidth CONSTANT)
  Q_PROPERTY(double queueColumnMinWidth READ queueColumnMinWidth CONSTANT)
  Q_PROPERTY(double queueColumnWeight READ queueColumnWeight CONSTANT)
  Q_PROPERTY(double playbackColumnMinWidth READ playbackColumnMinWidth CONSTANT)
  Q_PROPERTY(double playbackColumnWeight READ playbackColumnWeight CONSTANT)
  Q_PROPERTY(double playbackKaraokeWeight READ playbackKaraokeWeight CONSTANT)
  Q_PROPERTY(double playbackFillerWeight READ playbackFillerWeight CONSTANT)
  Q_PROPERTY(double playbackUtilityWeight READ playbackUtilityWeight CONSTANT)
  Q_PROPERTY(double playbackPanelCollapsedHeight READ playbackPanelCollapsedHeight CONSTANT)
  Q_PROPERTY(double playbackKaraokeMinHeight READ playbackKaraokeMinHeight CONSTANT)
  Q_PROPERTY(double playbackFillerMinHeight READ playbackFillerMinHeight CONSTANT)
  Q_PROPERTY(double playbackUtilityMinHeight READ playbackUtilityMinHeight CONSTANT)
  Q_PROPERTY(double compactUtilitySwitcherWidth READ compactUtilitySwitcherWidth CONSTANT)
  Q_PROPERTY(double fillerPanelTopPadding READ fillerPanelTopPadding CONSTANT)
  Q_PROPERTY(double fillerPanelBottomPadding READ fillerPanelBottomPadding CONSTANT)
  Q_PROPERTY(double fillerMiniDeckSpacing READ fillerMiniDeckSpacing CONSTANT)
  Q_PROPERTY(double fillerTransportHeight READ fillerTransportHeight CONSTANT)
  Q_PROPERTY(double fillerTransportLaneGap READ fillerTransportLaneGap CONSTANT)
  Q_PROPERTY(double fillerDeckCardHorizontalPadding READ fillerDeckCardHorizontalPadding CONSTANT)
  Q_PROPERTY(double fillerDeckCardVerticalPadding READ fillerDeckCardVerticalPadding CONSTANT)
  Q_PROPERTY(double fillerDeckProgressHeight READ fillerDeckProgressHeight CONSTANT)
  Q_PROPERTY(double fillerDeckMeterHeight READ fillerDeckMeterHeight CONSTANT)
  Q_PROPERTY(double fillerRailCollapsedWidth READ fillerRailCollapsedWidth CONSTANT)
  Q_PROPERTY(double fillerRailExpandedWidth READ fillerRailExpandedWidth CONSTANT)
  Q_PROPERTY(double fillerRailPlaylistWidth READ fillerRailPlaylistWidth CONSTANT)
  Q_PROPERTY(double fillerDialogMinWidth READ fillerDialogMinWidth CONSTANT)
  Q_PROPERTY(double fillerDialogMinHeight READ fillerDialogMinHeight CONSTANT)
  Q_PROPERTY(double fillerDialogRailCollapsedWidth READ fillerDialogRailCollapsedWidth CONSTANT)
  Q_PROPERTY(double fillerDialogRailExpandedWidth READ fillerDialogRailExpandedWidth CONSTANT)
  Q_PROPERTY(double fillerDialogRailPadding READ fillerDialogRailPadding CONSTANT)
  Q_PROPERTY(double fillerDialogDeckSpacing READ fillerDialogDeckSpacing CONSTANT)
  Q_PROPERTY(double fillerDialogDeckCardSpacing READ fillerDialogDeckCardSpacing CONSTANT)
  Q_PROPERTY(double fillerDialogDeckProgressHeight READ fillerDialogDeckProgressHeight CONSTANT)
  Q_PROPERTY(double fillerDialogPlaylistMinHeight READ fillerDialogPlaylistMinHeight CONSTANT)
  Q_PROPERTY(double soundboardTileMinWidth READ soundboardTileMinWidth CONSTANT)
  Q_PROPERTY(double soundboardTileMaxWidth READ soundboardTileMaxWidth CONSTANT)
  Q_PROPERTY(double soundboardTileMinHeight READ soundboardTileMinHeight CONSTANT)
  Q_PROPERTY(double soundboardTileIconHeight READ soundboardTileIconHeight CONSTANT)
  Q_PROPERTY(double operatorMediaFrameCornerRadius READ operatorMediaFrameCornerRadius CONSTANT)
  Q_PROPERTY(double equalizerCompactHeightThreshold READ equalizerCompactHeightThreshold CONSTANT)
  Q_PROPERTY(double equalizerMeterSpacing READ equalizerMeterSpacing CONSTANT)
  Q_PROPERTY(double equalizerMeterVerticalSpacing READ equalizerMeterVerticalSpacing CONSTANT)
  Q_PROPERTY(double equalizerControlSpacing READ equalizerControlSpacing CONSTANT)
  Q_PROPERTY(double equalizerCompactControlSpacing READ equalizerCompactControlSpacing CONSTANT)
  Q_PROPERTY(double equalizerHeaderMinimumHeight READ equalizerHeaderMinimumHeight CONSTANT)
  Q_PROPERTY(double equalizerCompactHeaderMinimumHeight READ equalizerCompactHeaderMinimumHeight CONSTANT)
  Q_PROPERTY(double equalizerControlsMinimumHeight READ equalizerControlsMinimumHeight CONSTANT)
  Q_PROPERTY(double equalizerCompactControlsMinimumHeight READ equalizerCompactControlsMinimumHeight CONSTANT)
  Q_PROPERTY(double equalizerHeatmapPadding READ equalizerHeatmapPadding CONSTANT)
  Q_PROPERTY(double equalizerHeatmapSpacing READ equalizerHeatmapSpacing CONSTANT)
  Q_PROPERTY(double equalizerHeatmapCellAspectRatio READ equalizerHeatmapCellAspectRatio CONSTANT)
  Q_PROPERTY(int equalizerHeatmapRows READ equalizerHeatmapRows CONSTANT)
  Q_PROPERTY(double equalizerInactiveHeatmapOpacity READ equalizerInactiveHeatmapOpacity CONSTANT)
  Q_PROPERTY(double equalizerActiveHeatmapOpacity READ equalizerActiveHeatmapOpacity CONSTANT)

 public:
  using QObject::QObject;

  double standardDialogWindowScale() const { return 0.82; }
  int standardDialogMinWidth() const { return 960; }
  int standardDialogMinHeight() const { return 560; }
  double higMacDefaultTextPointSize() const { return 13; }
  double higMacMinimumTextPointSize() const { return 10; }
  double higMacDefaultControlSize() const { return 28; }
  double higMacMinimumControlSize() const { return 20; }
  double higFocusedTaskDialogTextEmWidth() const { return 44; }
  double higComfortableDialogTextEmWidth() const { return 52; }
  double higDataDialogTextEmWidth() const { return 64; }
  int operatorMinWidth() const { return 1180; }
  int operatorMinHeight() const { return 720; }
  int defaultWidth() const { return 1280; }
  int defaultHeight() const { return 820; }
  int audienceWindowMinWidth() const { return 320; }
  int audienceWindowMinHeight() const { return 180; }
  int audienceWindowedFallbackWidth() const { return 900; }
  int audienceWindowedFallbackHeight() const { return 600; }
  double grid() const { return 8; }
  double columnPadding() const { return 10; }
  double compactPadding() const { return 6; }
  double topTransportGapBefore() const { return 6; }
  double topTransportCardHeight() const { return 58; }
  double nativeMenuBarHeight() const { return 26; }
  double workspaceGapBefore() const { return 3; }
  double workspaceDividerThickness() const { return 2; }
  double bottomStatusStripHeight() const { return 37; }
  double remoteFooterMinimumHeight() const { return 44; }
  double audienceContentPadding() const { return 48; }
  double audienceTitleHeight() const { return 96; }
  double audienceSongHeight() const { return 72; }
  double audienceUpNextHeight() const { return 72; }
  double audienceUpNextHorizontalPadding() const { return 32; }
  double singerColumnMinWidth() const { return 230; }
  double singerColumnDefaultWidth() const { return 280; }
  double singerColumnMaxWidth() const { return 360; }
  double queueColumnMinWidth() const { return 200; }
  double queueColumnWeight() const { return 250; }
  double playbackColumnMinWidth() const { return 620; }
  double playbackColumnWeight() const { return 550; }
  double playbackKaraokeWeight() const { return 0.38; }
  double playbackFillerWeight() const { return 0.24; }
  double playbackUtilityWeight() const { return 0.38; }
  double playbackPanelCollapsedHeight() const { return 38; }
  double playbackKaraokeMinHeight() const { return 190; }
  double playbackFillerMinHeight() const { return 138; }
  double playbackUtilityMinHeight() const { return 150; }
  double compactUtilitySwitcherWidth() const { return 190; }
  double fillerPanelTopPadding() const { return 8; }
  double fillerPanelBottomPadding() const { return 8; }
  double fillerMiniDeckSpacing() const { return 8; }
  double fillerTransportHeight() const { return 36; }
  double fillerTransportLaneGap() const { return 8; }
  double fillerDeckCardHorizontalPadding() const { return 8; }
  double fillerDeckCardVerticalPadding() const { return 7; }
  double fillerDeckProgressHeight() const { return 6; }
  double fillerDeckMeterHeight() const { return 28; }
  double fillerRailCollapsedWidth() const { return 34; }
  double fillerRailExpandedWidth() const { return 172; }
  double fillerRailPlaylistWidth() const { return 150; }
  double fillerDialogMinWidth() const { return 960; }
  double fillerDialogMinHeight() const { return 560; }
  double fillerDialogRailCollapsedWidth() const { return 40; }
  double fillerDialogRailExpandedWidth() const { return 240; }
  double fillerDialogRailPadding() const { return 10; }
  double fillerDialogDeckSpacing() const { return 12; }
  double fillerDialogDeckCardSpacing() const { return 6; }
  double fillerDialogDeckProgressHeight() const { return 6; }
  double fillerDialogPlaylistMinHeight() const { return 170; }
  double soundboardTileMinWidth() const { return 104; }
  double soundboardTileMaxWidth() const { return 150; }
  double soundboardTileMinHeight() const { return 58; }
  double soundboardTileIconHeight() const { return 22; }
  double operatorMediaFrameCornerRadius() const { return 10; }
  double equalizerCompactHeightThreshold() const { return 220; }
  double equalizerMeterSpacing() const { return 2; }
  double equalizerMeterVerticalSpacing() const { return 5; }
  double equalizerControlSpacing() const { return 10; }
  double equalizerCompactControlSpacing() const { return 6; }
  double equalizerHeaderMinimumHeight() const { return 24; }
  double equalizerCompactHeaderMinimumHeight() const { return 20; }
  double equalizerControlsMinimumHeight() const { return 52; }
  double equalizerCompactControlsMinimumHeight() const { return 42; }
  double equalizerHeatmapPadding() const { return 10; }
  double equalizerHeatmapSpacing() const { return 2; }
  double equalizerHeatmapCellAspectRatio() const { return 1.1; }
  int equalizerHeatmapRows() const { return 8; }
  double equalizerInactiveHeatmapOpacity() const { return 0.32; }
  double equalizerActiveHeatmapOpacity() const { return 0.55; }

  // Fills the available area of the window's screen, less 20 pixels on every
  // side, with the window and its frame; anything that is not a window on a
  // screen is left alone.
  Q_INVOKABLE void fitDialogToScreen(QObject* object) const;
};

}  // namespace kolo::qtquick

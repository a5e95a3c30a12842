// Area 2: library folders, rebuild and media check with their progress, the
// issues the check found and the common-word search cache.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick

SettingsPane {
    id: pane

    readonly property var library: operatorState.library
    readonly property bool indexing: library.indexing === true
    readonly property bool checking: library.preflightInProgress === true
    readonly property bool loadingSaved: String(library.indexProgressText || "").startsWith("Loading saved library")
    readonly property int percent: library.indexProgressPercent === undefined ? -1 : library.indexProgressPercent
    readonly property var folders: library.mediaFolderSources || []
    readonly property int issueCount: library.preflightIssueCount || 0

    function count(value) { return Number(value || 0).toLocaleString(Qt.locale(), "f", 0) }

    function statusHeading() {
        if (indexing)
            return loadingSaved ? "Loading saved library" : "Rebuilding library"
        if (checking)
            return "Checking media files"
        return percent === 100 ? "Library ready" : "Rebuild interrupted"
    }

    function countsText() {
        if ((library.indexProgressTotal || 0) > 0)
            return count(library.indexProgressProcessed) + " / " + count(library.indexProgressTotal)
                   + " songs in this step"
        return count(library.indexProgressProcessed) + " songs found · discovering files"
    }

    function issuePath(row) {
        return String(row.issue || "").indexOf("CDG") >= 0 ? row.cdgPath || "" : row.mediaPath || ""
    }

    objectName: "mediaSettingsPane"

    SettingsSectionHeader { text: "Library Folders" }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 16

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            ColumnLayout {
                Layout.fillWidth: true
                ThemeText {
                    Layout.fillWidth: true
                    text: "Library folders"
                    font.bold: true
                    font.pixelSize: KoloThemeLibrary.bodyPixelSize
                    color: operatorState.textPrimaryColor
                }
                ThemeText {
                    Layout.fillWidth: true
                    text: "Checked folders are included the next time you choose Rebuild Library."
                    font.pixelSize: KoloThemeLibrary.smallPixelSize
                    color: operatorState.textSecondaryColor
                }
            }
            OperatorButton {
                objectName: "addMediaFolderButton"
                text: "Add Folder"
                Layout.preferredWidth: 124
                enabled: !pane.indexing
                onClicked: pane.dialog.openMediaFolderChooser()
            }
        }

        ListView {
            id: mediaSourceList
            objectName: "mediaSourceList"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.max(150, Math.min(360, contentHeight))
            spacing: 6
            clip: true
            activeFocusOnTab: true
            Accessible.name: "Media folder sources"
            model: pane.folders
            delegate: HoverRow {
                id: folderRow
                required property var modelData
                required property int index
                objectName: "mediaFolderRow" + index
                width: ListView.view.width
                rowIndex: index
                radius: 6
                transparentOddRows: true
                implicitHeight: Math.max(58, folderContent.implicitHeight + 8)
                current: activeFocus
                selected: ListView.isCurrentItem
                Accessible.role: Accessible.ListItem
                Accessible.name: (modelData.active ? "Active media source. " : "Inactive media source. ") + modelData.path

                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.LeftButton
                    onClicked: mediaSourceList.currentIndex = folderRow.index
                }
                RowLayout {
                    id: folderContent
                    anchors.fill: parent
                    anchors.leftMargin: 10
                    anchors.rightMargin: 8
                    spacing: 10
                    OperatorCheckBox {
                        readonly property string help: folderRow.modelData.active
                                                       ? "Remove this folder from the master library"
                                                       : "Merge this folder into the master library"
                        objectName: "mediaFolderActive" + folderRow.index
                        Layout.preferredWidth: 30
                        text: ""
                        checked: folderRow.modelData.active === true
                        enabled: !pane.indexing
                        helpText: help
                        Accessible.name: help + ": " + folderRow.modelData.path
                        onToggled: {
                            const wanted = checked
                            checked = Qt.binding(() => folderRow.modelData.active === true)
                            mediaSourceList.currentIndex = folderRow.index
                            pane.library.setMediaFolderSourceActive(folderRow.modelData.index, wanted)
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        ThemeText {
                            Layout.fillWidth: true
                            text: folderRow.modelData.name || ""
                            font.bold: true
                            font.pixelSize: KoloThemeLibrary.labelPixelSize
                            color: operatorState.textPrimaryColor
                        }
                        ThemeText {
                            Layout.fillWidth: true
                            text: folderRow.modelData.path || ""
                            font.pixelSize: KoloThemeLibrary.captionPixelSize
                            color: pane.dialog ? pane.dialog.fileItemColor : operatorState.textSecondaryColor
                        }
                    }
                    OperatorButton {
                        objectName: "mediaFolderRemove" + folderRow.index
                        commandIcon: "X"
                        commandText: "Remove"
                        commandLabelMode: "icon"
                        helpText: "Remove media folder"
                        Layout.preferredHeight: 34
                        Layout.preferredWidth: typeof uiSmokeMode !== "undefined" && uiSmokeMode === true ? 110 : 34
                        enabled: !pane.indexing
                        onClicked: {
                            mediaSourceList.currentIndex = folderRow.index
                            pane.library.removeMediaFolderSource(folderRow.modelData.index)
                        }
                    }
                }
            }

            ThemeText {
                objectName: "mediaFolderEmptyText"
                anchors.centerIn: parent
                width: Math.min(440, parent.width - 48)
                visible: pane.folders.length === 0
                horizontalAlignment: Text.AlignHCenter
                text: "Add a folder to build the master media list."
                color: operatorState.textSecondaryColor
            }
        }
    }

    RowLayout {
        spacing: 10
        OperatorButton {
            objectName: "rebuildLibraryButton"
            Layout.preferredWidth: 152
            text: pane.indexing ? (pane.loadingSaved ? "Loading…" : "Rebuilding…") : "Rebuild Library"
            enabled: !pane.indexing && (pane.library.activeMediaFolderSourceCount || 0) > 0
            onClicked: pane.library.rebuildActiveMediaFolders(true)
        }
        OperatorButton {
            objectName: "checkMediaButton"
            Layout.preferredWidth: 148
            text: "Check Media"
            enabled: !pane.indexing && !pane.checking && (pane.library.songCount || 0) > 0
            onClicked: pane.library.runPreflight()
        }
    }

    Rectangle {
        id: libraryRebuildStatus
        objectName: "libraryRebuildStatus"
        Layout.fillWidth: true
        visible: pane.indexing || pane.checking || pane.percent >= 0
        implicitHeight: statusColumn.implicitHeight + 28
        radius: 8
        color: operatorState.surfaceColor
        border.width: 1
        border.color: operatorState.textSecondaryColor

        ColumnLayout {
            id: statusColumn
            anchors.fill: parent
            anchors.margins: 14
            spacing: 8
            RowLayout {
                Layout.fillWidth: true
                ThemeText {
                    objectName: "libraryRebuildHeading"
                    Layout.fillWidth: true
                    text: pane.statusHeading()
                    font.bold: true
                    color: operatorState.textPrimaryColor
                }
                ThemeText {
                    objectName: "libraryRebuildPercentage"
                    visible: pane.indexing || pane.percent === 100
                    text: pane.indexing ? "Estimated " + Math.max(0, pane.percent) + "%" : "100%"
                    color: operatorState.textPrimaryColor
                }
            }
            ProgressBar {
                objectName: "libraryRebuildProgress"
                Layout.fillWidth: true
                from: 0
                to: 100
                value: Math.max(0, pane.percent)
                indeterminate: pane.checking && !pane.indexing
                Accessible.name: "Library rebuild progress"
            }
            ThemeText {
                objectName: "libraryRebuildStage"
                Layout.fillWidth: true
                wrapMode: Text.WrapAnywhere
                text: pane.checking && !pane.indexing ? pane.library.preflightSummary || ""
                                                      : pane.library.indexProgressText || ""
                color: operatorState.textSecondaryColor
            }
            ThemeText {
                objectName: "libraryRebuildCounts"
                Layout.fillWidth: true
                visible: pane.indexing
                text: pane.countsText()
                color: operatorState.textSecondaryColor
            }
        }
    }

    SettingsSectionHeader { text: "Indexing" }

    ThemeText {
        Layout.fillWidth: true
        text: "Kolo loads the saved library cache. No startup or background scans run. After changing folders or files, choose Rebuild Library to update the cache. Check Media runs only when requested."
        color: operatorState.textSecondaryColor
    }

    SettingsSectionHeader { text: "Media Issues" }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 12
        ThemeText {
            objectName: "mediaIssueSummary"
            Layout.fillWidth: true
            text: pane.issueCount === 0 && !pane.checking ? "No issues found." : pane.library.preflightSummary || ""
            color: pane.issueCount > 0 ? operatorState.themeTextColor("#ffb86b") : operatorState.textSecondaryColor
        }
        ListView {
            objectName: "settingsMediaIssueList"
            Layout.fillWidth: true
            Layout.preferredHeight: 160
            visible: pane.issueCount > 0
            spacing: 6
            clip: true
            ScrollBar.vertical: ScrollBar {}
            model: pane.library.preflightIssueRows || []
            delegate: HoverRow {
                id: issueRow
                required property var modelData
                required property int index
                width: ListView.view.width
                rowIndex: index
                radius: 6
                implicitHeight: Math.max(66, issueContent.implicitHeight + 18)
                RowLayout {
                    id: issueContent
                    anchors.fill: parent
                    anchors.margins: 9
                    spacing: 10
                    Rectangle {
                        Layout.preferredWidth: 6
                        Layout.fillHeight: true
                        radius: 3
                        color: "#e76f51"
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        ThemeText {
                            Layout.fillWidth: true
                            text: issueRow.modelData.issue || ""
                            font.bold: true
                            font.pixelSize: KoloThemeLibrary.labelPixelSize
                            color: operatorState.themeTextColor("#ffb4a2")
                        }
                        ThemeText {
                            Layout.fillWidth: true
                            text: (issueRow.modelData.title || "Untitled")
                                  + (issueRow.modelData.artist ? " - " + issueRow.modelData.artist : "")
                            color: operatorState.textPrimaryColor
                        }
                        ThemeText {
                            objectName: "mediaIssuePath" + issueRow.index
                            Layout.fillWidth: true
                            text: pane.issuePath(issueRow.modelData)
                            font.family: KoloThemeLibrary.monospaceFont
                            font.pixelSize: KoloThemeLibrary.captionPixelSize
                            color: pane.dialog ? pane.dialog.fileItemColor : operatorState.textSecondaryColor
                        }
                    }
                    OperatorButton {
                        text: "Open Folder"
                        Layout.preferredWidth: 104
                        onClicked: pane.library.revealPreflightIssue(issueRow.index)
                    }
                }
            }
        }
    }

    SettingsSectionHeader { text: "Search Acceleration" }

    // Each commit saves the settings and rebuilds the word cache, so the row
    // waits for the knob to be let go.
    SettingsSliderRow {
        label: "Common-word cache size"
        minimumValue: operatorState.commonSearchCacheMinimumWords || 0
        maximumValue: operatorState.commonSearchCacheMaximumWords || 0
        currentValue: operatorState.commonSearchCacheWordLimit || 0
        valueText: currentValue + " words"
        normalizeValue: value => Math.round(value / 100) * 100
        commitWhileMoving: false
        commitValue: value => operatorState.commonSearchCacheWordLimit = value
    }

    RowLayout {
        Layout.fillWidth: true
        ThemeText {
            objectName: "commonSearchCacheStatus"
            Layout.fillWidth: true
            text: operatorState.commonSearchCacheStatus || ""
            color: operatorState.textSecondaryColor
        }
        OperatorButton {
            objectName: "rebuildCommonSearchCacheButton"
            text: "Rebuild Cache"
            Layout.preferredWidth: 116
            helpText: "Rebuild the filename search cache."
            enabled: !pane.indexing
            onClicked: operatorState.rebuildCommonSearchCache()
        }
    }
}

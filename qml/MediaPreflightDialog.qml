// The "Kolo Media Preflight" window: one row per problem the library's media
// check found, a way to run it again and to open an affected song's folder.
// Rows, texts and operations are the library controller's.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick
import "components/AccessibleListKeys.js" as AccessibleListKeys
import "preflight"

OperatorDialogWindow {
    id: preflightWindow

    readonly property var library: operatorState.library
    readonly property int preflightMaximumAutoWidth: Math.round(2 * dialogMargin + 52 * KoloThemeLibrary.labelPixelSize)
    readonly property int preflightMaximumAutoHeight: Math.round(2 * dialogMargin + 112
                                                                 + 24 * KoloThemeLibrary.labelPixelSize)
    readonly property color fileItemColor: KoloThemeLibrary.fileItemColor
    readonly property var issueRows: library.preflightIssueRows || []
    readonly property int issueCount: library.preflightIssueCount || 0
    readonly property bool checking: library.preflightInProgress === true

    readonly property alias issueList: issueList

    title: "Kolo Media Preflight"
    height: 560
    minimumHeight: 420
    maximumAutoWidth: preflightMaximumAutoWidth
    maximumAutoHeight: preflightMaximumAutoHeight
    color: operatorState.canvasColor
    visible: library.preflightIssuesVisible === true

    onDismissRequested: library.hidePreflightIssues()

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: preflightWindow.dialogMargin
        spacing: 10

        DialogHeader {
            title: "Media Issues"
            onCloseRequested: preflightWindow.library.hidePreflightIssues()

            OperatorButton {
                objectName: "mediaPreflightRunAgain"
                width: 94
                text: "Run Again"
                enabled: !preflightWindow.checking && preflightWindow.library.indexing !== true
                onClicked: preflightWindow.library.runPreflight()
            }
        }

        ThemeText {
            objectName: "mediaPreflightSummary"
            Layout.fillWidth: true
            text: String(preflightWindow.library.preflightSummary || "")
            color: preflightWindow.issueCount > 0 ? operatorState.themeTextColor("#ffb86b")
                                                  : operatorState.textSecondaryColor
            font.pixelSize: KoloThemeLibrary.scaledPixelSize(13, "small")
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ListView {
                id: issueList
                objectName: "mediaPreflightIssueList"
                anchors.fill: parent
                spacing: 4
                clip: true
                activeFocusOnTab: true
                cacheBuffer: Math.max(2 * height, 240)
                model: preflightWindow.issueRows
                ScrollBar.vertical: ScrollBar {}

                // Return is taken even without a current row; keypad Enter is not Return.
                Keys.onPressed: function(event) {
                    if (event.key === Qt.Key_Return) {
                        if (issueList.currentIndex >= 0)
                            preflightWindow.library.revealPreflightIssue(issueList.currentIndex)
                        event.accepted = true
                        return
                    }
                    AccessibleListKeys.handleNavigation(issueList, event)
                }

                delegate: PreflightIssueRow {
                    list: issueList
                    library: preflightWindow.library
                    fileItemColor: preflightWindow.fileItemColor
                }
            }

            ThemeText {
                objectName: "mediaPreflightEmpty"
                anchors.centerIn: parent
                visible: !preflightWindow.checking && preflightWindow.issueCount === 0
                text: "No media issues"
                color: operatorState.textSecondaryColor
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(16, "small")
            }
        }
    }
}

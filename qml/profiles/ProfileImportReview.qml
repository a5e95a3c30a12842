// The review of a profile file before import: what the preflight said, what
// the file holds, and the import choices it allows.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick
import "ProfileImportStage.js" as ImportStage

Rectangle {
    id: review

    required property var window
    property bool dragHovering: false

    readonly property bool valid: window.pendingImportValid
    readonly property bool hasMessage: window.pendingImportMessage !== ""

    visible: window.pendingImportPath !== "" || hasMessage || dragHovering
    color: dragHovering ? operatorState.selectionColor : operatorState.raisedColor
    radius: 7
    border.width: window.pendingImportPath !== "" || dragHovering ? 1 : 0
    border.color: valid ? operatorState.playbackGoColor
                        : hasMessage ? operatorState.playbackNoGoColor : operatorState.borderColor
    implicitHeight: importReviewContent.implicitHeight + 24

    ColumnLayout {
        id: importReviewContent
        objectName: "importReviewContent"
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8

        ThemeText {
            objectName: "importReviewHeading"
            Layout.fillWidth: true
            text: review.dragHovering ? "Drop profile file to preflight" : "Import profile"
            font.bold: true
            font.pixelSize: KoloThemeLibrary.scaledPixelSize(15, "small")
            color: operatorState.textPrimaryColor
        }
        ThemeText {
            objectName: "importReviewMessage"
            Layout.fillWidth: true
            text: review.hasMessage ? review.window.pendingImportMessage
                                    : "Choose or drop a .kolo-profile.json file. Kolo checks it before importing."
            font.pixelSize: KoloThemeLibrary.scaledPixelSize(13, "small")
            color: review.valid ? operatorState.textPrimaryColor
                                : review.hasMessage ? operatorState.themeTextColor(operatorState.playbackNoGoColor)
                                                    : operatorState.textSecondaryColor
        }
        ThemeText {
            objectName: "importReviewSummary"
            Layout.fillWidth: true
            visible: review.valid
            text: ImportStage.summary({ fileName: review.window.pendingImportFileName,
                                        name: review.window.pendingImportName,
                                        venueCount: review.window.pendingImportVenueCount,
                                        singerCount: review.window.pendingImportSingerCount,
                                        isProtected: review.window.pendingImportProtected })
            font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
            color: review.window.fileItemColor
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            Item {
                Layout.fillWidth: true
            }
            OperatorButton {
                objectName: "cancelImportButton"
                Layout.preferredWidth: 112
                text: "Cancel Import"
                onClicked: review.window.clearProfileImport()
            }
            OperatorButton {
                objectName: "createImportButton"
                Layout.preferredWidth: 112
                selected: true
                text: "Create New"
                enabled: review.valid && review.window.pendingImportCanCreateNew
                onClicked: review.window.requestCreateProfileImport()
            }
            OperatorButton {
                objectName: "replaceImportButton"
                Layout.preferredWidth: 142
                text: "Replace Selected"
                enabled: review.valid && review.window.pendingImportCanReplace
                onClicked: review.window.replaceProfileImport()
            }
        }
    }
}

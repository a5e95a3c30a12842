// Read-only preview of the operator's fonts and theme: the resolved font
// families, every installed family, and sample cards bound live to the
// operator state. Nothing here writes a setting.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Window
import KoloQtQuick

OperatorDialogWindow {
    id: dialog

    readonly property int previewMargin: 24
    readonly property int sectionGap: 18
    readonly property int fontRailWidth: 270
    readonly property color previewSurface: operatorState.surfaceColor
    readonly property color previewRaised: operatorState.raisedColor
    readonly property color previewSunken: operatorState.sunkenSurfaceColor
    readonly property var resolvedRoles: [
        { "role": "Body", "family": KoloThemeLibrary.bodyFont },
        { "role": "Title", "family": KoloThemeLibrary.titleFont },
        { "role": "Mono", "family": KoloThemeLibrary.monospaceFont }
    ]
    readonly property var tableCells: ["Singer", "Length", "Last", "Entered", "Morgan", "03:42", "9:14 PM", "9:22 PM",
        "Dana Whitlow", "04:05", "8:51 PM", "9:28 PM", "Taylor", "02:58", "New", "9:35 PM"]
    readonly property var statusChips: [
        { "label": "Ready", "color": statusColor("ready", "#2E9F65") },
        { "label": "Warning", "color": statusColor("warning", "#D29922") },
        { "label": "Danger", "color": statusColor("danger", "#D33F3F") }
    ]

    function statusColor(key, fallback) {
        const colors = operatorState.statusColors
        return colors && colors[key] ? colors[key] : fallback
    }

    function listEntry(list, index, fallback) {
        return list && list.length > index && list[index] !== undefined ? list[index] : fallback
    }

    // The first non-blank line of the first audience text, trimmed.
    function audienceSampleText() {
        const fields = operatorState.audienceTextFields
        const lines = String(listEntry(fields, 0, "") || "").split("\n")
        for (let i = 0; i < lines.length; ++i) {
            const line = lines[i].trim()
            if (line !== "")
                return line
        }
        return "Welcome singers"
    }

    objectName: "typographyPreviewWindow"
    title: "Kolo Typography Preview"
    width: Math.max(780, Math.floor(Screen.desktopAvailableWidth * 0.7 + 0.5))
    height: Math.max(560, Math.floor(Screen.desktopAvailableHeight * 0.78 + 0.5))
    minimumWidth: 780
    minimumHeight: 560

    // Every way of closing asks as Esc does; hidden without touching the
    // owner's binding of the visibility.
    onDismissRequested: hide()

    component PreviewText: ThemeText {
        color: operatorState.textPrimaryColor
        font.pixelSize: KoloThemeLibrary.labelPixelSize
    }

    Rectangle {
        anchors.fill: parent
        color: operatorState.canvasColor

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: dialog.previewMargin
            spacing: dialog.sectionGap

            DialogHeader {
                title: "Typography Preview"
                Layout.fillWidth: true
                onCloseRequested: dialog.dismissRequested()
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 14
                PreviewText {
                    Layout.fillWidth: true
                    text: "Body: " + KoloThemeLibrary.bodyFont
                    color: operatorState.textSecondaryColor
                    elide: Text.ElideNone
                }
                PreviewText {
                    Layout.fillWidth: true
                    text: "Title: " + KoloThemeLibrary.titleFont
                    color: operatorState.textSecondaryColor
                    elide: Text.ElideNone
                }
                PreviewText {
                    objectName: "typographySummarySize"
                    Layout.preferredWidth: 72
                    text: operatorState.applicationFontSize + " px"
                    font.bold: true
                    horizontalAlignment: Text.AlignRight
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 0

                Rectangle {
                    Layout.preferredWidth: dialog.fontRailWidth
                    Layout.fillHeight: true
                    color: dialog.previewSurface
                    radius: 8
                    border.width: 1
                    border.color: operatorState.borderColor

                    ColumnLayout {
                        anchors.fill: parent
                        anchors.margins: 14
                        spacing: 10

                        PreviewText {
                            Layout.fillWidth: true
                            text: "Fonts"
                            font.bold: true
                            font.pixelSize: KoloThemeLibrary.sectionTitlePixelSize
                        }
                        PreviewText {
                            text: "Resolved roles"
                            color: operatorState.textSecondaryColor
                            font.pixelSize: KoloThemeLibrary.captionPixelSize
                        }
                        Repeater {
                            model: dialog.resolvedRoles
                            Rectangle {
                                required property var modelData
                                Layout.fillWidth: true
                                Layout.preferredHeight: 42
                                color: operatorState.sunkenSurfaceColor
                                radius: 6
                                border.width: 1
                                border.color: operatorState.borderColor
                                RowLayout {
                                    anchors.fill: parent
                                    anchors.leftMargin: 10
                                    anchors.rightMargin: 10
                                    spacing: 8
                                    PreviewText {
                                        Layout.preferredWidth: 42
                                        text: modelData.role
                                        color: operatorState.textSecondaryColor
                                        font.bold: true
                                        font.pixelSize: KoloThemeLibrary.captionPixelSize
                                    }
                                    PreviewText {
                                        Layout.fillWidth: true
                                        text: modelData.family
                                        elide: Text.ElideNone
                                        font.family: modelData.family
                                    }
                                }
                            }
                        }
                        Rectangle {
                            Layout.fillWidth: true
                            Layout.preferredHeight: 2
                            color: operatorState.borderColor
                            opacity: 0.8
                        }
                        PreviewText {
                            text: "Installed fonts"
                            color: operatorState.textSecondaryColor
                            font.pixelSize: KoloThemeLibrary.captionPixelSize
                        }
                        ListView {
                            id: fontList
                            objectName: "fontList"
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            spacing: 4
                            clip: true
                            model: KoloThemeLibrary.availableFonts
                            ScrollBar.vertical: ScrollBar {}
                            delegate: Rectangle {
                                id: fontEntry
                                required property string modelData
                                readonly property bool activeFont: modelData === KoloThemeLibrary.bodyFont
                                    || modelData === KoloThemeLibrary.titleFont
                                    || modelData === KoloThemeLibrary.monospaceFont
                                width: fontList.width - 8
                                height: Math.max(30, entryText.implicitHeight + 8)
                                radius: 5
                                color: activeFont ? operatorState.selectionColor : "transparent"
                                border.width: activeFont ? 1 : 0
                                border.color: operatorState.accentColor
                                ThemeText {
                                    id: entryText
                                    anchors.left: parent.left
                                    anchors.right: parent.right
                                    anchors.leftMargin: 8
                                    anchors.rightMargin: 8
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: fontEntry.modelData
                                    elide: Text.ElideNone
                                    font.family: fontEntry.modelData
                                    font.pixelSize: KoloThemeLibrary.captionPixelSize
                                    color: fontEntry.activeFont ? operatorState.surfaceTextColor(fontEntry.color)
                                                                : operatorState.textPrimaryColor
                                }
                            }
                        }
                    }
                }

                Rectangle {
                    objectName: "typographyDivider"
                    Layout.preferredWidth: 3
                    Layout.fillHeight: true
                    Layout.leftMargin: 18
                    Layout.rightMargin: 18
                    color: operatorState.accentColor
                    opacity: 0.78
                    radius: 2
                }

                ScrollView {
                    id: previewScroll
                    objectName: "previewScroll"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    contentWidth: availableWidth

                    TypographyPreviewCards {
                        width: Math.max(720, previewScroll.availableWidth)
                        preview: dialog
                    }
                }
            }
        }
    }
}

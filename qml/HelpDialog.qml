// The help guide: the chapters on the left, the chosen chapter with all its
// sections on the right, one of them optionally highlighted. Nothing of it
// is saved.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Window
import KoloQtQuick

OperatorDialogWindow {
    id: helpWindow

    property int selectedChapter: 0
    property int selectedSection: -1
    readonly property int helpBaseFontSize: KoloThemeLibrary.scaledPixelSize(15, "body")
    readonly property var chapters: KoloHelpLibrary.chapters
    readonly property var activeChapter: selectedChapter >= 0 && selectedChapter < chapters.length
        ? chapters[selectedChapter] : ({ title: "", summary: "", sections: [] })

    function showTopic(chapterIndex, sectionIndex) {
        selectedChapter = Math.max(0, Math.min(chapterIndex, chapters.length - 1))
        selectedSection = sectionIndex === undefined ? -1 : sectionIndex
        setVisible(true)
        Qt.callLater(function() {
            helpWindow.raise()
            helpWindow.requestActivate()
            if (contentScroll.contentItem)
                contentScroll.contentItem.contentY = 0
        })
    }

    // A see-through row shows the column's surface, so its text is judged
    // against that surface rather than against transparent black.
    function rowTextColor(face) {
        return operatorState.surfaceTextColor(face.a > 0 ? face : operatorState.sunkenSurfaceColor)
    }

    title: "Kolo Help"
    width: Math.min(1080, Screen.desktopAvailableWidth - 80)
    height: Math.min(720, Screen.desktopAvailableHeight - 80)
    minimumWidth: 760
    minimumHeight: 520

    // Shown and hidden through the slot: an assignment would cut the host's
    // binding of visible.
    onDismissRequested: setVisible(false)

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: helpWindow.dialogMargin
        spacing: 10

        DialogHeader {
            title: "Kolo Help"
            Layout.fillWidth: true
            onCloseRequested: helpWindow.setVisible(false)

            OperatorButton {
                text: "Appearance"
                helpText: "Open font and text-size settings."
                onClicked: {
                    operatorState.settingsPaneIndex = 14
                    operatorState.showSettingsDialog()
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 12

            OperatorSurface {
                Layout.preferredWidth: Math.max(170, 0.2 * helpWindow.width)
                Layout.maximumWidth: Math.max(190, 0.24 * helpWindow.width)
                Layout.fillHeight: true
                tone: "sunken"
                cornerRadius: 8
                drawTrim: true

                ListView {
                    id: chapterList
                    anchors.fill: parent
                    anchors.margins: 8
                    clip: true
                    model: helpWindow.chapters
                    currentIndex: helpWindow.selectedChapter
                    spacing: 4

                    delegate: HoverRow {
                        id: chapterDelegate

                        required property int index
                        required property var modelData

                        rowIndex: index
                        selected: ListView.isCurrentItem
                        current: ListView.isCurrentItem
                        transparentOddRows: true
                        evenColor: "transparent"
                        width: ListView.view.width
                        height: Math.max(42, chapterTitle.implicitHeight + 20)
                        radius: 6

                        ThemeText {
                            id: chapterTitle
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.leftMargin: 10
                            anchors.rightMargin: 10
                            anchors.verticalCenter: parent.verticalCenter
                            text: chapterDelegate.modelData.title
                            color: helpWindow.rowTextColor(chapterDelegate.color)
                            font.pixelSize: helpWindow.helpBaseFontSize
                            font.bold: chapterDelegate.ListView.isCurrentItem
                            elide: Text.ElideNone
                        }

                        MouseArea {
                            id: chapterMouse
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: {
                                helpWindow.selectedChapter = chapterDelegate.index
                                helpWindow.selectedSection = -1
                            }

                            ToolTip.delay: 700
                            ToolTip.text: chapterDelegate.modelData.summary
                            ToolTip.visible: chapterDelegate.rowHovered
                        }
                    }
                }
            }

            OperatorSurface {
                Layout.fillWidth: true
                Layout.fillHeight: true
                tone: "raised"
                cornerRadius: 8
                drawTrim: true

                ScrollView {
                    id: contentScroll
                    anchors.fill: parent
                    anchors.margins: 18
                    clip: true

                    ColumnLayout {
                        width: Math.max(320, contentScroll.availableWidth)
                        spacing: 14

                        ThemeText {
                            Layout.fillWidth: true
                            text: helpWindow.activeChapter.title
                            color: operatorState.textPrimaryColor
                            font.family: KoloThemeLibrary.titleFont
                            font.pixelSize: helpWindow.helpBaseFontSize + 12
                            font.bold: true
                            wrapMode: Text.Wrap
                        }

                        ThemeText {
                            Layout.fillWidth: true
                            text: helpWindow.activeChapter.summary
                            color: operatorState.textSecondaryColor
                            font.pixelSize: helpWindow.helpBaseFontSize + 2
                            wrapMode: Text.Wrap
                        }

                        Repeater {
                            model: helpWindow.activeChapter.sections

                            delegate: OperatorSurface {
                                id: sectionCard

                                required property var modelData
                                required property int index
                                readonly property bool highlighted: index === helpWindow.selectedSection
                                readonly property color highlightedTextColor: operatorState.surfaceTextColor(color)
                                readonly property string example: typeof modelData.example === "string"
                                                                  ? modelData.example : ""

                                Layout.fillWidth: true
                                selected: highlighted
                                tone: highlighted ? "selection" : "canvas"
                                drawMaterial: highlighted
                                drawTrim: highlighted
                                cornerRadius: 7
                                implicitHeight: sectionLayout.implicitHeight + 16
                                color: highlighted ? operatorState.selectionColor : "transparent"
                                border.width: highlighted ? 2 : 0

                                ColumnLayout {
                                    id: sectionLayout
                                    anchors.left: parent.left
                                    anchors.right: parent.right
                                    anchors.top: parent.top
                                    anchors.margins: sectionCard.highlighted ? 8 : 0
                                    spacing: 5

                                    ThemeText {
                                        Layout.fillWidth: true
                                        text: sectionCard.modelData.heading
                                        color: sectionCard.highlighted ? sectionCard.highlightedTextColor
                                                                       : operatorState.textPrimaryColor
                                        font.pixelSize: helpWindow.helpBaseFontSize + 2
                                        font.bold: true
                                        wrapMode: Text.Wrap
                                    }

                                    ThemeText {
                                        Layout.fillWidth: true
                                        text: sectionCard.modelData.body
                                        color: sectionCard.highlighted ? sectionCard.highlightedTextColor
                                                                       : operatorState.textSecondaryColor
                                        font.pixelSize: helpWindow.helpBaseFontSize
                                        lineHeight: 1.16
                                        wrapMode: Text.Wrap
                                    }

                                    OperatorSurface {
                                        Layout.fillWidth: true
                                        visible: sectionCard.example !== ""
                                        tone: "sunken"
                                        cornerRadius: 6
                                        drawTrim: true
                                        implicitHeight: exampleLayout.implicitHeight + 14

                                        ColumnLayout {
                                            id: exampleLayout
                                            anchors.fill: parent
                                            anchors.margins: 7
                                            spacing: 2

                                            ThemeText {
                                                Layout.fillWidth: true
                                                text: "Good example"
                                                color: operatorState.textPrimaryColor
                                                font.pixelSize: Math.max(12, helpWindow.helpBaseFontSize - 2)
                                                font.bold: true
                                                wrapMode: Text.Wrap
                                            }

                                            ThemeText {
                                                Layout.fillWidth: true
                                                text: sectionCard.example
                                                color: operatorState.textSecondaryColor
                                                font.pixelSize: Math.max(12, helpWindow.helpBaseFontSize - 1)
                                                lineHeight: 1.12
                                                wrapMode: Text.Wrap
                                            }
                                        }
                                    }
                                }
                            }
                        }

                        Item {
                            Layout.fillHeight: true
                        }
                    }
                }
            }
        }
    }
}

// The four sample cards of the typography preview: rotation header, dense
// singer table, control states and an audience message. The controls only
// keep their own sample state.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick

ColumnLayout {
    id: cards

    // The preview window, for its surfaces and fixed sample content.
    required property var preview

    spacing: 18

    component CardText: ThemeText {
        color: operatorState.textPrimaryColor
        font.pixelSize: KoloThemeLibrary.labelPixelSize
    }

    component Card: Rectangle {
        Layout.fillWidth: true
        radius: 8
        border.width: 1
        color: cards.preview.previewSurface
        border.color: operatorState.borderColor
    }

    Card {
        objectName: "rotationCard"
        Layout.preferredHeight: 168
        RowLayout {
            anchors.fill: parent
            anchors.margins: 18
            spacing: 24
            ColumnLayout {
                Layout.preferredWidth: 1
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 8
                CardText {
                    Layout.fillWidth: true
                    text: "Tonight's Rotation"
                    font.bold: true
                    font.pixelSize: KoloThemeLibrary.titlePixelSize
                }
                CardText {
                    Layout.fillWidth: true
                    text: "Operator headings, helper copy, and dense row labels use the active theme typography."
                    color: operatorState.textSecondaryColor
                    font.pixelSize: KoloThemeLibrary.bodyPixelSize
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    OperatorButton {
                        text: "Start"
                        prominent: true
                        Layout.preferredWidth: 104
                        Layout.preferredHeight: operatorState.interfaceControlHeight
                    }
                    OperatorButton {
                        text: "Hold"
                        Layout.preferredWidth: 104
                        Layout.preferredHeight: operatorState.interfaceControlHeight
                    }
                    OperatorButton {
                        objectName: "previewNextButton"
                        commandText: "Next"
                        commandIcon: ">|"
                        commandLabelMode: operatorState.commandLabelMode
                        Layout.preferredWidth: 118
                        Layout.preferredHeight: operatorState.interfaceControlHeight
                    }
                    Item { Layout.fillWidth: true }
                }
            }
            Rectangle {
                Layout.preferredWidth: 1
                Layout.fillWidth: true
                Layout.fillHeight: true
                color: cards.preview.previewRaised
                radius: 6
                border.width: 1
                border.color: operatorState.borderColor
                ColumnLayout {
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 8
                    CardText {
                        Layout.fillWidth: true
                        text: "Panel Header"
                        font.bold: true
                        font.pixelSize: operatorState.interfacePanelControlFontSize
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        OperatorComboBox {
                            Layout.fillWidth: true
                            Layout.preferredHeight: operatorState.interfaceControlHeight
                            model: ["Ready", "Away", "Done"]
                        }
                        OperatorButton {
                            text: "Add"
                            prominent: true
                            Layout.preferredWidth: 82
                            Layout.preferredHeight: operatorState.interfaceControlHeight
                        }
                    }
                    CardText {
                        Layout.fillWidth: true
                        text: "Compact controls preview at " + operatorState.interfaceCompactControlFontSize + " px."
                        color: operatorState.textSecondaryColor
                        elide: Text.ElideNone
                        font.pixelSize: operatorState.interfaceCompactControlFontSize
                    }
                }
            }
        }
    }

    Card {
        objectName: "singerTableCard"
        Layout.preferredHeight: 224
        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 18
            spacing: 10
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                CardText {
                    Layout.fillWidth: true
                    text: "Singer Table"
                    font.bold: true
                    font.pixelSize: KoloThemeLibrary.sectionTitlePixelSize
                }
                CardText {
                    text: "Dense row sample"
                    color: operatorState.textSecondaryColor
                    font.pixelSize: KoloThemeLibrary.captionPixelSize
                }
            }
            GridLayout {
                Layout.fillWidth: true
                columns: 4
                rowSpacing: 0
                columnSpacing: 0
                Repeater {
                    model: cards.preview.tableCells
                    Rectangle {
                        id: cell
                        required property string modelData
                        required property int index
                        readonly property bool header: index < 4
                        objectName: "tableCell"
                        Layout.fillWidth: true
                        Layout.preferredWidth: index % 4 === 0 ? 2 : 1
                        Layout.preferredHeight: header ? 34 : Math.max(42, operatorState.applicationFontSize + 20)
                        color: header ? cards.preview.previewRaised
                            : Math.floor(index / 4) % 2 === 0 ? cards.preview.previewSunken : cards.preview.previewSurface
                        border.width: 1
                        border.color: operatorState.borderColor
                        CardText {
                            anchors.fill: parent
                            anchors.leftMargin: 10
                            anchors.rightMargin: 10
                            text: cell.modelData
                            font.bold: cell.header
                            font.pixelSize: cell.header ? operatorState.interfaceCompactControlFontSize
                                                        : Math.max(12, operatorState.applicationFontSize)
                            horizontalAlignment: cell.index % 4 === 0 ? Text.AlignLeft : Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideNone
                        }
                    }
                }
            }
        }
    }

    Card {
        objectName: "controlStatesCard"
        Layout.preferredHeight: 250
        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 18
            spacing: 12
            CardText {
                Layout.fillWidth: true
                text: "Control States"
                font.bold: true
                font.pixelSize: KoloThemeLibrary.sectionTitlePixelSize
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 18
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    OperatorTextField {
                        Layout.fillWidth: true
                        Layout.preferredHeight: operatorState.interfaceControlHeight
                        text: "Search singer or song"
                        readOnly: true
                    }
                    RowLayout {
                        spacing: 10
                        OperatorCheckBox {
                            objectName: "previewShowLabels"
                            text: "Show labels"
                            checked: operatorState.showAreaLabels === true
                            foregroundColor: operatorState.textPrimaryColor
                            Layout.preferredWidth: 160
                        }
                        OperatorSpinBox {
                            objectName: "previewFontSize"
                            from: 14
                            to: 26
                            value: operatorState.applicationFontSize
                            enabled: false
                            Layout.preferredWidth: 112
                            Layout.preferredHeight: operatorState.interfaceControlHeight
                        }
                    }
                    CardText {
                        Layout.fillWidth: true
                        text: "Disabled fields show muted contrast."
                        color: operatorState.textSecondaryColor
                        elide: Text.ElideNone
                        font.pixelSize: KoloThemeLibrary.captionPixelSize
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 10
                        CardText { text: "Volume"; Layout.preferredWidth: 80 }
                        OperatorSlider {
                            Layout.fillWidth: true
                            from: 0
                            to: 100
                            value: 68
                            enabled: false
                        }
                        CardText {
                            text: "68%"
                            color: operatorState.textSecondaryColor
                            horizontalAlignment: Text.AlignRight
                            Layout.preferredWidth: 48
                        }
                    }
                }
                ColumnLayout {
                    Layout.preferredWidth: 360
                    spacing: 10
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        OperatorButton {
                            text: "Save"
                            prominent: true
                            Layout.fillWidth: true
                            Layout.preferredHeight: operatorState.interfaceControlHeight
                        }
                        OperatorButton {
                            text: "Delete"
                            destructive: true
                            Layout.fillWidth: true
                            Layout.preferredHeight: operatorState.interfaceControlHeight
                        }
                        OperatorButton {
                            text: "Disabled"
                            enabled: false
                            Layout.fillWidth: true
                            Layout.preferredHeight: operatorState.interfaceControlHeight
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        Repeater {
                            model: cards.preview.statusChips
                            Rectangle {
                                id: chip
                                required property var modelData
                                objectName: "statusChip"
                                Layout.fillWidth: true
                                Layout.preferredHeight: Math.max(34, chipLabel.implicitHeight + 8)
                                radius: 6
                                color: modelData.color
                                border.width: 1
                                border.color: operatorState.contrastColor(operatorState.borderColor, modelData.color, 2.1)
                                CardText {
                                    id: chipLabel
                                    anchors.centerIn: parent
                                    width: chip.width - 12
                                    text: chip.modelData.label
                                    font.bold: true
                                    font.pixelSize: KoloThemeLibrary.captionPixelSize
                                    color: operatorState.surfaceTextColor(chip.modelData.color)
                                    horizontalAlignment: Text.AlignHCenter
                                    elide: Text.ElideNone
                                }
                            }
                        }
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        Layout.preferredHeight: 70
                        color: operatorState.raisedColor
                        radius: 8
                        border.width: 1
                        border.color: operatorState.borderColor
                        RowLayout {
                            anchors.fill: parent
                            anchors.margins: 10
                            spacing: 8
                            CardText {
                                text: "Toast"
                                color: operatorState.accentColor
                                font.bold: true
                                Layout.preferredWidth: 56
                            }
                            CardText {
                                Layout.fillWidth: true
                                text: "Settings saved and applied to the live preview."
                            }
                        }
                    }
                }
            }
        }
    }

    Rectangle {
        objectName: "audienceCard"
        Layout.fillWidth: true
        Layout.preferredHeight: 176
        radius: 8
        color: "#101522"
        border.width: 1
        border.color: operatorState.accentColor
        RowLayout {
            anchors.fill: parent
            anchors.margins: 18
            spacing: 18
            ColumnLayout {
                Layout.preferredWidth: 250
                Layout.fillHeight: true
                spacing: 8
                CardText {
                    Layout.fillWidth: true
                    text: "Audience Message"
                    color: "#FFFFFF"
                    font.bold: true
                    font.pixelSize: KoloThemeLibrary.sectionTitlePixelSize
                }
                CardText {
                    Layout.fillWidth: true
                    text: "Uses independent presentation sizing."
                    color: "#B9C2D1"
                }
                Item { Layout.fillHeight: true }
            }
            Rectangle {
                id: audienceSample
                Layout.fillWidth: true
                Layout.fillHeight: true
                radius: 8
                color: cards.preview.listEntry(operatorState.audienceTextBackgroundColors, 0, "transparent")
                border.width: 2
                border.color: cards.preview.listEntry(operatorState.audienceTextBorderColors, 0, "transparent")
                // Drawn as the audience window draws it: the application font, not the theme's.
                Text {
                    objectName: "audienceSampleText"
                    anchors.centerIn: parent
                    width: audienceSample.width - 34
                    height: audienceSample.height - 24
                    textFormat: Text.PlainText
                    text: cards.preview.audienceSampleText()
                    color: cards.preview.listEntry(operatorState.audienceTextColors, 0, "#FFFFFF")
                    font.bold: true
                    font.pixelSize: Math.min(Number(cards.preview.listEntry(operatorState.audienceTextFieldFontSizes, 0, 42)), 42)
                    fontSizeMode: Text.Fit
                    minimumPixelSize: 18
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideNone
                }
            }
        }
    }
}

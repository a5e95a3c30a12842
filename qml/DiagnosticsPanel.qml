// How the machine and the program run: the diagnostics rows, the disk probe
// and the timing table. The window keeps only its tab and list positions.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick
import "admin/DiagnosticsRules.js" as DiagnosticsRules
import "components/AccessibleListKeys.js" as AccessibleListKeys

OperatorDialogWindow {
    id: diagnosticsWindow

    component DiagnosticsTabButton: TabButton {
        id: tabControl
        Accessible.name: "Show " + text + " diagnostics"
        ToolTip.visible: hovered
        ToolTip.delay: 700
        ToolTip.text: "Show " + text + " diagnostics."
        contentItem: ThemeText {
            text: tabControl.text
            font: tabControl.font
            color: operatorState.textPrimaryColor
            wrapMode: Text.NoWrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: 0
            border.width: 0
            color: tabControl.checked ? operatorState.selectionColor : operatorState.surfaceColor
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 2
                color: operatorState.chromeTrimColor
                visible: tabControl.checked
            }
        }
    }

    component ProbeMetric: ColumnLayout {
        required property string title
        required property string hero
        spacing: 1
        Layout.fillWidth: true
        ThemeText {
            text: parent.title
            color: operatorState.textSecondaryColor
            font.pixelSize: KoloThemeLibrary.scaledPixelSize(11, "caption")
            elide: Text.ElideNone
        }
        ThemeText {
            text: parent.hero
            font.bold: true
            font.family: KoloThemeLibrary.monospaceFont
            color: operatorState.textPrimaryColor
            font.pixelSize: KoloThemeLibrary.scaledPixelSize(17, "small")
            elide: Text.ElideNone
            Layout.fillWidth: true
        }
    }

    component TimingHeader: ThemeText {
        color: operatorState.textSecondaryColor
        font.bold: true
        font.pixelSize: KoloThemeLibrary.scaledPixelSize(11, "caption")
        elide: Text.ElideNone
    }

    component TimingCell: ThemeText {
        color: operatorState.textPrimaryColor
        font.family: KoloThemeLibrary.monospaceFont
        font.pixelSize: KoloThemeLibrary.scaledPixelSize(11, "caption")
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideNone
        Layout.alignment: Qt.AlignVCenter
    }

    readonly property var statusRows: operatorState.diagnosticsStatusRows || []
    readonly property var timingRows: operatorState.timingRows || []
    readonly property bool probeRunning: operatorState.performanceProbeRunning === true

    title: "Kolo Diagnostics"
    height: 520
    minimumHeight: 380
    color: operatorState.canvasColor
    visible: operatorState.diagnosticsVisible === true

    onDismissRequested: operatorState.hideDiagnostics()

    Rectangle {
        anchors.fill: parent
        color: operatorState.canvasColor

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: diagnosticsWindow.dialogMargin
            spacing: 10

            DialogHeader {
                title: "Diagnostics"
                Layout.fillWidth: true
                onCloseRequested: operatorState.hideDiagnostics()

                OperatorButton {
                    text: "Write Dump"
                    Layout.preferredWidth: 96
                    onClicked: operatorState.writeDiagnosticDump()
                }
                OperatorButton {
                    text: "Open Logs"
                    Layout.preferredWidth: 92
                    onClicked: operatorState.openDiagnosticsFolder()
                }
                OperatorButton {
                    text: "Refresh"
                    Layout.preferredWidth: 82
                    onClicked: operatorState.refreshDiagnostics()
                }
            }

            TabBar {
                id: diagnosticsTabs
                background: null
                Layout.fillWidth: true
                DiagnosticsTabButton { text: "Status" }
                DiagnosticsTabButton { text: "Timings" }
            }

            StackLayout {
                currentIndex: diagnosticsTabs.currentIndex
                Layout.fillWidth: true
                Layout.fillHeight: true

                ListView {
                    id: diagnosticsList
                    model: diagnosticsWindow.statusRows
                    clip: true
                    spacing: 3
                    activeFocusOnTab: true
                    cacheBuffer: Math.max(240, 2 * height)
                    Keys.onPressed: function(event) { AccessibleListKeys.handleNavigation(diagnosticsList, event) }

                    delegate: HoverRow {
                        id: statusRow
                        required property var modelData
                        required property int index
                        width: ListView.view.width
                        radius: 5
                        rowIndex: index
                        selected: ListView.isCurrentItem
                        current: ListView.isCurrentItem
                        height: Math.max(58, statusCells.implicitHeight + 18)

                        function field(key) {
                            const value = modelData ? modelData[key] : undefined
                            return value === undefined || value === null ? "" : String(value)
                        }

                        RowLayout {
                            id: statusCells
                            anchors.fill: parent
                            anchors.margins: 9
                            spacing: 12

                            ThemeText {
                                text: statusRow.field("section")
                                font.bold: true
                                color: operatorState.textSecondaryColor
                                font.pixelSize: KoloThemeLibrary.scaledPixelSize(11, "caption")
                                elide: Text.ElideNone
                                Layout.preferredWidth: 116
                            }
                            ColumnLayout {
                                spacing: 1
                                Layout.preferredWidth: 190
                                ThemeText {
                                    text: statusRow.field("name")
                                    font.bold: true
                                    color: operatorState.textPrimaryColor
                                    font.pixelSize: KoloThemeLibrary.scaledPixelSize(13, "small")
                                    elide: Text.ElideNone
                                    Layout.fillWidth: true
                                }
                                ThemeText {
                                    text: statusRow.field("value")
                                    color: operatorState.themeTextColor(operatorState.accentColor)
                                    font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
                                    elide: Text.ElideNone
                                    Layout.fillWidth: true
                                }
                            }
                            ThemeText {
                                text: statusRow.field("detail")
                                color: operatorState.textSecondaryColor
                                font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
                                elide: Text.ElideNone
                                Layout.fillWidth: true
                            }
                        }
                    }
                }

                ColumnLayout {
                    spacing: 10

                    Rectangle {
                        color: operatorState.surfaceColor
                        radius: 7
                        border.width: 0
                        Layout.fillWidth: true
                        Layout.preferredHeight: 132

                        ThemeMaterial {
                            anchors.fill: parent
                            materialLayer: "raised"
                            rail: 6
                            drawTrim: false
                            cacheLayer: true
                            cornerRadius: 7
                        }

                        ColumnLayout {
                            anchors.fill: parent
                            anchors.margins: 11
                            spacing: 7

                            RowLayout {
                                Layout.fillWidth: true
                                ThemeText {
                                    text: "Performance Probe"
                                    font.bold: true
                                    color: operatorState.textPrimaryColor
                                    font.pixelSize: KoloThemeLibrary.scaledPixelSize(15, "small")
                                }
                                ThemeText {
                                    text: operatorState.performanceProbePayloadLabel || ""
                                    color: operatorState.textSecondaryColor
                                    font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
                                }
                                Item { Layout.fillWidth: true }
                                BusyIndicator {
                                    running: diagnosticsWindow.probeRunning
                                    visible: diagnosticsWindow.probeRunning
                                    Layout.preferredWidth: 26
                                    Layout.preferredHeight: 26
                                }
                                OperatorButton {
                                    text: diagnosticsWindow.probeRunning ? "Running" : "Run Probe"
                                    enabled: !diagnosticsWindow.probeRunning
                                    selected: operatorState.performanceProbePhase === "completed"
                                    Layout.preferredWidth: 100
                                    onClicked: operatorState.runPerformanceProbe()
                                }
                            }
                            RowLayout {
                                Layout.fillWidth: true
                                ProbeMetric {
                                    title: "Disk Write"
                                    hero: DiagnosticsRules.probeTileText(operatorState.performanceProbeWriteRate)
                                }
                                ProbeMetric {
                                    title: "Disk Read"
                                    hero: DiagnosticsRules.probeTileText(operatorState.performanceProbeReadRate)
                                }
                                ProbeMetric {
                                    title: "Total"
                                    hero: DiagnosticsRules.probeTileText(operatorState.performanceProbeTotalDuration)
                                }
                            }
                            ThemeText {
                                text: DiagnosticsRules.probeStatusLine(operatorState.performanceProbeStatus,
                                                                       operatorState.performanceProbeExportPath)
                                color: operatorState.performanceProbePhase === "failed"
                                       ? operatorState.themeTextColor("#ff6b6b") : operatorState.textSecondaryColor
                                font.pixelSize: KoloThemeLibrary.scaledPixelSize(11, "caption")
                                elide: Text.ElideNone
                                Layout.fillWidth: true
                            }
                        }
                    }

                    RowLayout {
                        Layout.fillWidth: true
                        ThemeText {
                            text: diagnosticsWindow.timingRows.length + " timing points"
                            color: operatorState.textSecondaryColor
                            Layout.fillWidth: true
                        }
                        OperatorButton {
                            text: "Reset Timings"
                            Layout.preferredWidth: 108
                            onClicked: operatorState.resetTimingMetrics()
                        }
                        OperatorButton {
                            text: "Rebuild Cache"
                            enabled: !(operatorState.library && operatorState.library.indexing === true)
                            Layout.preferredWidth: 110
                            onClicked: operatorState.rebuildCommonSearchCache()
                        }
                    }

                    Rectangle {
                        color: operatorState.raisedColor
                        Layout.fillWidth: true
                        Layout.preferredHeight: 30

                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: 8
                            anchors.rightMargin: 8
                            spacing: 8
                            TimingHeader { text: "Name"; Layout.fillWidth: true }
                            TimingHeader { text: "Count"; Layout.preferredWidth: 54 }
                            TimingHeader { text: "Avg"; Layout.preferredWidth: 66 }
                            TimingHeader { text: "Max"; Layout.preferredWidth: 66 }
                            TimingHeader { text: "Last"; Layout.preferredWidth: 66 }
                            TimingHeader { text: "Detail"; Layout.preferredWidth: 180 }
                        }
                    }

                    ListView {
                        id: timingsList
                        model: diagnosticsWindow.timingRows
                        clip: true
                        spacing: 2
                        activeFocusOnTab: true
                        cacheBuffer: Math.max(240, 2 * height)
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Keys.onPressed: function(event) { AccessibleListKeys.handleNavigation(timingsList, event) }

                        delegate: HoverRow {
                            id: timingRow
                            required property var modelData
                            required property int index
                            width: ListView.view.width
                            height: 34
                            rowIndex: index
                            selected: ListView.isCurrentItem
                            current: ListView.isCurrentItem
                            alert: DiagnosticsRules.isSlowTiming(modelData)

                            RowLayout {
                                anchors.fill: parent
                                anchors.leftMargin: 8
                                anchors.rightMargin: 8
                                spacing: 8
                                TimingCell {
                                    text: timingRow.modelData.name !== undefined ? String(timingRow.modelData.name) : ""
                                    Layout.fillWidth: true
                                }
                                TimingCell {
                                    text: timingRow.modelData.count !== undefined ? String(timingRow.modelData.count) : ""
                                    horizontalAlignment: Text.AlignRight
                                    Layout.preferredWidth: 54
                                }
                                TimingCell {
                                    text: DiagnosticsRules.millisecondsText(timingRow.modelData.average)
                                    horizontalAlignment: Text.AlignRight
                                    Layout.preferredWidth: 66
                                }
                                TimingCell {
                                    text: DiagnosticsRules.millisecondsText(timingRow.modelData.maximum)
                                    horizontalAlignment: Text.AlignRight
                                    Layout.preferredWidth: 66
                                }
                                TimingCell {
                                    text: DiagnosticsRules.millisecondsText(timingRow.modelData.last)
                                    horizontalAlignment: Text.AlignRight
                                    Layout.preferredWidth: 66
                                }
                                TimingCell {
                                    text: timingRow.modelData.detail !== undefined ? String(timingRow.modelData.detail) : ""
                                    Layout.preferredWidth: 180
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}

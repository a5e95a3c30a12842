// The frameless window's own chrome: the menus, the session name and the
// window buttons. Empty parts of the bar move the window through the
// platform; a double click zooms.
import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import KoloQtQuick

OperatorSurface {
    id: bar
    objectName: "customTitleBar"

    required property var window
    required property Item menuBar
    // Receives the platform calls (move, minimize); a test hands in a stub.
    property var platformWindow: window
    readonly property alias sessionTitleName: sessionTitleName
    readonly property alias menuHost: titleMenuHost
    readonly property bool macChrome: window.macWindowChrome
    readonly property bool compact: window.compactTitleMenus
    readonly property var dotModel: [
        { label: "\u00d7", name: "Close", action: "close", face: "#FF5F57" },
        { label: "\u2212", name: "Minimize", action: "minimize", face: "#FEBC2E" },
        { label: "\u2922", name: "Zoom", action: "zoom", face: "#28C840" }
    ]
    readonly property var buttonModel: {
        const maximized = window.visibility === Window.Maximized
        return [
            { label: "\u2212", name: "Minimize", action: "minimize" },
            { label: maximized ? "\u2750" : "\u25a1", name: maximized ? "Restore" : "Maximize", action: "zoom" },
            { label: "\u00d7", name: "Close", action: "close" }
        ]
    }

    function runAction(action) {
        if (action === "close")
            window.requestQuit()
        else if (action === "minimize")
            platformWindow.showMinimized()
        else
            window.toggleWindowZoom()
    }

    tone: "raised"
    drawMaterial: false
    cornerRadius: 0
    border.width: 0
    clip: true
    z: 1200
    height: window.customChromeHeight
    visible: height > 0

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        onPressed: function(mouse) {
            mouse.accepted = true
            if (typeof bar.platformWindow.startSystemMove === "function")
                bar.platformWindow.startSystemMove()
        }
        onDoubleClicked: bar.window.toggleWindowZoom()
    }

    Item {
        id: titleMenuHost
        z: 1
        x: 8
        y: bar.compact ? bar.height - bar.menuBar.implicitHeight : 0
        width: bar.menuBar.implicitWidth
        height: bar.menuBar.implicitHeight
        visible: !bar.macChrome
    }

    RowLayout {
        id: titleControlRow
        anchors.fill: parent
        anchors.leftMargin: bar.macChrome || bar.compact ? 8 : titleMenuHost.width + 16
        anchors.bottomMargin: !bar.macChrome && bar.compact ? bar.menuBar.implicitHeight : 0
        spacing: 0

        RowLayout {
            spacing: 8
            visible: bar.macChrome
            Layout.fillHeight: true
            Layout.preferredWidth: 72
            Repeater {
                model: bar.macChrome ? bar.dotModel : []
                delegate: Rectangle {
                    id: dot
                    required property var modelData
                    width: 13
                    height: 13
                    radius: width / 2
                    color: modelData.face
                    border.width: 0.7
                    border.color: Qt.darker(modelData.face, 1.25)
                    Layout.alignment: Qt.AlignVCenter
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.name
                    Accessible.onPressAction: bar.runAction(modelData.action)
                    Text {
                        anchors.centerIn: parent
                        width: dot.width
                        horizontalAlignment: Text.AlignHCenter
                        visible: controlHover.hovered
                        text: dot.modelData.label
                        textFormat: Text.PlainText
                        color: Qt.darker(dot.modelData.face, 2.2)
                        font.bold: true
                        font.pixelSize: KoloThemeLibrary.scaledPixelSize(9, "caption")
                    }
                    MouseArea {
                        id: controlHover
                        readonly property bool hovered: containsMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: bar.runAction(dot.modelData.action)
                    }
                }
            }
        }

        Item {
            id: chromeSessionTitle
            objectName: "chromeSessionTitle"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Accessible.ignored: true

            RowLayout {
                anchors.centerIn: parent
                width: Math.min(implicitWidth, chromeSessionTitle.width)
                spacing: 8

                ThemeText {
                    id: sessionTitleCaption
                    text: "SESSION"
                    color: operatorState.textSecondaryColor
                    font.bold: true
                    font.pixelSize: KoloThemeLibrary.scaledPixelSize(10, "caption")
                    wrapMode: Text.NoWrap
                }
                ThemeText {
                    id: sessionTitleName
                    objectName: "sessionTitleName"
                    text: operatorState.sessionDisplayName || ""
                    color: sessionNameHover.hovered ? operatorState.textPrimaryColor : operatorState.accentColor
                    font.underline: sessionNameHover.hovered
                    font.bold: true
                    font.pixelSize: KoloThemeLibrary.scaledPixelSize(13, "small")
                    wrapMode: Text.NoWrap
                    Layout.preferredWidth: Math.min(implicitWidth, Math.max(0, chromeSessionTitle.width
                                                                            - sessionTitleCaption.implicitWidth - 8))
                    Layout.minimumWidth: 0
                    Accessible.role: Accessible.Button
                    Accessible.name: "Session properties for " + text
                    Accessible.onPressAction: operatorState.showSessionDialog()

                    HoverHandler { id: sessionNameHover }
                    MouseArea {
                        id: chromeSessionMouse
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: operatorState.showSessionDialog()
                    }
                }
            }
        }

        Item {
            visible: bar.macChrome
            Layout.fillHeight: true
            Layout.preferredWidth: 72
        }

        RowLayout {
            objectName: "titleWindowControls"
            spacing: 0
            visible: !bar.macChrome
            Layout.fillHeight: true
            Layout.preferredWidth: 138
            Repeater {
                model: bar.macChrome ? [] : bar.buttonModel
                delegate: Rectangle {
                    id: cell
                    required property var modelData
                    readonly property bool closeCell: modelData.action === "close"
                    objectName: "titleButton_" + modelData.action
                    Layout.preferredWidth: 46
                    Layout.fillHeight: true
                    color: !controlHover.hovered ? "transparent" : closeCell ? "#C42B1C" : operatorState.selectionColor
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.name
                    Accessible.onPressAction: bar.runAction(modelData.action)
                    Text {
                        anchors.centerIn: parent
                        text: cell.modelData.label
                        textFormat: Text.PlainText
                        color: controlHover.hovered && cell.closeCell ? "#FFFFFF" : operatorState.textPrimaryColor
                        font.pixelSize: cell.modelData.action === "zoom" ? 15 : 18
                    }
                    MouseArea {
                        id: controlHover
                        readonly property bool hovered: containsMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: bar.runAction(cell.modelData.action)
                    }
                }
            }
        }
    }
}

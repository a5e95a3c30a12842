import QtQuick
import QtQuick.Controls
import QtQuick3D
import KoloPulse

// The visible sessions as a landscape: terrain, contour net and one sphere
// per session inside a node the user turns by dragging and scales with the
// wheel. Pointing at a sphere shows a hover card; tapping fills the selection.
Item {
    id: landscape

    required property var dashboard

    // The row of the session sphere at (x, y), or null.
    function rowAt(x, y) {
        const p = landscape.mapToItem(view, x, y)
        const hit = view.pick(p.x, p.y).objectHit
        if (!hit || !hit.objectName.startsWith("session-"))
            return null
        const rows = pulseAnalytics.visibleSessionRows
        const index = parseInt(hit.objectName.substring(8))
        return index >= 0 && index < rows.length ? rows[index] : null
    }
    function hoverAt(x, y) {
        const row = rowAt(x, y)
        if (!row) {
            dashboard.hoverSessionVisible = false
            return
        }
        dashboard.hoverLabelX = x
        dashboard.hoverLabelY = y
        dashboard.hoverSessionLabel = row.date + " - " + row.temperature
        dashboard.hoverSessionDetail = dashboard.sessionSummary(row) + "\n" + dashboard.sessionMoreData(row)
        dashboard.hoverSessionVisible = true
    }
    function selectAt(x, y) {
        const row = rowAt(x, y)
        if (!row)
            return
        dashboard.selectedSessionLabel = row.date + " - " + row.temperature
        dashboard.selectedSessionDetail = dashboard.sessionSummary(row) + " - " + dashboard.sessionMoreData(row)
    }

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: "#11161a"
        border.color: "#30363d"
    }

    View3D {
        id: view

        objectName: "landscapeView"
        anchors.fill: parent
        anchors.margins: 1
        camera: camera

        environment: SceneEnvironment {
            clearColor: "#11161a"
            backgroundMode: SceneEnvironment.Color
            antialiasingMode: SceneEnvironment.MSAA
            antialiasingQuality: SceneEnvironment.Medium
        }

        PerspectiveCamera {
            id: camera

            position: Qt.vector3d(0, 235, 700)
            eulerRotation.x: -18
            clipFar: 3000
        }
        DirectionalLight {
            eulerRotation: Qt.vector3d(-42, 32, 0)
            brightness: 1.2
            castsShadow: false
        }
        PointLight {
            position: Qt.vector3d(-320, 180, 360)
            brightness: 42
            color: "#5dd6b5"
        }

        Node {
            objectName: "landscapeNode"
            eulerRotation: Qt.vector3d(landscape.dashboard.landscapePitch, landscape.dashboard.landscapeYaw, 0)
            scale: Qt.vector3d(landscape.dashboard.landscapeZoom, landscape.dashboard.landscapeZoom,
                               landscape.dashboard.landscapeZoom)

            Model {
                objectName: "floor"
                source: "#Cube"
                visible: landscape.dashboard.showCommunityFloor
                position: Qt.vector3d(0, -14, 0)
                scale: Qt.vector3d(7.8, 0.025, 2.35)
                materials: DefaultMaterial { diffuseColor: "#20262b"; specularAmount: 0.15 }
            }
            Model {
                source: "#Cube"
                position: Qt.vector3d(0, -5, -118)
                scale: Qt.vector3d(7.9, 0.018, 0.018)
                materials: DefaultMaterial { diffuseColor: "#8d99ae"; specularAmount: 0.05 }
            }
            Model {
                source: "#Cube"
                position: Qt.vector3d(-760, 135, -118)
                scale: Qt.vector3d(0.018, 3.0, 0.018)
                materials: DefaultMaterial { diffuseColor: "#f4d06f"; specularAmount: 0.05 }
            }
            Model {
                source: "#Cube"
                position: Qt.vector3d(-760, -5, 0)
                scale: Qt.vector3d(0.018, 0.018, 2.35)
                materials: DefaultMaterial { diffuseColor: "#5dd6b5"; specularAmount: 0.05 }
            }
            Repeater3D {
                model: 7

                delegate: Model {
                    required property int index

                    source: "#Cube"
                    position: Qt.vector3d(0, -10, (index - 3) * 34)
                    scale: Qt.vector3d(7.65, 0.01, 0.012)
                    materials: DefaultMaterial {
                        diffuseColor: index % 2 === 0 ? "#293139" : "#222a31"
                        specularAmount: 0.02
                    }
                }
            }
            Model {
                geometry: ActivityTerrainGeometry {
                    rows: pulseAnalytics.visibleSessionRows
                    maxMetricValue: pulseAnalytics.maxMetricValue
                }
                materials: DefaultMaterial {
                    diffuseColor: "#5dd6b5"
                    opacity: 0.56
                    emissiveFactor: Qt.vector3d(0.02, 0.10, 0.09)
                    specularAmount: 0.24
                }
            }
            Model {
                geometry: ActivityTerrainContourGeometry {
                    rows: pulseAnalytics.visibleSessionRows
                    maxMetricValue: pulseAnalytics.maxMetricValue
                }
                materials: DefaultMaterial {
                    diffuseColor: "#fff8e8"
                    opacity: 0.34
                    emissiveFactor: Qt.vector3d(0.20, 0.18, 0.12)
                    specularAmount: 0.05
                }
            }
            Repeater3D {
                objectName: "sessionSpheres"
                model: pulseAnalytics.visibleSessionRows

                delegate: Model {
                    required property var modelData
                    readonly property real normalized: modelData.metricValue / Math.max(1, pulseAnalytics.maxMetricValue)
                    readonly property bool hot: modelData.temperature === "hot"

                    objectName: "session-" + modelData.filteredIndex
                    source: "#Sphere"
                    // Models are not pickable by default.
                    pickable: true
                    position: Qt.vector3d((modelData.filteredIndex - Math.max(1, pulseAnalytics.filteredSessionCount - 1) / 2) * 18,
                                          normalized * 165 - 5, (modelData.weekdayIndex - 4) * 34)
                    scale: Qt.vector3d(0.055 + normalized * 0.055, 0.055 + normalized * 0.055, 0.055 + normalized * 0.055)
                    eulerRotation.y: modelData.delta <= 0 ? -4 : 0
                    materials: DefaultMaterial {
                        diffuseColor: landscape.dashboard.tempColor(modelData.temperature)
                        emissiveFactor: landscape.dashboard.showHeatRidges && hot ? Qt.vector3d(0.85, 0.58, 0.18)
                                                                                   : Qt.vector3d(0.06, 0.08, 0.09)
                        specularAmount: 0.55
                    }
                }
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.NoButton
        cursorShape: drag.active ? Qt.ClosedHandCursor : Qt.OpenHandCursor
        onPositionChanged: (mouse) => {
            if (!drag.active)
                landscape.hoverAt(mouse.x, mouse.y)
        }
        onExited: landscape.dashboard.hoverSessionVisible = false
    }
    DragHandler {
        id: drag

        property real startYaw: 0
        property real startPitch: 0

        target: null
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onActiveChanged: {
            if (active) {
                startYaw = landscape.dashboard.landscapeYaw
                startPitch = landscape.dashboard.landscapePitch
            }
        }
        onActiveTranslationChanged: {
            if (!active)
                return
            landscape.dashboard.landscapeYaw = startYaw + activeTranslation.x * 0.35
            landscape.dashboard.landscapePitch = Math.max(-72, Math.min(-12, startPitch + activeTranslation.y * 0.25))
        }
    }
    WheelHandler {
        target: null
        onWheel: (event) => {
            landscape.dashboard.landscapeZoom = Math.max(0.55, Math.min(1.85,
                landscape.dashboard.landscapeZoom + event.angleDelta.y / 1800))
        }
    }
    TapHandler {
        acceptedButtons: Qt.LeftButton
        onTapped: (eventPoint) => landscape.selectAt(eventPoint.position.x, eventPoint.position.y)
    }

    Column {
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 12
        spacing: 6

        Label {
            textFormat: Text.PlainText
            text: "Y: " + pulseAnalytics.selectedMetricLabel
            color: "#f4d06f"
            font.bold: true
        }
        Label {
            textFormat: Text.PlainText
            text: "X: Session timeline"
            color: "#aeb7bd"
        }
        Label {
            textFormat: Text.PlainText
            text: "Z: Weekday depth"
            color: "#5dd6b5"
        }
        Label {
            textFormat: Text.PlainText
            text: "Wave width: returning share"
            color: "#aeb7bd"
        }
    }

    Row {
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        spacing: 8

        LegendDot { colorValue: "#f4d06f"; label: "hot" }
        LegendDot { colorValue: "#5dd6b5"; label: "warm" }
        LegendDot { colorValue: "#5c8df5"; label: "building" }
        LegendDot { colorValue: "#8d99ae"; label: "cool" }
    }

    Rectangle {
        objectName: "hoverCard"
        z: 2
        visible: landscape.dashboard.hoverSessionVisible
        width: 360
        height: 88
        x: Math.min(landscape.width - 360 - 12, landscape.dashboard.hoverLabelX + 16)
        y: Math.max(12, Math.min(landscape.height - 88 - 12, landscape.dashboard.hoverLabelY + 16))
        radius: 8
        color: "#101214ee"
        border.color: "#f4d06f"

        Column {
            anchors.fill: parent
            anchors.margins: 10
            spacing: 3

            Label {
                objectName: "hoverLabel"
                width: parent.width
                text: landscape.dashboard.hoverSessionLabel
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: "#fff8e8"
                font.bold: true
            }
            Label {
                width: parent.width
                text: landscape.dashboard.hoverSessionDetail
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: "#cfc7b8"
                font.pixelSize: 12
            }
        }
    }

    Rectangle {
        objectName: "selectionCard"
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: 12
        width: Math.min(landscape.width - 24, 720)
        height: 82
        radius: 8
        color: "#15191dcc"
        border.color: "#30363d"

        Column {
            anchors.fill: parent
            anchors.margins: 10
            spacing: 2

            Label {
                objectName: "selectionLabel"
                width: parent.width
                text: landscape.dashboard.selectedSessionLabel
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: "#fff8e8"
                font.bold: true
            }
            Label {
                width: parent.width
                text: landscape.dashboard.selectedSessionDetail
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: "#aeb7bd"
            }
        }
    }
}

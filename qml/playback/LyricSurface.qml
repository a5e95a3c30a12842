// The lyric lines of the song: a caption per singer line, the sung part
// highlighted, shrunk to fit, and a colour legend for duets. Rows are kept
// in place and only changed roles are written, so nothing is rebuilt while
// a song plays.
import QtQuick
import QtQuick.Layouts
import Kolo.Lyrics

Item {
    id: root

    property var cues: []
    property bool synchronizedLyrics: true
    property real sourceTime: 0.0
    property color textColor: "white"
    property var singerColors: []
    property real textSize: 32
    property var projection: null
    readonly property var activeProjection: projection ? projection : localProjection
    readonly property var voiceNames: activeProjection ? (activeProjection.voiceNames || []) : []
    readonly property var displayRows: currentRows()
    readonly property string lastSelection: activeProjection ? activeProjection.selectionKey : ""
    readonly property alias rowModel: lyricRows

    function colorForVoice(voice) {
        const index = typeof voice === "string" && voice !== "" ? voiceNames.indexOf(voice) : 0
        const colours = singerColors || []
        return index >= 0 && index < colours.length ? colours[index] : textColor
    }

    function rolesOf(row) {
        const highlight = row.highlight || {}
        return {
            rowVoice: String(row.voice || ""),
            rowText: String(row.text || ""),
            rowUpcoming: row.upcoming === true,
            rowHighlightStart: Number(highlight.start) || 0,
            rowHighlightEnd: Number(highlight.end) || 0
        }
    }

    function publishRows(rows) {
        const list = rows || []
        if (lyricRows.count > list.length)
            lyricRows.remove(list.length, lyricRows.count - list.length)
        for (let i = 0; i < list.length; ++i) {
            const roles = rolesOf(list[i] || {})
            if (i >= lyricRows.count) {
                lyricRows.append(roles)
                continue
            }
            const stored = lyricRows.get(i)
            for (const name in roles) {
                if (stored[name] !== roles[name])
                    lyricRows.setProperty(i, name, roles[name])
            }
        }
    }

    objectName: "sharedLyricSurface"
    clip: true

    // Read from the projection itself: a handler may run before the
    // displayRows binding has caught up.
    function currentRows() {
        return activeProjection ? (activeProjection.rows || []) : []
    }

    Component.onCompleted: publishRows(currentRows())
    onActiveProjectionChanged: publishRows(currentRows())

    Connections {
        target: root.activeProjection
        function onRowsChanged() { root.publishRows(root.currentRows()) }
    }

    LyricProjection {
        id: localProjection
        cues: root.projection ? [] : root.cues
        sourceTime: root.projection ? 0 : root.sourceTime
        synchronizedLyrics: root.synchronizedLyrics
    }

    ListModel {
        id: lyricRows
    }

    Item {
        id: lyricArea

        anchors.fill: parent
        anchors.bottomMargin: legend.visible ? legend.height + 24 : 0

        ColumnLayout {
            id: lyricColumn

            anchors.centerIn: parent
            width: Math.max(1, lyricArea.width - 24)
            spacing: 12
            scale: Math.min(1, lyricArea.height / Math.max(1, implicitHeight))

            Repeater {
                model: lyricRows

                ColumnLayout {
                    required property string rowVoice
                    required property string rowText
                    required property int rowHighlightStart
                    required property int rowHighlightEnd
                    required property bool rowUpcoming

                    Layout.fillWidth: true
                    spacing: 4

                    Text {
                        objectName: "lyricVoiceText"
                        visible: parent.rowVoice !== ""
                        text: parent.rowVoice
                        textFormat: Text.PlainText
                        color: root.colorForVoice(parent.rowVoice)
                        font.pixelSize: Math.max(1, root.textSize * 0.5)
                        horizontalAlignment: Text.AlignHCenter
                        Layout.fillWidth: true
                    }
                    CachedLyricText {
                        objectName: "lyricCueText"
                        text: parent.rowText
                        highlightStart: parent.rowHighlightStart
                        highlightEnd: parent.rowHighlightEnd
                        color: root.colorForVoice(parent.rowVoice)
                        pixelSize: root.textSize * (parent.rowUpcoming ? 0.75 : 1)
                        Layout.fillWidth: true
                        Accessible.role: Accessible.StaticText
                        Accessible.name: parent.rowText
                    }
                }
            }
        }
    }

    Flow {
        id: legend

        objectName: "lyricSingerLegend"
        visible: root.voiceNames.length >= 2
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: 12
        width: Math.max(1, root.width - 24)
        spacing: 12

        Repeater {
            model: root.voiceNames.slice(0, 5)

            Row {
                required property string modelData
                spacing: 6

                Rectangle {
                    width: 10
                    height: 10
                    radius: 2
                    color: root.colorForVoice(parent.modelData)
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    text: parent.modelData
                    textFormat: Text.PlainText
                    color: root.colorForVoice(parent.modelData)
                    font.pixelSize: Math.max(12, root.textSize * 0.4)
                    width: Math.min(implicitWidth, Math.max(1, legend.width - 16))
                    wrapMode: Text.WordWrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: parent.modelData
                }
            }
        }
    }
}

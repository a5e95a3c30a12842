// The singers and queue panels side by side on the recording state of their
// tests, with rows the benchmark drives.
import QtQuick
import QtQuick.Window
import "../tests/panels"

Item {
    id: scene

    property var operatorState: FakePanelState {
        selectedSingerIndex: 0
        playbackStatus: "playing"
    }
    property var window: null
    property var singersPanel: null
    property var queuePanel: null
    property int tick: 0

    readonly property Component rowModel: Component { ListModel {} }

    function singerRow(i) {
        return { id: 100 + i, coreIndex: i, name: "Singer " + i, state: "Ready", queueCount: 2,
                 activeCurrent: i === 0, songLength: "3:30", lastPerformance: "20:15",
                 enteredRotation: "19:40", nextWaitMilliseconds: i * 240000 - tick * 1000 }
    }
    function queueRows(count, offset) {
        const rows = []
        for (let i = 0; i < count; ++i)
            rows.push({ playing: false, queueIndex: i, actionQueueId: offset + i, id: offset + i, number: i + 1,
                        title: "Song " + (offset + i), artist: "Artist", singer: "Singer 0", path: "/s/" + i + ".cdg" })
        return rows
    }

    function load(singers) {
        window = Qt.createQmlObject('import QtQuick; Window { width: 1200; height: 900; visible: true }', scene)
        const model = rowModel.createObject(scene)
        const rows = []
        for (let i = 0; i < singers; ++i) {
            rows.push(singerRow(i))
            model.append({ id: 100 + i })
        }
        operatorState.singerRowModel = model
        operatorState.singerRows = rows
        singersPanel = Qt.createComponent("qrc:/qt/qml/KoloQtQuick/qml/SingersPanel.qml")
            .createObject(window.contentItem, { width: 600, height: 900 })
        queuePanel = Qt.createComponent("qrc:/qt/qml/KoloQtQuick/qml/QueuePanel.qml")
            .createObject(window.contentItem, { x: 600, width: 600, height: 900 })
    }

    // One second of a playing show: every singer's estimate moves.
    function estimateTick() {
        ++tick
        const rows = []
        for (let i = 0; i < operatorState.singerRows.length; ++i)
            rows.push(singerRow(i))
        operatorState.singerRows = rows
    }

    function replaceQueue(count) {
        ++tick
        operatorState.selectedSingerQueueRows = queueRows(count, (tick % 2) * 1000 + 1)
    }
}

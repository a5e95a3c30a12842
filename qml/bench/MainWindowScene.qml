// The operator main window on the recording state of its tests.
import QtQuick
import "../tests/main_window"

Item {
    property var operatorState: FakeMainState {}
    property var window: null

    function load() {
        const component = Qt.createComponent("qrc:/qt/qml/KoloQtQuick/qml/Main.qml")
        if (component.status !== Component.Ready)
            console.warn(component.errorString())
        window = component.createObject(null)
    }
}

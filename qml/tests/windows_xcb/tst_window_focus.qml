import QtQuick
import QtQuick.Window
import KoloQtQuick
import "../controls"

KoloTestCase {
    id: testCase
    name: "WindowFocus"

    Component {
        id: dialogComponent
        OperatorDialogWindow {
            property int dismissals: 0
            onDismissRequested: dismissals++
        }
    }
    Component {
        id: otherComponent
        Window { width: 300; height: 200; visible: true; title: "Other" }
    }

    function test_showingRaisesAndActivates() {
        const dialog = createTemporaryObject(dialogComponent, null)
        dialog.visible = true
        tryCompare(dialog, "active", true, 5000)
        tryCompare(operatorState, "focusedWindow", dialog, 5000)
    }

    function test_escapeBelongsToTheFocusedDialog() {
        const dialog = createTemporaryObject(dialogComponent, null)
        const other = createTemporaryObject(otherComponent, null)
        dialog.visible = true
        tryCompare(dialog, "active", true, 5000)

        other.requestActivate()
        tryCompare(operatorState, "focusedWindow", other, 5000)
        keyClick(Qt.Key_Escape, Qt.NoModifier, -1, other)
        compare(dialog.dismissals, 0, "Escape in another window")

        dialog.requestActivate()
        tryCompare(operatorState, "focusedWindow", dialog, 5000)
        dialog.childDialogOpen = true
        keyClick(Qt.Key_Escape, Qt.NoModifier, -1, dialog)
        compare(dialog.dismissals, 0, "Escape belongs to the child")
        dialog.childDialogOpen = false
        keyClick(Qt.Key_Escape, Qt.NoModifier, -1, dialog)
        compare(dialog.dismissals, 1)
        verify(dialog.visible, "only the owner hides it")
    }

    Component {
        id: aboutComponent
        AboutDialog {}
    }

    function test_aboutEscapeOnlyWhileFocused() {
        const other = createTemporaryObject(otherComponent, null)
        const about = createTemporaryObject(aboutComponent, null, { transientParent: other })
        operatorState.showAboutDialog()
        tryCompare(about, "active", true, 5000)
        operatorState.takeCalls()
        other.requestActivate()
        tryCompare(operatorState, "focusedWindow", other, 5000)
        keyClick(Qt.Key_Escape, Qt.NoModifier, -1, other)
        compare(operatorState.takeCalls(), [])
        about.requestActivate()
        tryCompare(operatorState, "focusedWindow", about, 5000)
        keyClick(Qt.Key_Escape, Qt.NoModifier, -1, about)
        compare(operatorState.takeCalls(), ["hideAboutDialog"])
        verify(!about.visible)
    }

    function test_repairButtonHoldsTheFocus() {
        const component = Qt.createComponent("qrc:/qt/qml/KoloQtQuick/qml/UpdateRepairStartup.qml")
        const notice = createTemporaryObject(component, null)
        notice.requestActivate()
        tryCompare(notice, "active", true, 5000)
        const button = findAll(notice.contentItem, function(item) { return item.activeFocusOnTab === true })[0]
        tryCompare(button, "activeFocus", true)
        compare(button.children[0].border.width, 2)
        sameColor(button.children[0].border.color, "#83b6ff", "focus border")
        saveArtifact(notice.contentItem, "UpdateRepairStartup")
        keyClick(Qt.Key_Return, Qt.NoModifier, -1, notice)
        verify(!notice.visible)
    }
}

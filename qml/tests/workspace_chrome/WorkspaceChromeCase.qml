// The chrome frame on the workspace fake: search, readiness rows,
// soundboard, history, effects and the hotkey table.
import QtQuick
import "../chrome"
import "../support"

ChromeTestCase {
    Component { id: workspaceState; FakeWorkspaceChromeState {} }
    stateComponent: workspaceState

    function byName(root, name) {
        return findItem(root, function(node) { return node.objectName === name })
    }

    function type(text) {
        for (let i = 0; i < text.length; ++i)
            keyClick(text[i])
    }
}

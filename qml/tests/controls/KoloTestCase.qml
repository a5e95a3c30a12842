// Shared frame of the control tests: fakes reset before each case, and any
// QML warning (ReferenceError, TypeError, binding loop, load error) fails it.
import QtQuick
import QtTest

TestCase {
    id: testCase
    when: windowShown

    readonly property var themes: ({
        "default": "default", "luna": "windowsXP", "aqua": "macAqua", "fifties": "fifties", "lcars": "lcars"
    })

    // TestCase itself is invisible; controls under test live on the window.
    readonly property Item stage: parent

    function init() {
        operatorState.reset()
        updates.reset()
        testSupport.setUiSmokeMode(false)
        testSupport.takeWarnings()
    }

    function cleanup() {
        compare(testSupport.takeWarnings(), [], "QML warnings")
    }

    function screenNamed(name) {
        const screens = Qt.application.screens
        for (let i = 0; i < screens.length; ++i)
            if (screens[i].name === name)
                return screens[i]
        return null
    }

    function sameColor(actual, expected, message) {
        verify(Qt.colorEqual(actual, expected), (message || "") + ": " + actual + " is not " + expected)
    }

    // The children of an item, depth first, that satisfy a predicate.
    function findAll(item, predicate) {
        const found = []
        const visit = function(node) {
            if (!node)
                return
            if (predicate(node))
                found.push(node)
            const kids = node.children || []
            for (let i = 0; i < kids.length; ++i)
                visit(kids[i])
        }
        visit(item)
        return found
    }


    function saveArtifact(item, name) {
        waitForRendering(item)
        const image = grabImage(item)
        image.save(testSupport.artifactDir + "/" + name + ".png")
        return image
    }
}

// A menu that keeps its separators tidy while entries come and go: every
// entry it ever held keeps its place, separators show only between entries.
import QtQuick
import QtQuick.Controls

Menu {
    id: root

    property var registeredItems: []
    property bool synchronizing: false

    // A destroyed item keeps its script reference but loses its properties.
    function isAlive(item) {
        return item !== null && item !== undefined && typeof item.objectName === "string"
    }

    function isSeparator(item) {
        return item !== null && item !== undefined && item.menuSeparator === true
    }

    function synchronizeItems() {
        // A menu destroyed before its deferred first call (a list delegate
        // whose rows were replaced at once) can no longer reach its functions.
        if (typeof isAlive !== "function" || synchronizing)
            return
        synchronizing = true
        const entries = registeredItems.filter(isAlive)
        for (let i = 0; i < count; ++i) {
            const item = itemAt(i)
            if (entries.indexOf(item) >= 0)
                continue
            const successor = i + 1 < count ? entries.indexOf(itemAt(i + 1)) : -1
            if (successor >= 0)
                entries.splice(successor, 0, item)
            else
                entries.push(item)
        }
        registeredItems = entries

        const wanted = []
        for (let e = 0; e < entries.length; ++e) {
            if (isSeparator(entries[e]) && (wanted.length === 0 || isSeparator(wanted[wanted.length - 1])))
                continue
            wanted.push(entries[e])
        }
        if (wanted.length > 0 && isSeparator(wanted[wanted.length - 1]))
            wanted.pop()

        // Taken items stay alive in registeredItems and come back later.
        for (let t = count - 1; t >= 0; --t) {
            if (wanted.indexOf(itemAt(t)) < 0)
                takeItem(t)
        }
        for (let w = 0; w < wanted.length; ++w) {
            if (itemAt(w) === wanted[w])
                continue
            for (let m = 0; m < count; ++m) {
                if (itemAt(m) === wanted[w]) {
                    takeItem(m)
                    break
                }
            }
            insertItem(w, wanted[w])
        }
        synchronizing = false
    }

    Component.onCompleted: Qt.callLater(root.synchronizeItems)
    onAboutToShow: synchronizeItems()
}

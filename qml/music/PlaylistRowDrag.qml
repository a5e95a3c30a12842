// The dragged part of a playlist row: follows the pointer vertically and
// carries the row (its `sourceRow` and `sourceDeckA`) under the row key.
import QtQuick

Item {
    id: body

    required property Item row

    function finishDrag() {
        if (Drag.active)
            Drag.drop()
        y = 0
    }

    width: row.width
    height: row.height
    Drag.keys: ["kolo-filler-track"]
    Drag.source: row
    Drag.hotSpot.x: width / 2
    Drag.hotSpot.y: height / 2
}

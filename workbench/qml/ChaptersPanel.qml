// The Chapters page: the draft's records as a hierarchy, a selector and a
// preview, an edit dialog, and the structure check and repair dialogs.
// Every change goes through setChapters, which validates the whole list.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

ColumnLayout {
    id: panel

    required property QtObject document
    property int chosen: 0
    property string chosenIdentity: ""
    readonly property var records: document.chapters || []
    readonly property var selected: chosen >= 0 && chosen < records.length ? records[chosen] : ({})
    readonly property bool editable: document.chaptersWritable && !document.busy
    readonly property bool modalOpen: editDialog.visible || structureDialog.visible || structureDialog.filePickerOpen
                                      || repairDialog.visible
    readonly property bool selectionEditable: editable && records.length > 0 && !selected.readOnly

    function choose(index) {
        chosen = index
        chosenIdentity = index >= 0 && index < records.length ? (records[index].elementId || "") : ""
    }

    function keepSelection() {
        for (let i = 0; i < records.length; ++i) {
            if ((records[i].elementId || "") === chosenIdentity) {
                chosen = i
                return
            }
        }
        chosen = Math.max(0, Math.min(chosen, records.length - 1))
    }

    // Digits, then optionally a point and one to three decimals; -1 when refused.
    function milliseconds(seconds) {
        const text = String(seconds).trim()
        if (!/^\d+(\.\d{1,3})?$/.test(text))
            return -1
        const ms = Math.round(Number(text) * 1000)
        return ms <= 4294967295 ? ms : -1
    }

    function entryLabel(record) {
        if (record.readOnly)
            return "Protected record"
        return (record.kind === "toc" ? "Contents · " : "Chapter · ") + (record.title || "Untitled") + " · "
               + (record.elementId || "")
    }

    function previewText() {
        if (records.length === 0)
            return "No chapters. Add a chapter to begin."
        const record = selected
        if (record.readOnly)
            return "Protected · " + (record.reason || "")
        const lines = [record.title || "Untitled", "ID: " + (record.elementId || "")]
        if (record.kind === "toc") {
            lines.push((record.topLevel ? "Top level" : "Nested") + " · " + (record.ordered ? "Ordered" : "Unordered"))
            lines.push("Children:")
            for (const child of (record.children || []))
                lines.push(child)
        } else {
            const pointer = value => value === null || value === undefined ? "Unspecified" : String(value)
            lines.push((Number(record.startTime || 0) / 1000).toFixed(3) + "–" + (Number(record.endTime || 0) / 1000).toFixed(3)
                       + " seconds")
            lines.push("Start byte: " + pointer(record.startOffset))
            lines.push("End byte: " + pointer(record.endOffset))
        }
        return lines.join("\n")
    }

    function editRecord(index, contents) {
        editDialog.index = index
        editDialog.base = JSON.stringify(document.chapters || [])
        let draft
        if (index >= 0)
            draft = JSON.parse(JSON.stringify(records[index]))
        else if (contents)
            draft = { "kind": "toc", "elementId": "", "title": "", "titlePresent": false, "extraFrames": "",
                      "topLevel": true, "ordered": true, "children": [] }
        else
            draft = { "kind": "chapter", "elementId": "", "title": "", "titlePresent": false, "extraFrames": "",
                      "startTime": 0, "endTime": 1000, "startOffset": null, "endOffset": null }
        editDialog.draft = draft
        idField.text = draft.elementId || ""
        titleField.text = draft.title || ""
        startField.text = (Number(draft.startTime || 0) / 1000).toFixed(3)
        endField.text = (Number(draft.endTime || 0) / 1000).toFixed(3)
        childrenField.text = (draft.children || []).join("\n")
        topLevelBox.checked = draft.topLevel === true
        orderedBox.checked = draft.ordered === true
        clearStart.checked = false
        clearEnd.checked = false
        editDialog.validation = ""
        editDialog.open()
    }

    function applyEdit() {
        if (JSON.stringify(document.chapters || []) !== editDialog.base) {
            editDialog.validation = "The chapter draft changed. Cancel and reopen this editor."
            return
        }
        const record = JSON.parse(JSON.stringify(editDialog.draft))
        record.elementId = idField.text
        record.title = titleField.text
        if (titleField.text !== "")
            record.titlePresent = true
        if (record.kind === "toc") {
            record.topLevel = topLevelBox.checked
            record.ordered = orderedBox.checked
            record.children = childrenField.text.split("\n").filter(line => line !== "")
        } else {
            const start = milliseconds(startField.text)
            const end = milliseconds(endField.text)
            if (start < 0 || end < 0) {
                editDialog.validation = "Use nonnegative seconds with up to three decimal places, within 4,294,967.295 seconds."
                return
            }
            record.startTime = start
            record.endTime = end
            if (clearStart.checked)
                record.startOffset = null
            if (clearEnd.checked)
                record.endOffset = null
        }
        const next = (document.chapters || []).slice()
        const index = editDialog.index < 0 ? next.length : editDialog.index
        next[index] = record
        if (!document.setChapters(next)) {
            editDialog.validation = document.error !== "" ? document.error
                                  : "Review chapter IDs, times and contents links. The draft was preserved."
            return
        }
        choose(index)
        editDialog.close()
    }

    function removeSelected() {
        const next = records.slice()
        next.splice(chosen, 1)
        document.setChapters(next)
    }

    spacing: 10

    Connections {
        target: panel.document
        function onFieldsChanged() { panel.keepSelection() }
    }

    component Hint: Label {
        Layout.fillWidth: true
        color: Theme.secondary
        font.pixelSize: Theme.fontSize(12)
        wrapMode: Text.Wrap
    }

    Label {
        text: "Chapters"
        color: Theme.text
        font.pixelSize: Theme.fontSize(16)
        font.weight: Font.DemiBold
    }
    Hint {
        text: "Chapter times refer to the original audio. Table of contents links use chapter IDs. Changes join the metadata draft."
    }

    Flow {
        Layout.fillWidth: true
        spacing: 8
        ChromeButton {
            objectName: "chapterCheckStructureButton"
            text: "Check Structure…"
            enabled: !panel.document.busy
            onClicked: structureDialog.open()
        }
        ChromeButton {
            objectName: "chapterRepairButton"
            text: "Review Repair…"
            enabled: panel.document.loaded && !panel.document.busy && !panel.document.chapterRepairStaged
                     && !panel.document.metadataFrozen
            onClicked: repairDialog.open()
        }
        ChromeButton {
            objectName: "clearChapterRepairButton"
            text: "Clear Repair"
            visible: panel.document.chapterRepairStaged === true
            enabled: !panel.document.busy && !panel.document.dffNativeStaged
            onClicked: panel.document.clearChapterRepair()
        }
        ChromeButton {
            objectName: "addChapterButton"
            text: "Add Chapter…"
            enabled: panel.editable && panel.records.length < 512
            onClicked: panel.editRecord(-1, false)
        }
        ChromeButton {
            objectName: "addChapterTocButton"
            text: "Add Contents…"
            enabled: panel.editable && panel.records.length >= 1 && panel.records.length <= 511
            onClicked: panel.editRecord(-1, true)
        }
        ChromeButton {
            objectName: "editChapterButton"
            text: "Edit…"
            enabled: panel.selectionEditable
            onClicked: panel.editRecord(panel.chosen, false)
        }
        ChromeButton {
            objectName: "removeChapterButton"
            text: "Remove"
            enabled: panel.selectionEditable
            onClicked: panel.removeSelected()
        }
    }

    Label {
        textFormat: Text.PlainText
        objectName: "chapterWarning"
        Layout.fillWidth: true
        visible: panel.document.loaded && !panel.document.chaptersWritable
        text: panel.document.chapterRepairStaged
              ? "Chapter repair staged. Review the target graph and complete write review before saving. Clear DFF native review first if it is staged."
              : panel.document.metadataFrozen ? "Finish the current metadata review before editing chapters."
              : "Chapter editing is unavailable for this source. Existing records remain preserved."
        color: Theme.warning
        font.pixelSize: Theme.fontSize(12)
        wrapMode: Text.Wrap
    }

    ChapterHierarchy {
        Layout.fillWidth: true
        document: panel.document
        selectedRecord: panel.chosen
        onRecordSelected: index => panel.choose(index)
    }

    ComboBox {
        id: selector
        objectName: "chapterRecordSelector"
        Layout.fillWidth: true
        Accessible.name: "Chapter or contents record"
        enabled: !panel.document.busy && panel.records.length > 0
        model: panel.records.map(record => panel.entryLabel(record))
        currentIndex: panel.chosen
        // A new model resets the index; the panel's choice stands.
        onModelChanged: currentIndex = Qt.binding(() => panel.chosen)
        onActivated: index => panel.choose(index)
    }

    Label {
        visible: (panel.document.modifiedFields || []).indexOf("__chapters") >= 0
        text: "• Modified · review before writing"
        color: Theme.accent
        font.pixelSize: Theme.fontSize(12)
    }

    Flickable {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.minimumHeight: 100
        clip: true
        ScrollBar.vertical: ScrollBar {}
        TextArea.flickable: TextArea {
            objectName: "chapterPreview"
            readOnly: true
            text: panel.previewText()
            textFormat: TextEdit.PlainText
            color: Theme.text
            font.pixelSize: Theme.fontSize(14)
            padding: 12
            wrapMode: TextEdit.Wrap
            Accessible.name: "Chapter details"
            background: Surface { tone: "sunken"; radius: 7 }
        }
    }

    Dialog {
        id: editDialog
        objectName: "chapterEditDialog"

        property int index: -1
        property var draft: ({})
        property string base: "[]"
        property string validation: ""
        readonly property bool contents: draft.kind === "toc"
        readonly property bool hasPointer: !contents && ((draft.startOffset !== null && draft.startOffset !== undefined)
                                                         || (draft.endOffset !== null && draft.endOffset !== undefined))

        title: contents ? "Edit table of contents" : "Edit chapter"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        padding: 16
        width: Math.min(680, (parent ? parent.width : 712) - 32)
        height: Math.min(620, (parent ? parent.height : 668) - 48)
        closePolicy: Popup.CloseOnEscape
        background: Surface { tone: "raised"; radius: 12 }
        header: Label {
            textFormat: Text.PlainText
            text: editDialog.title
            color: Theme.text
            font.pixelSize: Theme.fontSize(18)
            padding: 16
        }
        onOpened: idField.forceActiveFocus()

        ScrollView {
            id: editScroll
            anchors.fill: parent
            clip: true
            contentWidth: availableWidth

            ColumnLayout {
                width: editScroll.availableWidth
                spacing: 10
                Label { text: "Record ID"; color: Theme.secondary }
                DarkField {
                    id: idField
                    objectName: "chapterIdField"
                    Layout.fillWidth: true
                    maximumLength: 255
                    Accessible.name: "Chapter record ID"
                }
                Label { text: "Title"; color: Theme.secondary }
                DarkField {
                    id: titleField
                    objectName: "chapterTitleField"
                    Layout.fillWidth: true
                    maximumLength: 4096
                    Accessible.name: "Chapter title"
                }
                Hint {
                    text: "IDs identify links; titles are displayed to listeners. Removing or renaming a referenced ID requires updating its contents links first."
                }
                RowLayout {
                    Layout.fillWidth: true
                    visible: !editDialog.contents
                    spacing: 10
                    ColumnLayout {
                        Layout.fillWidth: true
                        Label { text: "Start (seconds)"; color: Theme.secondary }
                        DarkField {
                            id: startField
                            objectName: "chapterStartField"
                            Layout.fillWidth: true
                            maximumLength: 20
                            Accessible.name: "Chapter start seconds"
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        Label { text: "End (seconds)"; color: Theme.secondary }
                        DarkField {
                            id: endField
                            objectName: "chapterEndField"
                            Layout.fillWidth: true
                            maximumLength: 20
                            Accessible.name: "Chapter end seconds"
                        }
                    }
                }
                Label {
                    Layout.fillWidth: true
                    visible: editDialog.hasPointer
                    text: "Changing an indexed time requires explicitly clearing its corresponding byte pointer. Unchanged pointers and opaque content stay preserved."
                    color: Theme.warning
                    wrapMode: Text.Wrap
                }
                CheckBox {
                    id: clearStart
                    objectName: "chapterClearStartPointer"
                    visible: !editDialog.contents && editDialog.draft.startOffset !== null
                             && editDialog.draft.startOffset !== undefined
                    text: "Clear start byte pointer"
                }
                CheckBox {
                    id: clearEnd
                    objectName: "chapterClearEndPointer"
                    visible: !editDialog.contents && editDialog.draft.endOffset !== null
                             && editDialog.draft.endOffset !== undefined
                    text: "Clear end byte pointer"
                }
                CheckBox {
                    id: topLevelBox
                    visible: editDialog.contents
                    text: "Top-level contents"
                }
                CheckBox {
                    id: orderedBox
                    visible: editDialog.contents
                    text: "Ordered children"
                }
                Label {
                    visible: editDialog.contents
                    text: "Child IDs — one per line, in playback order"
                    color: Theme.secondary
                }
                TextArea {
                    id: childrenField
                    objectName: "chapterChildrenField"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 120
                    visible: editDialog.contents
                    textFormat: TextEdit.PlainText
                    Accessible.name: "Contents child IDs"
                }
                Label {
                    objectName: "chapterValidation"
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: editDialog.validation
                    textFormat: Text.PlainText
                    color: Theme.error
                    wrapMode: Text.Wrap
                }
            }
        }

        footer: DialogButtonBox {
            background: null
            ChromeButton {
                objectName: "chapterCancelButton"
                text: "Cancel"
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            }
            ChromeButton {
                objectName: "chapterApplyButton"
                text: "Apply to Draft"
                enabled: panel.editable
                onClicked: panel.applyEdit()
            }
        }
    }

    StructureCheckDialog {
        id: structureDialog
        document: panel.document
    }

    ChapterRepairDialog {
        id: repairDialog
        document: panel.document
    }
}

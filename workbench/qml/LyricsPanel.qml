// The Lyrics page: records of the draft, an edit dialog for plain and timed
// records, and the LRC import review. Every change goes through setLyrics,
// which validates the whole list.
import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts

ColumnLayout {
    id: panel

    required property QtObject document
    property int chosen: 0
    property string chosenIdentity: ""
    readonly property var records: document.lyrics || []
    readonly property var selected: chosen >= 0 && chosen < records.length ? records[chosen] : ({})
    readonly property bool editable: document.lyricsWritable && !selected.readOnly && records.length > 0
    readonly property bool modalOpen: editDialog.visible || importReview.visible || importDialog.visible
                                      || exportDialog.visible
    readonly property bool canAdd: document.lyricsWritable && !document.busy && records.length < 64
    readonly property var contentTypes: ["Other", "Lyrics", "Transcription", "Movement", "Events", "Chords",
                                         "Trivia", "Web links", "Image links"]
    readonly property double maximumMilliseconds: 4294967295

    function namedIdentity(record) {
        return JSON.stringify([record.kind, record.language, record.description])
    }

    function label(record) {
        return (record.kind === "plain" ? "Plain" : "Timed") + " · " + (record.language || "Protected")
               + (record.description ? " · " + record.description : "")
    }

    function choose(index) {
        chosen = index
        chosenIdentity = index >= 0 && index < records.length ? namedIdentity(records[index]) : ""
    }

    function keepSelection() {
        for (let i = 0; i < records.length; ++i) {
            if (chosenIdentity !== "" && namedIdentity(records[i]) === chosenIdentity) {
                chosen = i
                return
            }
        }
        choose(Math.max(0, Math.min(chosen, records.length - 1)))
    }

    // Seconds with at most three decimals, as milliseconds; -1 when refused.
    function cueMilliseconds(seconds) {
        const text = String(seconds).trim()
        if (!/^(\d+(\.\d{1,3})?|\.\d{1,3})$/.test(text))
            return -1
        const ms = Math.round(Number(text) * 1000)
        return ms <= maximumMilliseconds ? ms : -1
    }

    function previewText() {
        if (records.length === 0)
            return "No lyric records."
        const record = selected
        if (record.kind === "plain")
            return record.text ? record.text : "No editable preview."
        const frames = record.timestampFormat === 1
        return (record.cues || []).map(cue => (frames ? cue.time + " frames   "
                                                      : (cue.time / 1000).toFixed(3) + " s   ") + cue.text).join("\n")
    }

    function editRecord(index, timed) {
        editDialog.editIndex = index
        editDialog.baseRecords = JSON.stringify(document.lyrics || [])
        let draft
        if (index >= 0)
            draft = JSON.parse(JSON.stringify(records[index]))
        else if (timed)
            draft = { "kind": "synchronized", "language": "XXX", "description": "", "timestampFormat": 2,
                      "contentType": 1, "cues": [] }
        else
            draft = { "kind": "plain", "language": "XXX", "description": "", "text": "" }
        editDialog.draft = draft
        editDialog.validation = ""
        cueModel.clear()
        for (const cue of (draft.cues || [])) {
            const text = String(cue.text || "")
            const lineBreak = text.startsWith("\n")
            cueModel.append({ "seconds": (cue.time / 1000).toFixed(3), "words": lineBreak ? text.slice(1) : text,
                              "lineBreak": lineBreak })
        }
        languageField.text = draft.language || ""
        descriptionField.text = draft.description || ""
        plainEditor.text = draft.text || ""
        contentTypeBox.currentIndex = draft.contentType || 0
        editDialog.open()
    }

    function addCue() {
        const count = cueModel.count
        const seconds = count === 0 ? 0
                      : Math.min(4294967.295, (cueMilliseconds(cueModel.get(count - 1).seconds) / 1000 || 0) + 1)
        cueModel.append({ "seconds": seconds.toFixed(3), "words": "", "lineBreak": count > 0 })
    }

    function failureText() {
        return document.error !== "" ? document.error : document.status
    }

    function applyEdit() {
        if (JSON.stringify(document.lyrics || []) !== editDialog.baseRecords) {
            editDialog.validation = "The lyric draft changed. Close this dialog and review it again."
            return
        }
        const record = JSON.parse(JSON.stringify(editDialog.draft))
        record.language = languageField.text
        record.description = descriptionField.text
        if (record.kind === "plain") {
            record.text = plainEditor.text
        } else {
            record.contentType = contentTypeBox.currentIndex
            const cues = []
            for (let i = 0; i < cueModel.count; ++i) {
                const row = cueModel.get(i)
                const time = cueMilliseconds(row.seconds)
                if (time < 0) {
                    editDialog.validation = "Cue " + (i + 1) + ": use nonnegative seconds with up to three decimal places."
                    return
                }
                cues.push({ "time": time, "text": (row.lineBreak ? "\n" : "") + row.words })
            }
            record.cues = cues
        }
        const next = (document.lyrics || []).slice()
        const index = editDialog.editIndex < 0 ? next.length : editDialog.editIndex
        next[index] = record
        if (!document.setLyrics(next)) {
            editDialog.validation = failureText()
            return
        }
        choose(index)
        editDialog.close()
    }

    function removeSelected() {
        const next = records.slice()
        next.splice(chosen, 1)
        document.setLyrics(next)
    }

    function openReview() {
        const parse = document.lyricImport || {}
        importReview.validation = ""
        importLanguage.text = "XXX"
        importDescription.text = "LRC"
        offsetChoice.currentIndex = (parse.offsetMs || 0) !== 0 ? -1 : 0
        headersReviewed.checked = (parse.metadata || []).length === 0
        importReview.open()
    }

    function reviewText() {
        const parse = document.lyricImport || {}
        const headers = (parse.metadata || []).map(tag => tag.key + ": " + tag.value).join("\n")
        const cues = (parse.cues || []).map(cue => (cue.time / 1000).toFixed(3) + " s · " + cue.text).join("\n")
        return headers + "\n\n" + cues
    }

    spacing: 10

    Connections {
        target: panel.document
        function onFieldsChanged() { panel.keepSelection() }
        function onLyricImportChanged() {
            if ((panel.document.lyricImport || {}).ok === true)
                panel.openReview()
            else
                importReview.close()
        }
    }

    ListModel { id: cueModel }

    component Hint: Label {
        Layout.fillWidth: true
        color: Theme.secondary
        font.pixelSize: Theme.fontSize(12)
        wrapMode: Text.Wrap
    }

    component DialogFrame: Dialog {
        id: frame
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        padding: 16
        closePolicy: Popup.CloseOnEscape
        background: Surface { tone: "raised"; radius: 12 }
        header: Label {
            text: frame.title
            textFormat: Text.PlainText
            color: Theme.text
            font.pixelSize: Theme.fontSize(18)
            font.weight: Font.DemiBold
            padding: 16
            bottomPadding: 0
        }
    }

    Label {
        text: "Lyrics"
        color: Theme.text
        font.pixelSize: Theme.fontSize(16)
        font.weight: Font.DemiBold
    }
    Hint {
        text: "Keep plain text or timed cues, with separate languages and descriptions. Changes join the metadata draft."
    }

    Flow {
        Layout.fillWidth: true
        spacing: 8
        ChromeButton {
            objectName: "addPlainLyricsButton"
            text: "Add Plain…"
            enabled: panel.canAdd
            onClicked: panel.editRecord(-1, false)
        }
        ChromeButton {
            objectName: "addTimedLyricsButton"
            text: "Add Timed…"
            enabled: panel.canAdd
            onClicked: panel.editRecord(-1, true)
        }
        ChromeButton {
            objectName: "importLrcButton"
            text: "Import LRC…"
            enabled: panel.canAdd
            onClicked: importDialog.open()
        }
        ChromeButton {
            objectName: "exportLrcButton"
            text: "Export LRC…"
            enabled: panel.editable && !panel.document.busy && panel.selected.kind === "synchronized"
                     && panel.selected.timestampFormat === 2 && panel.selected.contentType === 1
            onClicked: {
                exportDialog.selectedFile = panel.document.suggestedLrcUrl()
                exportDialog.open()
            }
        }
    }

    Label {
        textFormat: Text.PlainText
        objectName: "lyricsWarning"
        readonly property var details: panel.document.metadataDetails || ({})
        Layout.fillWidth: true
        visible: panel.document.loaded && !panel.document.lyricsWritable
        text: details.lyricsLimited ? "More than 64 lyric records. This preview is read only; all records stay preserved."
              : details.sourceReadOnly ? "This source metadata is read only. Existing lyrics are preserved."
              : panel.document.metadataFrozen ? "Finish the current metadata review before editing lyrics."
              : "Lyric editing is not yet available for this container. Existing lyrics are preserved."
        color: Theme.warning
        font.pixelSize: Theme.fontSize(12)
        wrapMode: Text.Wrap
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        ComboBox {
            id: selector
            objectName: "lyricsRecordSelector"
            Layout.fillWidth: true
            implicitHeight: Theme.controlHeight(36)
            leftPadding: 10
            rightPadding: 28
            Accessible.name: "Lyric record"
            enabled: !panel.document.busy && panel.records.length > 0
            model: panel.records.map(record => panel.label(record))
            currentIndex: panel.chosen
            // A new model resets the index; the panel's choice stands.
            onModelChanged: currentIndex = Qt.binding(() => panel.chosen)
            onActivated: index => panel.choose(index)
            contentItem: Text {
                text: selector.displayText
                textFormat: Text.PlainText
                color: Theme.text
                font.pixelSize: Theme.fontSize(13)
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
            background: Surface { tone: "raised"; radius: 7; active: selector.activeFocus }
        }
        ChromeButton {
            objectName: "editLyricsButton"
            text: "Edit…"
            enabled: panel.editable && !panel.document.busy
            onClicked: panel.editRecord(panel.chosen, false)
        }
        ChromeButton {
            objectName: "removeLyricsButton"
            text: "Remove"
            description: "Remove this lyric record from the draft. Revert restores the original."
            enabled: panel.editable && !panel.document.busy
            onClicked: panel.removeSelected()
        }
    }

    Label {
        objectName: "lyricsProtected"
        visible: panel.selected.readOnly === true
        text: "Protected · " + (panel.selected.reason || "Original bytes remain unchanged.")
        textFormat: Text.PlainText
        color: Theme.warning
        font.pixelSize: Theme.fontSize(12)
    }

    Label {
        visible: (panel.document.modifiedFields || []).indexOf("__lyrics") >= 0
        text: "• Modified · review before writing"
        color: Theme.accent
        font.pixelSize: Theme.fontSize(11)
    }

    Flickable {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.minimumHeight: 100
        clip: true
        ScrollBar.vertical: ScrollBar {}
        TextArea.flickable: TextArea {
            objectName: "lyricsPreview"
            readOnly: true
            text: panel.previewText()
            textFormat: TextEdit.PlainText
            color: Theme.text
            font.pixelSize: Theme.fontSize(14)
            padding: 12
            wrapMode: TextEdit.Wrap
            selectByMouse: true
            Accessible.name: "Lyric record preview"
            background: Surface { tone: "sunken"; color: Theme.entry; radius: 7 }
        }
    }

    DialogFrame {
        id: editDialog
        objectName: "lyricsEditDialog"

        property int editIndex: -1
        property var draft: ({})
        property string baseRecords: "[]"
        property string validation: ""
        readonly property bool plain: draft.kind === "plain"

        title: (editIndex < 0 ? "Add " : "Edit ") + (plain ? "plain lyrics" : "timed lyrics")
        width: Math.min(760, (parent ? parent.width : 792) - 32)
        height: Math.min(620, (parent ? parent.height : 668) - 48)
        onOpened: languageField.forceActiveFocus()

        ColumnLayout {
            anchors.fill: parent
            spacing: 10

            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                ColumnLayout {
                    Label { text: "Language"; color: Theme.secondary }
                    DarkField {
                        id: languageField
                        objectName: "lyricsLanguage"
                        Layout.preferredWidth: 110
                        maximumLength: 3
                        placeholderText: "XXX"
                        Accessible.name: "Three-letter lyric language"
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Label { text: "Description"; color: Theme.secondary }
                    DarkField {
                        id: descriptionField
                        objectName: "lyricsDescription"
                        Layout.fillWidth: true
                        maximumLength: 1024
                        Accessible.name: "Lyric record description"
                    }
                }
            }
            Hint {
                text: "Use a three-letter language code, or XXX for unknown. Each language and description identifies a separate record."
            }

            RowLayout {
                Layout.fillWidth: true
                visible: !editDialog.plain
                spacing: 8
                Label { text: "Content"; color: Theme.secondary }
                ComboBox {
                    id: contentTypeBox
                    objectName: "lyricsContentType"
                    Layout.fillWidth: true
                    Accessible.name: "Timed text content type"
                    model: panel.contentTypes
                }
                ChromeButton {
                    objectName: "addLyricCueButton"
                    text: "Add Cue"
                    enabled: cueModel.count < 4096
                    onClicked: panel.addCue()
                }
            }

            Flickable {
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: editDialog.plain
                clip: true
                ScrollBar.vertical: ScrollBar {}
                TextArea.flickable: TextArea {
                    id: plainEditor
                    objectName: "lyricsPlainText"
                    textFormat: TextEdit.PlainText
                    color: Theme.text
                    font.pixelSize: Theme.fontSize(14)
                    padding: 12
                    wrapMode: TextEdit.Wrap
                    Accessible.name: "Plain lyric text"
                }
            }

            ListView {
                id: cueList
                objectName: "lyricsCueList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: !editDialog.plain
                clip: true
                spacing: 8
                model: cueModel
                ScrollBar.vertical: ScrollBar {}
                delegate: RowLayout {
                    id: cueRow
                    required property int index
                    required property string seconds
                    required property string words
                    required property bool lineBreak
                    width: ListView.view.width
                    height: Math.max(66, implicitHeight)
                    spacing: 8
                    ColumnLayout {
                        Layout.preferredWidth: 100
                        DarkField {
                            objectName: "lyricCueTime" + cueRow.index
                            Layout.fillWidth: true
                            text: cueRow.seconds
                            Accessible.name: "Cue " + (cueRow.index + 1) + " seconds"
                            onTextEdited: cueModel.setProperty(cueRow.index, "seconds", text)
                        }
                        CheckBox {
                            text: "New line"
                            checked: cueRow.lineBreak
                            Accessible.name: "Start a new line at cue " + (cueRow.index + 1)
                            onToggled: cueModel.setProperty(cueRow.index, "lineBreak", checked)
                        }
                    }
                    TextArea {
                        objectName: "lyricCueText" + cueRow.index
                        Layout.fillWidth: true
                        Layout.preferredHeight: Math.min(110, Math.max(60, contentHeight + 20))
                        text: cueRow.words
                        textFormat: TextEdit.PlainText
                        color: Theme.text
                        font.pixelSize: Theme.fontSize(14)
                        padding: 10
                        wrapMode: TextEdit.Wrap
                        Accessible.name: "Cue " + (cueRow.index + 1) + " text"
                        onTextChanged: {
                            if (activeFocus && !inputMethodComposing)
                                cueModel.setProperty(cueRow.index, "words", text)
                        }
                        onInputMethodComposingChanged: {
                            if (!inputMethodComposing)
                                cueModel.setProperty(cueRow.index, "words", text)
                        }
                    }
                    ChromeButton {
                        text: "Remove"
                        description: "Remove this cue from the dialog draft."
                        onClicked: cueModel.remove(cueRow.index)
                    }
                }
            }

            Hint {
                text: editDialog.plain ? "Whitespace and line breaks are kept. Cancel leaves the metadata draft unchanged."
                                       : "Times are seconds with up to three decimal places, in chronological order. New line preserves a line break before that cue."
            }
            Label {
                objectName: "lyricsValidation"
                Layout.fillWidth: true
                visible: text !== ""
                text: editDialog.validation
                textFormat: Text.PlainText
                color: Theme.error
                wrapMode: Text.Wrap
            }
        }

        footer: DialogButtonBox {
            background: null
            ChromeButton {
                text: "Cancel"
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            }
            ChromeButton {
                objectName: "applyLyricsButton"
                text: "Apply to Draft"
                primary: true
                enabled: !panel.document.busy
                onClicked: panel.applyEdit()
            }
        }
    }

    DialogFrame {
        id: importReview
        objectName: "lyricsImportReview"

        property string validation: ""
        readonly property var parse: panel.document.lyricImport || ({})

        title: "Review LRC import"
        width: Math.min(620, (parent ? parent.width : 652) - 32)
        height: Math.min(570, (parent ? parent.height : 618) - 48)
        onClosed: panel.document.clearLyricImport()

        ColumnLayout {
            anchors.fill: parent
            spacing: 10
            Label {
                textFormat: Text.PlainText
                text: (importReview.parse.cues || []).length + " timed lines · original LRC file preserved"
                color: Theme.text
                font.weight: Font.DemiBold
            }
            RowLayout {
                Layout.fillWidth: true
                DarkField {
                    id: importLanguage
                    objectName: "importLyricLanguage"
                    Layout.preferredWidth: 90
                    maximumLength: 3
                    Accessible.name: "Imported lyric language"
                }
                DarkField {
                    id: importDescription
                    objectName: "importLyricDescription"
                    Layout.fillWidth: true
                    maximumLength: 1024
                    Accessible.name: "Imported lyric description"
                }
            }
            Label {
                textFormat: Text.PlainText
                text: "Timestamp offset: " + (importReview.parse.offsetMs || 0) + " ms"
                color: Theme.text
            }
            ComboBox {
                id: offsetChoice
                objectName: "lyricOffsetChoice"
                Layout.fillWidth: true
                Accessible.name: "LRC offset decision"
                model: ["Keep written timestamps", "Apply offset · positive moves lyrics earlier"]
                displayText: currentIndex < 0 ? "Choose how to handle the offset" : currentText
            }
            Label {
                Layout.fillWidth: true
                visible: importReview.parse.reordered === true
                text: "Cue lines will be ordered by time. Equal-time lines keep their original order."
                color: Theme.warning
                wrapMode: Text.Wrap
            }
            Flickable {
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                ScrollBar.vertical: ScrollBar {}
                TextArea.flickable: TextArea {
                    readOnly: true
                    wrapMode: TextEdit.Wrap
                    text: importReview.visible ? panel.reviewText() : ""
                    textFormat: TextEdit.PlainText
                    color: Theme.text
                    font.pixelSize: Theme.fontSize(13)
                    Accessible.name: "LRC header and cue review"
                }
            }
            CheckBox {
                id: headersReviewed
                objectName: "lyricHeadersReviewed"
                Layout.fillWidth: true
                text: "Embed timed lines only; header tags stay in the original LRC file."
                font.pixelSize: Theme.fontSize(12)
            }
            Label {
                Layout.fillWidth: true
                visible: text !== ""
                text: importReview.validation
                textFormat: Text.PlainText
                color: Theme.error
                wrapMode: Text.Wrap
            }
        }

        footer: DialogButtonBox {
            background: null
            ChromeButton {
                text: "Cancel"
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            }
            ChromeButton {
                objectName: "applyLrcImportButton"
                text: "Add to Draft"
                primary: true
                enabled: headersReviewed.checked && offsetChoice.currentIndex >= 0 && !panel.document.busy
                onClicked: {
                    if (panel.document.stageLrc(importLanguage.text, importDescription.text,
                                                offsetChoice.currentIndex === 1, headersReviewed.checked))
                        importReview.close()
                    else
                        importReview.validation = panel.failureText()
                }
            }
        }
    }

    FileDialog {
        id: importDialog
        objectName: "importLrcDialog"
        title: "Import timed lyrics"
        nameFilters: ["LRC lyrics (*.lrc)"]
        onAccepted: panel.document.importLrc(selectedFile)
    }

    FileDialog {
        id: exportDialog
        objectName: "exportLrcDialog"
        title: "Export lyric lines"
        fileMode: FileDialog.SaveFile
        nameFilters: ["LRC lyrics (*.lrc)"]
        defaultSuffix: "lrc"
        onAccepted: panel.document.exportLrc(panel.chosen, selectedFile)
    }
}

// "Batch Metadata": one reviewed write of the seven standard fields over
// several loaded files. The batch session owns the review, the writing and
// every status; the dialog holds only the chosen operations.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

Dialog {
    id: editor
    objectName: "batchEditor"

    required property QtObject batch
    required property QtObject document
    property var operations: ({})
    readonly property bool confirming: confirmation.visible

    readonly property bool sessionBusy: batch.busy
    readonly property var fieldKeys: ["title", "artist", "album", "year", "track", "genre", "comment"]
    readonly property var fieldLabels: ["Title", "Artist", "Album", "Year", "Track", "Genre", "Comment"]
    readonly property var actionCodes: ["keep", "set", "clear", "clean"]
    readonly property var placeholders: ["Keep each file’s own value", "New value", "Remove this field",
                                         "Clean each file’s own text"]
    readonly property bool backups: document.settings.backupBeforeWrite !== false

    function changeField(key, action, value) {
        const next = Object.assign({}, operations)
        if (action === "keep")
            delete next[key]
        else
            next[key] = { "action": action, "value": value }
        operations = next
        batch.invalidate()
    }

    title: "Batch Metadata"
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    padding: 20
    width: Math.min(980, (parent ? parent.width : 1020) - 40)
    height: Math.min(800, (parent ? parent.height : 840) - 40)
    closePolicy: sessionBusy ? Popup.NoAutoClose : Popup.CloseOnEscape
    background: Surface { tone: "raised" }

    header: Label {
        textFormat: Text.PlainText
        text: editor.title
        color: Theme.text
        font.pixelSize: Theme.fontSize(20)
        font.weight: Font.DemiBold
        padding: 20
        bottomPadding: 8
    }

    onClosed: batch.cancelConfirmation()

    component BatchCombo: DarkComboBox {}

    ColumnLayout {
        anchors.fill: parent
        spacing: 14

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Label {
                text: "Apply to"
                color: Theme.text
            }
            BatchCombo {
                id: scope
                objectName: "batchScope"
                Layout.fillWidth: true
                Accessible.name: "Batch file scope"
                enabled: !editor.sessionBusy
                model: ["Selected files (" + editor.batch.selectedPaths.length + ")",
                        "All loaded files (" + editor.document.files.length + ")"]
                onActivated: editor.batch.invalidate()
            }
        }

        Label {
            Layout.fillWidth: true
            text: "Only the fields you choose will change. Keep leaves each file’s value intact."
            color: Theme.secondary
            wrapMode: Text.Wrap
        }

        ScrollView {
            id: fieldsScroll
            objectName: "batchFieldsScroll"
            Layout.fillWidth: true
            Layout.preferredHeight: editor.height < 700 ? 170 : 306
            Layout.minimumHeight: 100
            clip: true
            contentWidth: availableWidth

            ColumnLayout {
                width: fieldsScroll.availableWidth
                spacing: 6

                Repeater {
                    model: editor.fieldKeys.length

                    RowLayout {
                        id: fieldRow
                        required property int index
                        readonly property string key: editor.fieldKeys[index]
                        readonly property string label: editor.fieldLabels[index]
                        readonly property string action: editor.actionCodes[actionBox.currentIndex]
                        Layout.fillWidth: true
                        spacing: 8

                        Label {
                            textFormat: Text.PlainText
                            Layout.preferredWidth: 65
                            text: fieldRow.label
                            color: Theme.text
                        }
                        BatchCombo {
                            id: actionBox
                            objectName: "batchAction_" + fieldRow.key
                            Layout.preferredWidth: editor.width < 700 ? 130 : 155
                            Accessible.name: fieldRow.label + " batch action"
                            enabled: !editor.sessionBusy
                            model: ["Keep", "Set", "Clear", "Clean spacing"]
                            onActivated: index => editor.changeField(fieldRow.key, editor.actionCodes[index],
                                                                     valueBox.text)
                        }
                        DarkField {
                            id: valueBox
                            objectName: "batchValue_" + fieldRow.key
                            Layout.fillWidth: true
                            Accessible.name: fieldRow.label + " batch value"
                            enabled: fieldRow.action === "set" && !editor.sessionBusy
                            placeholderText: editor.placeholders[actionBox.currentIndex]
                            onTextEdited: {
                                if (!inputMethodComposing)
                                    editor.changeField(fieldRow.key, fieldRow.action, text)
                            }
                            onInputMethodComposingChanged: {
                                if (!inputMethodComposing)
                                    editor.changeField(fieldRow.key, fieldRow.action, text)
                            }
                        }
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Label {
                text: "File review"
                color: Theme.text
                font.pixelSize: Theme.fontSize(17)
                font.weight: Font.DemiBold
            }
            Item { Layout.fillWidth: true }
            ChromeButton {
                objectName: "reviewBatchButton"
                text: "Preview Changes"
                enabled: !editor.sessionBusy && !editor.document.busy
                onClicked: editor.batch.review(scope.currentIndex === 1, editor.operations)
            }
        }

        ListView {
            id: reviewList
            objectName: "batchReviewList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 70
            clip: true
            spacing: 8
            model: editor.batch.rows
            ScrollBar.vertical: ScrollBar {}

            delegate: SurfaceCard {
                id: row
                required property var modelData
                width: ListView.view.width
                height: rowColumn.implicitHeight + 2 * padding

                ColumnLayout {
                    id: rowColumn
                    width: parent.width
                    spacing: 5
                    RowLayout {
                        Layout.fillWidth: true
                        Label {
                            Layout.fillWidth: true
                            text: row.modelData.name || ""
                            textFormat: Text.PlainText
                            color: Theme.text
                            font.weight: Font.DemiBold
                            elide: Text.ElideMiddle
                        }
                        Label {
                            text: row.modelData.status || ""
                            textFormat: Text.PlainText
                            color: row.modelData.status === "Ready" || row.modelData.status === "Written"
                                   ? Theme.accent : Theme.secondary
                        }
                    }
                    Label {
                        Layout.fillWidth: true
                        text: row.modelData.folder || ""
                        textFormat: Text.PlainText
                        color: Theme.secondary
                        elide: Text.ElideMiddle
                    }
                    Repeater {
                        model: row.modelData.changes || []
                        ColumnLayout {
                            id: change
                            required property var modelData
                            readonly property var before: modelData.before || []
                            readonly property var after: modelData.after || []
                            Layout.fillWidth: true
                            spacing: 2
                            Label {
                                text: change.modelData.field || ""
                                textFormat: Text.PlainText
                                color: Theme.text
                                font.weight: Font.Medium
                            }
                            Label {
                                objectName: "batchChangeBefore"
                                Layout.fillWidth: true
                                text: "Before: " + (change.before.length ? change.before.join(" · ") : "(Empty)")
                                textFormat: Text.PlainText
                                color: Theme.secondary
                                wrapMode: Text.Wrap
                            }
                            Label {
                                objectName: "batchChangeAfter"
                                Layout.fillWidth: true
                                text: "After: " + (change.after.length ? change.after.join(" · ") : "(Clear)")
                                textFormat: Text.PlainText
                                color: Theme.accent
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: text !== ""
                        text: row.modelData.message || ""
                        textFormat: Text.PlainText
                        color: Theme.secondary
                        wrapMode: Text.Wrap
                    }
                    Label {
                        objectName: "batchCdgNote"
                        Layout.fillWidth: true
                        visible: row.modelData.cdg === true && editor.document.settings.warnCdg !== false
                        text: "Paired CDG stays unchanged; metadata edits keep audio timing."
                        color: Theme.secondary
                        wrapMode: Text.Wrap
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: !!row.modelData.backupPath
                        text: row.modelData.backupPath || ""
                        textFormat: Text.PlainText
                        color: Theme.secondary
                        elide: Text.ElideMiddle
                    }
                }
            }

            Label {
                anchors.centerIn: parent
                visible: reviewList.count === 0
                text: "Preview to see each file’s changes."
                color: Theme.secondary
            }
        }

        Label {
            objectName: "batchStatus"
            Layout.fillWidth: true
            text: editor.batch.status
            textFormat: Text.PlainText
            color: Theme.secondary
            wrapMode: Text.Wrap
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 36
            Layout.maximumHeight: 36
            spacing: 8
            BusyIndicator {
                Layout.preferredWidth: 24
                Layout.preferredHeight: 24
                visible: editor.sessionBusy
                running: editor.sessionBusy
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: editor.backups ? "Complete original backups enabled" : "Original backups disabled in Settings"
                color: Theme.secondary
                font.pixelSize: Theme.fontSize(12)
                wrapMode: Text.Wrap
            }
            ChromeButton {
                objectName: "closeBatchButton"
                text: editor.sessionBusy ? "Cancel Work" : "Close"
                onClicked: editor.sessionBusy ? editor.batch.cancel() : editor.close()
            }
            ChromeButton {
                objectName: "applyBatchButton"
                primary: true
                text: "Apply to " + editor.batch.readyCount + " File(s)"
                enabled: editor.batch.reviewed && editor.batch.readyCount > 0 && !editor.sessionBusy
                onClicked: editor.batch.requestApply()
            }
        }
    }

    SessionConfirmation {
        id: confirmation
        objectName: "batchConfirmation"
        session: editor.batch
        allowed: editor.visible
        title: "Write batch metadata?"
        question: "Write the reviewed changes to " + editor.batch.readyCount + " file(s)?"
        confirmText: "Write Metadata"
        cancelName: "cancelBatchConfirmation"
        confirmName: "confirmBatchButton"

        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: editor.backups ? "A complete original backup will be kept beside each changed file."
                                 : "Backups are disabled. These writes replace the selected files."
            color: Theme.secondary
            wrapMode: Text.Wrap
        }
        Label {
            Layout.fillWidth: true
            text: "Blocked and unchanged files will be skipped. Cancellation stops remaining files; completed writes are retained."
            color: Theme.secondary
            wrapMode: Text.Wrap
        }
    }
}

// A labelled entry bound to one standard field of the open file. The
// document enforces the limits; a refused edit shows the value it kept.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

ColumnLayout {
    id: metadataField

    required property QtObject document
    required property string fieldKey
    required property string label
    property bool rejected: false

    readonly property bool loaded: document.loaded
    readonly property bool modified: (document.modifiedFields || []).indexOf(fieldKey) >= 0
    readonly property bool writable: {
        const details = document.metadataDetails || {}
        const writableFields = details.writableFields || []
        return loaded && !document.metadataFrozen && writableFields.indexOf(fieldKey) >= 0
    }
    readonly property int originalCount: {
        const multiple = (document.metadataDetails || {}).multiple || {}
        const values = multiple[fieldKey]
        return values ? values.length : 0
    }

    function focusEditor() {
        editor.forceActiveFocus(Qt.OtherFocusReason)
    }

    function documentValue() {
        const value = (document.fields || {})[fieldKey]
        return value === undefined || value === null ? "" : String(value)
    }

    function sync() {
        if (editor.inputMethodComposing)
            return
        const value = documentValue()
        if (editor.text !== value)
            editor.text = value
    }

    function send() {
        rejected = !document.setField(fieldKey, editor.text)
        if (rejected)
            sync()
    }

    spacing: 4
    Layout.fillWidth: true
    Layout.minimumWidth: 0

    Component.onCompleted: sync()

    Connections {
        target: metadataField.document
        function onFieldsChanged() { metadataField.sync() }
    }

    RowLayout {
        spacing: 6
        Layout.fillWidth: true
        Label {
            textFormat: Text.PlainText
            text: metadataField.label
            color: Theme.secondary
            font.pixelSize: Theme.fontSize(12)
        }
        Label {
            objectName: metadataField.fieldKey + "ModifiedMark"
            visible: metadataField.modified
            text: "•"
            color: Theme.accent
            font.pixelSize: Theme.fontSize(11)
            Accessible.name: metadataField.label + " modified"
        }
        Label {
            objectName: metadataField.fieldKey + "ReadOnly"
            visible: metadataField.loaded && !metadataField.writable && !metadataField.document.metadataFrozen
            text: "Read only"
            color: Theme.secondary
            font.pixelSize: Theme.fontSize(11)
        }
        Item { Layout.fillWidth: true }
    }

    DarkField {
        id: editor
        objectName: metadataField.fieldKey + "Field"
        Layout.fillWidth: true
        Layout.minimumWidth: 0
        enabled: metadataField.loaded && !metadataField.document.busy
        readOnly: !metadataField.writable
        maximumLength: 65536
        font.pixelSize: Theme.fontSize(metadataField.fieldKey === "title" ? 16 : 14)
        Accessible.name: metadataField.label
        Accessible.description: metadataField.modified ? "Modified" : ""

        onTextEdited: {
            if (!inputMethodComposing)
                metadataField.send()
        }
        onInputMethodComposingChanged: {
            if (!inputMethodComposing)
                metadataField.send()
        }
    }

    Label {
        objectName: metadataField.fieldKey + "MultipleWarning"
        visible: metadataField.loaded && metadataField.originalCount > 1
        text: "Multiple original values · changing this field replaces them. Use Values to edit individual entries. Raw shows the original."
        color: Theme.warning
        font.pixelSize: Theme.fontSize(11)
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }

    Label {
        objectName: metadataField.fieldKey + "RejectedNote"
        visible: metadataField.rejected
        text: "Edit rejected: maximum 4,096 characters. Previous value preserved."
        color: Theme.error
        font.pixelSize: Theme.fontSize(11)
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
}

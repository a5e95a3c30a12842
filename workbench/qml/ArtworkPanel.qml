// The Artwork page: the draft's pictures, a preview, and the edits that
// stage into the draft. Extract is the only action that writes a file.
import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts

ScrollView {
    id: panel

    required property QtObject document
    property int selectedIndex: 0
    property int importIndex: -1
    readonly property bool modalOpen: importDialog.visible || extractDialog.visible
    readonly property var pictures: document.artwork || []
    readonly property var selected: selectedIndex >= 0 && selectedIndex < pictures.length
                                    ? pictures[selectedIndex] : ({})
    readonly property bool canEdit: document.loaded && !document.busy && !document.metadataFrozen
                                    && document.artworkWritable()
    readonly property bool editableSelection: pictures.length > 0 && !selected.readOnly
    readonly property bool mp4: document.formatLabel === "MP4"
    readonly property string extractSuffix: selected.mime === "image/png" ? "png"
                                            : selected.mime === "image/jpeg" ? "jpg" : "bin"
    readonly property var types: ["Other", "PNG icon", "Icon", "Front cover", "Back cover", "Leaflet", "Media",
                                  "Lead artist", "Artist", "Conductor", "Band", "Composer", "Lyricist",
                                  "Recording location", "During recording", "During performance",
                                  "Video capture", "Fish", "Illustration", "Band logo", "Publisher logo"]

    function requestImport(index) {
        importIndex = index
        importDialog.open()
    }

    function selectPicture(index) {
        selectedIndex = index
        syncInfo()
    }

    function syncInfo() {
        const picture = selected || {}
        typeBox.currentIndex = picture.type === undefined ? 3 : picture.type
        descriptionField.text = picture.description || ""
    }

    function kib(size) {
        return Math.ceil((size || 0) / 1024)
    }

    function sendInfo(type, description) {
        if (!document.setArtworkInfo(selectedIndex, type, description))
            syncInfo()
    }

    onSelectedChanged: syncInfo()
    onPicturesChanged: {
        if (selectedIndex >= pictures.length)
            selectedIndex = Math.max(0, pictures.length - 1)
        syncInfo()
    }
    Component.onCompleted: syncInfo()

    Connections {
        target: panel.document
        function onDocumentChanged() { panel.selectPicture(0) }
    }

    clip: true
    contentWidth: availableWidth

    ColumnLayout {
        width: panel.availableWidth
        spacing: 12

        Label {
            textFormat: Text.PlainText
            text: "Artwork" + ((panel.document.modifiedFields || []).indexOf("__artwork") >= 0 ? " · Modified" : "")
            color: Theme.text
            font.pixelSize: Theme.fontSize(16)
            font.weight: Font.DemiBold
        }

        Label {
            readonly property string warning: (panel.document.metadataDetails || {}).artworkWarning || ""
            objectName: warning === "" ? "artworkNote" : "artworkFormatWarning"
            Layout.fillWidth: true
            text: warning === "" ? "Pictures are staged with your metadata draft. Write Metadata or Save Copy applies them to audio; Extract saves a separate image." : warning
            textFormat: Text.PlainText
            color: Theme.secondary
            font.pixelSize: Theme.fontSize(12)
            wrapMode: Text.Wrap
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 190
            spacing: 12

            ListView {
                id: list
                objectName: "artworkList"
                Layout.preferredWidth: 160
                Layout.fillHeight: true
                clip: true
                activeFocusOnTab: true
                Accessible.name: "Embedded pictures"
                model: panel.pictures.length
                // The selection is the panel's; a model reset must not move it.
                keyNavigationEnabled: false
                Keys.onUpPressed: {
                    if (panel.selectedIndex > 0)
                        panel.selectPicture(panel.selectedIndex - 1)
                    positionViewAtIndex(panel.selectedIndex, ListView.Contain)
                }
                Keys.onDownPressed: {
                    if (panel.selectedIndex < count - 1)
                        panel.selectPicture(panel.selectedIndex + 1)
                    positionViewAtIndex(panel.selectedIndex, ListView.Contain)
                }
                ScrollBar.vertical: ScrollBar {}

                delegate: ItemDelegate {
                    id: entry
                    required property int index
                    readonly property var picture: panel.pictures[index] || ({})
                    readonly property string typeLabel: panel.types[picture.type] || panel.types[0]
                    highlighted: index === panel.selectedIndex
                    width: ListView.view.width
                    height: 62
                    Accessible.name: (index + 1) + ": " + typeLabel + ", " + panel.kib(picture.size) + " KiB"
                    onClicked: panel.selectPicture(index)
                    background: Surface {
                        tone: entry.highlighted ? "raised" : "sunken"
                        color: entry.highlighted ? Theme.selection : Theme.display
                        radius: 6
                        active: entry.activeFocus || (list.activeFocus && entry.highlighted)
                    }
                    contentItem: Column {
                        spacing: 2
                        Label {
                            width: parent.width
                            text: (entry.index + 1) + " · " + entry.typeLabel
                            textFormat: Text.PlainText
                            color: Theme.text
                            font.pixelSize: Theme.fontSize(12)
                            elide: Text.ElideRight
                        }
                        Label {
                            objectName: "artworkEntrySize"
                            text: panel.kib(entry.picture.size) + " KiB" + (entry.picture.readOnly ? " · Preserved" : "")
                            textFormat: Text.PlainText
                            color: Theme.secondary
                            font.pixelSize: Theme.fontSize(11)
                        }
                    }
                }
            }

            Surface {
                id: previewArea
                tone: "sunken"
                Layout.fillWidth: true
                Layout.fillHeight: true

                // Decoded in the default fill mode (a fitting mode with a
                // bounded source size enlarges small pictures) and fitted here.
                Image {
                    id: preview
                    objectName: "artworkPreview"
                    readonly property real boxWidth: previewArea.width - 24
                    readonly property real boxHeight: previewArea.height - 24
                    readonly property real scale_: implicitWidth > 0 && implicitHeight > 0
                        ? Math.min(boxWidth / implicitWidth, boxHeight / implicitHeight) : 0
                    anchors.centerIn: parent
                    width: Math.max(0, implicitWidth * scale_)
                    height: Math.max(0, implicitHeight * scale_)
                    source: panel.selected.preview || ""
                    sourceSize.width: 512
                    sourceSize.height: 512
                    asynchronous: true
                    cache: false
                    Accessible.name: "Selected artwork preview"
                }

                Label {
                    textFormat: Text.PlainText
                    objectName: "artworkPreviewNote"
                    anchors.centerIn: parent
                    width: previewArea.width - 24
                    visible: preview.status !== Image.Ready
                    text: panel.pictures.length === 0 ? "No embedded artwork"
                          : preview.status === Image.Loading ? "Loading preview…" : "Preview unavailable."
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    color: Theme.secondary
                    font.pixelSize: Theme.fontSize(12)
                }
            }
        }

        Flow {
            Layout.fillWidth: true
            spacing: 8
            ChromeButton {
                objectName: "addArtworkButton"
                text: "Add…"
                enabled: panel.canEdit
                onClicked: panel.requestImport(-1)
            }
            ChromeButton {
                objectName: "replaceArtworkButton"
                text: "Replace…"
                enabled: panel.canEdit && panel.editableSelection
                onClicked: panel.requestImport(panel.selectedIndex)
            }
            ChromeButton {
                objectName: "extractArtworkButton"
                text: "Extract…"
                enabled: !panel.document.busy && panel.pictures.length > 0 && !!panel.selected.data
                onClicked: extractDialog.open()
            }
            ChromeButton {
                objectName: "removeArtworkButton"
                text: "Remove"
                enabled: panel.canEdit && panel.editableSelection
                onClicked: panel.document.removeArtwork(panel.selectedIndex)
            }
        }

        GridLayout {
            Layout.fillWidth: true
            columns: panel.width < 650 ? 1 : 2
            columnSpacing: 16

            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Label {
                    text: "Picture type"
                    color: Theme.secondary
                    font.pixelSize: Theme.fontSize(12)
                }
                ComboBox {
                    id: typeBox
                    objectName: "artworkType"
                    Layout.fillWidth: true
                    implicitHeight: Theme.controlHeight(36)
                    Accessible.name: "Artwork picture type"
                    model: panel.types
                    enabled: panel.canEdit && panel.editableSelection && !panel.mp4
                    onActivated: index => panel.sendInfo(index, descriptionField.text)
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Label {
                    text: "Description"
                    color: Theme.secondary
                    font.pixelSize: Theme.fontSize(12)
                }
                DarkField {
                    id: descriptionField
                    objectName: "artworkDescription"
                    Layout.fillWidth: true
                    Accessible.name: "Artwork description"
                    maximumLength: 1024
                    enabled: panel.canEdit && panel.editableSelection
                    readOnly: panel.mp4
                    onTextEdited: panel.sendInfo(typeBox.currentIndex, text)
                }
            }
        }

        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: panel.mp4 ? "MP4 artwork stores image bytes without ID3 picture types or descriptions."
                  : (panel.document.metadataDetails || {}).tagType === "Ape"
                    ? "APE allows one image per picture type. PNG/JPEG import: up to 8 MiB and 4,096 pixels per side."
                    : "PNG/JPEG import: up to 8 MiB, 4,096 pixels per side and 16 megapixels. Unsupported pictures stay preserved."
            color: Theme.secondary
            font.pixelSize: Theme.fontSize(11)
            wrapMode: Text.Wrap
        }
    }

    FileDialog {
        id: importDialog
        title: panel.importIndex === -1 ? "Add Artwork" : "Replace Artwork"
        nameFilters: ["Images (*.png *.jpg *.jpeg)"]
        onAccepted: {
            if (panel.importIndex === -1)
                panel.document.importArtwork(selectedFile)
            else
                panel.document.replaceArtwork(panel.importIndex, selectedFile)
        }
    }

    FileDialog {
        id: extractDialog
        title: "Extract Artwork as a New File"
        fileMode: FileDialog.SaveFile
        defaultSuffix: panel.extractSuffix
        nameFilters: ["Artwork files (*.png *.jpg *.jpeg *.bin)"]
        onAccepted: panel.document.extractArtwork(panel.selectedIndex, selectedFile)
    }
}

// The MP3 tag editor: a folder's files, the chosen file's tag beside what
// its name proposes, and the confirmed fields that are saved. Names and tags
// come from downloaded files, so every label is plain text.
import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import KoloQtQuick
import "admin/FilenameRules.js" as FilenameRules
import "components/AccessibleListKeys.js" as AccessibleListKeys

OperatorDialogWindow {
    id: editor

    component DetectedValue: Item {
        id: detectedValue
        property string text: ""
        Layout.fillWidth: true
        Layout.preferredHeight: Math.max(34, detectedLabel.implicitHeight + 8)
        ThemeText {
            id: detectedLabel
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: detectedValue.text !== "" ? detectedValue.text : "-"
            color: detectedValue.text !== "" ? operatorState.textPrimaryColor : operatorState.textSecondaryColor
            elide: Text.ElideNone
        }
    }

    component DetectedComment: Item {
        id: detectedComment
        property string text: ""
        Layout.fillWidth: true
        Layout.fillHeight: true
        ScrollView {
            id: commentScroll
            anchors.fill: parent
            clip: true
            ThemeText {
                width: commentScroll.availableWidth
                text: detectedComment.text !== "" ? detectedComment.text : "-"
                color: detectedComment.text !== "" ? operatorState.textPrimaryColor : operatorState.textSecondaryColor
            }
        }
    }

    property int selectedRow: -1
    property string loadedPath: ""
    property string loadedName: ""
    property string detectedArtist: ""
    property string detectedTitle: ""
    property string detectedAlbum: ""
    property string detectedYear: ""
    property string detectedTrack: ""
    property string detectedGenre: ""
    property string detectedComment: ""
    readonly property color fileItemColor: KoloThemeLibrary.fileItemColor
    property bool syncingFields: false
    property bool dirty: false
    property bool showFileDetails: true
    property bool ignoreDoubleSpaces: false
    property bool ignoreDots: false
    readonly property var filenameFormats: [
        { label: "Artist - Title", id: "artistTitle" }, { label: "Title - Artist", id: "titleArtist" },
        { label: "# Artist - Title", id: "numberArtistTitle" }, { label: "# - Artist - Title", id: "numberDashArtistTitle" },
        { label: "# Artist Title", id: "numberArtistTitleSpaces" },
        { label: "Track - Artist - Title", id: "trackArtistTitle" },
        { label: "Track - Title - Artist", id: "trackTitleArtist" },
        { label: "Artist - Title - Version", id: "artistTitleVersion" },
        { label: "Artist_Title", id: "artistTitleUnderscore" }
    ]
    readonly property var tag: operatorState.fileEditorTag || ({})
    readonly property bool loaded: loadedPath !== ""

    function tagText(key) {
        return FilenameRules.text(tag[key])
    }

    function syncFields() {
        syncingFields = true
        loadedPath = tagText("path")
        loadedName = tagText("fileName")
        detectedTitle = tagText("title")
        detectedArtist = tagText("artist")
        detectedAlbum = tagText("album")
        detectedYear = tagText("year")
        detectedTrack = tagText("track")
        detectedGenre = tagText("genre")
        detectedComment = tagText("comment")
        titleField.text = detectedTitle
        artistField.text = detectedArtist
        albumField.text = detectedAlbum
        yearField.text = detectedYear
        trackField.text = detectedTrack
        genreField.text = detectedGenre
        commentField.text = detectedComment
        syncingFields = false
        dirty = false
        if (loadedPath !== "")
            applyFilenameFormat()
    }

    function markDirty() {
        if (!syncingFields && loadedPath !== "")
            dirty = true
    }

    function selectedFilenameFormat() {
        const entry = filenameFormats[Math.max(0, filenameFormat.currentIndex)]
        return entry ? entry.id : "artistTitle"
    }

    function filenameStem() { return FilenameRules.filenameStem(loadedName) }
    function cleanedFilenameText(value) { return FilenameRules.cleanedFilenameText(value, ignoreDots, ignoreDoubleSpaces) }
    function parsedFilenameStem() { return FilenameRules.parsedFilenameStem(loadedName, ignoreDots, ignoreDoubleSpaces) }
    function filenameParts(stem, separator) {
        return FilenameRules.filenameParts(stem, separator, ignoreDots, ignoreDoubleSpaces)
    }
    function filenameCleanupStatus() { return FilenameRules.filenameCleanupStatus(ignoreDoubleSpaces, ignoreDots) }

    function applyFilenameFormat() {
        if (loadedPath === "" || loadedName === "")
            return
        const proposal = FilenameRules.filenameProposal(loadedName, selectedFilenameFormat(), ignoreDots,
                                                        ignoreDoubleSpaces)
        if (proposal.artist === "" && proposal.title === "" && proposal.track === "")
            return
        syncingFields = true
        const targets = [["artist", artistField, "detectedArtist"], ["title", titleField, "detectedTitle"],
                         ["track", trackField, "detectedTrack"]]
        let changed = false
        for (const [key, field, detected] of targets) {
            if (proposal[key] === "")
                continue
            editor[detected] = proposal[key]
            changed = changed || field.text !== proposal[key]
            field.text = proposal[key]
        }
        syncingFields = false
        if (changed)
            dirty = true
    }

    function readFile(row) {
        selectedRow = row
        operatorState.selectFileEditorFile(row)
    }

    function saveTag() {
        if (operatorState.saveFileEditorTag(titleField.text, artistField.text, albumField.text, yearField.text,
                                            trackField.text, genreField.text, commentField.text))
            dirty = false
    }

    title: "Kolo MP3 Tag Editor"
    height: 640
    minimumHeight: 480
    color: operatorState.canvasColor
    visible: operatorState.fileEditorVisible === true
    childDialogOpen: folderPicker.visible

    onDismissRequested: operatorState.hideFileEditor()
    onVisibleChanged: {
        if (visible)
            Qt.callLater(function() { chooseFolderButton.forceActiveFocus() })
    }

    Connections {
        target: operatorState
        function onChanged() {
            if (editor.visible && editor.tagText("path") !== editor.loadedPath)
                editor.syncFields()
        }
    }

    FolderDialog {
        id: folderPicker
        title: "Choose MP3 Folder"
        onAccepted: {
            editor.selectedRow = -1
            operatorState.loadFileEditorFolder(selectedFolder.toString())
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: editor.dialogMargin
        spacing: 8

        SplitView {
            orientation: Qt.Horizontal
            Layout.fillWidth: true
            Layout.fillHeight: true

            Rectangle {
                color: operatorState.raisedColor
                radius: 6
                border.width: 0
                SplitView.minimumWidth: 260
                SplitView.preferredWidth: 290

                ColumnLayout {
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 10

                    DialogHeader {
                        title: "MP3 Tag Editor"
                        Layout.fillWidth: true
                        onCloseRequested: operatorState.hideFileEditor()
                    }
                    ThemeText {
                        text: operatorState.fileEditorStatus || ""
                        color: operatorState.textSecondaryColor
                        font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
                        Layout.fillWidth: true
                    }
                    OperatorButton {
                        id: chooseFolderButton
                        text: "Choose Folder"
                        Layout.fillWidth: true
                        KeyNavigation.tab: fileDetailsButton
                        KeyNavigation.backtab: commentField
                        onClicked: folderPicker.open()
                    }
                    OperatorButton {
                        id: fileDetailsButton
                        text: editor.showFileDetails ? "Hide File Details" : "Show File Details"
                        Layout.fillWidth: true
                        KeyNavigation.tab: ignoreDoubleSpacesCheck
                        onClicked: editor.showFileDetails = !editor.showFileDetails
                    }
                    OperatorCheckBox {
                        id: ignoreDoubleSpacesCheck
                        text: "Ignore double spaces"
                        checked: editor.ignoreDoubleSpaces
                        Layout.fillWidth: true
                        KeyNavigation.tab: ignoreDotsCheck
                        onToggled: {
                            editor.ignoreDoubleSpaces = checked
                            editor.applyFilenameFormat()
                        }
                    }
                    OperatorCheckBox {
                        id: ignoreDotsCheck
                        text: "Ignore dots"
                        checked: editor.ignoreDots
                        Layout.fillWidth: true
                        KeyNavigation.tab: filenameFormat
                        onToggled: {
                            editor.ignoreDots = checked
                            editor.applyFilenameFormat()
                        }
                    }
                    ThemeText {
                        text: "Filename Format"
                        font.bold: true
                        color: operatorState.textPrimaryColor
                        Layout.fillWidth: true
                    }
                    OperatorComboBox {
                        id: filenameFormat
                        model: editor.filenameFormats
                        textRole: "label"
                        valueRole: "id"
                        currentIndex: 0
                        enabled: editor.loaded
                        Layout.fillWidth: true
                        KeyNavigation.tab: readId3Button
                        onActivated: editor.applyFilenameFormat()
                    }
                    ThemeText {
                        text: editor.dirty ? "Unsaved changes" : ""
                        color: operatorState.themeTextColor("#ffb86b")
                        Layout.fillWidth: true
                    }
                    OperatorButton {
                        id: readId3Button
                        text: "Read ID3"
                        enabled: editor.selectedRow >= 0
                        Layout.fillWidth: true
                        KeyNavigation.tab: saveId3Button
                        onClicked: operatorState.selectFileEditorFile(editor.selectedRow)
                    }
                    OperatorButton {
                        id: saveId3Button
                        text: "Save ID3"
                        enabled: editor.loaded && editor.dirty
                        Layout.fillWidth: true
                        KeyNavigation.tab: fileList
                        onClicked: editor.saveTag()
                    }
                    Item { Layout.fillHeight: true }
                }
            }

            Rectangle {
                color: operatorState.raisedColor
                radius: 6
                border.width: 0
                SplitView.minimumWidth: 280
                SplitView.preferredWidth: 360

                ColumnLayout {
                    anchors.fill: parent
                    anchors.margins: 10
                    spacing: 8

                    ThemeText {
                        readonly property string folder: operatorState.fileEditorFolder || ""
                        text: folder !== "" ? folder : "No folder selected"
                        color: folder !== "" ? editor.fileItemColor : operatorState.textSecondaryColor
                        font.family: KoloThemeLibrary.monospaceFont
                        font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
                        elide: Text.ElideNone
                        Layout.fillWidth: true
                    }
                    ListView {
                        id: fileList
                        model: operatorState.fileEditorRows || []
                        currentIndex: editor.selectedRow
                        clip: true
                        activeFocusOnTab: true
                        ScrollBar.vertical: ScrollBar {}
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        KeyNavigation.tab: artistField
                        Keys.onPressed: function(event) {
                            if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && fileList.currentIndex >= 0) {
                                editor.readFile(fileList.currentIndex)
                                event.accepted = true
                                return
                            }
                            AccessibleListKeys.handleNavigation(fileList, event, {
                                select: function(target) { editor.selectedRow = target }
                            })
                        }

                        delegate: HoverRow {
                            id: fileRow
                            required property var modelData
                            required property int index
                            width: ListView.view.width
                            radius: 4
                            transparentOddRows: true
                            rowIndex: index
                            selected: index === editor.selectedRow
                            current: ListView.isCurrentItem
                            height: Math.max(editor.showFileDetails ? 46 : 32, fileCells.implicitHeight + 8)

                            ColumnLayout {
                                id: fileCells
                                anchors.left: parent.left
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                anchors.leftMargin: 8
                                anchors.rightMargin: 8
                                spacing: 1
                                ThemeText {
                                    text: FilenameRules.text(fileRow.modelData.name)
                                    color: editor.fileItemColor
                                    font.pixelSize: KoloThemeLibrary.scaledPixelSize(13, "small")
                                    elide: Text.ElideNone
                                    Layout.fillWidth: true
                                }
                                ThemeText {
                                    visible: editor.showFileDetails
                                    text: FilenameRules.text(fileRow.modelData.size) + "  |  "
                                          + FilenameRules.text(fileRow.modelData.modified)
                                    color: operatorState.textSecondaryColor
                                    font.pixelSize: KoloThemeLibrary.scaledPixelSize(11, "caption")
                                    elide: Text.ElideNone
                                    Layout.fillWidth: true
                                }
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: editor.readFile(fileRow.index)
                            }
                        }
                    }
                }
            }

            Rectangle {
                color: operatorState.surfaceColor
                radius: 6
                border.width: 0
                SplitView.minimumWidth: 420
                SplitView.fillWidth: true

                ColumnLayout {
                    anchors.fill: parent
                    anchors.margins: 14
                    spacing: 10

                    ThemeText {
                        text: editor.loaded ? editor.loadedPath : "Select an MP3 file"
                        color: editor.loaded ? editor.fileItemColor : operatorState.textSecondaryColor
                        font.family: KoloThemeLibrary.monospaceFont
                        font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
                        elide: Text.ElideNone
                        Layout.fillWidth: true
                    }
                    ThemeText {
                        text: FilenameRules.karaokeProviderLine(editor.tag)
                        color: operatorState.textSecondaryColor
                        font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
                        Layout.fillWidth: true
                    }
                    RowLayout {
                        spacing: 16
                        Layout.fillWidth: true
                        Layout.fillHeight: true

                        ColumnLayout {
                            spacing: 6
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            Layout.preferredWidth: 1

                            ThemeText { text: "Detected"; font.bold: true; color: operatorState.textPrimaryColor }
                            ThemeText { text: "Artist"; color: operatorState.textSecondaryColor }
                            DetectedValue { text: editor.detectedArtist }
                            ThemeText { text: "Title"; color: operatorState.textSecondaryColor }
                            DetectedValue { text: editor.detectedTitle }
                            ThemeText { text: "Album"; color: operatorState.textSecondaryColor }
                            DetectedValue { text: editor.detectedAlbum }
                            ThemeText { text: "Year"; color: operatorState.textSecondaryColor }
                            DetectedValue { text: editor.detectedYear }
                            ThemeText { text: "Track"; color: operatorState.textSecondaryColor }
                            DetectedValue { text: editor.detectedTrack }
                            ThemeText { text: "Genre"; color: operatorState.textSecondaryColor }
                            DetectedValue { text: editor.detectedGenre }
                            ThemeText { text: "Comment"; color: operatorState.textSecondaryColor }
                            DetectedComment { text: editor.detectedComment }
                        }

                        ColumnLayout {
                            spacing: 6
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            Layout.preferredWidth: 1

                            ThemeText { text: "Confirmed"; font.bold: true; color: operatorState.textPrimaryColor }
                            ThemeText { text: "Artist"; color: operatorState.textPrimaryColor }
                            OperatorTextField {
                                id: artistField
                                enabled: editor.loaded
                                Layout.fillWidth: true
                                KeyNavigation.tab: titleField
                                onTextEdited: editor.markDirty()
                            }
                            ThemeText { text: "Title"; color: operatorState.textPrimaryColor }
                            OperatorTextField {
                                id: titleField
                                enabled: editor.loaded
                                Layout.fillWidth: true
                                KeyNavigation.tab: albumField
                                onTextEdited: editor.markDirty()
                            }
                            ThemeText { text: "Album"; color: operatorState.textPrimaryColor }
                            OperatorTextField {
                                id: albumField
                                enabled: editor.loaded
                                Layout.fillWidth: true
                                KeyNavigation.tab: yearField
                                onTextEdited: editor.markDirty()
                            }
                            ThemeText { text: "Year"; color: operatorState.textPrimaryColor }
                            OperatorTextField {
                                id: yearField
                                enabled: editor.loaded
                                Layout.fillWidth: true
                                KeyNavigation.tab: trackField
                                onTextEdited: editor.markDirty()
                            }
                            ThemeText { text: "Track"; color: operatorState.textPrimaryColor }
                            OperatorTextField {
                                id: trackField
                                enabled: editor.loaded
                                Layout.fillWidth: true
                                KeyNavigation.tab: genreField
                                onTextEdited: editor.markDirty()
                            }
                            ThemeText { text: "Genre"; color: operatorState.textPrimaryColor }
                            OperatorTextField {
                                id: genreField
                                enabled: editor.loaded
                                Layout.fillWidth: true
                                KeyNavigation.tab: commentField
                                onTextEdited: editor.markDirty()
                            }
                            ThemeText { text: "Comment"; color: operatorState.textPrimaryColor }
                            OperatorTextArea {
                                id: commentField
                                enabled: editor.loaded
                                wrapMode: TextEdit.Wrap
                                textFormat: TextEdit.PlainText
                                Layout.fillWidth: true
                                Layout.fillHeight: true
                                // Tab leaves the comment instead of going into it.
                                Keys.priority: Keys.BeforeItem
                                Keys.onTabPressed: function(event) {
                                    chooseFolderButton.forceActiveFocus()
                                    event.accepted = true
                                }
                                Keys.onBacktabPressed: function(event) {
                                    genreField.forceActiveFocus()
                                    event.accepted = true
                                }
                                onTextChanged: editor.markDirty()
                            }
                        }
                    }
                }
            }
        }

        Rectangle {
            color: operatorState.raisedColor
            radius: 6
            border.width: 0
            Layout.fillWidth: true
            Layout.preferredHeight: Math.max(32, cleanupStatus.implicitHeight + 8)

            ThemeText {
                id: cleanupStatus
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: editor.filenameCleanupStatus()
                color: operatorState.textSecondaryColor
                elide: Text.ElideNone
            }
        }
    }
}

// The Meta workspace card: one tab row and a page stack over every metadata
// editor of the open file. It edits nothing itself; the document keeps the
// draft and decides what is writable.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

SurfaceCard {
    id: card

    required property QtObject document
    readonly property bool compact: width < 650
    property int currentSection: 0
    readonly property var sectionLabels: ["Tags", "Credits", "Values", "Custom", "Artwork", "Raw", "Compatibility",
                                          "ID3v1", "DFF", "Lyrics", "Chapters"]
    readonly property bool modalOpen: providerField.modalOpen || missingTags.visible
                                      || artworkPage.modalOpen || valuesPage.modalOpen || customPage.modalOpen
                                      || lyricsPage.modalOpen || chaptersPage.modalOpen
    readonly property var primaryPages: [0, 4, 9]
    readonly property bool commentModified: (document.modifiedFields || []).indexOf("comment") >= 0
    property bool commentRejected: false

    signal fieldFocusRequested(Item field)

    function openProviderHelp() {
        providerField.openHelp(false)
    }

    function focusField(key) {
        const editors = { "title": titleField, "artist": artistField, "album": albumField, "year": yearField,
                          "track": trackField, "genre": genreField }
        const field = editors[key]
        if (!field || !document.fieldWritable(key) || document.busy)
            return
        currentSection = 0
        Qt.callLater(() => {
            field.focusEditor()
            card.fieldFocusRequested(field)
        })
    }

    function choosePageForDocument() {
        if (document.legacyConversionRequired && !document.compatibilityStaged)
            currentSection = 6
        else if (document.formatLabel === "DFF")
            currentSection = 8
        else if ((currentSection === 6 && !document.compatibilityAvailable)
                 || (currentSection === 7 && !document.secondaryAvailable) || currentSection === 8)
            currentSection = 0
    }

    function stackHeight(forImplicit) {
        if (currentSection === 10)
            return 560
        if (currentSection === 6 && document.legacyConversionRequired)
            return 500
        if (currentSection >= 6)
            return 340
        return currentSection === 0 && compact && !forImplicit ? 420 : 300
    }

    function syncComment() {
        if (comment.inputMethodComposing)
            return
        const value = (document.fields || {}).comment
        const text = value === undefined || value === null ? "" : String(value)
        if (comment.text !== text)
            comment.text = text
    }

    function sendComment() {
        commentRejected = !document.setField("comment", comment.text)
        if (commentRejected)
            syncComment()
    }

    function moveTab(step) {
        const position = primaryPages.indexOf(currentSection)
        const from = position < 0 ? 0 : position
        const to = Math.max(0, Math.min(primaryPages.length - 1, from + step))
        currentSection = primaryPages[to]
        primaryTabs.itemAt(to).forceActiveFocus(Qt.TabFocusReason)
    }

    padding: 12
    Layout.minimumHeight: implicitHeight

    Connections {
        target: card.document
        function onDocumentChanged() { card.choosePageForDocument() }
        function onFieldsChanged() { card.syncComment() }
    }

    component TabBackground: Rectangle {
        property bool checked: false
        property bool hovered: false
        property bool focused: false
        radius: 7
        color: checked ? Theme.selection : hovered ? Theme.entry : "transparent"
        border.width: focused ? 1 : 0
        border.color: Theme.accent
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 6

        RowLayout {
            objectName: "metadataTabs"
            Layout.fillWidth: true
            spacing: 4

            Row {
                objectName: "metadataPrimaryTabs"
                spacing: 4
                Repeater {
                    id: primaryTabs
                    model: [["Tags", 0, "metadataFieldsTab"], ["Artwork", 4, "metadataArtworkTab"],
                            ["Lyrics", 9, "metadataLyricsTab"]]
                    Button {
                        id: tab
                        required property var modelData
                        readonly property bool shown: card.currentSection === modelData[1]
                        objectName: modelData[2]
                        width: 84
                        height: Theme.controlHeight(36)
                        checkable: false
                        hoverEnabled: true
                        Accessible.role: Accessible.PageTab
                        Accessible.name: modelData[0]
                        onClicked: card.currentSection = modelData[1]
                        Keys.onPressed: event => {
                            if (event.modifiers !== Qt.NoModifier
                                    || (event.key !== Qt.Key_Left && event.key !== Qt.Key_Right))
                                return
                            const forward = (event.key === Qt.Key_Right) !== (Qt.application.layoutDirection === Qt.RightToLeft)
                            card.moveTab(forward ? 1 : -1)
                            event.accepted = true
                        }
                        contentItem: Text {
                            textFormat: Text.PlainText
                            text: tab.modelData[0]
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font.pixelSize: Theme.fontSize(13)
                            font.weight: tab.shown ? Font.DemiBold : Font.Normal
                            color: tab.shown ? Theme.accent : Theme.secondary
                        }
                        background: TabBackground {
                            checked: tab.shown
                            hovered: tab.hovered
                            focused: tab.activeFocus
                        }
                    }
                }
            }

            ToolButton {
                id: moreButton
                objectName: "metadataMoreButton"
                readonly property bool primary: card.primaryPages.indexOf(card.currentSection) >= 0
                implicitHeight: Theme.controlHeight(36)
                font.pixelSize: Theme.fontSize(13)
                text: primary ? "More ▾" : card.sectionLabels[card.currentSection] + " ▾"
                enabled: !card.document.busy
                hoverEnabled: true
                Accessible.name: "More metadata pages"
                onClicked: sectionsMenu.popup(moreButton, 0, moreButton.height)
                contentItem: Text {
                    textFormat: Text.PlainText
                    text: moreButton.text
                    font: moreButton.font
                    color: moreButton.primary ? Theme.secondary : Theme.accent
                    verticalAlignment: Text.AlignVCenter
                }
                background: TabBackground { hovered: moreButton.hovered; focused: moreButton.activeFocus }
            }

            Item { Layout.fillWidth: true }

            Label {
                textFormat: Text.PlainText
                objectName: "metadataStateLabel"
                visible: card.document.loaded && card.document.metadataFrozen
                text: card.document.chapterRepairStaged ? "Repair staged" : "Read only"
                color: Theme.warning
                font.pixelSize: Theme.fontSize(11)
            }

            ToolButton {
                id: toolsButton
                objectName: "metadataToolsButton"
                text: "⋯"
                implicitWidth: 36
                implicitHeight: Theme.controlHeight(36)
                font.pixelSize: Theme.fontSize(22)
                enabled: card.document.loaded && !card.document.busy
                hoverEnabled: true
                Accessible.name: "Metadata actions"
                ToolTip.visible: hovered
                ToolTip.text: "Metadata actions"
                onClicked: toolsMenu.popup(toolsButton, 0, toolsButton.height)
                background: TabBackground { hovered: toolsButton.hovered; focused: toolsButton.activeFocus }
            }
        }

        StackLayout {
            id: stack
            objectName: "metadataStack"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: card.stackHeight(false)
            Layout.minimumHeight: card.currentSection === 10 ? 560
                                  : card.currentSection === 6 && card.document.legacyConversionRequired ? 500
                                  : card.currentSection >= 6 ? 340 : 260
            implicitHeight: card.stackHeight(true)
            currentIndex: card.currentSection

            ColumnLayout {
                spacing: 6
                MetadataField { id: titleField; document: card.document; fieldKey: "title"; label: "Title" }
                GridLayout {
                    objectName: "tagsArtistAlbumGrid"
                    Layout.fillWidth: true
                    columns: card.compact ? 1 : 2
                    columnSpacing: 20
                    rowSpacing: 10
                    MetadataField {
                        id: artistField
                        document: card.document; fieldKey: "artist"; label: "Artist"
                        Layout.preferredWidth: 1
                    }
                    MetadataField {
                        id: albumField
                        document: card.document; fieldKey: "album"; label: "Album"
                        Layout.preferredWidth: 1
                    }
                }
                KaraokeProviderField {
                    id: providerField
                    Layout.fillWidth: true
                    document: card.document
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 16
                    MetadataField {
                        id: yearField
                        document: card.document; fieldKey: "year"; label: "Year"
                        Layout.preferredWidth: 100
                        Layout.maximumWidth: 120
                    }
                    MetadataField {
                        id: trackField
                        document: card.document; fieldKey: "track"; label: "Track"
                        Layout.preferredWidth: 100
                        Layout.maximumWidth: 120
                    }
                    MetadataField {
                        id: genreField
                        document: card.document; fieldKey: "genre"; label: "Genre"
                        Layout.preferredWidth: 460
                    }
                }
                RowLayout {
                    spacing: 6
                    Label {
                        text: "Comment"
                        color: Theme.secondary
                        font.pixelSize: Theme.fontSize(12)
                    }
                    Label {
                        visible: card.commentModified
                        text: "•"
                        color: Theme.accent
                        font.pixelSize: Theme.fontSize(11)
                        Accessible.name: "Comment modified"
                    }
                }
                Flickable {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.minimumHeight: 52
                    Layout.preferredHeight: 80
                    clip: true
                    ScrollBar.vertical: ScrollBar {}
                    TextArea.flickable: TextArea {
                        id: comment
                        objectName: "commentField"
                        textFormat: TextEdit.PlainText
                        color: Theme.text
                        font.pixelSize: Theme.fontSize(14)
                        padding: 10
                        wrapMode: TextEdit.Wrap
                        selectByMouse: true
                        selectionColor: Theme.accent
                        selectedTextColor: Theme.accentText
                        readOnly: !card.document.fieldWritable("comment")
                        enabled: card.document.loaded && !card.document.busy
                        Accessible.name: "Comment"
                        Accessible.description: card.commentModified ? "Modified" : ""
                        Component.onCompleted: card.syncComment()
                        // TextArea has no user-edit signal: programmatic
                        // syncs set the same text, so comparing tells them apart.
                        onTextChanged: {
                            if (!inputMethodComposing && activeFocus
                                    && text !== String((card.document.fields || {}).comment || ""))
                                card.sendComment()
                        }
                        onInputMethodComposingChanged: {
                            if (!inputMethodComposing)
                                card.sendComment()
                        }
                        background: Rectangle {
                            color: Theme.entry
                            radius: 7
                            border.width: comment.activeFocus ? 2 : 1
                            border.color: comment.activeFocus ? Theme.accent : Theme.border
                        }
                    }
                }
                Label {
                    objectName: "commentRejectedNote"
                    visible: card.commentRejected
                    text: "Comment rejected: maximum 4,096 characters. Previous value preserved."
                    color: Theme.error
                    font.pixelSize: Theme.fontSize(11)
                }
            }

            ScrollView {
                id: creditsScroll
                clip: true
                contentWidth: availableWidth
                ColumnLayout {
                    width: creditsScroll.availableWidth
                    spacing: 14
                    Label {
                        text: "Credits & identifiers"
                        color: Theme.text
                        font.pixelSize: Theme.fontSize(16)
                        font.weight: Font.DemiBold
                    }
                    Label {
                        Layout.fillWidth: true
                        text: "Available fields depend on the file's metadata format. Edits are staged until Write Metadata or Save Copy."
                        color: Theme.secondary
                        font.pixelSize: Theme.fontSize(12)
                        wrapMode: Text.Wrap
                    }
                    GridLayout {
                        Layout.fillWidth: true
                        columns: card.compact ? 1 : 2
                        columnSpacing: 20
                        rowSpacing: 14
                        Repeater {
                            model: [["albumArtist", "Album artist"], ["composer", "Composer"], ["conductor", "Conductor"],
                                    ["lyricist", "Lyricist"], ["publisher", "Publisher"], ["copyright", "Copyright"],
                                    ["language", "Language"], ["disc", "Disc / total"], ["isrc", "ISRC"],
                                    ["key", "Musical key"], ["bpm", "BPM"], ["grouping", "Grouping"],
                                    ["subtitle", "Subtitle"], ["catalog", "Catalog number"], ["barcode", "Barcode"]]
                            MetadataField {
                                required property var modelData
                                document: card.document
                                fieldKey: modelData[0]
                                label: modelData[1]
                                Layout.preferredWidth: 1
                            }
                        }
                    }
                }
            }

            MetadataValuesPanel { id: valuesPage; document: card.document }
            MetadataValuesPanel { id: customPage; document: card.document; customMode: true }
            ArtworkPanel { id: artworkPage; objectName: "artworkPanel"; document: card.document }
            RawMetadataPanel { objectName: "rawMetadataPanel"; document: card.document }
            CompatibilityPanel { document: card.document }
            SecondaryPanel { document: card.document }
            DffNativePanel { document: card.document }
            LyricsPanel { id: lyricsPage; document: card.document }
            ChaptersPanel { id: chaptersPage; document: card.document }
        }
    }

    Menu {
        id: sectionsMenu
        objectName: "metadataSectionsMenu"
        MenuItem { objectName: "metadataMoreTab"; text: "Credits && Identifiers"; onTriggered: card.currentSection = 1 }
        MenuItem { objectName: "metadataValuesTab"; text: "Individual Values"; onTriggered: card.currentSection = 2 }
        MenuItem { objectName: "metadataCustomTab"; text: "Custom Fields"; onTriggered: card.currentSection = 3 }
        MenuItem { objectName: "metadataRawTab"; text: "Raw Metadata"; onTriggered: card.currentSection = 5 }
        MenuItem { objectName: "metadataChaptersTab"; text: "Chapters"; onTriggered: card.currentSection = 10 }
        MenuSeparator {}
        MenuItem {
            objectName: "metadataCompatibilityTab"
            text: "ID3 Compatibility"
            enabled: card.document.compatibilityAvailable === true
            onTriggered: card.currentSection = 6
        }
        MenuItem {
            objectName: "metadataID3v1Tab"
            text: "ID3v1 Trailer"
            enabled: card.document.secondaryAvailable === true
            onTriggered: card.currentSection = 7
        }
        MenuItem {
            objectName: "metadataDFFTab"
            text: "DFF Native Text"
            enabled: card.document.formatLabel === "DFF"
            onTriggered: card.currentSection = 8
        }
    }

    Menu {
        id: toolsMenu
        objectName: "metadataToolsMenu"
        MenuItem { objectName: "metadataCheckMissingTags"; text: "Check Missing Tags…"; onTriggered: missingTags.open() }
        MenuItem {
            objectName: "providerFromFilename"
            text: "Use Provider from Filename"
            enabled: card.document.karaokeProviderWritable === true && !card.document.karaokeProvider
                     && !card.document.karaokeProviderWarning && !!card.document.karaokeProviderSuggestion
            onTriggered: card.document.setKaraokeProvider(card.document.karaokeProviderSuggestion)
        }
        MenuSeparator {}
        MenuItem {
            objectName: "metadataFromFilename"
            text: "From Filename"
            enabled: !card.document.metadataFrozen
            onTriggered: card.document.useFilename()
        }
        MenuItem {
            objectName: "metadataCleanSpacing"
            text: "Clean Spacing"
            enabled: !card.document.metadataFrozen
            onTriggered: card.document.cleanSpacing()
        }
        MenuSeparator {}
        MenuItem {
            objectName: "metadataRevert"
            text: "Revert Changes"
            enabled: card.document.dirty
            onTriggered: card.document.revert()
        }
    }

    MissingTagsDialog {
        id: missingTags
        document: card.document
        onEditRequested: key => card.focusField(key)
    }
}

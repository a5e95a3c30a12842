// Stand-in until the compact utility panel lands.
import QtQuick

Item {
    property string selectedTab: "soundboard"

    function showHistory() { selectedTab = selectedTab === "history" ? "soundboard" : "history" }
}

// A menu entry whose enabled state follows its action.
import QtQuick
import QtQuick.Controls

MenuItem {
    enabled: action ? action.enabled : true
}

// Shotcut's entry for the Vorlane frei0r filter: its name in the filter list, the words its search
// finds, and the panel (ui.qml) that sets the filter's parameters.
import QtQuick 2.0
import org.shotcut.qml 1.0

Metadata {
    type: Metadata.Filter
    name: qsTr('Vorlane')
    keywords: qsTr('colour color drift wiggle random gradient fill') + ' vorlane'
    mlt_service: 'frei0r.vorlane'
    qml: 'ui.qml'
}

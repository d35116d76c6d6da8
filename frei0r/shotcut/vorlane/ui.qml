// The Vorlane filter's panel in Shotcut. The controls show the effect's own units (wiggles per
// second, percent, seed, seconds); the filter takes each number divided by the largest a user is
// likely to want, so every control divides on the way in and multiplies on the way out. The
// parameters are set by their frei0r index, as the filter lists them.
import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Layouts 1.12
import Shotcut.Controls 1.0 as Shotcut

Item {
    property string frequencyParam: '0'
    property string amplitudeParam: '1'
    property string seedParam: '2'
    property string loopParam: '3'
    property string loopTimeParam: '4'
    property string gradientParam: '5'
    property double frequencyDefault: 0.5
    property double amplitudeDefault: 100
    property double seedDefault: 10
    property bool loopDefault: false
    property double loopTimeDefault: 5
    property string gradientDefault: '0000ff/100/0 ff0000/100/1'
    property var parameterList: [frequencyParam, amplitudeParam, seedParam, loopParam, loopTimeParam, gradientParam]
    // Set while the controls are filled from the filter, so that filling them writes nothing back.
    property bool blockUpdate: false

    function setControls() {
        blockUpdate = true;
        frequencySlider.value = filter.getDouble(frequencyParam) * 100;
        amplitudeSlider.value = filter.getDouble(amplitudeParam) * 100;
        seedSlider.value = Math.round(filter.getDouble(seedParam) * 100000);
        loopCheckBox.checked = filter.getDouble(loopParam) >= 0.5;
        loopTimeSlider.value = filter.getDouble(loopTimeParam) * 1000;
        gradientField.text = filter.get(gradientParam);
        blockUpdate = false;
    }

    function setNumber(param, value, units) {
        if (!blockUpdate)
            filter.set(param, value / units);
    }

    width: 350
    height: 230
    Component.onCompleted: {
        if (filter.isNew) {
            filter.set(frequencyParam, frequencyDefault / 100);
            filter.set(amplitudeParam, amplitudeDefault / 100);
            filter.set(seedParam, seedDefault / 100000);
            filter.set(loopParam, loopDefault ? 1 : 0);
            filter.set(loopTimeParam, loopTimeDefault / 1000);
            filter.set(gradientParam, gradientDefault);
            filter.savePreset(parameterList);
        }
        setControls();
    }

    GridLayout {
        anchors.fill: parent
        anchors.margins: 8
        columns: 3

        Label {
            text: qsTr('Preset')
            Layout.alignment: Qt.AlignRight
        }

        Shotcut.Preset {
            parameters: parameterList
            Layout.columnSpan: 2
            onPresetSelected: setControls()
        }

        Label {
            text: qsTr('Frequency')
            Layout.alignment: Qt.AlignRight
        }

        Shotcut.SliderSpinner {
            id: frequencySlider

            minimumValue: 0
            maximumValue: 100
            decimals: 2
            suffix: qsTr(' /s')
            onValueChanged: setNumber(frequencyParam, value, 100)
        }

        Shotcut.UndoButton {
            onClicked: frequencySlider.value = frequencyDefault
        }

        Label {
            text: qsTr('Amplitude')
            Layout.alignment: Qt.AlignRight
        }

        Shotcut.SliderSpinner {
            id: amplitudeSlider

            minimumValue: 0
            maximumValue: 100
            decimals: 1
            suffix: ' %'
            onValueChanged: setNumber(amplitudeParam, value, 100)
        }

        Shotcut.UndoButton {
            onClicked: amplitudeSlider.value = amplitudeDefault
        }

        Label {
            text: qsTr('Seed')
            Layout.alignment: Qt.AlignRight
        }

        Shotcut.SliderSpinner {
            id: seedSlider

            minimumValue: 0
            maximumValue: 100000
            decimals: 0
            onValueChanged: setNumber(seedParam, Math.round(value), 100000)
        }

        Shotcut.UndoButton {
            onClicked: seedSlider.value = seedDefault
        }

        Label {
        }

        CheckBox {
            id: loopCheckBox

            text: qsTr('Loop')
            onCheckedChanged: {
                if (!blockUpdate)
                    filter.set(loopParam, checked ? 1 : 0);
            }
        }

        Shotcut.UndoButton {
            onClicked: loopCheckBox.checked = loopDefault
        }

        Label {
            text: qsTr('Loop time')
            Layout.alignment: Qt.AlignRight
        }

        Shotcut.SliderSpinner {
            id: loopTimeSlider

            minimumValue: 0
            maximumValue: 1000
            decimals: 2
            suffix: qsTr(' s')
            onValueChanged: setNumber(loopTimeParam, value, 1000)
        }

        Shotcut.UndoButton {
            onClicked: loopTimeSlider.value = loopTimeDefault
        }

        Label {
            text: qsTr('Gradient')
            Layout.alignment: Qt.AlignRight
        }

        TextField {
            id: gradientField

            Layout.fillWidth: true
            selectByMouse: true
            placeholderText: qsTr('RRGGBB/opacity/position ...')
            onEditingFinished: filter.set(gradientParam, text)

            Shotcut.HoverTip {
                text: qsTr('The stops, separated by blanks, each RRGGBB/opacity/position (opacity 0..100, position 0..1)')
            }
        }

        Shotcut.UndoButton {
            onClicked: {
                gradientField.text = gradientDefault;
                filter.set(gradientParam, gradientDefault);
            }
        }

        Item {
            Layout.fillHeight: true
        }
    }
}

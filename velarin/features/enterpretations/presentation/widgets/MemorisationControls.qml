import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Velarin

// The memorisation switches of a verses panel: "背诵" hides the Arabic of the range; while it is
// on, the translation can be hidden too, the first letter of each hidden word shown as a hint,
// the verse heard revealed as it is recited, and every word shown or hidden at once. The row is
// as tall as one switch from the start, so that a card does not grow once its rows are laid out
// (a list keeping its place would slip by that much); it grows only when its switches wrap. The
// controls of the mode itself are made only while it is on: a chapter holds many cards.
Item {
    id: controls

    required property RangeMemorisation memorisation

    implicitHeight: Math.max(row.implicitHeight, memoriseSwitch.implicitHeight)

    function forceLayout() {
        row.forceLayout();
    }

    component MemorisationSwitch: Switch {
        font.pixelSize: Theme.bodyMedium.pixelSize
        Material.accent: Theme.accent
        Material.foreground: Theme.readingTextColor
        Accessible.name: text
        Accessible.onToggleAction: toggle()
        Accessible.onPressAction: toggle()
    }

    component MemorisationButton: Button {
        flat: true
        font.pixelSize: Theme.bodyMedium.pixelSize
        Material.foreground: Theme.readingTextColor
        Accessible.name: text
        Accessible.onPressAction: clicked()
    }

    Flow {
        id: row
        width: controls.width
        spacing: 4

        MemorisationSwitch {
            id: memoriseSwitch
            objectName: "memoriseSwitch"
            text: AppProviders.localization.text("Memorise")
            checked: controls.memorisation.active
            onToggled: controls.memorisation.active = checked
        }

        Loader {
            active: controls.memorisation.active
            visible: active
            sourceComponent: Component {
                MemorisationSwitch {
                    objectName: "hideTranslationSwitch"
                    text: AppProviders.localization.text("Hide_translation")
                    checked: controls.memorisation.hidesTranslation
                    onToggled: controls.memorisation.hidesTranslation = checked
                }
            }
        }

        Loader {
            active: controls.memorisation.active
            visible: active
            sourceComponent: Component {
                MemorisationSwitch {
                    objectName: "firstLetterSwitch"
                    text: AppProviders.localization.text("First_letter_hint")
                    checked: controls.memorisation.hintsFirstLetters
                    onToggled: controls.memorisation.hintsFirstLetters = checked
                }
            }
        }

        Loader {
            active: controls.memorisation.active
            visible: active
            sourceComponent: Component {
                MemorisationSwitch {
                    objectName: "revealWhileListeningSwitch"
                    text: AppProviders.localization.text("Reveal_while_listening")
                    checked: controls.memorisation.revealsWhileListening
                    onToggled: controls.memorisation.revealsWhileListening = checked
                }
            }
        }

        Loader {
            active: controls.memorisation.active
            visible: active
            sourceComponent: Component {
                MemorisationButton {
                    objectName: "revealAllButton"
                    text: AppProviders.localization.text("Reveal_all")
                    onClicked: controls.memorisation.revealAll()
                }
            }
        }

        Loader {
            active: controls.memorisation.active
            visible: active
            sourceComponent: Component {
                MemorisationButton {
                    objectName: "hideAllButton"
                    text: AppProviders.localization.text("Hide_all")
                    onClicked: controls.memorisation.hideAll()
                }
            }
        }
    }
}

import QtQuick
import Velarin

// The 114 chapters, the current one highlighted.
Column {
}

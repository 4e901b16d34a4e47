import QtQuick
import Velarin

// Close, maximise or restore, and minimise.
Row {
}

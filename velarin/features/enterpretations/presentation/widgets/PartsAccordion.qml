import QtQuick
import Velarin

// The thirty parts, folded under one header.
Column {
}

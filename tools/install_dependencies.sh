#!/bin/sh
# Installs everything needed to build, run and test the reader on Debian 12.
set -eu
if [ "$(id -u)" -ne 0 ]; then
    exec sudo "$0" "$@"
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends \
    build-essential cmake ninja-build pkg-config clang-format \
    qt6-base-dev qt6-declarative-dev qt6-svg-dev qcoro-qt6-dev \
    libsqlite3-dev libcpp-httplib-dev libopencc-dev sqlite3 \
    qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates \
    qml6-module-qtquick-layouts qml6-module-qtquick-window qml6-module-qtqml-workerscript \
    qml6-module-qtquick-dialogs qml6-module-qt-labs-folderlistmodel qml6-module-qttest \
    qml6-module-qtcore \
    qt6-qpa-plugins libqt6svg6 \
    libgstreamer1.0-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav \
    pulseaudio pulseaudio-utils \
    fonts-noto-cjk \
    xvfb xauth openbox x11-utils imagemagick xdotool xclip \
    dbus at-spi2-core python3-pyatspi iproute2 \
    desktop-file-utils appstream file lintian

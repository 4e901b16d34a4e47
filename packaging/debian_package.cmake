# `cpack` in the build directory makes velarin_<version>_<arch>.deb for Debian 12.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velarin)
set(CPACK_PACKAGE_VENDOR Norvath)
set(CPACK_PACKAGE_CONTACT "Norvath <info@norvath.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Quran reader with its Chinese translation and exegesis")
# Debian's package checker wants the lines of the long description within 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "Shows the Quran chapter by chapter with the Arabic text, a Chinese\n\
translation and its exegesis, plays the recitation verse by verse and\n\
searches all texts.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The first packaging of each release: a Debian revision, whose changes go in changelog.Debian.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.norvath.com")
# Shared libraries are found by dpkg-shlibdeps; what Qt loads at run time (QML modules, platform,
# image and media plugins, the CJK font) and OpenCC's conversion tables it cannot see, so they
# are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qml6-module-qtquick, qml6-module-qtquick-controls, qml6-module-qtquick-templates, \
qml6-module-qtquick-window, qml6-module-qtqml-workerscript, qml6-module-qtquick-dialogs, \
qml6-module-qt-labs-folderlistmodel, qml6-module-qtquick-layouts, qml6-module-qtcore, qt6-qpa-plugins, libqt6svg6, \
gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, fonts-noto-cjk, libopencc-data")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gstreamer1.0-libav")
include(CPack)

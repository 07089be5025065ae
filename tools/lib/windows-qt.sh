# SPDX-License-Identifier: MIT
# The Qt built for Windows (tools/build-windows-qt) and where it is kept.
# The cache is keyed by Debian's Qt version and a hash of the configure
# options: a change of options builds a Qt of its own beside the other,
# never over it. Sourced by POSIX sh scripts.

# Debian's source leaves out the Wintab tablet header, hence no tablet events;
# Qt 6.4.2's Windows platform plugin does not build with opengl off unless
# dynamicgl is off too. Windows draws text with its own font engines, so
# FreeType is left out as well. Qt Test is built for the widget tests that
# run under Wine; the packages do not ship it. PrintSupport gives QPrinter
# and QPrintDialog: on Windows its printer support (the GDI print engine,
# the native print dialog) is built into Qt6PrintSupport.dll itself, as a
# static plugin, so no printsupport plugin is loaded at run time; no CUPS,
# and no print preview, which the program does not use.
qt_windows_options="-DCMAKE_BUILD_TYPE=Release
-DQT_QMAKE_TARGET_MKSPEC=win32-g++
-DBUILD_SHARED_LIBS=ON
-DQT_BUILD_TESTS=OFF -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_BENCHMARKS=OFF
-DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF
-DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_vulkan=OFF
-DFEATURE_testlib=ON -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
-DFEATURE_printsupport=ON -DFEATURE_printer=ON -DFEATURE_printdialog=ON
-DFEATURE_printpreviewwidget=OFF -DFEATURE_printpreviewdialog=OFF -DFEATURE_cups=OFF
-DFEATURE_tabletevent=OFF
-DFEATURE_freetype=OFF -DFEATURE_fontconfig=OFF
-DFEATURE_jpeg=OFF -DFEATURE_gif=OFF
-DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
-DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
-DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF"

qt_windows_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)

# The cache folder of this Qt version built with these options: the Qt is in
# its install/, its source in src/.
qt_windows_root() {
  echo "$1/qt-$qt_windows_version-$(printf '%s\n' "$qt_windows_options" | sha256sum | cut -c1-12)"
}

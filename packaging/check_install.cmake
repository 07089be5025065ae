# SPDX-License-Identifier: MIT
# Installs the build into a scratch root and checks that a desktop finds
# everything where it looks: the programs and their manual pages (English and
# Spanish), the menu entry, the icon in every hicolor size (each PNG really of
# that size) and the AppStream data.
#   cmake -DBUILD_DIR=... -DSTAGE=... -DICON_SIZES=16;22;... -DMANUAL_PAGES=cambix;...
#         -DMETAINFO=<file name> [-DAPPSTREAMCLI=... -DAPPSTREAM_CHECKS=...] -P check_install.cmake
# It installs with DESTDIR under the prefix /usr, as a package does, so
# appstreamcli can check the tree the way a software centre reads it.

foreach(var BUILD_DIR STAGE ICON_SIZES MANUAL_PAGES METAINFO)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_install.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${STAGE}")
set(ENV{DESTDIR} "${STAGE}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix /usr
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()

set(root "${STAGE}/usr")
set(expected
    share/applications/cambix.desktop
    share/icons/hicolor/scalable/apps/cambix.svg
    share/metainfo/${METAINFO}
    share/doc/cambix/LICENSE)
foreach(program IN LISTS MANUAL_PAGES)
  list(APPEND expected bin/${program} share/man/man1/${program}.1 share/man/es/man1/${program}.1)
endforeach()
set(missing "")
foreach(file IN LISTS expected)
  if(NOT EXISTS "${root}/${file}")
    list(APPEND missing "${file}")
  endif()
endforeach()

# A PNG starts with its 8-byte signature and the IHDR chunk, whose data
# begins at byte 16 with the width and the height, 4 bytes each, big-endian.
set(wrong_size "")
foreach(size IN LISTS ICON_SIZES)
  set(file "share/icons/hicolor/${size}x${size}/apps/cambix.png")
  if(NOT EXISTS "${root}/${file}")
    list(APPEND missing "${file}")
    continue()
  endif()
  file(READ "${root}/${file}" signature LIMIT 8 HEX)
  file(READ "${root}/${file}" header OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING "${header}" 0 8 width)
  string(SUBSTRING "${header}" 8 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT width EQUAL size OR NOT height EQUAL size)
    list(APPEND wrong_size "${file} (${width}x${height})")
  endif()
endforeach()

set(problems "")
foreach(file IN LISTS missing)
  string(APPEND problems "\n  missing: ${file}")
endforeach()
foreach(file IN LISTS wrong_size)
  string(APPEND problems "\n  not a PNG of its size: ${file}")
endforeach()
if(problems)
  message(FATAL_ERROR "The tree installed in ${STAGE} is incomplete:${problems}")
endif()

# The metainfo names the desktop file and, through it, the icon: the tree
# check follows those links as a software centre would.
if(APPSTREAMCLI)
  execute_process(
    COMMAND "${APPSTREAMCLI}" validate-tree ${APPSTREAM_CHECKS} "${STAGE}"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "appstreamcli validate-tree found problems in the installed tree:\n${output}")
  endif()
endif()

message(STATUS "Installed tree complete in ${STAGE}")

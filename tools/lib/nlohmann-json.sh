# SPDX-License-Identifier: MIT
# nlohmann-json (INE's JSON reader) for the cross builds. Debian's
# nlohmann-json3-dev is header-only, and its CMake files find the headers
# by their own place: a copy of its two folders in a build folder serves
# MinGW and emscripten alike, whose compilers must not search this
# machine's /usr/include. The copy keeps the files' times, so that nothing
# is rebuilt for it. Sourced by POSIX sh scripts.

# nlohmann_json_prefix <folder>: copies the package into <folder> and prints
# it, the prefix to add to CMAKE_FIND_ROOT_PATH.
nlohmann_json_prefix() {
  rm -rf "$1"
  mkdir -p "$1/include" "$1/share/cmake"
  cp -Rp /usr/include/nlohmann "$1/include/"
  cp -Rp /usr/share/cmake/nlohmann_json "$1/share/cmake/"
  echo "$1"
}

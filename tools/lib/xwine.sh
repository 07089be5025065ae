# SPDX-License-Identifier: MIT
# What the scripts that run Cambix on a private X server share: the server
# (Xvfb) with a small window manager (Openbox), a Wine prefix of our own, and
# waits for states (a window active, the screen settled, a process ended),
# each bounded, never a fixed pause. Sourced by POSIX sh scripts.
#   start_x                 Xvfb and Openbox; sets DISPLAY
#   use_wine FOLDER         the prefix FOLDER/prefix, made once, with the
#                           families the layouts are drawn in; a wineserver
#                           kept running until the end
#   stop_x                  what start_x and use_wine started (run at exit)
# A script that leaves a program running names a function that ends it in
# xwine_stop_program; it is called first at exit.

xwine_stop_program=""
xwine_xvfb=""
xwine_wm=""
xwine_wine=""

stop_x() {
  [ -z "$xwine_stop_program" ] || "$xwine_stop_program" || true
  [ -z "$xwine_wine" ] || wineserver -k 2>/dev/null || true
  [ -z "$xwine_wm" ] || kill "$xwine_wm" 2>/dev/null || true
  [ -z "$xwine_xvfb" ] || kill "$xwine_xvfb" 2>/dev/null || true
}

start_x() {
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  xwine_xvfb=$!
  read -r display <"$fifo"
  rm -f "$fifo"
  export DISPLAY=":$display"
  openbox >/dev/null 2>&1 &
  xwine_wm=$!
  trap stop_x EXIT INT TERM
  # A window mapped before Openbox manages the screen is never made the
  # active one: wait for the manager to say it is there (xprop, where the
  # machine has it).
  if command -v xprop >/dev/null; then
    wait_for 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' 100 || true
  fi
}

# No Mono or Gecko to offer (nothing here needs .NET or a browser engine), no
# debug chatter; the C locale's programs read as in C.UTF-8.
use_wine() {
  mkdir -p "$1"
  export WINEPREFIX="$1/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  unset LANGUAGE LC_ALL LC_MESSAGES
  export LANG=C.UTF-8
  xwine_wine=1
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Making the Wine prefix $WINEPREFIX"
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w
  fi
  # Windows has Arial and Times New Roman, the families the layouts are
  # drawn in; Wine does not (they are not free). Liberation Sans and
  # Liberation Serif are made with their very metrics: the prefix gives them
  # under those names.
  for pair in "Arial=Liberation Sans" "Times New Roman=Liberation Serif"; do
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${pair%%=*}" /t REG_SZ /d "${pair#*=}" /f >/dev/null 2>&1
  done
  wineserver -w
  # One wineserver for the whole run: each wine command would otherwise
  # start its own.
  wineserver -p
}

# Waits until $1 (a command) succeeds, up to $2 tenths of a second.
wait_for() {
  n=0
  while ! sh -c "$1" >/dev/null 2>&1; do
    n=$((n + 1))
    [ "$n" -ge "$2" ] && return 1
    sleep 0.1
  done
}

# The id of the visible window whose title starts with $1 (ASCII: xdotool
# does not match accented letters reliably), once it is the active one; with
# $2, a window other than that one.
window() {
  for _ in $(seq 300); do
    active=$(xdotool getactivewindow 2>/dev/null || true)
    for id in $(xdotool search --onlyvisible --name "^$1" 2>/dev/null || true); do
      if [ "$id" = "$active" ] && [ "$id" != "${2:-}" ]; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.1
  done
  echo "no active window «$1»" >&2
  return 1
}

# The window with its frame into $2, once two captures in a row agree: the
# window has painted what the keys asked for.
shoot() {
  previous=""
  for _ in $(seq 100); do
    import -window "$1" -frame -strip "$2.new.png" 2>/dev/null || true
    if [ -n "$previous" ] && cmp -s "$2.new.png" "$previous"; then
      mv "$2.new.png" "$2"
      rm -f "$previous"
      echo "screenshot: $2"
      return 0
    fi
    mv "$2.new.png" "$2.old.png"
    previous="$2.old.png"
  done
  rm -f "$2.old.png"
  echo "the window $1 did not settle for its screenshot $2" >&2
  return 1
}

# The screen's picture, as a checksum.
screen() { import -window root -depth 8 rgb:- 2>/dev/null | md5sum; }

# Presses keys, then waits until the screen has changed and has stopped
# changing: a mnemonic's click, a focus move and a menu opening are all
# delivered after the key, and a key sent before they land goes elsewhere.
press() {
  before=$(screen)
  xdotool key "$@"
  last=$before
  for _ in $(seq 100); do
    now=$(screen)
    [ "$now" != "$before" ] && [ "$now" = "$last" ] && return 0
    last=$now
    sleep 0.05
  done
  echo "the screen did not settle after $*" >&2
  return 1
}

# Waits up to $2 tenths of a second for process $1 to end; its status.
ended() {
  n=0
  while kill -0 "$1" 2>/dev/null; do
    n=$((n + 1))
    [ "$n" -ge "$2" ] && return 124
    sleep 0.1
  done
  status=0
  wait "$1" || status=$?
  return "$status"
}

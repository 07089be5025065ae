#!/bin/sh
# SPDX-License-Identifier: MIT
# The windowed program's answers before any window: --help, --version, an
# argument it does not take, and no display to open a window on (none named,
# one that does not answer, a platform Qt does not have). Every case runs with
# DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM unset, then sets what it needs,
# so none of them can open a window.
#   command_line_test.sh PATH/TO/cambix VERSION
set -u
program=$1
version=$2
case $program in /*) ;; *) program=$PWD/$program ;; esac
passed=0
failed=0

# A display number with no X server behind it: neither its socket file nor
# Linux's abstract socket of the same name is there.
silent_display() {
    n=200
    while [ -e "/tmp/.X11-unix/X$n" ] || grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix 2>/dev/null; do
        n=$((n + 1))
    done
    echo ":$n"
}

# check NAME STATUS STDOUT STDERR [VAR=VALUE...] -- [ARGUMENT...]
# STDOUT is the first line expected on standard output, exactly ("" for none);
# STDERR a pattern for the one line expected on standard error ("" for none).
check() {
    name=$1 status=$2 out=$3 err=$4
    shift 4
    assignments=""
    while [ "$1" != "--" ]; do
        assignments="$assignments $1"
        shift
    done
    shift
    # shellcheck disable=SC2086 # the assignments are words for env
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM $assignments "$program" "$@" >stdout.txt 2>stderr.txt
    got=$?
    first=$(head -n 1 stdout.txt)
    errors=$(cat stderr.txt)
    problem=""
    [ "$got" -eq "$status" ] || problem="exit status $got, not $status"
    [ "$first" = "$out" ] || problem="$problem; standard output begins \"$first\", not \"$out\""
    if [ -z "$err" ]; then
        [ -z "$errors" ] || problem="$problem; unexpected standard error \"$errors\""
    else
        [ "$(wc -l <stderr.txt)" -eq 1 ] || problem="$problem; standard error is not one line"
        case $errors in
            $err) ;;
            *) problem="$problem; standard error \"$errors\" does not match \"$err\"" ;;
        esac
    fi
    if [ -z "$problem" ]; then
        passed=$((passed + 1))
        echo "ok   $name"
    else
        failed=$((failed + 1))
        echo "FAIL $name: ${problem#; }"
    fi
}

cd "$(mktemp -d)" || exit 1
silent=$(silent_display)

#     name              status  standard output                     standard error
check help              0 "Uso: cambix [--help | --version]"  ""                                                    -- --help
check version           0 "cambix $version"                   ""                                                    -- --version
check qt_option         2 ""  "cambix: no se admite el argumento «-platform»; «cambix --help» dice cuáles se admiten." -- -platform offscreen
check whole_line_first  2 ""  "cambix: no se admite el argumento «--ayuda»;*"                                       -- --help --ayuda
check no_display        1 ""  "cambix: no hay pantalla en la que abrir la ventana:*"                                 --
check silent_display    1 ""  "cambix: no se ha podido abrir la pantalla «$silent»."                    DISPLAY=$silent --
check silent_wayland    1 ""  "cambix: no se ha podido abrir la pantalla Wayland «cambix-none»." WAYLAND_DISPLAY=cambix-none --
check unknown_platform  1 ""  "cambix: no se ha podido abrir la plataforma «cambix-none»." QT_QPA_PLATFORM=cambix-none --

rm -f stdout.txt stderr.txt
rmdir "$PWD" 2>/dev/null
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]

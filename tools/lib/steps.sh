# SPDX-License-Identifier: MIT
# Named checks that report and go on, for the shell test scripts (after
# git's t/test-lib.sh):
#   test_lazy_prereq NAME 'command'    NAME holds when the command succeeds,
#                                      asked once, when first needed
#   test_expect_success [PREREQ,...] 'what' 'commands'
#                                      runs the commands in a subshell; prints
#                                      "ok N - what", "not ok N - what" with
#                                      what they printed, or "skip N - what
#                                      (missing PREREQ)"; goes on either way
#   test_done                          the summary; status 1 if any failed
# The commands see the caller's variables and functions. A check that must
# hand something to a later one writes it into a file.
# Sourced by POSIX sh scripts: no bash-only syntax.

test_count=0
test_failed=0
test_skipped=0
test_failures=""
test_prereq_names=""

test_lazy_prereq() {
  test_prereq_names="$test_prereq_names $1"
  eval "test_prereq_command_$1=\$2"
}

# Whether every prerequisite in a comma-separated list holds; the first that
# does not is left in $test_missing.
test_have_prereq() {
  test_missing=""
  old_ifs=$IFS
  IFS=,
  for p in $1; do
    IFS=$old_ifs
    eval "known=\${test_prereq_result_$p:-}"
    if [ -z "$known" ]; then
      eval "command=\${test_prereq_command_$p:-false}"
      if (eval "$command") >/dev/null 2>&1; then known=yes; else known=no; fi
      eval "test_prereq_result_$p=$known"
    fi
    if [ "$known" != yes ]; then
      test_missing=$p
      return 1
    fi
  done
  IFS=$old_ifs
  return 0
}

test_expect_success() {
  if [ $# = 3 ]; then
    prereq=$1
    shift
  else
    prereq=""
  fi
  test_count=$((test_count + 1))
  if [ -n "$prereq" ] && ! test_have_prereq "$prereq"; then
    test_skipped=$((test_skipped + 1))
    echo "skip $test_count - $1 (missing $test_missing)"
    return 0
  fi
  test_log=$(mktemp)
  # Outside any condition, so that -e holds inside the commands: a failing
  # step ends the check there (inside an if or after ||, sh would ignore it).
  case $- in *e*) outer_e=1 ;; *) outer_e="" ;; esac
  set +e
  (set -e; eval "$2") >"$test_log" 2>&1
  test_status=$?
  [ -z "$outer_e" ] || set -e
  if [ "$test_status" = 0 ]; then
    echo "ok $test_count - $1"
    sed 's/^/    /' "$test_log"
  else
    test_failed=$((test_failed + 1))
    test_failures="$test_failures
  $test_count - $1"
    echo "not ok $test_count - $1"
    sed 's/^/    /' "$test_log" >&2
  fi
  rm -f "$test_log"
}

test_done() {
  passed=$((test_count - test_failed - test_skipped))
  echo "$passed passed, $test_failed failed, $test_skipped skipped"
  if [ "$test_failed" -gt 0 ]; then
    echo "failed:$test_failures" >&2
    return 1
  fi
  return 0
}

#!/usr/bin/env bash
# Runs a program under valgrind's memcheck for the end-to-end tests, which use
# it when QEL_TEST_WRAPPER names this script. An invalid access or a definite
# leak ends the run with status 99; a run that ends with status 0 must also
# have closed every file it opened (status 98). The program's standard output,
# standard error, exit status and signal pass through unchanged.
log=$(mktemp)
valgrind --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite \
  --track-fds=yes --log-file="$log" "$@"
status=$?
if [ "$status" -eq 0 ] &&
  awk '/Open file descriptor/ { getline; if ($0 !~ /inherited from parent/) open = 1 }
       END { exit !open }' "$log"; then
  status=98
fi
if [ "$status" -eq 98 ] || [ "$status" -eq 99 ]; then
  cp "$log" "${TMPDIR:-/tmp}/qel-valgrind-$$.log"
fi
rm -f "$log"
if [ "$status" -gt 128 ]; then
  trap - "$((status - 128))"
  kill -s "$((status - 128))" $$
fi
exit "$status"

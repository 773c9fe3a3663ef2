#!/bin/sh
# The manual pages render without warnings, and every option a program's
# --help lists is described in its page.
# usage: man_pages_test.sh MANDIR BINDIR
set -u
man=$1 bin=$2
fail=0
for page in vorkel_ui.1 vorkel_batch.1 torus_check.1 libvorkelgl.7; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l --warnings "$man/$page" 2>&1 >/dev/null)
  if [ -n "$warnings" ]; then
    echo "$page: $warnings"; fail=1
  fi
  text=$(LC_ALL=C MANWIDTH=200 man -l "$man/$page" 2>/dev/null | col -b)
  for section in NAME SYNOPSIS DESCRIPTION "SEE ALSO"; do
    printf '%s\n' "$text" | grep -q "^$section" || { echo "$page: no $section"; fail=1; }
  done
done
for program in vorkel_ui vorkel_batch torus_check; do
  text=$(LC_ALL=C MANWIDTH=200 man -l "$man/$program.1" 2>/dev/null | col -b | sed 's/\xe2\x80\x90/-/g')
  for option in $("$bin/$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    printf '%s\n' "$text" | grep -q -- "$option" || { echo "$program.1 does not describe $option"; fail=1; }
  done
done
exit $fail

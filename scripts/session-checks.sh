# The checks that compare two builds' sessions, each played in its own folder under $work:
# screens.txt, errors.txt and "Saved games". Sourced by test-windows.sh and test-web.sh.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0

# check WHAT COMMAND...: runs the command and counts it as passed or failed.
check() {
  local what=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
    echo "ok: $what"
  else
    failed=$((failed + 1))
    echo "FAILED: $what"
  fi
}

same_screens() {
  if cmp -s "$work/$1/screens.txt" "$work/$2/screens.txt"; then return 0; fi
  diff -a "$work/$1/screens.txt" "$work/$2/screens.txt" | head -20
  return 1
}
no_errors() { [ ! -s "$work/$1/errors.txt" ] || { head -c 2000 "$work/$1/errors.txt"; false; }; }
same_saves() { diff -r "$work/$1/Saved games" "$work/$2/Saved games" -x .unfinished; }

# The closing line, and the status: 0 when every check passed.
report() {
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}

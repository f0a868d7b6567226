# The short account of a CTest run (its output with --output-on-failure),
# for scripts/test: each failing test with its output, the tests that did
# not run, and CTest's closing lines with the totals.
#
#   awk -f test_summary.awk ctest.log

# The longest output shown of one test; the log has all of it.
BEGIN { shown = 60 }

# A test's result line: "12/345 Test #67: name ....***Failed  0.10 sec".
# The output of a failed one follows it, up to the next start or result.
/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
  current = ""
  blanks = 0
  if ($0 !~ / Passed +[0-9.]+ sec$/) {
    current = $0
    sub(/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: /, "", current)
    sub(/ \.+.*$/, "", current)
    lines[current] = 0
  }
  next
}
/^ *Start +[0-9]+: / { current = ""; blanks = 0; next }
/^[0-9]+% tests passed/ { current = ""; totals = $0; next }
/^Total Test time/ { closing = $0; next }
/^No tests were found/ { totals = $0; next }
# Blank lines count only when more follows.
current != "" && $0 == "" { blanks++; next }
current != "" {
  for (; blanks > 0; blanks--) keep("")
  keep($0)
  next
}
function keep(line) {
  if (++lines[current] <= shown) output[current] = output[current] "    " line "\n"
}

# CTest's own list of the failed tests, in order: "  67 - name (Failed)".
/^The following tests FAILED:/ { section = "failed"; next }
/^The following tests did not run:/ { section = "skipped"; print; next }
section == "failed" && /^\t/ {
  line = $0
  sub(/^\t *[0-9]+ - /, "", line)
  name = line
  sub(/ \([^()]*\)$/, "", name)
  print "FAILED " line
  printf "%s", output[name]
  if (lines[name] > shown) print "    ... and " (lines[name] - shown) " lines more"
  next
}
section == "skipped" && /^\t/ { print; next }
{ section = "" }

END {
  if (totals == "") print "test: CTest ended without its totals; see the log"
  else print totals
  if (closing != "") print closing
}

#!/usr/bin/env bash
# The game binaries call none of the C library's elementary functions: their
# last bits differ from one C library to the next, and a recorded flight must
# fly the same on every build. (The exact ones, sqrt, floor, ceil, fmod,
# nearbyint, frexp and ldexp, may stay.) The compiler can turn arithmetic into
# such calls, so the linked binaries are read, not the sources.
#
# usage: math_symbols_test.sh BINARY...
set -euo pipefail
status=0
names='sin|cos|tan|sincos|asin|acos|atan|atan2|sinh|cosh|tanh|exp|exp2|expm1|exp10|log|log2|log10|log1p|pow|hypot|cbrt|erf|erfc|lgamma|tgamma'
for binary in "$@"; do
  found="$(nm -D --undefined-only "$binary" | awk '{print $2}' | sed 's/@.*//' | grep -E "^(${names})(f|l)?$" || true)"
  if [ -n "$found" ]; then
    echo "math_symbols_test: $binary calls the C library's $(echo "$found" | tr '\n' ' ')" >&2
    status=1
  fi
done
exit "$status"

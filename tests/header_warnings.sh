#!/usr/bin/env bash
# The header compiles without a warning under the strictest flags users build
# with, in every language standard the compiler has from C++11 on, for every
# judging protocol (none: chosen by the call; CMS as CMS's importer defines it);
# so does each layer alone, and the generated one-file form.
#
#   header_warnings.sh CXX SOURCE_DIR
set -euo pipefail
cxx=$1
source=$2
flags=(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast -Werror)
checked=0
for std in c++11 c++14 c++17 c++20 c++23 c++2b; do
  # A standard the compiler does not know is skipped, and said so.
  if ! echo 'int main() {}' | "$cxx" -std=$std -x c++ -fsyntax-only - 2>/dev/null; then
    echo "skipped: $cxx has no -std=$std"
    continue
  fi
  for judge in -DQEL_JUDGE_POLYGON -DQEL_JUDGE_KATTIS -DQEL_JUDGE_CMS -DCMS -DQEL_NO_DEFINITION; do
    "$cxx" -std=$std "${flags[@]}" "$judge" -I "$source/lib" -fsyntax-only \
      "$source/tests/header_compiles.cpp"
  done
  # Each layer compiles on its own: it includes what it builds on.
  for layer in "$source"/lib/qel/*.h "$source"/lib/qel/detail/*.h; do
    echo "#include \"${layer#"$source"/lib/}\"" |
      "$cxx" -std=$std "${flags[@]}" -I "$source/lib" -x c++ -fsyntax-only -
  done
  # And the generated one-file form is as clean as the layers.
  "$cxx" -std=$std "${flags[@]}" -I "$source/single_include" -fsyntax-only \
    "$source/tests/header_compiles.cpp"
  echo "clean: $cxx -std=$std, every layer alone, the one-file form"
  checked=$((checked + 1))
done
[ "$checked" -ge 5 ]

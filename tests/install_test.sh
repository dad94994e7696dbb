#!/usr/bin/env bash
# Installs the project from a build tree into a fresh prefix, then builds a
# small outside project against it twice: with find_package(qel), and with the
# compiler flags pkg-config gives.
#   install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null

cmake -S "$source/tests/outside" -B "$work/outside" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/outside" >/dev/null
[ "$(echo 41 | "$work/outside/outside")" = 42 ]

flags=$(PKG_CONFIG_PATH="$work/prefix/share/pkgconfig" pkg-config --cflags qel)
c++ -O2 $flags -o "$work/pc" "$source/tests/outside/main.cpp"
[ "$(echo 7 | "$work/pc")" = 8 ]
echo "installed package found by find_package and by pkg-config"

# The installed qel-bundle inlines the installed header: the one file builds
# with nothing beside it.
"$work/prefix/bin/qel-bundle" --judge cms "$source/tests/outside/main.cpp" -o "$work/one.cpp"
mkdir "$work/alone" && mv "$work/one.cpp" "$work/alone/check.cpp"
grep -q '^#define QEL_JUDGE_CMS 1$' "$work/alone/check.cpp"
(cd "$work/alone" && c++ -x c++ -O2 -o one check.cpp)
[ "$(echo 7 | "$work/alone/one")" = 8 ]
echo "the installed qel-bundle wrote one file that builds alone"

# Added with add_subdirectory instead, the project leaves its parent alone.
cmake -S "$source/tests/subproject" -B "$work/subproject" -DQEL_SOURCE="$source" >/dev/null
cmake --build "$work/subproject" >/dev/null
[ "$(echo 1 | "$work/subproject/parent")" = 2 ]
echo "added with add_subdirectory, only the library target came along"

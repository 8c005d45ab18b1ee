#!/usr/bin/env bash
# Every C++ file of the tree is as .clang-format lays it out.
set -euo pipefail
cd "$(dirname "$0")/.."
find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 clang-format --dry-run --Werror

#!/usr/bin/env bash
# Fails when a C or C++ file of the project is not as clang-format (the repository's
# .clang-format) would write it. Run from anywhere; `clang-format -i FILE` mends a file.
# The formatter is the release's own (clang-format 14 on Debian 12, 19 on Debian 13): the
# sources are kept as both write them. Where they differ (a trailing comment after a line with
# Cyrillic letters, which 14 aligns by bytes; a lambda as the last argument) the code is
# written so that the question does not arise: the comment on a line of its own, the lambda
# named.
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format=${CLANG_FORMAT:-clang-format}
# The files git tracks; outside a checkout, the source folders' files.
if ! mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.c' 2>/dev/null) || [ ${#files[@]} -eq 0 ]; then
  mapfile -t files < <(find engine form shell-qt shell-win32 tools tests cmake \
    \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -type f | sort)
fi
[ ${#files[@]} -gt 0 ] || { echo "no source files found"; exit 1; }
"$clang_format" --dry-run -Werror "${files[@]}"
echo "${#files[@]} files formatted as .clang-format says"

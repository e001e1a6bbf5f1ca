#!/usr/bin/env bash
# The installed desktop entry is valid, says what the menu must show, and every file it refers
# to (the program, the icon at each theme size) is installed beside it.
#   check-desktop-entry.sh STAGE PREFIX APP_ID ICON_SIZE...
set -euo pipefail
stage=$1 prefix=$2 app_id=$3
shift 3
root=$stage$prefix
entry=$root/share/applications/$app_id.desktop
status=0
bad() { echo "FAIL: $*" >&2; status=1; }

[ -f "$entry" ] || { echo "FAIL: $entry is not installed" >&2; exit 1; }
# Its warnings and hints count too.
report=$(desktop-file-validate "$entry" 2>&1) && [ -z "$report" ] ||
  bad "desktop-file-validate finds fault with $entry: $report"

value() { awk -v key="$1=" 'index($0, key) == 1 { print substr($0, length(key) + 1); exit }' "$entry"; }

# key | expected value (a pattern for grep -x)
while IFS='|' read -r key expected; do
  actual=$(value "$key")
  grep -qx -- "$expected" <<<"$actual" || bad "$key is '$actual', expected '$expected'"
done <<'TABLE'
Type|Application
Name|Калькулятор Ж9-58Р
Name[en]|Zh9-58R Calculator
Comment|..*
Comment[en]|..*
Terminal|false
Exec|zh958r
Icon|org.zh958r.Calculator
StartupWMClass|org.zh958r.Calculator
TABLE

for category in Utility Calculator; do
  [[ ";$(value Categories)" == *";$category;"* ]] || bad "Categories lack $category"
done

# The window's class and the icon are matched against the application id.
[ "$(value StartupWMClass)" = "$app_id" ] || bad "StartupWMClass is not the application id"
[ "$(value Icon)" = "$app_id" ] || bad "Icon is not the application id"

program=$root/bin/$(value Exec | cut -d' ' -f1)
[ -x "$program" ] || bad "Exec names $program, which is not installed as a program"

for size in "$@"; do
  icon=$root/share/icons/hicolor/${size}x${size}/apps/$(value Icon).png
  [ -f "$icon" ] || bad "icon $icon is not installed"
done
exit $status

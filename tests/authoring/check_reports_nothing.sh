#!/usr/bin/env bash
# kalvor02-issue check over an issue folder must print nothing and succeed.
#   check_reports_nothing.sh TOOL ISSUE_DIR [TEXT_SOURCES]
set -u
tool=$1 issue=$2
args=("$issue")
[ $# -ge 3 ] && args+=("--texts=$3")
findings=$("$tool" check "${args[@]}" 2>&1)
code=$?
if [ "$code" != 0 ] || [ -n "$findings" ]; then
  echo "exit code $code"
  echo "$findings"
  exit 1
fi

#!/usr/bin/env bash
# Spells the issue's texts with hunspell's Hungarian dictionary and the
# project's word list; prints "FILE page P line L: WORD" for every word found
# in neither, and fails if there is one.
#   check_spelling.sh WORDS_TOOL WORD_LIST TEXT...
set -u
tool=$1 list=$2
shift 2
command -v hunspell >/dev/null || { echo "hunspell is not installed"; exit 1; }
echo | hunspell -d hu_HU -l >/dev/null 2>&1 || { echo "the hu_HU dictionary (hunspell-hu) is not installed"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8

# The word list without its comment lines and blank lines.
grep -v -e '^#' -e '^[[:space:]]*$' "$list" >"$work/words.dic"
speller() { hunspell -d hu_HU -p "$work/words.dic" -l | sort -u; }

"$tool" "$@" >"$work/found.tsv" || exit 1

# Whole words first; a refused hyphenated word passes when each of its parts
# does: the first as a word, the others as a word or a case ending after an
# abbreviation, a number or a foreign word (VGA-s, MOD-okat, sprite-ot).
cut -f3 "$work/found.tsv" | sort -u | speller >"$work/refused"
awk -F'\t' 'FILENAME == ARGV[1] { refused[$0] = 1; next } ($3 in refused) && index($3, "-") { print $3 "\t" $4 }' \
  "$work/refused" "$work/found.tsv" | sort -u >"$work/hyphenated"
endings=(a e ja je t at et ot öt s as es os ös sat set n on en én ön ban ben ba be ból ből ra re ról ről
  nak nek hoz hez höz val vel ral rel lal lel nal nel mal mel sal sel szal szel tal tel ként ig
  k ok ek ök okat eket okkal ekkel okhoz ekhez ekre okra ekről okról onként enként jában jából
  jával jához jét ját ét át)
endings=" ${endings[*]/#/-} "
awk -F'\t' -v endings="$endings" '{ n = split($2, p, " ")
  for (i = 1; i <= n; i++) if (index(endings, " " p[i] " ") == 0) { w = p[i]; sub(/^-/, "", w); if (w != "") print w } }' \
  "$work/hyphenated" | sort -u | speller >"$work/refused_parts"
awk -F'\t' -v endings="$endings" 'FILENAME == ARGV[1] { bad[$0] = 1; next } {
  n = split($2, p, " "); ok = 1
  for (i = 1; i <= n; i++) if (index(endings, " " p[i] " ") == 0) { w = p[i]; sub(/^-/, "", w); if (w in bad) ok = 0 }
  if (ok) print $1 }' "$work/refused_parts" "$work/hyphenated" >"$work/passed"
grep -vxF -f "$work/passed" "$work/refused" >"$work/wrong" || true

if [ -s "$work/wrong" ]; then
  awk -F'\t' 'FILENAME == ARGV[1] { wrong[$0] = 1; next } ($3 in wrong) { print $1 " " $2 ": " $3 }' "$work/wrong" "$work/found.tsv"
  echo "$(wc -l <"$work/wrong") words in neither the dictionary nor $(basename "$list")"
  exit 1
fi
echo "$(cut -f3 "$work/found.tsv" | sort -u | wc -l) different words spelled"

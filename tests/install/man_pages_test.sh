#!/bin/sh
# The manual pages keep up with the programs: every command of vizoviewer-cli has a section
# headed by its name and arguments in the order the program takes them, naming each of its
# options, and every option either program lists in --help is in its page.
# Usage: man_pages_test.sh VIEWER CLI MAN_DIR
. "$(dirname "$0")/common.sh"
viewer=$1
cli=$2
man_dir=$3

render() { LC_ALL=C.UTF-8 MANWIDTH=200 man -E ascii -l "$1" 2>/dev/null; }
render "$man_dir/vizoviewer.1" >"$work/viewer.txt"
render "$man_dir/vizoviewer-cli.1" >"$work/cli.txt"
check test -s "$work/viewer.txt"
check test -s "$work/cli.txt"

# Long options of a --help text: "  -h,--help", "  --add INT ...", "  --skin-gallery <OUT.png>".
long_options() { sed -n 's/^ *\(-[a-z], *\)\{0,1\}\(--[a-z][a-z-]*\).*/\2/p'; }
# Names listed under "Subcommands:" in a --help text.
subcommands() { sed -n '/^Subcommands:/,/^$/s/^  \([a-z][a-z-]*\) .*/\1/p'; }

documented() {  # PAGE_TEXT OPTION...: each option appears in the page as a word of its own
  page=$1
  shift
  for option in "$@"; do
    grep -q -e "\(^\|[^a-z-]\)$option\([^a-z-]\|$\)" "$page" || failed "$option is not in $(basename "$page" .txt)'s manual page"
  done
}

documented "$work/viewer.txt" $("$viewer" --help | long_options)
documented "$work/cli.txt" $("$cli" --help | long_options)

# A command's section heading: "   memo CARD RELPATH [--set TEXT]".
check_command() {  # COMMAND WORDS...
  help=$("$cli" "$@" --help) || { failed "vizoviewer-cli $* --help"; return; }
  nested=$(printf '%s\n' "$help" | subcommands)
  if [ -n "$nested" ]; then
    for sub in $nested; do check_command "$@" "$sub"; done
    return
  fi
  # Usage: PATH/vizoviewer-cli memo [OPTIONS] CARD RELPATH
  positionals=$(printf '%s\n' "$help" | sed -n "s/^Usage: .*vizoviewer-cli $* //p" | sed 's/\[OPTIONS\] *//')
  heading="$* $positionals"
  line=$(grep -e "^   $heading\( \|$\)" "$work/cli.txt") || { failed "no section headed '$heading'"; return; }
  for option in $(printf '%s\n' "$help" | long_options); do
    case $option in
      --help | --help-all) ;;
      # "[--set TEXT]", or "[--one-file]" for a flag without a value.
      *) case $line in *"[$option "* | *"[$option]"*) ;; *) failed "the heading of '$*' does not name $option" ;; esac ;;
    esac
  done
}
commands=$("$cli" --help | subcommands)
check test -n "$commands"
for command in $commands; do check_command "$command"; done
exit $fail

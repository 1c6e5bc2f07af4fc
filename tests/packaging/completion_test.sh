#!/usr/bin/env bash
# The bash completion of kvclone-cli, run against the built program: what a Tab offers.
set -u
program=$1
source "$(dirname "$0")/../../packaging/kvclone-cli.bash-completion"
failures=0

# expect "WORDS TYPED" "WHAT MUST BE OFFERED (in order)"
expect() {
    read -ra COMP_WORDS <<<"$1"
    COMP_WORDS[0]=$program
    [[ $1 == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _kvclone_cli
    if [[ "${COMPREPLY[*]}" != "$2" ]]; then
        echo "'$1' offers '${COMPREPLY[*]}', expected '$2'"
        failures=$((failures + 1))
    fi
}

expect "kvclone-cli re" "read"
expect "kvclone-cli --v" "--version"
expect "kvclone-cli read --" "--help --port --retries --timeout"
expect "kvclone-cli write --port COM" "COM1 COM2 COM3 COM4 COM5 COM6 COM7 COM8 COM9"
expect "kvclone-cli read --timeout " ""
expect "kvclone-cli convert --d" "--dos"
expect "kvclone-cli convert --dos /nonexistent-fold" ""
expect "kvclone-cli info /etc/host" "$(compgen -f -- /etc/host | tr '\n' ' ' | sed 's/ $//')"

# Every subcommand the program lists is offered.
subcommands=$("$program" --help | awk '/^Subcommands:/ { on = 1; next } /^[^ ]/ { on = 0 } on && NF { print $1 }' | tr '\n' ' ' | sed 's/ $//')
expect "kvclone-cli " "$subcommands"
[[ -n $subcommands ]] || { echo "no subcommands listed"; failures=$((failures + 1)); }

exit $((failures > 0))

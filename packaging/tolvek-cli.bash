# bash completion for tolvek-cli                                -*- shell-script -*-

_tolvek_cli()
{
    local cur prev words cword
    if declare -F _init_completion >/dev/null; then
        _init_completion || return
    else
        cur=${COMP_WORDS[COMP_CWORD]}
        prev=${COMP_WORDS[COMP_CWORD-1]}
        words=("${COMP_WORDS[@]}")
        cword=$COMP_CWORD
    fi

    local commands="options character show import export sheet level roll treasure resist monsters party encounter"

    if [[ $cword -eq 1 ]]; then
        COMPREPLY=($(compgen -W "$commands --help --version" -- "$cur"))
        return
    fi

    # Each command's options as "tolvek-cli COMMAND --help" lists them (every
    # command also takes --help).
    local command=${words[1]} opts="" subcommands=""
    case $command in
        options)
            subcommands="init"
            opts="--base --starter" ;;
        character)
            opts="-o --output --race --sex --prof1 --prof2 --alignment --name --birthplace --class --levels
                  --handicaps --abilities --random-traits --options --seed --count --random-name" ;;
        show) opts="--seed" ;;
        import) opts="-o --output" ;;
        export) opts="-o --output --utf8" ;;
        sheet) opts="-o --output --weapons --equipment --seed" ;;
        level) opts="--first --second --seed" ;;
        roll)
            subcommands="K100 K10 K12 K20 K5 K4"
            opts="-n --count --open --stats --seed" ;;
        treasure) opts="--chances --amounts --summary -o --output --utf8 --seed" ;;
        resist)
            opts="--race --prof1 --prof2 --zyw --sf --zr --sz --int --md --um --ch --pr --wi --zw --seed" ;;
        monsters)
            subcommands="list show add delete"
            opts="--json" ;;
        party) opts="--json --seed" ;;
        encounter)
            subcommands="new show"
            opts="-o --output --party --pkc --monsters --add --roll --seed --json" ;;
        *) return ;;
    esac
    opts="$opts --help"

    case $prev in
        -o|--output)
            case $command in
                character|import) _tolvek_cli_files pkc ;;
                sheet) _tolvek_cli_files pdf ;;
                encounter) _tolvek_cli_files kcw ;;
                *) _tolvek_cli_files txt ;;
            esac
            return ;;
        --json) [[ $command == encounter ]] || { _tolvek_cli_files json; return; } ;;
        --pkc) _tolvek_cli_files pkc; return ;;
        --monsters) _tolvek_cli_files kcm; return ;;
        --party) COMPREPLY=($(compgen -d -- "$cur")); compopt -o filenames 2>/dev/null; return ;;
        --roll) COMPREPLY=($(compgen -W "K100 K10 K12 K20 K5 K4" -- "$cur")); return ;;
        --add) return ;;
        --sex) COMPREPLY=($(compgen -W "m k" -- "$cur")); return ;;
        --weapons|--equipment) COMPREPLY=($(compgen -W "yes no" -- "$cur")); return ;;
        --birthplace|--class) COMPREPLY=($(compgen -W "roll" -- "$cur")); return ;;
        --base|--options|--race|--prof1|--prof2|--alignment|--name|--levels|--handicaps|--abilities|\
        --seed|--count|--first|--second|-n|--chances|--amounts|--zyw|--sf|--zr|--sz|--int|--md|--um|--ch|--pr|--wi|--zw)
            return ;;
    esac

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$opts" -- "$cur"))
        return
    fi

    if [[ $cword -eq 2 && -n $subcommands ]]; then
        COMPREPLY=($(compgen -W "$subcommands" -- "$cur"))
        return
    fi

    case $command in
        show|export|level|sheet) _tolvek_cli_files pkc ;;
        party) COMPREPLY=($(compgen -d -- "$cur")); compopt -o filenames 2>/dev/null ;;
        import) _tolvek_cli_files json ;;
        monsters) _tolvek_cli_files '*' ;;
        encounter) _tolvek_cli_files kcw ;;
    esac
}

# Files with the given extension (any file for '*') and folders.
_tolvek_cli_files()
{
    local IFS=$'\n'
    if [[ $1 == '*' ]]; then
        COMPREPLY=($(compgen -f -- "$cur"))
    else
        COMPREPLY=($(compgen -f -X "!*.$1" -- "$cur") $(compgen -d -- "$cur"))
    fi
    compopt -o filenames 2>/dev/null
}

complete -F _tolvek_cli tolvek-cli

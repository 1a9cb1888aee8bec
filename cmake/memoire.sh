# Shared by cmake/moc_memoire.sh.in and cmake/donnees_memoire.sh, which keep
# what a tool of the build made for later builds and other clones, as ccache
# does for the compiler. Sourced, not run.

# memoire_preparer NAME: sets `memoire` to the directory NAME of the user's
# cache, made if needed; fails when it cannot be written (a package build's
# home, for one), and the caller then runs its tool as it is.
memoire_preparer() {
    memoire=${XDG_CACHE_HOME:-${HOME:-/nonexistent}/.cache}/$1
    { [ -d "$memoire" ] || mkdir -p "$memoire" 2>/dev/null; } && [ -w "$memoire" ]
}

# memoire_elaguer DEPTH: forgets the entries (directories DEPTH levels below
# `memoire`) that went unused for a month, and what a stopped run left.
memoire_elaguer() {
    find "$memoire" -mindepth "$1" -maxdepth "$1" -type d -mtime +30 -exec rm -rf {} + 2>/dev/null
    find "$memoire" -mindepth 1 -maxdepth 1 -name '.*' -mtime +1 -exec rm -rf {} + 2>/dev/null
    find "$memoire" -mindepth 1 -maxdepth 1 -type d -empty -delete 2>/dev/null
    return 0
}

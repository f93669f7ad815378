# Sourced by the build scripts: compiles through ccache when it is there, with paths
# taken relative to the checkout so that fresh clones elsewhere reuse the cache.
cache_launcher=()
if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR="$PWD"
    # Room for every configuration at once (sanitizers, fuzzing, Release, Windows): with
    # ccache's default of 5 GB a fresh run evicts what the next one needs.
    export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-20G}
    # Debug builds would otherwise hash the folder into every key (for the paths in the
    # debug information), and a fresh clone elsewhere, as CI's, would find nothing.
    export CCACHE_NOHASHDIR=1
    cache_launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

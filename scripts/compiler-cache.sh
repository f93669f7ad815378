# Sourced by the build scripts: compiles through ccache when it is there, with paths
# taken relative to the checkout so that fresh clones elsewhere reuse the cache.
cache_launcher=()
if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR="$PWD"
    cache_launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# The compiler the tree builds with, sourced by the scripts that build or run what it built: clang 16,
# or the one CXX names (CXX=g++ builds with GCC 12). Sets velmora_compiler to its full path.
velmora_compiler="$(command -v "${CXX:-clang++-16}" || echo "${CXX:-clang++-16}")"

# The sanitizers' run-time options for the suite, sourced by scripts/sanitize.sh (and scripts/build-time.sh
# when it measures the sanitizer build). Only faults inside Qt and the system libraries are suppressed,
# each for the reason written beside it.
#
# The suppressions match function names, so the reports need a symbolizer: for clang, the llvm-symbolizer
# of its own release, beside the compiler (Debian's llvm-16 for clang 16; its runtime looks for no
# other, and another installed LLVM's must not stand in). Without it this file stops with one line, before
# anything is built or run. GCC's runtime symbolizes by itself.
velmora_sanitizers="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$velmora_sanitizers/../compiler.sh"
if "$velmora_compiler" --version 2>/dev/null | grep -q clang; then
  velmora_symbolizer="$(dirname "$(readlink -f "$velmora_compiler")")/llvm-symbolizer"
  if [ ! -x "$velmora_symbolizer" ]; then
    echo "missing $velmora_symbolizer, the symbolizer of $(basename "$velmora_compiler"):" \
      "scripts/install-deps.sh installs it (llvm-$("$velmora_compiler" -dumpversion | cut -d. -f1))" >&2
    unset velmora_sanitizers velmora_symbolizer
    return 1
  fi
  export ASAN_SYMBOLIZER_PATH="$velmora_symbolizer"
  export LSAN_SYMBOLIZER_PATH="$velmora_symbolizer"
  export UBSAN_SYMBOLIZER_PATH="$velmora_symbolizer"
fi
# The freed memory held back to catch a use after free: 32 MB rather than the runtime's 256 MB. A test's
# step frees far less than that, so a use after a free of the same step is still caught; at 256 MB each
# test process touched twice the memory, and its fresh pages and the recycling cost a sixth of the suite.
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1:quarantine_size_mb=32"
export LSAN_OPTIONS="suppressions=$velmora_sanitizers/leaks.supp:print_suppressions=0"
export UBSAN_OPTIONS="suppressions=$velmora_sanitizers/undefined.supp:print_stacktrace=1:halt_on_error=1"
unset velmora_sanitizers velmora_symbolizer

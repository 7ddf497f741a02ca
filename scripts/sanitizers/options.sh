# The sanitizers' run-time options for the suite, sourced by scripts/sanitize.sh (and scripts/build-time.sh
# when it measures the sanitizer build). Only faults inside Qt and the system libraries are suppressed,
# each for the reason written beside it.
velmora_suppressions="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$velmora_suppressions/leaks.supp:print_suppressions=0"
export UBSAN_OPTIONS="suppressions=$velmora_suppressions/undefined.supp:print_stacktrace=1:halt_on_error=1"
unset velmora_suppressions

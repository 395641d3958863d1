# Sanitizer settings for the sanitizer tree's runs (sourced by scripts/asan and scripts/fuzz).
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# allocator_may_return_null: a C allocation too big to make returns NULL as it does without the
# sanitizer (stb_vorbis asks for absurd sizes on bad streams and checks for NULL); C++'s new still
# reports.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:check_initialization_order=1:allocator_may_return_null=1"
export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="suppressions=$here/ubsan.supp:print_stacktrace=1:halt_on_error=1"
# Reports name file and line through llvm-14's symbolizer (scripts/install-deps installs it).
if [ -x /usr/lib/llvm-14/bin/llvm-symbolizer ]; then
  export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
  export UBSAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
fi

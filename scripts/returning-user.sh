# Sourced by the scripts that run the program itself in the test session
# (bench/startup.sh, scripts/record-start-up-functions.sh).

# Re-runs the calling script ("$0" and its arguments, given) inside
# scripts/with-test-session.sh unless it already runs there; then the program
# it starts draws on that session's display with its own platform.
enter_test_session() {
  if [ -z "${LARKSPIRE_TEST_DISPLAY:-}" ]; then
    exec "$(dirname "${BASH_SOURCE[0]}")/with-test-session.sh" "$@"
  fi
  export DISPLAY="$LARKSPIRE_TEST_DISPLAY"
  unset LARKSPIRE_UNIT_TESTS QT_QPA_PLATFORM
}

# Points the program's configuration, data and cache into the folder $1, with
# the settings of a returning user: the first-run walk-through would keep
# animating.
use_returning_user_folders() {
  export XDG_CONFIG_HOME="$1/config" XDG_DATA_HOME="$1/data" XDG_CACHE_HOME="$1/cache"
  mkdir -p "$XDG_CONFIG_HOME/Larkspire"
  printf '{"version":1,"values":{"settings.general.hasSeenOnboarding":{"type":"bool","value":true}}}\n' \
    > "$XDG_CONFIG_HOME/Larkspire/defaults.json"
}

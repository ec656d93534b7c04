# Shared by ./run and ./test: install what is missing, then configure and build.
# Sourced, not run.

DAYLO_PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev libgl-dev libsqlite3-dev sqlite3
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-qpa-plugins fonts-ipafont-gothic xvfb xauth x11-utils imagemagick locales
)

daylo_install_missing() {
  local missing=()
  local p
  for p in "${DAYLO_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  echo "Installing missing packages: ${missing[*]}"
  local apt=(apt-get)
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      apt=(sudo apt-get)
    else
      echo "These Debian packages are missing and this user cannot install them:" >&2
      echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
      echo "Run that command as root, then try again." >&2
      exit 1
    fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${apt[@]}" update -q || exit 1
  "${apt[@]}" install -y -q --no-install-recommends "${missing[@]}" || exit 1
}

# daylo_build [TARGET...]: configures build/ and builds the targets (all when none given).
daylo_build() {
  local dir="$DAYLO_ROOT/build"
  local werror=OFF
  [ -n "${CI:-}" ] && werror=ON
  cmake -S "$DAYLO_ROOT" -B "$dir" -G Ninja -DDAYLO_WERROR=$werror >/dev/null || exit 1
  local targets=()
  local t
  for t in "$@"; do targets+=(--target "$t"); done
  cmake --build "$dir" --parallel "$(nproc)" "${targets[@]}" || exit 1
}

# daylo_decimal_comma_locale: prints the name of a decimal-comma locale, generating
# de_DE.UTF-8 when the locales package lets this user do it; prints nothing otherwise.
daylo_decimal_comma_locale() {
  if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    localedef -i de_DE -f UTF-8 de_DE.UTF-8 >/dev/null 2>&1 || return 0
  fi
  locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' && echo de_DE.UTF-8
}

# Shared by ./run and ./test: install what is missing, then configure and build.
# Sourced, not run.

DAYLO_PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev libgl-dev libsqlite3-dev sqlite3 libssl-dev
  qt6-l10n-tools qt6-tools-dev qt6-translations-l10n fonts-dejavu-core fonts-wqy-microhei
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-qpa-plugins fonts-ipafont-gothic xvfb xauth x11-utils imagemagick locales
  fuse3 python3-fuse
  systemd dpkg-dev file
  postgresql libpq-dev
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

# daylo_has_decimal_comma_locale: whether de_DE.UTF-8 is there for the C library.
daylo_has_decimal_comma_locale() {
  locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'
}

# daylo_decimal_comma_locale: prints the name of a decimal-comma locale, generating
# de_DE.UTF-8 with localedef when it is missing. When it cannot, it says why on stderr and
# fails: the tests under that locale must never be skipped quietly.
daylo_decimal_comma_locale() {
  local name=de_DE.UTF-8
  if daylo_has_decimal_comma_locale; then
    echo "$name"
    return 0
  fi
  local i18n=${I18NPATH:-/usr/share/i18n}
  if ! command -v localedef >/dev/null 2>&1; then
    echo "Cannot make $name: localedef is missing. Install the 'locales' package:" >&2
    echo "  apt-get install -y --no-install-recommends locales" >&2
    return 1
  fi
  # localedef builds the locale from the sources the locales package puts there.
  if [ ! -f "$i18n/locales/de_DE" ] || [ ! -f "$i18n/charmaps/UTF-8.gz" ]; then
    echo "Cannot make $name: $i18n/locales/de_DE or $i18n/charmaps/UTF-8.gz is missing." >&2
    local excluded
    excluded=$(grep -ls 'path-exclude.*i18n' /etc/dpkg/dpkg.cfg.d/* 2>/dev/null || true)
    if [ -n "$excluded" ]; then
      echo "dpkg is told not to install them (path-exclude in: $excluded). Remove that line," >&2
      echo "then run: apt-get install -y --reinstall locales" >&2
    elif dpkg-query -W -f='${Status}' locales 2>/dev/null | grep -q 'install ok installed'; then
      echo "The 'locales' package is installed but its sources are gone (localepurge?)." >&2
      echo "Run: apt-get install -y --reinstall locales" >&2
    else
      echo "Install the 'locales' package, which carries them." >&2
    fi
    return 1
  fi
  local run=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      run=(sudo -n)
    else
      echo "Cannot make $name: writing the system's locales needs root. Run as root:" >&2
      echo "  localedef -i de_DE -f UTF-8 $name" >&2
      return 1
    fi
  fi
  local output
  output=$("${run[@]}" localedef -i de_DE -f UTF-8 "$name" 2>&1)
  if daylo_has_decimal_comma_locale; then
    echo "$name"
    return 0
  fi
  echo "Cannot make $name: localedef -i de_DE -f UTF-8 $name did not make it:" >&2
  echo "$output" >&2
  return 1
}

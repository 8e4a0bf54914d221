# Shared by ./play and ./check: install what is missing from packages.txt, then configure and
# build with the default preset. Sourced, not run.

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

vorsa_install_missing() {
    local missing=() pkg
    while read -r pkg; do
        [[ -z $pkg || $pkg == \#* ]] && continue
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'ok installed' || missing+=("$pkg")
    done <"$top/packages.txt"
    ((${#missing[@]} == 0)) && return 0
    echo "Installing what is missing: ${missing[*]}"
    local sudo=()
    ((EUID == 0)) || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

# vorsa_build CONFIGURE [BUILD]: the build preset is the configure preset's own unless named.
vorsa_build() {
    local preset=${1:-default}
    cmake --preset "$preset" -S "$top" >/dev/null
    cmake --build --preset "${2:-$preset}"
}

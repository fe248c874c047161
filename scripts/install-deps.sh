#!/usr/bin/env bash
# Installs everything the application and its tests need on Debian 12.
# Idempotent: apt runs only when a package is missing, npm ci only when the
# lock file changed since the last install.
set -euo pipefail
cd "$(dirname "$0")/.."

APT_PACKAGES=(
  build-essential cmake pkg-config git ca-certificates
  libgtk-3-dev libwebkit2gtk-4.1-dev libcurl4-openssl-dev libsecret-1-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad gstreamer1.0-libav
  libfmt-dev nlohmann-json3-dev libxml2-dev libzip-dev libssl-dev zlib1g-dev libgtest-dev
  nodejs npm
  xvfb xauth dbus dbus-x11 gnome-keyring webkit2gtk-driver python3 python3-aiosmtpd
  zip unzip curl openssl libxml2-utils imagemagick chromium
  dpkg-dev lintian desktop-file-utils appstream librsvg2-bin
)

missing=()
for p in "${APT_PACKAGES[@]}"; do
  # nodejs/npm may come from elsewhere (nvm, NodeSource): a working command is enough.
  case "$p" in
    nodejs) command -v node >/dev/null 2>&1 && continue ;;
    npm) command -v npm >/dev/null 2>&1 && continue ;;
  esac
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The page's build tools need Node.js 20.19 or later; Debian 12's own is 18.
# When the system's is older, a Node.js of the 20 line comes from the npm
# registry (it ships there as an ordinary package) into .tools/node.
NODE_MIN=20.19.0
NODE_PACKAGE_VERSION=20.20.2
TOOLS=${QS_TOOLS_DIR:-.tools}
node_recent() {
  local v
  v=$("$1" --version 2>/dev/null) || return 1
  v=${v#v}
  [ "$(printf '%s\n%s\n' "$NODE_MIN" "$v" | sort -V | head -n1)" = "$NODE_MIN" ]
}
if ! node_recent node && ! node_recent "$TOOLS/node/bin/node"; then
  case "$(uname -m)" in
    x86_64) arch=x64 ;;
    aarch64) arch=arm64 ;;
    *) echo "no Node.js package for $(uname -m); install Node.js $NODE_MIN or later" >&2; exit 1 ;;
  esac
  echo "Node.js $(node --version 2>/dev/null || echo none) is too old: fetching node-linux-$arch@$NODE_PACKAGE_VERSION"
  rm -rf "$TOOLS/node" "$TOOLS/node-download" && mkdir -p "$TOOLS/node-download" "$TOOLS/node"
  (cd "$TOOLS/node-download" && npm pack --silent "node-linux-$arch@$NODE_PACKAGE_VERSION" >/dev/null)
  tar -xzf "$TOOLS"/node-download/*.tgz -C "$TOOLS/node" --strip-components=1
  rm -rf "$TOOLS/node-download"
  node_recent "$TOOLS/node/bin/node" || { echo "the fetched Node.js does not run" >&2; exit 1; }
fi
. scripts/env.sh

install_npm() {
  local dir=$1 stamp=$1/node_modules/.install-stamp
  if [ ! -f "$stamp" ] || ! cmp -s "$dir/package-lock.json" "$stamp"; then
    (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
    cp "$dir/package-lock.json" "$stamp"
  fi
}
[ -f ui/package-lock.json ] && install_npm ui
for d in tests/tools tests/browser; do [ -f "$d/package-lock.json" ] && install_npm "$d"; done
exit 0

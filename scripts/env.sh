# Sourced by the project's scripts: puts the project's own Node.js first on
# PATH when install-deps.sh had to bring one (the system's was too old).
QS_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
QS_NODE_DIR="${QS_TOOLS_DIR:-$QS_ROOT/.tools}/node/bin"
if [ -x "$QS_NODE_DIR/node" ]; then
  export PATH="$QS_NODE_DIR:$PATH"
fi

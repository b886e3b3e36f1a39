#!/bin/sh
# Installs what is needed, builds, creates the demo studio on first use and starts
# the program on it.
set -e
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
DEMO="$(pwd)/demo-studio"
if [ ! -f "$DEMO/sysdata.dll" ]; then
  ./build/bin/yinglou --init --demo --data-dir "$DEMO"
else
  echo "演示影楼：$DEMO"
  echo "默认操作员  用户名：admin  密码：123456（如已在程序里修改，请用新的）"
fi
if [ -z "$DISPLAY" ] && [ -z "$WAYLAND_DISPLAY" ]; then
  echo
  echo "这台电脑没有图形显示（没有 DISPLAY），程序窗口无法显示。"
  echo "可以在虚拟显示里运行程序，并截图查看："
  echo "  xvfb-run -a -s '-screen 0 1280x800x24' ./build/bin/yinglou --data-dir '$DEMO'"
  echo "或者直接保存主窗口的截图："
  echo "  ./build/bin/yinglou --data-dir '$DEMO' --screenshot shot.png"
  exit 0
fi
exec ./build/bin/yinglou --data-dir "$DEMO"

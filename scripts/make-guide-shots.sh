#!/bin/sh
# Takes the user guide's screenshots (resources/guide/shots) with the built program
# on a new demo studio:  scripts/make-guide-shots.sh [BUILD_DIR]
set -e
cd "$(dirname "$0")/.."
program=${1:-build}/bin/yinglou
shots=resources/guide/shots
studio=$(mktemp -d)
trap 'rm -rf "$studio"' EXIT
"$program" --init --demo --data-dir "$studio/demo" >/dev/null
mkdir -p "$shots"
export YINGLOU_PASSWORD=123456
shoot() {
    name=$1
    shift
    "$program" --data-dir "$studio/demo" --screenshot "$shots/$name.png" --login admin "$@"
    echo "$shots/$name.png"
}
shoot main
shoot taoxi --open TFormTaoXiMingChengSheZhi
shoot quanxian --open TFormQuanXian
shoot yuyue --open TFormYuYue
shoot paizhao --open TFormPaiZhao
shoot xuanpian --open TFormXuanPian
shoot qujian --open TFormqujian2

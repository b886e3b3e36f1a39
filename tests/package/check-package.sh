#!/bin/sh
# Builds the Debian package from a built tree, checks what it holds, unpacks it into
# a temporary root and starts the installed program there on a new data folder in
# the user's own data directory.
#   check-package.sh BUILD_DIR
set -e
build=${1:?usage: check-package.sh BUILD_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack -G DEB -B "$work/out" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/yinglou_*.deb)

status=0
contents=$(dpkg-deb --contents "$deb")
for path in ./usr/bin/yinglou ./usr/share/yinglou/defaults.ini \
    ./usr/share/yinglou/打印报表/预约单含套系.htm ./usr/share/yinglou/help/begin-setup.htm \
    ./usr/share/yinglou/help/guide/guide.htm ./usr/share/applications/yinglou.desktop \
    ./usr/share/icons/hicolor/48x48/apps/yinglou.png \
    ./usr/share/icons/hicolor/scalable/apps/yinglou.svg; do
    if ! echo "$contents" | grep -q " $path\$"; then
        echo "the package lacks $path"
        status=1
    fi
done
depends=$(dpkg-deb --field "$deb" Depends)
for package in libqt6widgets6 libqt6sql6-sqlite qt6-translations-l10n fonts-noto-cjk; do
    case "$depends" in
        *"$package"*) ;;
        *) echo "the package does not depend on $package: $depends"; status=1 ;;
    esac
done

dpkg -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/yinglou.desktop" || status=1
program="$work/root/usr/bin/yinglou"
export QT_QPA_PLATFORM=offscreen XDG_DATA_HOME="$work/home-data"
unset YINGLOU_ADMIN_PASSWORD YINGLOU_PASSWORD
data="$XDG_DATA_HOME/yinglou"

# An installed copy never makes a studio with the account defaults.ini names.
if "$program" --init >"$work/init.log" 2>&1; then
    echo "--init made a studio with the default password"
    status=1
fi
[ ! -e "$data/sysdata.dll" ] || { echo "a refused --init left $data/sysdata.dll"; status=1; }

YINGLOU_ADMIN_PASSWORD=k8x2 "$program" --init --demo --admin-name wang >"$work/init.log" 2>&1 ||
    { cat "$work/init.log"; exit 1; }
for file in sysdata.dll set.mdb pic.mdb help/guide/guide.htm 打印报表/取件凭证.htm; do
    [ -e "$data/$file" ] || { echo "the new data folder lacks $file"; status=1; }
done
(cd "$work" && YINGLOU_PASSWORD=k8x2 "$program" --screenshot shot.png --login wang) ||
    { echo "the installed program did not start on its new data folder"; status=1; }
[ -s "$work/shot.png" ] || { echo "no screenshot"; status=1; }
[ $status -eq 0 ] && echo "package: $(basename "$deb") installs and starts"
exit $status

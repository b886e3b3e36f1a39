#!/bin/sh
# Fails when a layer reaches up. From the bottom: src/core (Qt Core and Sql only),
# ui/shell, ui/models, ui/widgets, the window areas (ui/access, ui/catalogue, ...).
# A layer includes only itself and what lies below it.
#   check-layers.sh SOURCE_DIR CORE_LINKS_FILE
# CORE_LINKS_FILE lists what studio_core links (CMake writes it into the build folder).
root=${1:?usage: check-layers.sh SOURCE_DIR CORE_LINKS_FILE}
links=${2:?usage: check-layers.sh SOURCE_DIR CORE_LINKS_FILE}
status=0

# Prints the includes of ui/ under a folder whose layer is not among the allowed ones.
reaching_up() {
    folder=$1
    allowed=$2
    grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"ui/' "$root/$folder" |
        grep -vE "#[[:space:]]*include[[:space:]]*\"ui/($allowed)/"
}

check() {
    found=$(reaching_up "$1" "$2")
    if [ -n "$found" ]; then
        echo "$1 includes a layer above it:"
        echo "$found"
        status=1
    fi
}

check src/core 'NONE'
check src/ui/shell 'shell'
check src/ui/models 'models'
check src/ui/widgets 'shell|models|widgets'

if [ ! -r "$links" ]; then
    echo "missing $links (configure the build first)"
    status=1
elif grep -qE 'Widgets|Qt6::Gui|PrintSupport|Charts' "$links"; then
    echo "studio_core links the UI libraries:"
    cat "$links"
    status=1
fi

[ $status -eq 0 ] && echo "layers: every include and link points down"
exit $status

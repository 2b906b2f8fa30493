#!/usr/bin/env bash
# Rebuilds the two shipped deal catalogues from scratch with the project's own
# solver: data/draw1.catalogue (draw one) and data/draw3.catalogue (draw three).
#
#   scripts/make-catalogues.sh            (JOBS=4 workers, BUILD=build/release)
#
# Fixed seeds make the rebuild reproducible: the same build gives the same
# files whatever JOBS is. Draw three needs more deals than draw one, since
# random play rarely wins a draw-three deal often, and every 10-point WinRate
# band should hold enough deals.
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C

BUILD=${BUILD:-build/release}
JOBS=${JOBS:-4}
RUNS=1000
MAX_STEP=150
DRAW1_DEALS=4000
DRAW3_DEALS=12000

cmake -S . -B "$BUILD" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release -DSOLITAIRE_TESTS=OFF -DSOLITAIRE_BENCH=OFF >/dev/null
cmake --build "$BUILD" --target solitaire-tool -j 2
tool="$BUILD/src/app/solitaire-tool"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One catalogue: generate result files into a folder of its own, then build.
build_catalogue() {
    local name=$1 deals=$2 seed=$3 draw=$4
    "$tool" generate --deals "$deals" --runs "$RUNS" --max-step "$MAX_STEP" $draw --seed "$seed" \
        --jobs "$JOBS" --documents "$work/$name" --appdata "$work/appdata" --data-dir "$work/data"
    "$tool" make-data "$work/$name"/SolitaireTool/*.data --seed "$seed" --into "$work/$name.catalogue"
    "$tool" verify "$work/$name.catalogue" $draw
}

build_catalogue draw1 "$DRAW1_DEALS" 1 ""
build_catalogue draw3 "$DRAW3_DEALS" 3 "--draw3"
mkdir -p data
mv "$work/draw1.catalogue" data/draw1.catalogue
mv "$work/draw3.catalogue" data/draw3.catalogue
ls -l data/draw1.catalogue data/draw3.catalogue

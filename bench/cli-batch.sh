#!/usr/bin/env bash
# Times `reservium-cli calc` on a batch of 1,000 projects (both kinds, the three layouts, plan
# 1.0-6.0 m, height 1.0-4.0 m, seeded so every run sees the same batch) and prints the time per
# project. Usage: bench/cli-batch.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-10}
cli="$build/src/cli/reservium-cli"
batch=$(mktemp --suffix=.json)
trap 'rm -f "$batch"' EXIT
python3 - "$batch" <<'PY'
import json, random, sys
rnd = random.Random(20261213)
projects = []
for i in range(1000):
    a = round(rnd.uniform(1.0, 6.0), 2)
    b = round(rnd.uniform(1.0, a), 2)
    h = round(rnd.uniform(1.0, 4.0), 2)
    hn = round(h - rnd.uniform(0.1, 0.3), 2)
    p = {"kind": rnd.choice(["elevated", "buried"]),
         "layout": rnd.choice(["vertical", "horizontal", "two-way"]),
         "geometry": {"Text_a": f"{a:.2f}", "Text_b": f"{b:.2f}",
                      "Text_h": f"{h:.2f}", "Text_hn": f"{hn:.2f}"}}
    if p["kind"] == "buried":
        hna = rnd.uniform(0.0, 1.0)
        p["buried"] = {"Checkhna": hna > 0.3, "Texthna": f"{hna:.2f}"}
    projects.append(p)
json.dump(projects, open(sys.argv[1], "w"))
PY
# One run to check the batch is accepted, then the timed runs (user + system CPU and wall clock).
"$cli" calc "$batch" >/dev/null
best_cpu=""; best_wall=""
for _ in $(seq "$runs"); do
    read -r wall cpu < <( { /usr/bin/time -f '%e %U %S' "$cli" calc "$batch" >/dev/null; } 2>&1 |
                          awk '{ print $1, $2 + $3 }')
    if [ -z "$best_cpu" ] || awk "BEGIN{exit !($cpu < $best_cpu)}"; then best_cpu=$cpu; fi
    if [ -z "$best_wall" ] || awk "BEGIN{exit !($wall < $best_wall)}"; then best_wall=$wall; fi
done
awk -v c="$best_cpu" -v w="$best_wall" 'BEGIN {
    printf "1000 projetos: melhor CPU %.3f s (%.3f ms/projeto), melhor tempo real %.3f s (%.3f ms/projeto)\n",
           c, c, w, w }'

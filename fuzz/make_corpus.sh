#!/usr/bin/env bash
# fuzz/make_corpus.sh [BUILD_DIR]: makes the seed folders of the fuzz targets afresh, BUILD_DIR/fuzz/seeds/<target>/
# (BUILD_DIR defaults to build-fuzz), from the tests' fixtures, the packaged data files and the seed maker of the
# fuzz build (BUILD_DIR/bin/make_fuzz_seeds, for the pictures and ciphertexts no text file gives). Nothing here is
# committed: the same tree gives the same seeds. A new target adds its seeds below.
set -euo pipefail
export LC_ALL=C  # awk counts bytes
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD_DIR="${1:-$ROOT/build-fuzz}"
SEEDS="$BUILD_DIR/fuzz/seeds"
FIXTURES="$ROOT/tests/fixtures"
ASSETS="$ROOT/assets/INI"
# Seeds stay below the -max_len of their targets (fuzz/CMakeLists.txt).
INI_LIMIT=4000
SCENARIO_LIMIT=16000

rm -rf "$SEEDS"
mkdir -p "$SEEDS"/{ini_fuzz,scenario_fuzz,mod_fuzz,save_fuzz,xml_stream_fuzz,settings_fuzz,slot_fuzz,mod_campaign_fuzz,ini_override_fuzz}

# split_sections FILE PREFIX: FILE cut at section headers into pieces of whole sections, each at most INI_LIMIT
# bytes (a single longer section stays whole), written as PREFIX.1, PREFIX.2, ...
split_sections() {
  awk -v limit="$INI_LIMIT" -v prefix="$2" '
    function flush() { if (piece != "") { printf "%s", piece > (prefix "." ++n); close(prefix "." n) } piece = "" }
    function add() { if (piece != "" && length(piece) + length(section) > limit) flush(); piece = piece section; section = "" }
    /^\[/ { add() }
    { section = section $0 "\n" }
    END { add(); flush() }' "$1"
}

# reduce_scenario FILE OUT: the header, rulers, cities and roads of a scenario file, and as many of its first
# generals as keep it within SCENARIO_LIMIT bytes (the loader stops at the first missing general).
reduce_scenario() {
  awk -v limit="$SCENARIO_LIMIT" '
    function add() {
      if (section == "") return
      if (name ~ /^\[GENERAL/) { if (full || length(kept) + length(section) > limit) { full = 1; section = ""; return } }
      kept = kept section; section = ""
    }
    /^\[/ { add(); name = $0 }
    { section = section $0 "\n" }
    END { add(); printf "%s", kept }' "$1" > "$2"
}

# ini_fuzz: every data file of the tree, in pieces of whole sections.
for file in "$ASSETS"/* "$FIXTURES"/data/INI/* "$FIXTURES"/campaign/INI/* "$FIXTURES"/data/scenario/INI/*; do
  relative="${file#"$ROOT"/}"
  split_sections "$file" "$SEEDS/ini_fuzz/${relative//\//_}"
done

# scenario_fuzz: the test scenarios whole, the packaged ones reduced.
cp "$FIXTURES/data/scenario/INI/TIMES1" "$SEEDS/scenario_fuzz/fixture_TIMES1"
cp "$FIXTURES/data/scenario/INI/TIMES0" "$SEEDS/scenario_fuzz/fixture_TIMES0"
for file in "$ASSETS"/TIMES*; do
  reduce_scenario "$file" "$SEEDS/scenario_fuzz/assets_$(basename "$file")"
done

# mod_fuzz: the test mods, and smaller mods cut from the sample.
sample="$FIXTURES/data/scenario/Mod/Time1.Data"
head_line='<?xml version="1.0" encoding="utf-8"?>'
cp "$sample" "$SEEDS/mod_fuzz/sample"
for mod in "$FIXTURES"/mods/*/Mod/*.Data; do
  [ -f "$mod" ] || continue
  relative="${mod#"$FIXTURES"/mods/}"
  cp "$mod" "$SEEDS/mod_fuzz/${relative//\//_}"
done
printf '%s\n<Mod />\n' "$head_line" > "$SEEDS/mod_fuzz/empty"
{ echo "$head_line"; echo "<Mod>"; grep '<TimeInfo ' "$sample"; echo "</Mod>"; } > "$SEEDS/mod_fuzz/time_only"
{ echo "$head_line"; echo "<Mod>"; grep 'Name="野人"' "$sample"; echo "</Mod>"; } > "$SEEDS/mod_fuzz/free_general"
{ echo "$head_line"; echo "<Mod>"; grep -E 'Name="(新王|新将|丁城)"' "$sample"; echo "</Mod>"; } > "$SEEDS/mod_fuzz/one_ruler"

# save_fuzz: the test save, and the same without its army and with an empty world.
cp "$FIXTURES/saves/small.xml" "$SEEDS/save_fuzz/small"
grep -v '<AllArmy ' "$FIXTURES/saves/small.xml" > "$SEEDS/save_fuzz/no_army"
grep -E '<\?xml|GameRecord>|<MainInfo |<TimeSystem ' "$FIXTURES/saves/small.xml" > "$SEEDS/save_fuzz/head_only"

# xml_stream_fuzz: a byte for the start to stop at (a slot preview stops at its third), then the test save whole,
# its head, and its head with the tail broken off.
{ printf '\002'; cat "$FIXTURES/saves/small.xml"; } > "$SEEDS/xml_stream_fuzz/small"
{ printf '\002'; cat "$SEEDS/save_fuzz/head_only"; } > "$SEEDS/xml_stream_fuzz/head_only"
{ printf '\002'; head -c 600 "$FIXTURES/saves/small.xml"; } > "$SEEDS/xml_stream_fuzz/broken_tail"

# settings_fuzz: a settings file of every kind of line.
printf 'int\tGameSpeed\t7\nfloat\tMusicVolume\t0.35\n# a comment\n\nint\tFace\\tNew\t1\r\nint\tBad\n' \
  > "$SEEDS/settings_fuzz/settings"

# mod_campaign_fuzz: the mods of the packaged first scenario.
for mod in "$FIXTURES"/mods/*/Mod/Time1.Data; do
  [ -f "$mod" ] || continue
  relative="${mod#"$FIXTURES"/mods/}"
  cp "$mod" "$SEEDS/mod_campaign_fuzz/${relative//\//_}"
done

# ini_override_fuzz: a byte for the file (0 SETUP, 1 MORVU, 2 MORVU_EXTRACONDITION, 3 SOLDIER, 4 FORMATION,
# 5 MAGIC, 6 MAGIC_CB), then the first whole sections of the packaged file.
n=0
for name in SETUP MORVU MORVU_EXTRACONDITION SOLDIER FORMATION MAGIC MAGIC_CB; do
  { printf "\\$(printf '%03o' "$n")"; head -c 12000 "$ASSETS/$name"; } > "$SEEDS/ini_override_fuzz/$name"
  n=$((n + 1))
done

# png_fuzz, base64_fuzz, cipher_fuzz: made by the fuzz build's seed maker.
"$BUILD_DIR/bin/make_fuzz_seeds" "$SEEDS"

for folder in "$SEEDS"/*/; do
  echo "make_corpus: $(basename "$folder"): $(find "$folder" -type f | wc -l) seeds"
done

#!/usr/bin/env bash
# What the game writes loses nothing. Two tests on real processes, through essai_fichiers
# (a program built with the tests that loads, learns and saves texts.dat and the
# settings as a run of the game does):
#  1. KILLS runs (default 100) are killed with SIGKILL at a random moment of their
#     exit-time save; after each, texts.dat must be the old file or the new one byte for
#     byte, the settings all old or all new, and the next start must leave no temporary
#     file behind.
#  2. PAIRS times (default 20) two copies run at once, each learning its own texts and
#     changing its own settings, then save: at the same moment, or one after the other
#     (the later one used to write back what it had read at its start). Every text
#     learnt and every setting changed by either must be there afterwards.
#   scripts/reliability_files.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-build}
KILLS=${KILLS:-100}
PAIRS=${PAIRS:-20}
LEARNT=${LEARNT:-200} # texts learnt by each run

if [ ! -d "$BUILD_DIR" ]; then
  cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVANNE_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$BUILD_DIR" -j2 --target essai_fichiers >/dev/null
OUTIL=$PWD/$BUILD_DIR/bin/essai_fichiers

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prog=$work/prog
conf=$work/conf
mkdir -p "$prog" "$conf"
mkfifo "$work/pause"
exec 4<>"$work/pause" # never written: reading it with a timeout is a sleep without a process

pause() { read -r -t "$1" -u 4 _ || true; }
temporaires() { find "$prog" -maxdepth 1 -name '.texts.dat.*.tmp' | wc -l; }
# Files beside the settings file: QSettings' temporary and lock files.
restes_reglages() { find "$conf" -type f ! -name 'morvanne.ini' | wc -l; }
reglages() { "$OUTIL" "$prog" "$conf" --sans-sauver "$@" 2>/dev/null | sed -n 's/^settings: //p'; }
valeur() { # valeur KEY "SETTINGS LINE"
  local paire
  for paire in $2; do
    [ "${paire%%=*}" = "$1" ] && { echo "${paire#*=}"; return; }
  done
}
inverse() { [ "$1" = Y ] && echo N || echo Y; }
# The records a run that learnt "PREFIX 0".."PREFIX N-1" appends to texts.dat.
appris() {
  local k
  for ((k = 0; k < $2; k++)); do printf '"","%s %d","","","","","%s %d"\r\n' "$1" "$k" "$1" "$k"; done
}

# The delivered catalogue and a few thousand texts learnt before: a file of realistic size.
cp data/texts.dat "$prog/"
"$OUTIL" "$prog" "$conf" --apprendre base 3000 >/dev/null
taille=$(stat -c %s "$prog/texts.dat")

# How long the exit-time save takes, to spread the kills over it.
duree_us=0
for essai in 1 2 3 4 5; do
  d=$("$OUTIL" "$prog" "$conf" --apprendre "mesure $essai" 1 | sed -n 's/^saved in \([0-9]*\) us/\1/p')
  duree_us=$((duree_us + d))
done
duree_us=$((duree_us / 5))
fenetre_us=$((duree_us * 3 / 2))

echo "Kill test: $KILLS runs, each killed with SIGKILL 0 to $fenetre_us us after its exit-time save began"
echo "  (texts.dat $taille bytes, $LEARNT texts learnt per run; an uninterrupted save takes about $duree_us us)"
vieux=0 reglages_seuls=0 nouveaux=0 finis=0 dechires=0 melanges=0 tmp_vus=0 tmp_restes=0 ini_vus=0 restes_ini=0
for ((i = 1; i <= KILLS; i++)); do
  cp "$prog/texts.dat" "$work/avant.dat"
  avant=$(reglages)
  { cat "$work/avant.dat"; appris "kill $i" "$LEARNT"; } >"$work/attendu.dat"
  # Every setting changes, so a save cut between two of them would show.
  nouveaux_reglages=(
    "acpfm=$(inverse "$(valeur acpfm "$avant")")" "ap=$(inverse "$(valeur ap "$avant")")"
    "lang=$((($(valeur lang "$avant") + 1) % 5))" "op=$(inverse "$(valeur op "$avant")")"
    "sm=$(inverse "$(valeur sm "$avant")")" "wcp=$((($(valeur wcp "$avant") + 1) % 3))"
  )
  apres_attendu=${nouveaux_reglages[*]}
  delai_us=$((RANDOM * 32768 + RANDOM))
  delai_us=$((delai_us % (fenetre_us + 1)))

  rm -f "$work/sortie"
  mkfifo "$work/sortie"
  args=(--apprendre "kill $i" "$LEARNT" --annoncer)
  for r in "${nouveaux_reglages[@]}"; do args+=(--reglage "$r"); done
  "$OUTIL" "$prog" "$conf" "${args[@]}" >"$work/sortie" 2>"$work/erreurs" &
  pid=$!
  exec 3<"$work/sortie"
  while read -r ligne <&3; do [ "$ligne" = saving ] && break; done
  pause "$(printf '%d.%06d' $((delai_us / 1000000)) $((delai_us % 1000000)))"
  kill -9 "$pid" 2>/dev/null || true
  statut=0
  { wait "$pid"; } 2>/dev/null || statut=$?
  exec 3<&-
  [ "$statut" -eq 137 ] || finis=$((finis + 1))

  # What the kill left.
  tmp=$(temporaires)
  tmp_vus=$((tmp_vus + tmp))
  ini_vus=$((ini_vus + $(restes_reglages)))
  if cmp -s "$prog/texts.dat" "$work/avant.dat"; then
    etat_textes=old
  elif cmp -s "$prog/texts.dat" "$work/attendu.dat"; then
    etat_textes=new
  else
    etat_textes=torn
    dechires=$((dechires + 1))
  fi
  # The next start: it reads the settings and removes the leftovers.
  apres=$(reglages)
  tmp_restes=$((tmp_restes + $(temporaires)))
  restes_ini=$((restes_ini + $(restes_reglages)))
  if [ "$apres" = "$avant" ]; then
    etat_reglages=old
  elif [ "$apres" = "$apres_attendu" ]; then
    etat_reglages=new
  else
    etat_reglages=mixed
    melanges=$((melanges + 1))
    echo "  run $i: settings before \"$avant\", wanted \"$apres_attendu\", found \"$apres\""
  fi
  # The settings are saved first: new texts with old settings would be a lost setting.
  case "$etat_reglages/$etat_textes" in
    old/old) vieux=$((vieux + 1)) ;;
    new/old) reglages_seuls=$((reglages_seuls + 1)) ;;
    new/new) nouveaux=$((nouveaux + 1)) ;;
    old/new)
      echo "  run $i: new texts.dat with the old settings"
      melanges=$((melanges + 1))
      ;;
  esac
done
echo "  killed before anything was written: $vieux; after the settings, before texts.dat was replaced: $reglages_seuls;"
echo "  after both were replaced: $nouveaux (of which $finis had finished before the signal)"
echo "  texts.dat torn: $dechires; settings mixed or lost: $melanges"
echo "  temporary texts.dat files in the program folder, counted after each kill: $tmp_vus in all;"
echo "  counted again after each next start: $tmp_restes"
echo "  files beside the settings file (QSettings' lock), counted after each kill: $ini_vus in all;"
echo "  counted again after each next start: $restes_ini"

echo "Two copies: $PAIRS pairs, each copy learning $LEARNT texts and changing its own settings"
perdus=0 revenus=0 ensemble=0 l_un_apres_l_autre=0
for ((i = 1; i <= PAIRS; i++)); do
  avant=$(reglages)
  lang=$((($(valeur lang "$avant") + 1) % 5))
  op=$(inverse "$(valeur op "$avant")")
  wcp=$((($(valeur wcp "$avant") + 1) % 3))
  rm -f "$work"/go-* "$work"/sortie-*
  "$OUTIL" "$prog" "$conf" --apprendre "A $i" "$LEARNT" --reglage "lang=$lang" --attendre "$work/go-A" \
    >"$work/sortie-A" 2>&1 &
  pid_a=$!
  "$OUTIL" "$prog" "$conf" --apprendre "B $i" "$LEARNT" --reglage "op=$op" --reglage "wcp=$wcp" \
    --attendre "$work/go-B" >"$work/sortie-B" 2>&1 &
  pid_b=$!
  # Both have read the files before either saves.
  until grep -q ready "$work/sortie-A" 2>/dev/null && grep -q ready "$work/sortie-B" 2>/dev/null; do pause 0.001; done
  if ((i % 2)); then
    touch "$work/go-A" "$work/go-B" # at the same moment
    ensemble=$((ensemble + 1))
    wait "$pid_a" "$pid_b"
  else
    touch "$work/go-B" # B closes first, A later
    l_un_apres_l_autre=$((l_un_apres_l_autre + 1))
    wait "$pid_b"
    touch "$work/go-A"
    wait "$pid_a"
  fi
  sortie=$("$OUTIL" "$prog" "$conf" --sans-sauver --verifier "A $i" "$LEARNT" --verifier "B $i" "$LEARNT")
  manque=$(echo "$sortie" | sed -n 's/^missing .*: //p' | awk '{s += $1} END {print s + 0}')
  apres=$(echo "$sortie" | sed -n 's/^settings: //p')
  perdus=$((perdus + manque))
  if [ "$(valeur lang "$apres")" != "$lang" ] || [ "$(valeur op "$apres")" != "$op" ] ||
    [ "$(valeur wcp "$apres")" != "$wcp" ]; then
    revenus=$((revenus + 1))
    echo "  pair $i: wanted lang=$lang op=$op wcp=$wcp, found \"$apres\""
  fi
done
# Nothing learnt by any earlier pair went missing later either.
verif=()
for ((i = 1; i <= PAIRS; i++)); do verif+=(--verifier "A $i" "$LEARNT" --verifier "B $i" "$LEARNT"); done
plus_tard=$("$OUTIL" "$prog" "$conf" --sans-sauver "${verif[@]}" | sed -n 's/^missing .*: //p' | awk '{s += $1} END {print s + 0}')
echo "  saving at the same moment: $ensemble; one after the other: $l_un_apres_l_autre"
echo "  learnt texts lost: $perdus right after the pair, $plus_tard at the end; pairs with a setting reverted: $revenus"

if ((dechires + melanges + tmp_restes + restes_ini + perdus + plus_tard + revenus > 0)); then
  echo "FAILED"
  exit 1
fi
echo "OK"

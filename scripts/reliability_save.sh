#!/usr/bin/env bash
# The saved game's reliability figures, measured on this machine:
#   1. kill -9 at KILLS random moments of automated play (computer on every seat,
#      offscreen): after each kill PRAGMA integrity_check says ok, the saved game holds at
#      least the last save the program reported, no finished deal of the saved game is
#      missing from the history, and the next start resumes exactly the saved game.
#   2. PAIRS times two copies started together and closed together (SIGTERM): every deal
#      each copy reported saved is in the history, the database stays sound, both exit.
#   3. A damaged database (truncated, random bytes, a newer schema version) and a
#      read-only data folder: one warning each, the game starts and saves, the damaged
#      file kept aside byte for byte (the read-only folder left untouched).
#   4. The database truncated, written over or deleted while the game runs: one warning,
#      the damaged file kept aside, a sound new database holding the game in progress,
#      which the next start resumes with no warning.
# Installs what it needs, builds BUILD_DIR (build/ by default) if needed. The game runs
# from a copy of its folder with throw-away settings and data, so nothing of the user's
# changes.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
KILLS=${KILLS:-200}
PAIRS=${PAIRS:-50}

bash scripts/deps.sh
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
  cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
fi
cmake --build "$BUILD_DIR" -j 2 --target morvanne > /dev/null

travail=$(mktemp -d)
chmod 755 "$travail"
pids=()
nettoyer() {
  for p in "${pids[@]}"; do kill -9 "$p" 2> /dev/null || true; done
  rm -rf "$travail"
}
trap nettoyer EXIT

mkdir -p "$travail/jeu"
cp "$BUILD_DIR/bin/morvanne" "$BUILD_DIR/bin/texts.dat" "$BUILD_DIR/bin/help.htm" "$travail/jeu/"
export QT_QPA_PLATFORM=offscreen MORVANNE_SMOKE_TEST=wait MORVANNE_JEU_AUTO=1

# Each scenario has a home of its own: settings, data, runtime folder.
preparer() {
  local maison=$1
  mkdir -p "$maison/config" "$maison/data" "$maison/run"
  chmod 700 "$maison/run"
}
lancer() {  # home, log: starts the game in the background, its pid in $!
  local maison=$1 journal=$2
  HOME=$maison XDG_CONFIG_HOME=$maison/config XDG_DATA_HOME=$maison/data XDG_RUNTIME_DIR=$maison/run \
    "$travail/jeu/morvanne" 2> "$journal" > /dev/null &
}
base() { echo "$1/data/morvanne/morvanne.sqlite"; }
sql() { sqlite3 -cmd ".timeout 5000" "$1" "$2"; }
echec=0
faute() {
  echo "FAIL: $*" >&2
  echec=$((echec + 1))
}

# --- 1. kill -9 during play ---------------------------------------------------------------
m=$travail/tueur
preparer "$m"
db=$(base "$m")
reprises=0
reprisesJustes=0
tuesEnJeu=0
perdues=0
sauvees=0
attendu=""
for i in $(seq 1 "$KILLS"); do
  lancer "$m" "$m/log"
  pid=$!
  pids=("$pid")
  # 0.3 to 3.3 s: sometimes during start-up, mostly in the middle of the play.
  sleep "$(awk -v r=$RANDOM 'BEGIN { printf "%.3f", 0.3 + 3 * r / 32768 }')"
  kill -9 "$pid"
  wait "$pid" 2> /dev/null || true
  pids=()
  if [ -n "$attendu" ]; then
    repris=$(grep -m1 -o 'resumed sequence [0-9]* cards [0-9]* deals [0-9]*' "$m/log" | awk '{ print $3, $5, $7 }' || true)
    if [ -n "$repris" ]; then
      reprises=$((reprises + 1))
      if [ "$repris" = "$attendu" ]; then
        reprisesJustes=$((reprisesJustes + 1))
      else
        faute "run $i resumed '$repris', the database held '$attendu'"
      fi
    fi
  fi
  n=$(grep -c '^morvanne: saved sequence' "$m/log" || true)
  sauvees=$((sauvees + n))
  [ "$n" -gt 0 ] && tuesEnJeu=$((tuesEnJeu + 1))
  if [ ! -f "$db" ]; then
    attendu=""
    continue
  fi
  integrite=$(sql "$db" "PRAGMA integrity_check")
  [ "$integrite" = "ok" ] || faute "run $i: integrity_check says $integrite"
  etat=$(sql "$db" "SELECT sequence, cartes, donnes, partie FROM partie_en_cours" | tr '|' ' ')
  if [ -z "$etat" ]; then
    attendu=""
    continue
  fi
  read -r seq cartes donnes partie <<< "$etat"
  attendu="$seq $cartes $donnes"
  dernier=$(grep '^morvanne: saved sequence' "$m/log" | tail -1 | awk '{ print $4, $6 }' || true)
  if [ -n "$dernier" ]; then
    read -r seqLog partieLog <<< "$dernier"
    if [ "$partieLog" = "$partie" ] && [ "$seq" -lt "$seqLog" ]; then
      faute "run $i: save $seqLog was reported, the database holds $seq"
      perdues=$((perdues + 1))
    fi
  fi
  lignes=$(sql "$db" "SELECT count(*) FROM donnes WHERE partie = $partie")
  [ "$lignes" = "$donnes" ] || faute "run $i: game $partie has $donnes deals finished, $lignes in the history"
done
parties=$(sql "$db" "SELECT count(*) FROM parties")
finies=$(sql "$db" "SELECT count(*) FROM parties WHERE etat = 'finie'")
donnesTotal=$(sql "$db" "SELECT count(*) FROM donnes")
trous=$(sql "$db" "SELECT count(*) FROM parties p WHERE (SELECT count(*) FROM donnes d WHERE d.partie = p.id)
                   <> coalesce((SELECT max(numero) FROM donnes d WHERE d.partie = p.id), 0)")
[ "$trous" = "0" ] || faute "$trous games have a gap in their deal numbers"
echo "kill -9: $KILLS kills, $tuesEnJeu of them after at least one save of that run; $sauvees saves reported;" \
  "$reprises restarts resumed a saved game, $reprisesJustes exactly as the database held it;" \
  "$perdues reported saves lost; integrity_check ok after every kill unless listed above;" \
  "history: $parties games ($finies finished), $donnesTotal deals, $trous games with a missing deal"

# --- 2. two copies at once ----------------------------------------------------------------
m=$travail/deux
preparer "$m"
db=$(base "$m")
sorties=0
for i in $(seq 1 "$PAIRS"); do
  lancer "$m" "$m/a$i"
  a=$!
  lancer "$m" "$m/b$i"
  b=$!
  pids=("$a" "$b")
  sleep "$(awk -v r=$RANDOM 'BEGIN { printf "%.3f", 1 + r / 32768 }')"
  kill -TERM "$a" "$b"
  for p in "$a" "$b"; do
    for _ in $(seq 1 100); do kill -0 "$p" 2> /dev/null || break; sleep 0.1; done
    if kill -0 "$p" 2> /dev/null; then
      faute "pair $i: a copy did not close within 10 s of SIGTERM"
      kill -9 "$p"
    else
      sorties=$((sorties + 1))
    fi
    wait "$p" 2> /dev/null || true
  done
  pids=()
done
integrite=$(sql "$db" "PRAGMA integrity_check")
[ "$integrite" = "ok" ] || faute "two copies: integrity_check says $integrite"
manquantes=0
verifiees=0
# The last save each copy reported of each of its games: every deal it counted is there.
for f in "$m"/a* "$m"/b*; do
  while read -r partie donnes; do
    verifiees=$((verifiees + 1))
    lignes=$(sql "$db" "SELECT count(*) FROM donnes WHERE partie = $partie")
    if [ "$lignes" -lt "$donnes" ]; then
      manquantes=$((manquantes + donnes - lignes))
      faute "$(basename "$f"): game $partie reported $donnes deals, $lignes in the history"
    fi
  done < <(grep '^morvanne: saved sequence' "$f" | awk '{ d[$6] = $8 } END { for (p in d) print p, d[p] }')
done
seconde=$(grep -l 'another window\|autre fen' "$m"/a* "$m"/b* 2> /dev/null | wc -l)
parties=$(sql "$db" "SELECT count(*) FROM parties")
echo "two copies: $PAIRS pairs, $sorties of $((2 * PAIRS)) copies closed on SIGTERM; $seconde runs were told another" \
  "copy holds the saved game; $verifiees games checked against what their copy reported, $manquantes deal rows" \
  "missing; $parties games in the history; integrity_check $integrite"

# --- 3. damaged databases and a read-only folder ------------------------------------------
# A sound database with a game under way, to damage.
m=$travail/modele
preparer "$m"
lancer "$m" "$m/log"
p=$!
pids=("$p")
sleep 2
kill -TERM "$p"
wait "$p" 2> /dev/null || true
pids=()
sql "$(base "$m")" "PRAGMA wal_checkpoint(TRUNCATE)" > /dev/null

cas() {  # name, how to damage the copy ($1 = the database)
  local nom=$1 abimer=$2
  local c=$travail/cas-$nom
  preparer "$c"
  cp -r "$m/data/morvanne" "$c/data/"
  local db
  db=$(base "$c")
  eval "$abimer"
  local avant
  avant=$(cat "$db" | sha256sum | cut -c1-16)
  local proprio=()
  if [ "$nom" = "lecture-seule" ]; then
    if [ "$(id -u)" -eq 0 ]; then
      # root writes anywhere: the game runs as nobody, its settings its own.
      chown -R 65534:65534 "$c/config" "$c/run"
      chmod 755 "$c" "$c/data" "$c/data/morvanne"
      chown -R 65534:65534 "$travail/jeu"
      proprio=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
    else
      chmod -R a-w "$c/data"
    fi
  fi
  HOME=$c XDG_CONFIG_HOME=$c/config XDG_DATA_HOME=$c/data XDG_RUNTIME_DIR=$c/run \
    "${proprio[@]}" "$travail/jeu/morvanne" 2> "$c/log" > /dev/null &
  local pid=$!
  pids=("$pid")
  sleep 2.5
  kill -TERM "$pid"
  wait "$pid" 2> /dev/null || true
  pids=()
  local avertissements sauvegardes cote=""
  avertissements=$(grep -c '^morvanne: warning' "$c/log" || true)
  sauvegardes=$(grep -c '^morvanne: saved sequence' "$c/log" || true)
  [ "$avertissements" = "1" ] || faute "$nom: $avertissements warnings"
  [ "$sauvegardes" -gt 0 ] || faute "$nom: the game did not play"
  if [ "$nom" = "lecture-seule" ]; then
    [ "$(cat "$db" | sha256sum | cut -c1-16)" = "$avant" ] || faute "$nom: the database changed"
    [ -z "$(find "$c/data" -name '*.mis-de-cote-*')" ] || faute "$nom: a file was set aside"
    cote="left untouched"
  else
    local f
    f=$(find "$c/data" -name 'morvanne.sqlite.mis-de-cote-*' ! -name '*-wal' ! -name '*-shm' | head -1)
    if [ -z "$f" ] || [ "$(cat "$f" | sha256sum | cut -c1-16)" != "$avant" ]; then
      faute "$nom: the damaged file was not kept as it was"
    else
      cote="kept aside as $(basename "$f")"
    fi
    [ "$(sql "$db" "PRAGMA integrity_check")" = "ok" ] || faute "$nom: the new database is not sound"
  fi
  echo "damaged ($nom): $avertissements warning: $(grep -m1 '^morvanne: warning' "$c/log" | cut -c20-);" \
    "$sauvegardes saves in 2.5 s; the file $cote"
}
cas tronquee 'truncate -s 3000 "$db"; rm -f "$db-wal" "$db-shm"'
cas hasard 'head -c 40000 /dev/urandom > "$db"; rm -f "$db-wal" "$db-shm"'
cas plus-recente 'sql "$db" "PRAGMA user_version = 9"'
cas lecture-seule ':'

# --- 4. damaged while the game runs ---------------------------------------------------------
enJeu() {  # name, how to damage the database ($db) while the game runs
  local nom=$1 abimer=$2
  local c=$travail/en-jeu-$nom
  preparer "$c"
  local db
  db=$(base "$c")
  lancer "$c" "$c/log"
  local pid=$!
  pids=("$pid")
  sleep 1.5
  eval "$abimer"
  sleep 1.5
  kill -TERM "$pid"
  wait "$pid" 2> /dev/null || true
  pids=()
  local avertissements cote="" encours reprise
  avertissements=$(grep -c '^morvanne: warning' "$c/log" || true)
  [ "$avertissements" = "1" ] || faute "in play ($nom): $avertissements warnings"
  if [ "$nom" != "effacee" ]; then
    cote=$(find "$c/data" -name 'morvanne.sqlite.mis-de-cote-*' ! -name '*-wal' ! -name '*-shm' | head -1)
    [ -n "$cote" ] || faute "in play ($nom): no file set aside"
  fi
  [ "$(sql "$db" "PRAGMA integrity_check")" = "ok" ] || faute "in play ($nom): the new database is not sound"
  encours=$(sql "$db" "SELECT sequence || ' ' || cartes || ' ' || donnes FROM partie_en_cours")
  [ -n "$encours" ] || faute "in play ($nom): no game in progress in the new database"
  lancer "$c" "$c/log2"
  pid=$!
  pids=("$pid")
  sleep 1.5
  kill -TERM "$pid"
  wait "$pid" 2> /dev/null || true
  pids=()
  reprise=$(grep -m1 -o 'resumed sequence [0-9]* cards [0-9]* deals [0-9]*' "$c/log2" | awk '{ print $3, $5, $7 }' || true)
  [ "$reprise" = "$encours" ] || faute "in play ($nom): resumed '$reprise', the database held '$encours'"
  [ "$(grep -c '^morvanne: warning' "$c/log2" || true)" = "0" ] || faute "in play ($nom): a warning at the next start"
  echo "in play ($nom): $avertissements warning: $(grep -m1 '^morvanne: warning' "$c/log" | cut -c20-);" \
    "the next start resumed '$reprise'"
}
enJeu tronquee 'truncate -s 0 "$db"'
enJeu ecrasee 'head -c 20000 /dev/urandom | dd of="$db" conv=notrunc status=none'
enJeu effacee 'rm -f "$db"'

if [ "$echec" -gt 0 ]; then
  echo "$echec checks failed" >&2
  exit 1
fi
echo "all checks passed"

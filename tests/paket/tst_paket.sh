#!/usr/bin/env bash
# The Debian packages made from this build folder:
#   - both packages, with the dependencies dpkg-shlibdeps found, owned by root, holding exactly
#     the expected files, and passing lintian without errors;
#   - unpacked into a throw-away root, every file is where the desktop and systemd look for it:
#     the menu entry (desktop-file-validate), its program and icons, the AppStream metainfo, the
#     unit with its user, settings file, program and state folder;
#   - the postinst creates the user from the packaged sysusers file and enables the unit;
#   - the unit's command line with the packaged settings starts the packaged server on a new
#     database: it answers the handshake, seeds nothing, and stops cleanly on SIGTERM.
# Usage: tst_paket.sh BUILD_DIR [CPACK]
set -euo pipefail
build=$1
cpack=${2:-cpack}

for arac in "$cpack" dpkg-deb lintian desktop-file-validate appstreamcli sqlite3; do
  if ! command -v "$arac" >/dev/null; then
    echo "SKIP: '$arac' is not installed (scripts/bootstrap installs it)"
    exit 77
  fi
done

hatalar=0
hata() {
  echo "FAIL: $*"
  hatalar=$((hatalar + 1))
}

gecici=$(mktemp -d)
sunucu_pid=
temizle() {
  if [ -n "$sunucu_pid" ]; then
    kill "$sunucu_pid" 2>/dev/null || true
    wait "$sunucu_pid" 2>/dev/null || true
  fi
  rm -rf "$gecici"
}
trap temizle EXIT

# --- the packages ------------------------------------------------------------------------------
if ! "$cpack" --config "$build/CPackConfig.cmake" -B "$gecici/cikti" >"$gecici/cpack.log" 2>&1; then
  cat "$gecici/cpack.log"
  echo "FAIL: cpack could not make the packages"
  exit 1
fi
mapfile -t paketler < <(find "$gecici/cikti" -maxdepth 1 -name '*.deb' | sort)
istemci=$(find "$gecici/cikti" -maxdepth 1 -name 'tevrano-b2b_*.deb')
sunucu=$(find "$gecici/cikti" -maxdepth 1 -name 'tevrano-sunucu_*.deb')
if [ ${#paketler[@]} -ne 2 ] || [ -z "$istemci" ] || [ -z "$sunucu" ]; then
  echo "FAIL: expected tevrano-b2b and tevrano-sunucu, cpack made: ${paketler[*]##*/}"
  exit 1
fi

# Each package's Depends names these packages (the first ones dpkg-shlibdeps must have found).
bagimliliklar_var() {
  local deb=$1 bagimli adlar
  shift
  bagimli=$(dpkg-deb -f "$deb" Depends)
  adlar=$(tr ',|' '\n\n' <<<"$bagimli" | sed 's/(.*)//; s/^ *//; s/ *$//')
  for p in "$@"; do
    grep -qxF "$p" <<<"$adlar" || hata "${deb##*/}: Depends lacks $p: $bagimli"
  done
}
bagimliliklar_var "$istemci" libc6 libstdc++6 libqt6core6 libqt6widgets6 libqt6webenginewidgets6 libqt6svg6
bagimliliklar_var "$sunucu" libc6 libstdc++6 libqt6core6 libqt6sql6 libsqlite3-0 libqt6sql6-sqlite fonts-dejavu-core

# Exactly these files (regular files and symbolic links), nothing else, all owned by root.
beklenen_istemci="./usr/bin/tevrano-b2b
./usr/share/applications/tevrano-b2b.desktop
./usr/share/doc/tevrano-b2b/changelog.gz
./usr/share/doc/tevrano-b2b/copyright
./usr/share/icons/hicolor/128x128/apps/tevrano-b2b.png
./usr/share/icons/hicolor/16x16/apps/tevrano-b2b.png
./usr/share/icons/hicolor/22x22/apps/tevrano-b2b.png
./usr/share/icons/hicolor/24x24/apps/tevrano-b2b.png
./usr/share/icons/hicolor/256x256/apps/tevrano-b2b.png
./usr/share/icons/hicolor/32x32/apps/tevrano-b2b.png
./usr/share/icons/hicolor/48x48/apps/tevrano-b2b.png
./usr/share/icons/hicolor/64x64/apps/tevrano-b2b.png
./usr/share/icons/hicolor/scalable/apps/tevrano-b2b.svg
./usr/share/man/man1/tevrano-b2b.1.gz
./usr/share/metainfo/tr.com.tevrano.b2b.metainfo.xml"
beklenen_sunucu="./etc/tevrano-sunucu/tevrano-sunucu.conf
./usr/bin/tevrano-sunucu
./usr/lib/systemd/system/tevrano-sunucu.service
./usr/lib/sysusers.d/tevrano-sunucu.conf
./usr/share/doc/tevrano-sunucu/changelog.gz
./usr/share/doc/tevrano-sunucu/copyright
./usr/share/man/man1/tevrano-sunucu.1.gz"
icerik_denetle() {
  local deb=$1 beklenen=$2 liste
  liste=$(dpkg-deb -c "$deb")
  awk '$2 != "root/root" { print }' <<<"$liste" | while read -r satir; do
    hata "${deb##*/}: not owned by root: $satir"
  done
  local dosyalar
  dosyalar=$(awk '$1 !~ /^d/ { print $6 }' <<<"$liste" | sort)
  if [ "$dosyalar" != "$beklenen" ]; then
    hata "${deb##*/}: files differ from the expected ones (< expected, > packaged):"
    diff <(echo "$beklenen") <(echo "$dosyalar") || true
  fi
}
icerik_denetle "$istemci" "$beklenen_istemci"
icerik_denetle "$sunucu" "$beklenen_sunucu"

for deb in "$istemci" "$sunucu"; do
  if ! lintian --fail-on error --no-tag-display-limit "$deb" >"$gecici/lintian.log" 2>&1; then
    hata "lintian finds errors in ${deb##*/}:"
    cat "$gecici/lintian.log"
  fi
done

# --- unpacked into a throw-away root ------------------------------------------------------------
kok=$gecici/kok
mkdir -p "$kok" "$gecici/kontrol"
dpkg-deb -x "$istemci" "$kok"
dpkg-deb -x "$sunucu" "$kok"
dpkg-deb -e "$sunucu" "$gecici/kontrol"

for program in usr/bin/tevrano-b2b usr/bin/tevrano-sunucu; do
  [ -x "$kok/$program" ] || hata "/$program is not executable"
  if ldd "$kok/$program" | grep -q 'not found'; then
    hata "/$program needs a library that is not there:"
    ldd "$kok/$program" | grep 'not found'
  fi
done

# The value of KEY in the first section of a desktop entry or unit file.
deger() { sed -n "s/^$2=//p" "$1" | head -n 1; }

# The menu entry: where desktops read it, valid, its program and its icon name in the theme.
girdi=$kok/usr/share/applications/tevrano-b2b.desktop
desktop-file-validate "$girdi" || hata "desktop-file-validate rejects tevrano-b2b.desktop"
[ "$(deger "$girdi" Name)" = "Tevrano B2B" ] || hata "the menu entry's Name is '$(deger "$girdi" Name)'"
[ "$(deger "$girdi" 'Name\[tr\]')" = "Tevrano B2B" ] || hata "the menu entry has no Turkish Name"
[ -x "$kok/usr/bin/$(deger "$girdi" Exec)" ] || hata "Exec=$(deger "$girdi" Exec) is not in /usr/bin"
simge=$(deger "$girdi" Icon)
[ "$simge" = tevrano-b2b ] || hata "Icon=$simge is not the program's theme name tevrano-b2b"
for boyut in 16 22 24 32 48 64 128 256; do
  png=$kok/usr/share/icons/hicolor/${boyut}x${boyut}/apps/$simge.png
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  olcu=$(od -An -tu1 -j16 -N8 "$png" 2>/dev/null | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }')
  [ "$olcu" = "${boyut}x${boyut}" ] || hata "icon $boyut: the picture is '$olcu'"
done
[ -s "$kok/usr/share/icons/hicolor/scalable/apps/$simge.svg" ] || hata "no scalable icon $simge.svg"

# The AppStream metainfo: valid, and it launches the menu entry.
bilgi=$kok/usr/share/metainfo/tr.com.tevrano.b2b.metainfo.xml
appstreamcli validate --no-net "$bilgi" >"$gecici/appstream.log" 2>&1 || {
  hata "appstreamcli rejects the metainfo:"
  cat "$gecici/appstream.log"
}
grep -q '<launchable type="desktop-id">tevrano-b2b.desktop</launchable>' "$bilgi" ||
  hata "the metainfo does not launch tevrano-b2b.desktop"

# The unit: where systemd reads it; its user, settings, program and state folder exist.
birim=$kok/usr/lib/systemd/system/tevrano-sunucu.service
[ -f "$birim" ] || hata "no unit in /usr/lib/systemd/system"
kullanici=$(deger "$birim" User)
grep -Eq "^u $kullanici " "$kok/usr/lib/sysusers.d/tevrano-sunucu.conf" ||
  hata "the sysusers file does not create the unit's user '$kullanici'"
ayar_yolu=$(deger "$birim" EnvironmentFile)
ayarlar=$kok$ayar_yolu
[ -f "$ayarlar" ] || hata "the unit's settings file $ayar_yolu is not in the package"
grep -qx "$ayar_yolu" "$gecici/kontrol/conffiles" || hata "$ayar_yolu is not a conffile"
komut=$(deger "$birim" ExecStart)
[ -x "$kok${komut%% *}" ] || hata "the unit's program ${komut%% *} is not in the package"
durum=/var/lib/$(deger "$birim" StateDirectory)
[ "$(deger "$ayarlar" TEVRANO_DB)" = "$durum/tevrano.db" ] ||
  hata "the settings' database $(deger "$ayarlar" TEVRANO_DB) is not in the unit's state folder $durum"
[ "$(deger "$ayarlar" TEVRANO_LISTEN)" = 127.0.0.1 ] || hata "the service does not listen on this computer only by default"
[ "$(deger "$ayarlar" TEVRANO_PORT)" = 9090 ] || hata "the service's port is not 9090 by default"
# systemd's own check, inside the throw-away root: unknown keys, the program, the settings file.
if command -v systemd-analyze >/dev/null; then
  if ! systemd-analyze verify --man=no --recursive-errors=no --root="$kok" "$birim" >"$gecici/verify.log" 2>&1 ||
    [ -s "$gecici/verify.log" ]; then
    hata "systemd-analyze finds faults in the unit:"
    cat "$gecici/verify.log"
  fi
fi

# The postinst (with stand-ins for the system's tools) creates the user from the packaged
# sysusers file and enables the unit.
mkdir -p "$gecici/araclar"
for arac in systemd-sysusers deb-systemd-helper deb-systemd-invoke systemctl; do
  printf '#!/bin/sh\necho "%s $*" >>"%s"\n' "$arac" "$gecici/cagrilar" >"$gecici/araclar/$arac"
  chmod +x "$gecici/araclar/$arac"
done
PATH="$gecici/araclar:$PATH" sh "$gecici/kontrol/postinst" configure || hata "the postinst fails"
grep -qx "systemd-sysusers tevrano-sunucu.conf" "$gecici/cagrilar" || hata "the postinst does not create the user"
grep -qx "deb-systemd-helper enable tevrano-sunucu.service" "$gecici/cagrilar" || hata "the postinst does not enable the unit"
for betik in prerm postrm; do
  PATH="$gecici/araclar:$PATH" sh "$gecici/kontrol/$betik" remove || hata "the $betik fails"
done

# --- the packaged server, started as the unit starts it -----------------------------------------
# The unit's environment is the settings file; the database and the port are moved to this
# test's own (port 0: a free one). ${NAME} is one argument, $NAME splits into words, as in systemd.
declare -A ortam
while IFS='=' read -r ad deger_; do
  [[ $ad =~ ^[A-Z_]+$ ]] && ortam[$ad]=$deger_
done <"$ayarlar"
veritabani=$gecici/veri/tevrano.db
mkdir -p "$gecici/veri"
ortam[TEVRANO_DB]=$veritabani
ortam[TEVRANO_PORT]=0
arguman=()
for kelime in $komut; do
  if [[ $kelime =~ ^\$\{([A-Z_]+)\}$ ]]; then
    arguman+=("${ortam[${BASH_REMATCH[1]}]:-}")
  elif [[ $kelime =~ ^\$([A-Z_]+)$ ]]; then
    read -ra parcalar <<<"${ortam[${BASH_REMATCH[1]}]:-}"
    arguman+=("${parcalar[@]}")
  else
    arguman+=("$kelime")
  fi
done
arguman[0]=$kok${arguman[0]}
"${arguman[@]}" >"$gecici/sunucu.log" 2>&1 &
sunucu_pid=$!
port=
for _ in $(seq 1 300); do
  port=$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$gecici/sunucu.log")
  [ -n "$port" ] && break
  kill -0 "$sunucu_pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$port" ]; then
  hata "the packaged server did not start with the packaged settings (${arguman[*]}):"
  cat "$gecici/sunucu.log"
else
  cevap=$(
    exec 3<>"/dev/tcp/127.0.0.1/$port"
    printf 'GET /datasnap/rest/DSAdmin/GetPlatformName HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n' >&3
    timeout 10 cat <&3
  )
  grep -q '^HTTP/1.1 200' <<<"$cevap" && grep -q '"result"' <<<"$cevap" ||
    hata "the server does not answer the handshake: $cevap"
  for tablo in KULLANICILAR CARILER STOKLAR SIPARISLER; do
    satir=$(sqlite3 "$veritabani" "SELECT count(*) FROM $tablo" 2>&1)
    [ "$satir" = 0 ] || hata "the new database's $tablo holds '$satir' rows; nothing should be seeded"
  done
  kill -TERM "$sunucu_pid"
  cikis=0
  wait "$sunucu_pid" || cikis=$?
  sunucu_pid=
  [ "$cikis" = 0 ] || hata "the server ended with $cikis on SIGTERM"
fi

if [ "$hatalar" -ne 0 ]; then
  echo "$hatalar fault(s) in the packages"
  exit 1
fi
echo "the packages ${paketler[*]##*/} are sound"

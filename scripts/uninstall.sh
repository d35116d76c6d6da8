#!/usr/bin/env bash
# Removes what an installation wrote, from the list of its files (the manifest `make install` keeps,
# which names them without the DESTDIR they were staged under), and then the folders that are
# Vorlane's own once they are empty. Shared folders (bin, share/man) stay, whatever else they hold.
#   [DESTDIR=STAGE] scripts/uninstall.sh MANIFEST
set -euo pipefail
manifest=${1:?usage: scripts/uninstall.sh MANIFEST}
[ -f "$manifest" ] || { echo "uninstall: $manifest is missing: nothing was installed from this build" >&2; exit 1; }

folders=()
# cmake writes the manifest with no newline after its last line.
while IFS= read -r file || [ -n "$file" ]; do
    [ -n "$file" ] || continue
    rm -f -- "${DESTDIR:-}$file"
    folders+=("$(dirname -- "${DESTDIR:-}$file")")
done <"$manifest"

# Vorlane's own folders (lib/vorlane, share/doc/vorlane, Shotcut's filters/vorlane), deepest first.
printf '%s\n' "${folders[@]}" | sort -ru | while IFS= read -r folder; do
    case "$folder" in
    */vorlane | */vorlane/*) rmdir --ignore-fail-on-non-empty -- "$folder" ;;
    esac
done

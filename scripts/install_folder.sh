#!/usr/bin/env bash
# Lays out a program folder from install/: creates it when missing, and otherwise only adds the
# installation files it lacks. Nothing that exists is overwritten. Names are matched without
# regard to letter case, as the program matches them ("REPORT" and "report" are one folder).
#     bash scripts/install_folder.sh <folder>
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
target=${1:?program folder}

# The existing entry of a folder whose name matches without regard to case, else the name as given.
entry_in() {
  local parent=$1 name=$2 found
  shopt -s nocasematch
  for found in "$parent"/* "$parent"/.[!.]*; do
    [ -e "$found" ] || continue
    if [[ "${found##*/}" == "$name" ]]; then
      shopt -u nocasematch
      printf '%s\n' "$found"
      return
    fi
  done
  shopt -u nocasematch
  printf '%s\n' "$parent/$name"
}

# The real path for a relative name under the target, every folder on the way created.
place() {
  local path=$target component
  local IFS=/
  local -a parts
  read -r -a parts <<<"$1"
  for component in "${parts[@]}"; do
    path=$(entry_in "$path" "$component")
  done
  printf '%s\n' "$path"
}

mkdir -p "$target"
for folder in Baza Temp report Help Backup; do
  mkdir -p "$(place "$folder")"
done
(cd "$here/install" && find . -type f -printf '%P\n') | while IFS= read -r file; do
  destination=$(place "$file")
  if [ ! -e "$destination" ]; then
    mkdir -p "$(dirname "$destination")"
    cp -p "$here/install/$file" "$destination"
  fi
done

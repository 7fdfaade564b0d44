#!/usr/bin/env bash
# Writes the signed manifest of a release folder for the updater: "release.manifest" (the release
# number, then for every file its SHA-256, size and path relative to the folder) and
# "release.manifest.sig" (the raw Ed25519 signature of the manifest), both into the folder. Prints the
# public key to put in UPDATE_PUBLIC_KEY of section "SERVICES". The private key stays with the maker
# and never goes into the repository.
#   tools/sign_release.sh PRIVATE_KEY.pem RELEASE_NUMBER RELEASE_FOLDER
#   (make a key once with: openssl genpkey -algorithm ed25519 -out PRIVATE_KEY.pem)
set -euo pipefail
# True when a line of the update list can name the path: the list ends a line at CR or LF, drops the
# blanks and control characters at a line's ends, reads "\" as a folder and ":" as a drive.
listable() {
  local LC_ALL=C
  [[ $1 != *[$'\r\n\\:']* && $1 != [[:space:][:cntrl:]]* && $1 != *[[:space:][:cntrl:]] ]]
}
[ $# -eq 3 ] || { echo "usage: $0 PRIVATE_KEY.pem RELEASE_NUMBER RELEASE_FOLDER" >&2; exit 2; }
key=$1
release=$2
folder=$3
[[ $release =~ ^[1-9][0-9]*$ ]] || { echo "release number must be a positive integer: $release" >&2; exit 2; }
[ -d "$folder" ] || { echo "not a folder: $folder" >&2; exit 2; }
# The updater installs a release only with both programs in it, so that each can start the other.
for program in Quorvel Brevolt; do
  [ -f "$folder/$program" ] && [ ! -L "$folder/$program" ] ||
    { echo "a release must hold $program in the folder itself: $folder" >&2; exit 1; }
done
# The updater installs regular files only: a link or a device would be left out of the manifest.
odd=$(cd "$folder" && find . ! -type f ! -type d -print -quit)
[ -z "$odd" ] || { echo "a release holds only files and folders, not: ${odd#./}" >&2; exit 1; }
manifest=$(mktemp)
trap 'rm -f "$manifest"' EXIT
printf 'release %s\n' "$release" > "$manifest"
# Each path in lower case, as a "file" or as a "folder" on the way to a file: FAT tells no case apart,
# and the updater refuses a release whose names collide there.
declare -A taken=()
# Each file name in lower case: the server holds the files by name alone (and may not tell case
# apart), beside the list and the manifest.
declare -A served=([uplist.html]=1 [release.manifest]=1 [release.manifest.sig]=1)
# The list and the manifest's own files are not part of the release.
(cd "$folder" && find . -type f ! -path ./uplist.html ! -path ./release.manifest ! -path ./release.manifest.sig -print0 |
  LC_ALL=C sort -z |
  while IFS= read -r -d '' file; do
    path=${file#./}
    listable "$path" ||
      { echo "the update list cannot name this file (a line break, \\ or :, a blank at an end): $path" >&2; exit 1; }
    # Names the updater keeps for its own work, whatever their letter case.
    case ${path,,} in
      .update-work | .update-work/* | update.journal | release.manifest | release.manifest.sig | \
      .ex_quorvel.lock | .ex_brevolt.lock)
        echo "the updater keeps this name for itself: $path" >&2; exit 1 ;;
    esac
    lower=${path,,}
    [ -z "${taken[$lower]:-}" ] ||
      { echo "another file or folder has this name but for letter case: $path" >&2; exit 1; }
    taken[$lower]=file
    name=${lower##*/}
    [ -z "${served[$name]:-}" ] ||
      { echo "the server holds files by name, and another has this one: $path" >&2; exit 1; }
    served[$name]=1
    while [[ $lower == */* ]]; do
      lower=${lower%/*}
      [ "${taken[$lower]:-folder}" = folder ] ||
        { echo "a file has the name of this folder but for letter case: $path" >&2; exit 1; }
      taken[$lower]=folder
    done
    printf '%s %s %s\n' "$(sha256sum < "$file" | cut -d' ' -f1)" "$(stat -c %s "$file")" "$path"
  done) >> "$manifest"
openssl pkeyutl -sign -rawin -inkey "$key" -in "$manifest" -out "$folder/release.manifest.sig"
cp "$manifest" "$folder/release.manifest"
echo "UPDATE_PUBLIC_KEY=$(openssl pkey -in "$key" -pubout -outform DER | tail -c 32 | base64 -w0)"

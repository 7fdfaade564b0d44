#!/usr/bin/env bash
# Signs every file of a release folder for the updater: writes "<file>.sig" (the raw Ed25519
# signature) beside each file and prints the public key to put in UPDATE_PUBLIC_KEY of section
# "SERVICES". The private key stays with the maker and never goes into the repository.
#   tools/sign_release.sh PRIVATE_KEY.pem RELEASE_FOLDER
#   (make a key once with: openssl genpkey -algorithm ed25519 -out PRIVATE_KEY.pem)
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 PRIVATE_KEY.pem RELEASE_FOLDER" >&2; exit 2; }
key=$1
folder=$2
find "$folder" -type f ! -name '*.sig' ! -name 'uplist.html' -print0 |
  while IFS= read -r -d '' file; do
    openssl pkeyutl -sign -rawin -inkey "$key" -in "$file" -out "$file.sig"
  done
echo "UPDATE_PUBLIC_KEY=$(openssl pkey -in "$key" -pubout -outform DER | tail -c 32 | base64 -w0)"

#!/usr/bin/env bash
# screenshots.sh METAINFO SHOTS_FOLDER URL: every screenshot of the description lies at URL and
# names a picture of the folder, and every picture of the folder is among them.
set -euo pipefail
metainfo=$1 shots=$2 url=$3
mapfile -t images < <(sed -n 's|.*<image[^>]*>\(.*\)</image>.*|\1|p' "$metainfo")
((${#images[@]} > 0)) || { echo "$metainfo shows no screenshot"; exit 1; }
status=0
for image in "${images[@]}"; do
    name=${image#"$url"/}
    if [[ $name == "$image" || ! -f $shots/$name ]]; then
        echo "$image is not a picture of $shots at $url"
        status=1
    fi
done
for picture in "$shots"/*.png; do
    printf '%s\n' "${images[@]}" | grep -qx "$url/$(basename "$picture")" ||
        { echo "$(basename "$picture") is not shown"; status=1; }
done
((status == 0)) && echo "${#images[@]} screenshots, each one of $shots"
exit $status

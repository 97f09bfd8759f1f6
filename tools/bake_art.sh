#!/usr/bin/env bash
# Bakes every SVG under assets/art-src/ to a PNG under assets/Art/, keeping the sub-folders with
# their first letter capitalised (art-src/board/x.svg -> Art/Board/x.png). The pixel size is the
# SVG's own width and height. A PNG is only rewritten when its pixels changed, so running this
# twice leaves the tree (and git) untouched.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
src="$root/assets/art-src"
out="$root/assets/Art"

if ! command -v rsvg-convert >/dev/null 2>&1; then
    echo "bake_art: rsvg-convert not found (Debian package librsvg2-bin)" >&2
    exit 1
fi

# "board" -> "Board"; names that already start with a capital ("UI") are kept as they are.
capitalise_path() {
    local path="$1" result="" part
    local IFS='/'
    for part in $path; do
        result+="${result:+/}${part^}"
    done
    printf '%s' "$result"
}

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

baked=0
written=0
failed=0
while IFS= read -r -d '' svg; do
    rel="${svg#"$src"/}"
    dir="$(dirname "$rel")"
    name="$(basename "$rel" .svg)"
    if [[ "$dir" == "." ]]; then
        dest_dir="$out"
    else
        dest_dir="$out/$(capitalise_path "$dir")"
    fi

    # Without an explicit size rsvg-convert falls back to the viewBox or 100 px, silently.
    root_tag="$(tr '\n' ' ' <"$svg" | grep -o '<svg[^>]*>' | head -n 1 || true)"
    if ! grep -Eq '[[:space:]]width="[0-9]+"' <<<"$root_tag" ||
        ! grep -Eq '[[:space:]]height="[0-9]+"' <<<"$root_tag"; then
        echo "bake_art: $rel: the <svg> element needs whole-pixel width and height" >&2
        failed=$((failed + 1))
        continue
    fi

    mkdir -p "$dest_dir"
    staged="$tmp/$name.png"
    if ! rsvg-convert --format=png --output="$staged" "$svg"; then
        echo "bake_art: $rel: rsvg-convert failed" >&2
        failed=$((failed + 1))
        continue
    fi
    dest="$dest_dir/$name.png"
    if ! cmp -s "$staged" "$dest"; then
        mv "$staged" "$dest"
        written=$((written + 1))
    fi
    baked=$((baked + 1))
done < <(find "$src" -type f -name '*.svg' -print0 | sort -z)

echo "bake_art: $baked baked, $written written, $failed failed"
if ((failed > 0 || baked == 0)); then
    exit 1
fi

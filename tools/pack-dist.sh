#!/usr/bin/env bash
# Lays out dist/ from the Windows build and packs it as one archive:
#   pack-dist.sh SOURCE_DIR BUILD_ROOT
# dist/game: the files a player copies; dist/tools: the command-line tools; dist/docs: the guides,
# the mission-maker reference and the sample mission; dist/VERSION. Prints the archive's path.
set -euo pipefail
src=$1 root=$2
dist=$src/dist
stage=$root/stage
rm -rf "$stage" "$dist"
cmake --install "$root/win" --prefix "$stage" >/dev/null

mkdir -p "$dist/game" "$dist/tools" "$dist/docs"
# Plug-ins and the entry locator library go into the game; programs are tools.
find "$stage" -maxdepth 1 -type f \( -name '*.asi' -o -name '*.dll' \) -exec cp {} "$dist/game/" \;
find "$stage" -type f -name '*.exe' -exec cp {} "$dist/tools/" \;
cp "$src/docs/players.md" "$dist/docs/"
for page in "$src"/docs/*.md; do
  [ "$(basename "$page")" = testing.md ] || cp "$page" "$dist/docs/"
done
cp -r "$src/docs/reference" "$src/docs/sample" "$dist/docs/"
cp "$src/README.md" "$dist/"

commit=$(git -C "$src" rev-parse --short HEAD 2>/dev/null || echo unknown)
day=$(git -C "$src" log -1 --format=%cd --date=format:%Y.%m.%d 2>/dev/null || date +%Y.%m.%d)
version="$day-$commit"
{
  echo "fieldkit suite $version"
  echo "commit $(git -C "$src" rev-parse HEAD 2>/dev/null || echo unknown)"
  echo "for GTA San Andreas 1.0 US (pointerinput.asi: also 1.0 EU)"
} > "$dist/VERSION"

archive=$root/fieldkit-suite-$version.tar.gz
tar -czf "$archive" -C "$src" --transform "s|^dist|fieldkit-suite-$version|" dist
echo "$archive"

#!/bin/sh
# Checks that hair styles on the make-up close-up hide both heroines' own
# hair and leave every earring in view (authoring only; needs rsvg-convert
# and ImageMagick's convert).
#
#   sh assets/art/faces/check_hair.sh [hair_2.svg ...]
#
# A heroine's own hair shows where her front hair and locks are, and where
# her back hair is not hidden by her skin. A style must be nearly opaque over
# all of it. Prints the number of uncovered pixels per style and heroine and
# writes a white-on-black map of them next to the work files. The hair is
# drawn over the earrings, so a style must also leave clear every pixel any
# earring covers; it prints the number of earring pixels each style hides.
set -e
here=$(cd "$(dirname "$0")" && pwd)
work=${TMPDIR:-/tmp}/corvella-hair-check
mkdir -p "$work"
cd "$here"
[ $# -gt 0 ] || set -- hair_2.svg hair_3.svg hair_4.svg hair_5.svg

alpha() { rsvg-convert "$1" | convert - -alpha extract "$2"; }

for h in h1 h2; do
  alpha parts/hair_${h}_back.svg "$work/back.png"
  alpha parts/skin_${h}.svg "$work/skin.png"
  alpha parts/hair_${h}_front.svg "$work/front.png"
  alpha parts/hair_${h}_locks.svg "$work/locks.png"
  convert "$work/back.png" \( "$work/skin.png" -negate \) -compose multiply -composite \
          "$work/front.png" -compose lighten -composite "$work/locks.png" -compose lighten -composite \
          -threshold 50% "$work/own_$h.png"
done

# Earring pictures are centred on design point (385, 496), screen row 528.
for e in earring_1.svg earring_2.svg earring_3.svg earring_4.svg earring_5.svg; do
  rsvg-convert "$e" | convert -size 768x1024 xc:none \
      \( - -repage +0+0 -set page "+%[fx:385-w/2]+%[fx:528-h/2]" \) \
      -background none -layers flatten -alpha extract -threshold 2% "$work/$(basename "$e" .svg).png"
done
convert "$work"/earring_1.png "$work"/earring_[2-5].png -compose lighten -background black -flatten "$work/earrings.png"

for style in "$@"; do
  name=$(basename "$style" .svg)
  # Hair pictures are centred on design point (382, 515), screen row 509.
  rsvg-convert "$style" | convert -size 768x1024 xc:none \
      \( - -repage +0+0 -set page "+%[fx:382-w/2]+%[fx:509-h/2]" \) \
      -background none -layers flatten -alpha extract -threshold 90% "$work/$name.png"
  for h in h1 h2; do
    convert "$work/own_$h.png" \( "$work/$name.png" -negate \) -compose multiply -composite \
            "$work/${name}_gaps_$h.png"
    n=$(convert "$work/${name}_gaps_$h.png" -format "%[fx:round(mean*w*h)]" info:)
    echo "$name over $h: $n uncovered pixels (map: $work/${name}_gaps_$h.png)"
  done
  rsvg-convert "$style" | convert -size 768x1024 xc:none \
      \( - -repage +0+0 -set page "+%[fx:382-w/2]+%[fx:509-h/2]" \) \
      -background none -layers flatten -alpha extract -threshold 10% "$work/${name}_any.png"
  convert "$work/earrings.png" "$work/${name}_any.png" -compose multiply -composite "$work/${name}_hides.png"
  n=$(convert "$work/${name}_hides.png" -format "%[fx:round(mean*w*h)]" info:)
  echo "$name hides $n earring pixels (map: $work/${name}_hides.png)"
done

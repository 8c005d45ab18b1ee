#!/bin/sh
# Draws the three hidden pictures of the icon's double-click with ImageMagick:
# EMAIL.bmp (an envelope), ZELI.jpg (Zéli the cat by day), ZELI2.jpg (by night).
# Run from this folder; the results are committed, so a build never needs ImageMagick.
set -e
POLICE=DejaVu-Sans-Bold

convert -size 240x160 xc:'#fff8dc' \
  -fill '#f5deb3' -stroke '#8b4513' -strokewidth 3 -draw 'rectangle 30,30 210,130' \
  -fill none -draw 'polyline 30,30 120,90 210,30' \
  -draw 'line 30,130 95,75' -draw 'line 210,130 145,75' \
  -fill '#cc0000' -stroke none -draw 'circle 120,92 120,104' \
  -fill '#8b4513' -font $POLICE -pointsize 16 -gravity south -annotate +0+8 'Écrivez-nous !' \
  -type TrueColor BMP3:EMAIL.bmp

chat() { # $1 sky, $2 ground, $3 sky object, $4 caption colour, $5 caption, $6 output
  convert -size 240x180 xc:"$1" \
    -fill "$2" -draw 'rectangle 0,130 240,180' \
    -fill "$3" -draw 'circle 200,35 200,55' \
    -fill '#ff9933' -stroke '#663300' -strokewidth 2 \
    -draw 'polygon 85,70 95,40 110,62' -draw 'polygon 155,70 145,40 130,62' \
    -draw 'ellipse 120,90 42,35 0,360' \
    -fill white -stroke black -strokewidth 1 \
    -draw 'circle 105,82 105,90' -draw 'circle 135,82 135,90' \
    -fill black -draw 'circle 105,84 105,87' -draw 'circle 135,84 135,87' \
    -fill '#ff6699' -draw 'polygon 115,98 125,98 120,104' \
    -stroke black -draw 'line 80,100 50,95' -draw 'line 80,105 50,110' \
    -draw 'line 160,100 190,95' -draw 'line 160,105 190,110' \
    -stroke none -fill "$4" -font $POLICE -pointsize 18 -gravity south -annotate +0+12 "$5" \
    -quality 90 "$6"
}
chat '#87ceeb' '#3cb043' '#ffd700' white 'Zéli' ZELI.jpg
chat '#0b1a40' '#1d4d2a' '#f0f0d0' '#f0f0d0' 'Zéli, bonne nuit' ZELI2.jpg

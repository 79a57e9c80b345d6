#!/bin/sh
# Renders every sound with the synthesiser and encodes it for the game:
# effects as mono MP3 (lame, which writes the LAME/Xing header that lets the decoder trim its
# delay and padding, so loops stay seamless), the menu music as Ogg Vorbis.
# The same synthesiser gives the same files, byte for byte (the Ogg stream serial is fixed).
# usage: make-sounds.sh SOUND_SYNTH OUTPUT_FOLDER
set -eu

synth=$1
out=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$synth" "$work"
mkdir -p "$out"
for wav in "$work"/*.wav; do
  name=$(basename "$wav" .wav)
  if [ "$name" = MenuMusic ]; then
    oggenc --quiet -q 4 --serial 1 -o "$out/$name.ogg" "$wav"
  else
    lame --quiet --noreplaygain -m m -b 112 "$wav" "$out/$name.mp3"
  fi
done

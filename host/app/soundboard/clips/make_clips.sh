#!/bin/sh
# Regenerates the twenty built-in soundboard effects from ffmpeg's lavfi
# sources: original synthetic sounds, mono, short, small MP3s.
set -eu
cd "$(dirname "$0")"
make() {
  name=$1; shift
  ffmpeg -hide_banner -loglevel error -y -f lavfi -i "$1" -ac 1 -ar 44100 -c:a libmp3lame -b:a 64k "$name.mp3"
}
noise() { echo "anoisesrc=d=$1:c=$2:a=$3:seed=$4"; }
make applause "$(noise 2.5 pink 0.5 1),tremolo=f=11:d=0.6,afade=t=in:d=0.2,afade=t=out:st=1.8:d=0.7"
make cheer-whistle "sine=f=1800:d=1.5,vibrato=f=6:d=0.3,afade=t=out:st=1:d=0.5"
make crowd-laugh "$(noise 2 brown 0.6 2),tremolo=f=5:d=0.9,afade=t=out:st=1.4:d=0.6"
make boo "sine=f=140:d=1.8,vibrato=f=3:d=0.2,afade=t=in:d=0.3,afade=t=out:st=1.2:d=0.6"
make sad-trombone "aevalsrc='0.5*sin(2*PI*(330-60*floor(t/0.45))*t)':d=1.8,afade=t=out:st=1.4:d=0.4"
make rimshot "$(noise 0.3 white 0.8 3),afade=t=out:d=0.3"
make wrong-answer "aevalsrc='0.5*(2*gte(sin(2*PI*110*t),0)-1)':d=0.8,afade=t=out:st=0.6:d=0.2"
make buzzer "aevalsrc='0.5*(2*gte(sin(2*PI*80*t),0)-1)':d=1.2"
make correct-answer "aevalsrc='0.5*sin(2*PI*(880+440*gte(t,0.15))*t)':d=0.5,afade=t=out:st=0.3:d=0.2"
make achievement "aevalsrc='0.5*sin(2*PI*(523+131*floor(t/0.12))*t)':d=0.6,afade=t=out:st=0.4:d=0.2"
make coin "aevalsrc='0.5*sin(2*PI*(988+330*gte(t,0.08))*t)':d=0.4,afade=t=out:st=0.1:d=0.3"
make level-complete "aevalsrc='0.5*sin(2*PI*(392+98*floor(t/0.15))*t)':d=1,afade=t=out:st=0.8:d=0.2"
make pop-alert "sine=f=1200:d=0.15,afade=t=out:d=0.15"
make bell "sine=f=1320:d=2,afade=t=out:d=2"
make clown-horn "aevalsrc='0.5*(2*gte(sin(2*PI*(300+200*gte(t\,0.25))*t)\,0)-1)':d=0.6,lowpass=f=2000"
make cartoon-whistle "aevalsrc='0.5*sin(2*PI*(600+900*t)*t)':d=0.8,afade=t=out:st=0.6:d=0.2"
make camera "$(noise 0.2 white 0.7 4),highpass=f=2000,afade=t=out:d=0.2"
make magic "aevalsrc='0.4*sin(2*PI*(1500+500*sin(2*PI*8*t))*t)':d=1.2,afade=t=out:st=0.7:d=0.5"
make punch "$(noise 0.25 brown 0.9 5),lowpass=f=400,afade=t=out:d=0.25"
make countdown "aevalsrc='0.5*sin(2*PI*880*t)*lt(mod(t\,1)\,0.15)':d=3.2"

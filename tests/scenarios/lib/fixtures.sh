# Files for the end-to-end tests to show: solid pictures, movies, seeded noise and large or
# animated GIFs made quickly. Sourced by helpers.sh; the same on Linux and under Wine.

# picture FILE WIDTH HEIGHT COLOUR: a solid picture; the format follows the file's ending.
picture() { convert -size "$2x$3" "xc:$4" "$1"; }

# movie FILE WIDTH HEIGHT COLOUR SECONDS [CODEC]
movie() {
    ffmpeg -loglevel error -y -f lavfi -i "color=c=$4:s=$2x$3:d=$5:r=25" -c:v "${6:-mpeg1video}" -q:v 2 "$1"
}

# SEED: from E2E_SEED to replay a run, otherwise new.
SEED=${E2E_SEED:-$(($(now_us) % 1000000007))}

# seeded_noise FILE BYTES: bytes from a generator seeded with SEED that no picture or media
# reader takes for its own: a first byte no known format begins with, and no 00 or FF, so no
# MPEG start code or frame sync can occur by chance.
seeded_noise() {
    echo "$(basename "$0" .sh): noise from seed $SEED (replay with E2E_SEED=$SEED)"
    python3 -c '
import random, sys
rng = random.Random(int(sys.argv[3]))
open(sys.argv[1], "wb").write(bytes([1]) + bytes(rng.randint(1, 254) for _ in range(int(sys.argv[2]) - 1)))
' "$1" "$2" "$SEED"
}

# red_gif FILE WIDTH HEIGHT: a red GIF of any size made in a second, where ImageMagick takes
# minutes on a large one.
red_gif() { solid_gif "$1" "$2" "$3" "$2x$3:0"; }

# solid_gif FILE WIDTH HEIGHT FRAME...: a GIF of solid frames, FRAME being
# WIDTHxHEIGHT:COLOUR[:DELAY[:PIXELS]] as solid_gif.py describes.
solid_gif() { python3 "$(dirname "${BASH_SOURCE[0]}")/solid_gif.py" "$@"; }

# huge_jpeg FILE none|JPEG: a small red JPEG (baseline or progressive) whose header claims
# 60000 x 60000 pixels.
huge_jpeg() {
    convert -size 64x64 xc:red -interlace "$2" "$1"
    python3 - "$1" <<'PY'
import sys
data = bytearray(open(sys.argv[1], "rb").read())
at = next(i for i in range(len(data) - 1) if data[i] == 0xFF and data[i + 1] in (0xC0, 0xC2))
data[at + 5:at + 9] = (60000).to_bytes(2, "big") * 2
open(sys.argv[1], "wb").write(data)
PY
}

# scan_bomb FILE: a progressive JPEG whose last scan is repeated 3000 times, each one more
# pass over the whole 2000 x 1500 picture for a decoder.
scan_bomb() {
    convert -size 2000x1500 gradient:red-blue -interlace JPEG -quality 50 "$1"
    python3 - "$1" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
last, end = data.rfind(b"\xff\xda"), data.rfind(b"\xff\xd9")
open(sys.argv[1], "wb").write(data[:end] + data[last:end] * 3000 + b"\xff\xd9")
PY
}

# text_bomb FILE: a 64 x 48 PNG, whatever FILE's name says, holding 30 compressed texts of
# 7.9 MB each.
text_bomb() {
    python3 - "$1" <<'PY'
import struct, sys, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
rows = b"".join(b"\x00" + b"\xff\x00\x00" * 64 for _ in range(48))
text = b"k\x00\x00" + zlib.compress(b"x" * 7_900_000, 9)
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 64, 48, 8, 2, 0, 0, 0))
png += chunk(b"zTXt", text) * 30 + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")
open(sys.argv[1], "wb").write(png)
PY
}

# giant_bmp FILE: a 64 x 48 red BMP whose header claims 2^30 x 2^31 pixels of 32 bits (the
# height, read as signed, is the most negative 32-bit number).
giant_bmp() {
    convert -size 64x48 xc:red BMP3:"$1"
    printf '\x00\x00\x00\x40\x00\x00\x00\x80\x01\x00\x20\x00' | dd of="$1" bs=1 seek=18 conv=notrunc status=none
}

# reference_movie FILE KIND TARGET: a small text file, named as a movie, that makes a player
# which follows references open TARGET: an M3U playlist (m3u), an HLS one (hls), an mpv EDL
# list (edl), an ffconcat list (ffconcat), or a session description of an RTP stream sent to
# the UDP port TARGET on the loopback interface (sdp).
reference_movie() {
    case $2 in
        m3u) printf '#EXTM3U\n#EXTINF:2,clip\n%s\n' "$3" ;;
        hls) printf '#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n#EXTINF:2.0,\n%s\n#EXT-X-ENDLIST\n' "$3" ;;
        edl) printf '# mpv EDL v0\n%s,0,2\n' "$3" ;;
        ffconcat) printf 'ffconcat version 1.0\nfile %s\n' "$3" ;;
        sdp) printf 'v=0\r\no=- 0 0 IN IP4 127.0.0.1\r\ns=clip\r\nc=IN IP4 127.0.0.1\r\nt=0 0\r\nm=video %s RTP/AVP 96\r\na=rtpmap:96 H264/90000\r\n' "$3" ;;
    esac >"$1"
}

# giant_mjpeg FILE: a two-frame MJPEG AVI of 64 x 64 pixels whose container and frames claim
# 16000 x 16000: a few kilobytes on disk, a 256-megapixel frame to a decoder.
giant_mjpeg() {
    ffmpeg -loglevel error -y -f lavfi -i color=c=red:s=64x64:r=25 -frames:v 2 -c:v mjpeg "$1" </dev/null
    python3 - "$1" <<'PY'
import struct, sys
data = bytearray(open(sys.argv[1], "rb").read())
side = 16000
at = data.find(b"avih") + 8
data[at + 32:at + 40] = struct.pack("<II", side, side)
at = data.find(b"strh") + 8
data[at + 52:at + 56] = struct.pack("<HH", side, side)
at = data.find(b"strf") + 8
data[at + 4:at + 12] = struct.pack("<ii", side, side)
# Each frame's SOF0 header: length, precision, then height and width.
at = data.find(b"\xff\xc0")
while at >= 0:
    data[at + 5:at + 9] = struct.pack(">HH", side, side)
    at = data.find(b"\xff\xc0", at + 2)
open(sys.argv[1], "wb").write(data)
PY
}

# top_down_bmp FILE: a 64 x 48 BMP, red above blue, its rows stored top-down (a negative
# height in its header), as some programs write them.
top_down_bmp() {
    convert -size 64x24 xc:red -size 64x24 xc:blue -append BMP3:"$1"
    python3 - "$1" <<'PY'
import struct, sys
data = bytearray(open(sys.argv[1], "rb").read())
start, = struct.unpack_from("<I", data, 10)
width, height = struct.unpack_from("<ii", data, 18)
row = (width * 3 + 3) // 4 * 4
rows = [data[start + i * row:start + (i + 1) * row] for i in range(height)]
data[start:start + height * row] = b"".join(reversed(rows))
struct.pack_into("<i", data, 22, -height)
open(sys.argv[1], "wb").write(data)
PY
}

# long_tail FILE: a 640 x 480 picture (the format follows the file's ending) followed by
# 1.5 GiB of zeros that take no disk space.
long_tail() {
    convert -size 640x480 xc:red "$1"
    truncate -s 1536M "$1"
}

# heif_halves FILE: a 200 x 100 HEIC, red beside blue, or (FILE ending in .avif) an AVIF, red
# beside transparent. Made from a true-colour PNG: heif-enc misreads a palette one.
heif_halves() {
    if [ "${1##*.}" = avif ]; then
        convert -size 100x100 xc:red -size 100x100 xc:none +append "PNG32:$1.png"
        heif-enc -q 90 -A "$1.png" -o "$1" >/dev/null
    else
        convert -size 100x100 xc:red -size 100x100 xc:blue +append "PNG24:$1.png"
        heif-enc -q 90 "$1.png" -o "$1" >/dev/null
    fi
    rm "$1.png"
}

# cut_jpeg FILE: a 400 x 200 JPEG, red above blue, cut short inside its red half.
cut_jpeg() {
    convert -size 400x100 xc:red -size 400x100 xc:blue -append "$1.whole.jpg"
    head -c $(($(stat -c %s "$1.whole.jpg") * 2 / 5)) "$1.whole.jpg" >"$1"
    rm "$1.whole.jpg"
}

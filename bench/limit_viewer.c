/* The limit for start to pixels and memory: the least a program can do to show a JPEG fitted
 * to the screen. Xlib and libjpeg-turbo only: a full-screen override-redirect window of the
 * background colour, a decode at the smallest M/8 scale that still covers the fitted size,
 * an area-averaging shrink while the rows stream in, and one XPutImage.
 *
 *   limit_viewer FILE.jpg
 * Shows the picture until killed; exits 1 with a message when it cannot. */

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <jpeglib.h>

/* Pictures with more pixels than this are refused from the header. */
#define MAX_PIXELS (200L * 1000L * 1000L)
#define MAX_DECODER_BYTES (256L * 1024L * 1024L)

struct Fitted {
    unsigned width, height;
    uint8_t* bgrx; /* width * height * 4, the X server's 32-bit TrueColor layout */
};

static int fail(const char* what) {
    fprintf(stderr, "limit_viewer: %s\n", what);
    return 1;
}

static FILE* openRegular(const char* path) {
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info;
    if (fd < 0) return NULL;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return NULL;
    }
    FILE* file = fdopen(fd, "rb");
    if (!file) close(fd);
    return file;
}

/* The picture's size fitted into the screen's: shrunk when larger, never enlarged. */
static void fitInto(unsigned w, unsigned h, unsigned screenW, unsigned screenH, unsigned* fitW, unsigned* fitH) {
    if (w <= screenW && h <= screenH) {
        *fitW = w;
        *fitH = h;
    } else if ((uint64_t)w * screenH >= (uint64_t)h * screenW) {
        *fitW = screenW;
        *fitH = (unsigned)(((uint64_t)h * screenW + w / 2) / w);
    } else {
        *fitH = screenH;
        *fitW = (unsigned)(((uint64_t)w * screenH + h / 2) / h);
    }
    if (*fitW == 0) *fitW = 1;
    if (*fitH == 0) *fitH = 1;
}

/* Streams the decoder's rows into a box filter: each output pixel is the mean of the source
 * rectangle it covers, so no full-size intermediate picture is ever held. */
static int shrinkRows(struct jpeg_decompress_struct* jpeg, struct Fitted* out) {
    const unsigned srcW = jpeg->output_width, srcH = jpeg->output_height;
    const unsigned dstW = out->width, dstH = out->height;
    uint8_t* row = malloc((size_t)srcW * 4);
    uint32_t* sums = calloc((size_t)dstW * 3, sizeof(uint32_t));
    unsigned* firstColumn = malloc(((size_t)dstW + 1) * sizeof(unsigned));
    if (!row || !sums || !firstColumn) {
        free(row), free(sums), free(firstColumn);
        return 0;
    }
    for (unsigned x = 0; x <= dstW; ++x) firstColumn[x] = (unsigned)((uint64_t)x * srcW / dstW);

    unsigned dstY = 0, rowsSummed = 0;
    while (jpeg->output_scanline < srcH) {
        JSAMPROW rows[1] = {row};
        jpeg_read_scanlines(jpeg, rows, 1);
        for (unsigned x = 0; x < dstW; ++x)
            for (unsigned sx = firstColumn[x]; sx < firstColumn[x + 1]; ++sx)
                for (int c = 0; c < 3; ++c) sums[x * 3 + (unsigned)c] += row[sx * 4 + (unsigned)c];
        ++rowsSummed;
        const unsigned lastRow = (unsigned)((uint64_t)(dstY + 1) * srcH / dstH);
        if (jpeg->output_scanline < lastRow) continue;
        uint8_t* target = out->bgrx + (size_t)dstY * dstW * 4;
        for (unsigned x = 0; x < dstW; ++x) {
            const uint32_t count = (firstColumn[x + 1] - firstColumn[x]) * rowsSummed;
            for (int c = 0; c < 3; ++c)
                target[x * 4 + (unsigned)c] = (uint8_t)((sums[x * 3 + (unsigned)c] + count / 2) / count);
            target[x * 4 + 3] = 0;
        }
        memset(sums, 0, (size_t)dstW * 3 * sizeof(uint32_t));
        rowsSummed = 0;
        ++dstY;
    }
    free(row), free(sums), free(firstColumn);
    return 1;
}

static int decodeFitted(FILE* file, unsigned screenW, unsigned screenH, struct Fitted* out) {
    struct jpeg_decompress_struct jpeg;
    struct jpeg_error_mgr errors;
    jpeg.err = jpeg_std_error(&errors); /* exits with a message on a broken file */
    jpeg_create_decompress(&jpeg);
    jpeg.mem->max_memory_to_use = MAX_DECODER_BYTES;
    jpeg_stdio_src(&jpeg, file);
    jpeg_read_header(&jpeg, TRUE);
    if ((long)jpeg.image_width * (long)jpeg.image_height > MAX_PIXELS) {
        jpeg_destroy_decompress(&jpeg);
        return 0;
    }
    fitInto(jpeg.image_width, jpeg.image_height, screenW, screenH, &out->width, &out->height);
    jpeg.out_color_space = JCS_EXT_BGRX;
    jpeg.scale_denom = 8;
    for (jpeg.scale_num = 1; jpeg.scale_num < 8; ++jpeg.scale_num) {
        jpeg_calc_output_dimensions(&jpeg);
        if (jpeg.output_width >= out->width && jpeg.output_height >= out->height) break;
    }
    jpeg_start_decompress(&jpeg);
    out->bgrx = malloc((size_t)out->width * out->height * 4);
    const int done = out->bgrx && shrinkRows(&jpeg, out);
    if (done) jpeg_finish_decompress(&jpeg);
    jpeg_destroy_decompress(&jpeg);
    return done;
}

int main(int argc, char** argv) {
    if (argc != 2) return fail("usage: limit_viewer FILE.jpg");
    FILE* file = openRegular(argv[1]);
    if (!file) return fail("cannot open the file as a regular file");
    Display* display = XOpenDisplay(NULL);
    if (!display) return fail("no X display");
    const int screen = DefaultScreen(display);
    Visual* visual = DefaultVisual(display, screen);
    if (DefaultDepth(display, screen) != 24 || visual->red_mask != 0xff0000 || visual->blue_mask != 0xff)
        return fail("needs a 24-bit RGB TrueColor screen");
    const unsigned screenW = (unsigned)DisplayWidth(display, screen);
    const unsigned screenH = (unsigned)DisplayHeight(display, screen);

    XSetWindowAttributes attributes;
    attributes.override_redirect = True;
    attributes.background_pixel = BlackPixel(display, screen);
    attributes.event_mask = ExposureMask;
    const Window window =
        XCreateWindow(display, RootWindow(display, screen), 0, 0, screenW, screenH, 0, CopyFromParent, InputOutput,
                      CopyFromParent, CWOverrideRedirect | CWBackPixel | CWEventMask, &attributes);
    XMapRaised(display, window);
    XFlush(display);

    struct Fitted picture = {0, 0, NULL};
    if (!decodeFitted(file, screenW, screenH, &picture)) return fail("cannot decode the picture");
    fclose(file);
    XImage* image = XCreateImage(display, visual, 24, ZPixmap, 0, (char*)picture.bgrx, picture.width,
                                 picture.height, 32, 0);
    if (!image || image->bits_per_pixel != 32 || image->byte_order != LSBFirst)
        return fail("needs 32-bit little-endian pixels");
    const GC gc = DefaultGC(display, screen);
    const int left = (int)(screenW - picture.width) / 2, top = (int)(screenH - picture.height) / 2;
    for (;;) {
        XPutImage(display, window, gc, image, 0, 0, left, top, picture.width, picture.height);
        XFlush(display);
        XEvent event;
        do XNextEvent(display, &event);
        while (event.type != Expose || event.xexpose.count != 0);
    }
}

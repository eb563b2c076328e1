/*
 * Decodes a PNG or JPEG photo from memory into upright RGBA close to the size a frame needs,
 * computes which part of a picture the frame keeps, scales a region down and encodes pictures
 * again. DecodePhoto picks the reader from the leading bytes; the reader shrinks the picture on
 * the way in where it can and applies the EXIF orientation last, to the small result. FrameOf
 * gives a region that FittedTo can cut and scale, and EncodePhoto turns pixels back into file
 * bytes. libpng and libjpeg report errors by longjmp, so the risky calls sit in small functions
 * with their own setjmp, while vectors and images belong to their callers.
 */
#include "engine/io/PhotoImport.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/io/PngDecoder.h"
#include "engine/io/PngMemory.h"
#include "engine/io/Resources.h"

#ifdef YAPBOZ_HAVE_LIBJPEG
#include <jpeglib.h>
#include <jerror.h>
#endif

namespace engine {

const char* PhotoProblemName(PhotoProblem problem) {
    switch (problem) {
    case PhotoProblem::None: return "none";
    case PhotoProblem::Empty: return "empty";
    case PhotoProblem::NotAPicture: return "not-a-picture";
    case PhotoProblem::Damaged: return "damaged";
    case PhotoProblem::TooLarge: return "too-large";
    case PhotoProblem::NoSpace: return "no-space";
    case PhotoProblem::AlbumFull: return "album-full";
    }
    // Reached only for a value outside the cases above; the switch has no default, which lets a
    // compiler warn when a new problem gets no name.
    return "unknown";
}

namespace {

// The start-of-image marker FF D8, then the FF that opens the next marker.
bool IsJpeg(const std::vector<std::uint8_t>& b) { return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF; }

// The longer side of the frame a photo of that size gets.
long long FrameSide(long long width, long long height) {
    // The order of the two sides does not matter, so a photo stored on its side gets the same
    // answer before and after it is turned. A long panorama counts only for the part the frame can
    // keep, shorter side times kPhotoAspect, not for its full length.
    const long long longer = std::max(width, height), shorter = std::min(width, height);
    return std::min(longer, static_cast<long long>(std::floor(static_cast<double>(shorter) * kPhotoAspect)));
}

// Rows of straight RGBA in, rows averaged over factor x factor blocks out, laid over white: a
// large picture passes through one row at a time. The last rows and columns that fill no whole
// block are left out.
class RowShrinker {
public:
    // The initialisers lean on the order of the fields: factor_ sizes out_, and out_ sizes sums_.
    // A width of 10 with factor 4 gives 2 output columns and leaves out the last 2 input columns.
    RowShrinker(int width, int height, int factor)
        : factor_(std::max(1, factor)), out_(std::max(1, width / factor_), std::max(1, height / factor_)),
          inWidth_(width), sums_(static_cast<std::size_t>(out_.width) * 3, 0) {
        // Everything starts at 255 and Add writes only the three colours, so the alpha of the
        // result stays opaque.
        out_.rgba.assign(static_cast<std::size_t>(out_.width) * out_.height * 4, 255);
    }

    // Expects the rows once each, from top to bottom, each holding inWidth_ RGBA pixels; y_ counts
    // them.
    void Add(const std::uint8_t* row) {
        const int outRow = y_ / factor_;
        ++y_;
        // With 10 rows and factor 4 there are 2 output rows; rows 8 and 9 come to outRow 2 and are
        // dropped here.
        if (outRow >= out_.height) return;
        const int used = std::min(inWidth_, out_.width * factor_);
        for (int x = 0; x < used; ++x) {
            const std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
            const unsigned a = p[3];
            std::uint32_t* s = &sums_[static_cast<std::size_t>(x / factor_) * 3];
            // Lays the channel over white, rounded to nearest: black at alpha 128 gives (0 + 255 *
            // 127 + 127) / 255 = 127, and a clear pixel gives 255 whatever colour it hides. A
            // value is at most 255, so a block's sum fits 32 bits for factors up to 4096.
            for (int c = 0; c < 3; ++c) s[c] += (p[c] * a + 255u * (255u - a) + 127u) / 255u;
        }
        // y_ was already advanced, so it is a multiple of factor_ exactly after the last row of a
        // block; only then are the sums a full block to divide.
        if (y_ % factor_ != 0) return;
        const std::uint32_t block = static_cast<std::uint32_t>(factor_) * static_cast<std::uint32_t>(factor_);
        std::uint8_t* q = out_.at(0, outRow);
        for (int x = 0; x < out_.width; ++x)
            for (int c = 0; c < 3; ++c) q[x * 4 + c] = static_cast<std::uint8_t>((sums_[static_cast<std::size_t>(x) * 3 + c] + block / 2) / block);
        // The same sums serve the next block, which has to start from zero.
        std::fill(sums_.begin(), sums_.end(), 0);
    }

    // True once every output row has been written; before that the missing ones are still plain
    // white. Ask before Take, which moves the picture out and ends the shrinker's use.
    bool complete() const { return y_ / factor_ >= out_.height; }
    Image Take() { return std::move(out_); }

private:
    int factor_;
    Image out_;
    int inWidth_;
    int y_ = 0;
    std::vector<std::uint32_t> sums_;
};

// ---- PNG, a row at a time ----

// Each step that calls into libpng sets its own jump point; nothing in its frame needs a
// destructor, as an error jumps back into it from inside libpng.
bool PngHeader(png_structp png, png_infop info, int& orientation) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
#ifdef PNG_eXIf_SUPPORTED
    png_uint_32 exifSize = 0;
    png_bytep exif = nullptr;
    // The chunk holds the TIFF block itself, without the "Exif" prefix a JPEG segment carries, so
    // it goes to TiffOrientation as it is. The bytes belong to info.
    if (png_get_eXIf_1(png, info, &exifSize, &exif) && exif) orientation = TiffOrientation(exif, exifSize);
#endif
    // Together these four make every kind of PNG arrive as 8-bit RGBA: palettes, low-bit greys and
    // transparency chunks are expanded, 16 bits cut to 8, grey spread to three channels, and an
    // opaque alpha added where there is none. The buffers of width * 4 bytes a row in
    // DecodePngPhoto depend on it.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    return true;
}

// Called for plain pictures too: png_read_update_info is what puts the conversions chosen in
// PngHeader into force, so it must come after them and before the first row. Interlace handling
// has to be requested before it as well.
bool PngInterlaceOn(png_structp png, png_infop info) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return true;
}

// The jump point is set anew for each row because the one from the previous call died when that
// function returned.
bool PngRow(png_structp png, png_bytep row) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_row(png, row, nullptr);
    return true;
}

// For an interlaced picture libpng goes over the rows several times, filling in more pixels with
// each pass, so all of them must stay in memory until it returns.
bool PngWhole(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    return true;
}

// The factor that keeps the frame at least frameSide long.
int ShrinkFactor(long long width, long long height, int frameSide) {
    // The division rounds down: a frame of 5000 for a frameSide of 2000 gives 2 and leaves 2500,
    // where 3 would leave too little. It is never below 1, so a small picture keeps its size.
    return static_cast<int>(std::max(1LL, FrameSide(width, height) / std::max(1, frameSide)));
}

DecodedPhoto DecodePngPhoto(const std::vector<std::uint8_t>& bytes, int frameSide) {
    DecodedPhoto out;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, png_memory::OnError, png_memory::OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        out.problem = PhotoProblem::Damaged;
        return out;
    }
    // libpng keeps a pointer to source and reads through it, so source has to live until the last
    // read.
    png_memory::Source source{bytes.data(), bytes.size(), 0};
    png_set_read_fn(png, &source, png_memory::ReadBytes);
    // libpng refuses sides over a million by itself; the pixel count is ours to bound.
    png_set_user_limits(png, 1u << 20, 1u << 20);
    int orientation = 1;
    // Set ahead of the work, so a step that fails needs only to fall through to the cleanup; the
    // branches below replace it.
    out.problem = PhotoProblem::Damaged;
    if (PngHeader(png, info, orientation)) {
        // The sides are held in 64 bits because the product of two sides at the limit above, 2^40,
        // would overflow an int.
        const long long w = png_get_image_width(png, info), h = png_get_image_height(png, info);
        const bool interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
        // Decided from the header, before memory is taken for pixels. Interlaced pictures have a
        // limit of their own because they need width * height * 4 bytes at once, while others need
        // a single row.
        if (w * h > kMaxPhotoPixels || (interlaced && w * h > kMaxInterlacedPixels)) {
            out.problem = PhotoProblem::TooLarge;
        } else if (PngInterlaceOn(png, info)) {
            RowShrinker shrinker(static_cast<int>(w), static_cast<int>(h), ShrinkFactor(w, h, frameSide));
            bool read = true;
            if (interlaced) {
                std::vector<std::uint8_t> whole(static_cast<std::size_t>(w * h * 4));
                std::vector<png_bytep> rows(static_cast<std::size_t>(h));
                for (long long y = 0; y < h; ++y) rows[static_cast<std::size_t>(y)] = whole.data() + y * w * 4;
                read = PngWhole(png, rows.data());
                for (long long y = 0; read && y < h; ++y) shrinker.Add(rows[static_cast<std::size_t>(y)]);
            } else {
                std::vector<std::uint8_t> row(static_cast<std::size_t>(w * 4));
                for (long long y = 0; read && y < h; ++y) {
                    read = PngRow(png, row.data());
                    if (read) shrinker.Add(row.data());
                }
            }
            // A picture that broke off part way is refused, not returned with white rows. Turning
            // comes after shrinking, so it moves only the pixels that are kept.
            if (read && shrinker.complete()) {
                out.image = Oriented(shrinker.Take(), orientation);
                out.problem = PhotoProblem::None;
            }
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return out;
}

// ---- JPEG, at a reduced scale ----

#ifdef YAPBOZ_HAVE_LIBJPEG
struct JpegErrors {
    jpeg_error_mgr mgr;  // first, so libjpeg's pointer to it is a pointer to this
    std::jmp_buf jump;
    // Warnings counted while decoding; ReadJpeg accepts the picture only when there were none.
    int damage;
};

// libjpeg does not expect error_exit to return, so this leaves through the jump point set in
// ReadJpeg or WriteJpeg.
[[noreturn]] void OnJpegError(j_common_ptr c) { std::longjmp(reinterpret_cast<JpegErrors*>(c->err)->jump, 1); }
// Warnings are what libjpeg says of data it made up: a file that ends early, corrupt entropy data.
// Stray bytes between markers harm nothing.
void OnJpegMessage(j_common_ptr c, int level) {
    auto* errors = reinterpret_cast<JpegErrors*>(c->err);
    // libjpeg passes -1 for a warning and 0 or more for trace messages. A warning does not stop
    // the decoding; it is counted, and the picture is refused at the end.
    if (level < 0 && errors->mgr.msg_code != JWRN_EXTRANEOUS_DATA) ++errors->damage;
}

// Lives in DecodeJpegPhoto's frame, so what ReadJpeg stored here still holds after a jump; its own
// locals changed since setjmp could not be relied on.
struct JpegRead {
    jpeg_decompress_struct cinfo;
    JpegErrors errors;
    Image* out;
    PhotoProblem problem;
};

// One frame with the jump point; the picture it fills lives in the caller's.
void ReadJpeg(JpegRead& r, const std::vector<std::uint8_t>& bytes, int frameSide) {
    // Set before the jump point, so an error or an early return leaves Damaged behind.
    r.problem = PhotoProblem::Damaged;
    if (setjmp(r.errors.jump)) return;
    jpeg_mem_src(&r.cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&r.cinfo, TRUE) != JPEG_HEADER_OK) return;
    const long long w = r.cinfo.image_width, h = r.cinfo.image_height;
    if (w * h > kMaxPhotoPixels) {
        r.problem = PhotoProblem::TooLarge;
        return;
    }
    // The smallest eighth that keeps the frame at least frameSide long.
    const long long frame = FrameSide(w, h);
    // libjpeg can decode straight to a reduced size, which saves ever holding the full picture.
    // For a frame of 4000 and a frameSide of 1500 the loop stops at 3, as 4000 * 3 = 8 * 1500; 2
    // would give only 1000. A small photo ends at 8, its full size.
    unsigned eighths = 1;
    while (eighths < 8 && frame * eighths < 8LL * frameSide) ++eighths;
    r.cinfo.scale_num = eighths;
    r.cinfo.scale_denom = 8;
    // With this libjpeg-turbo format the rows come out in Image's own layout, alpha 255 included,
    // so they can be decoded directly into it.
    r.cinfo.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&r.cinfo);
    // The scaled size is read after jpeg_start_decompress, which has settled it; the picture must
    // be made from these numbers, not from w and h.
    const int ow = static_cast<int>(r.cinfo.output_width), oh = static_cast<int>(r.cinfo.output_height);
    *r.out = Image::blank(ow, oh);
    while (r.cinfo.output_scanline < r.cinfo.output_height) {
        JSAMPROW row = r.out->at(0, static_cast<int>(r.cinfo.output_scanline));
        if (jpeg_read_scanlines(&r.cinfo, &row, 1) != 1) return;
    }
    jpeg_finish_decompress(&r.cinfo);
    // Checked after finishing, so that warnings from the end of the file count too.
    if (r.errors.damage == 0) r.problem = PhotoProblem::None;
}

DecodedPhoto DecodeJpegPhoto(const std::vector<std::uint8_t>& bytes, int frameSide) {
    DecodedPhoto out;
    JpegRead r{};
    r.out = &out.image;
    // The error manager must be in place before jpeg_create_decompress, which may already report
    // through it, and jpeg_std_error fills in all the handlers, so the two replacements come after
    // it.
    r.cinfo.err = jpeg_std_error(&r.errors.mgr);
    r.errors.mgr.error_exit = OnJpegError;
    r.errors.mgr.emit_message = OnJpegMessage;
    jpeg_create_decompress(&r.cinfo);
    ReadJpeg(r, bytes, frameSide);
    jpeg_destroy_decompress(&r.cinfo);
    out.problem = r.problem;
    if (out.problem != PhotoProblem::None) {
        // Rows decoded before the error are thrown away: a problem comes with an empty picture.
        out.image = {};
        return out;
    }
    // libjpeg does not turn the picture itself, so the orientation is read from the file's
    // segments separately.
    out.image = Oriented(out.image, JpegOrientation(bytes));
    return out;
}

struct JpegWrite {
    jpeg_compress_struct cinfo;
    JpegErrors errors;
    unsigned char* buffer;
    unsigned long size;
    bool done;
};

// done becomes true only after jpeg_finish_compress; a jump out at any earlier step leaves it
// false, and the caller drops the bytes.
void WriteJpeg(JpegWrite& w, const Image& image) {
    if (setjmp(w.errors.jump)) return;
    jpeg_mem_dest(&w.cinfo, &w.buffer, &w.size);
    w.cinfo.image_width = static_cast<JDIMENSION>(image.width);
    w.cinfo.image_height = static_cast<JDIMENSION>(image.height);
    w.cinfo.input_components = 4;
    // The fourth byte is skipped, not blended: JPEG has no alpha, so a clear pixel is stored with
    // whatever colour it carries. This must be set before jpeg_set_defaults, which chooses the
    // file's colour space from it.
    w.cinfo.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&w.cinfo);
    jpeg_set_quality(&w.cinfo, 90, TRUE);
    jpeg_start_compress(&w.cinfo, TRUE);
    while (w.cinfo.next_scanline < w.cinfo.image_height) {
        JSAMPROW row = const_cast<std::uint8_t*>(image.at(0, static_cast<int>(w.cinfo.next_scanline)));
        jpeg_write_scanlines(&w.cinfo, &row, 1);
    }
    jpeg_finish_compress(&w.cinfo);
    w.done = true;
}
#else
// Without libjpeg (the browser build) a JPEG is read whole by the picture reader, within its limits.
DecodedPhoto DecodeJpegPhoto(const std::vector<std::uint8_t>& bytes, int frameSide) {
    DecodedPhoto out;
    // Read from the header, so an oversized picture is turned down before it is decoded. When no
    // size can be read, decoding is still tried, and its failure then means NotAPicture instead of
    // Damaged.
    const auto size = ReadPictureSize(bytes);
    if (size && static_cast<long long>(size->width) * size->height > kMaxPhotoPixels) {
        out.problem = PhotoProblem::TooLarge;
        return out;
    }
    Image whole = DecodePicture(bytes);
    if (whole.empty() || !whole.EnsurePixels()) {
        out.problem = size ? PhotoProblem::Damaged : PhotoProblem::NotAPicture;
        return out;
    }
    RowShrinker shrinker(whole.width, whole.height, ShrinkFactor(whole.width, whole.height, frameSide));
    for (int y = 0; y < whole.height; ++y) shrinker.Add(whole.at(0, y));
    out.image = Oriented(shrinker.Take(), JpegOrientation(bytes));
    return out;
}
#endif

// ---- PNG out ----

void AppendPngBytes(png_structp png, png_bytep data, std::size_t n) {
    // libpng delivers the file in pieces, in order; the io pointer is the vector EncodePng
    // registered.
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}
// Memory needs no flush, but passing null would make libpng use its default, which takes the io
// pointer for a FILE.
void FlushNothing(png_structp) {}

bool WritePng(png_structp png, png_infop info, const Image& image, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

// Keeps alpha and loses nothing. The result is empty when encoding fails, as the bytes written
// before an error are cleared.
std::vector<std::uint8_t> EncodePng(const Image& image) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, png_memory::OnError, png_memory::OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return out;
    }
    png_set_write_fn(png, &out, AppendPngBytes, FlushNothing);
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) rows[static_cast<std::size_t>(y)] = const_cast<std::uint8_t*>(image.at(0, y));
    if (!WritePng(png, info, image, rows.data())) out.clear();
    png_destroy_write_struct(&png, &info);
    return out;
}

DecodedPhoto DecodePhoto(const std::vector<std::uint8_t>& bytes, int frameSide) {
    DecodedPhoto out;
    if (bytes.empty()) {
        out.problem = PhotoProblem::Empty;
        return out;
    }
    if (IsPng(bytes)) return DecodePngPhoto(bytes, frameSide);
    if (IsJpeg(bytes)) return DecodeJpegPhoto(bytes, frameSide);
    out.problem = PhotoProblem::NotAPicture;
    return out;
}

// Walks the first directory of a TIFF block for the orientation tag, 0x0112. Whatever is missing,
// cut short or out of range gives 1, upright, so a bad EXIF block never costs the photo.
int TiffOrientation(const std::uint8_t* t, std::size_t n) {
    if (!t || n < 8) return 1;
    const bool little = t[0] == 'I' && t[1] == 'I';
    if (!little && !(t[0] == 'M' && t[1] == 'M')) return 1;
    // Neither reader checks bounds: the caller has to know that the bytes from o on lie within n.
    auto u16 = [&](std::size_t o) -> std::uint32_t {
        return little ? t[o] | (t[o + 1] << 8) : (t[o] << 8) | t[o + 1];
    };
    auto u32 = [&](std::size_t o) -> std::uint32_t {
        return little ? u16(o) | (u16(o + 2) << 16) : (u16(o) << 16) | u16(o + 2);
    };
    if (u16(2) != 42) return 1;
    const std::size_t ifd = u32(4);
    // Leaves room for the two bytes of the entry count; n is at least 8 here, so the subtraction
    // cannot wrap.
    if (ifd > n - 2) return 1;
    const std::uint32_t count = u16(ifd);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t e = ifd + 2 + static_cast<std::size_t>(i) * 12;
        if (e + 12 > n) break;  // n is at least 8 and e at most n: no wrap either way
        if (u16(e) != 0x0112) continue;
        // An entry is 12 bytes: tag, type, count, and the value at offset 8. In big-endian order
        // 01 12 00 03 00 00 00 01 00 06 00 00 has type 3 and gives 6.
        const std::uint32_t value = u16(e + 2) == 3 ? u16(e + 8) : 0;  // a SHORT, held in place
        return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
    }
    return 1;
}

// Steps from segment to segment after the two-byte start marker until it finds EXIF or reaches the
// picture data; 1 when there is none or the chain is broken.
int JpegOrientation(const std::vector<std::uint8_t>& b) {
    const std::size_t n = b.size();
    if (!IsJpeg(b)) return 1;
    std::size_t at = 2;
    while (at + 4 <= n) {
        if (b[at] != 0xFF) break;
        const std::uint8_t marker = b[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) break;  // the picture's data: no EXIF after it
        const std::size_t length = (static_cast<std::size_t>(b[at + 2]) << 8) | b[at + 3];
        // The length counts its own two bytes but not the marker. The loop condition keeps at + 4
        // within n, so the right side cannot wrap, and past this check the whole segment lies
        // inside the file.
        if (length < 2 || length > n - at - 2) break;
        const std::uint8_t* segment = b.data() + at + 4;
        const std::size_t size = length - 2;
        // Other data, such as XMP, uses the same marker, so the prefix decides; a segment without
        // it is stepped over.
        if (marker == 0xE1 && size >= 6 && std::memcmp(segment, "Exif\0\0", 6) == 0)
            return TiffOrientation(segment + 6, size - 6);
        at += 2 + length;
    }
    return 1;
}

// Goes over the output and fetches each pixel from its source. For orientation 6 a 3x2 picture
// becomes 2x3, and output (0, 0) takes source (0, 1), the bottom left: a quarter turn clockwise.
// Orientation 1, unknown values and a picture without pixels give a plain copy.
Image Oriented(const Image& in, int orientation) {
    if (orientation < 2 || orientation > 8 || !in.hasPixels()) return in;
    const bool turned = orientation >= 5;
    const int w = turned ? in.height : in.width, h = turned ? in.width : in.height;
    Image out = Image::blank(w, h);
    out.bled = in.bled;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int sx = x, sy = y;
            switch (orientation) {
            case 2: sx = in.width - 1 - x; break;
            case 3: sx = in.width - 1 - x; sy = in.height - 1 - y; break;
            case 4: sy = in.height - 1 - y; break;
            case 5: sx = y; sy = x; break;
            case 6: sx = y; sy = in.height - 1 - x; break;
            case 7: sx = in.width - 1 - y; sy = in.height - 1 - x; break;
            case 8: sx = in.width - 1 - y; sy = x; break;
            default: break;
            }
            std::memcpy(out.at(x, y), in.at(sx, sy), 4);
        }
    }
    return out;
}

// The largest frame of kPhotoAspect that fits, lying or standing as the picture does. A picture
// too long loses length, one too square loses some of its shorter side; position slides the frame
// along the side that was cut, 0 at the left or top, 1 at the right or bottom.
PhotoFrame FrameOf(int width, int height, float position) {
    position = std::clamp(position, 0.0f, 1.0f);
    const bool landscape = width >= height;
    const long long longer = landscape ? width : height, shorter = landscape ? height : width;
    long long frameLonger = FrameSide(longer, shorter);
    // The min keeps rounding from making the frame a pixel larger than the picture.
    long long frameShorter = std::min(shorter, static_cast<long long>(std::lround(static_cast<double>(frameLonger) / kPhotoAspect)));
    frameLonger = std::max(1LL, frameLonger);
    frameShorter = std::max(1LL, frameShorter);
    PhotoFrame f;
    f.width = static_cast<int>(landscape ? frameLonger : frameShorter);
    f.height = static_cast<int>(landscape ? frameShorter : frameLonger);
    f.x = static_cast<int>(std::lround((width - f.width) * position));
    f.y = static_cast<int>(std::lround((height - f.height) * position));
    return f;
}

namespace {
// For each output index, the source indices [first, first + weights.size()) and their shares.
struct FitSpan {
    int first = 0;
    std::vector<float> weights;
};

// Each output pixel covers inSize / outSize source pixels, and those at its ends count by the part
// covered. From 5 to 2 the step is 2.5: the first takes pixels 0, 1, 2 with shares 0.4, 0.4, 0.2,
// the second 2, 3, 4 with 0.2, 0.4, 0.4. Shares add up to 1, so brightness is kept.
std::vector<FitSpan> FitSpans(int inSize, int outSize) {
    std::vector<FitSpan> spans(static_cast<std::size_t>(outSize));
    const double step = static_cast<double>(inSize) / outSize;
    for (int o = 0; o < outSize; ++o) {
        const double from = o * step, to = std::min<double>(inSize, (o + 1) * step);
        FitSpan& s = spans[static_cast<std::size_t>(o)];
        s.first = static_cast<int>(from);
        for (int i = s.first; i < to; ++i) {
            const double cover = std::min<double>(i + 1, to) - std::max<double>(i, from);
            s.weights.push_back(static_cast<float>(cover / (to - from)));
        }
    }
    return spans;
}
}  // namespace

// Averages areas in two passes, down the columns and then across. The channels are averaged
// separately, alpha without weighing the colours, which suits opaque pictures like those the
// decoders here return.
Image FittedTo(const Image& in, int maxSide, PhotoFrame region) {
    if (!in.hasPixels()) return {};
    if (region.width <= 0 || region.height <= 0) region = {0, 0, in.width, in.height};
    // The corner is clamped first, so at least one pixel is left for the size that is cut to fit
    // next: x 90 with width 20 in a picture 100 wide becomes width 10.
    region.x = std::clamp(region.x, 0, in.width - 1);
    region.y = std::clamp(region.y, 0, in.height - 1);
    region.width = std::min(region.width, in.width - region.x);
    region.height = std::min(region.height, in.height - region.y);
    // Capped at 1, so nothing is enlarged. A 3000x2000 region with maxSide 1000 becomes 1000x667.
    const double scale = std::min(1.0, static_cast<double>(maxSide) / std::max(region.width, region.height));
    const int ow = std::max(1, static_cast<int>(std::lround(region.width * scale)));
    const int oh = std::max(1, static_cast<int>(std::lround(region.height * scale)));
    const std::vector<FitSpan> columns = FitSpans(region.width, ow), rows = FitSpans(region.height, oh);
    Image out = Image::blank(ow, oh);
    // A row at a time: the rows of its span into one row of sums, then that row across.
    std::vector<float> sum(static_cast<std::size_t>(region.width) * 4);
    for (int oy = 0; oy < oh; ++oy) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        const FitSpan& r = rows[static_cast<std::size_t>(oy)];
        for (std::size_t k = 0; k < r.weights.size(); ++k) {
            const std::uint8_t* p = in.at(region.x, region.y + r.first + static_cast<int>(k));
            for (std::size_t i = 0; i < sum.size(); ++i) sum[i] += p[i] * r.weights[k];
        }
        std::uint8_t* q = out.at(0, oy);
        for (int ox = 0; ox < ow; ++ox) {
            const FitSpan& c = columns[static_cast<std::size_t>(ox)];
            float px[4] = {0, 0, 0, 0};
            for (std::size_t k = 0; k < c.weights.size(); ++k)
                for (int ch = 0; ch < 4; ++ch) px[ch] += sum[(static_cast<std::size_t>(c.first) + k) * 4 + ch] * c.weights[k];
            // Rounded, then clamped, since float shares can add up to slightly more than 1.
            for (int ch = 0; ch < 4; ++ch) q[ox * 4 + ch] = static_cast<std::uint8_t>(std::clamp(std::lround(px[ch]), 0L, 255L));
        }
    }
    return out;
}

std::vector<std::uint8_t> EncodePhoto(const Image& image) {
    if (!image.hasPixels()) return {};
#ifdef YAPBOZ_HAVE_LIBJPEG
    // Zeroed, so buffer starts null and libjpeg allocates the output itself; that memory comes
    // from malloc and is given back with free below, whether or not the writing succeeded.
    JpegWrite w{};
    w.cinfo.err = jpeg_std_error(&w.errors.mgr);
    w.errors.mgr.error_exit = OnJpegError;
    jpeg_create_compress(&w.cinfo);
    WriteJpeg(w, image);
    jpeg_destroy_compress(&w.cinfo);
    std::vector<std::uint8_t> out;
    if (w.done && w.buffer) out.assign(w.buffer, w.buffer + w.size);
    std::free(w.buffer);
    return out;
#else
    // Without libjpeg the bytes are a PNG, which DecodePhoto recognises by content just the same.
    return EncodePng(image);
#endif
}

}  // namespace engine

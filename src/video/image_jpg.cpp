// JPG files, through the JPEG library.
//
// The library reports an error by a long jump. So the functions that set the jump's target hold nothing that has a
// destructor, and their callers own whatever must be released.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <string>
// The library's headers need the ones above.
#include <jerror.h>
#include <jpeglib.h>

#include "core/bytes.h"
#include "core/console.h"
#include "core/guards.h"
#include "video/image.h"

namespace {

constexpr int kQuality = 85;

// Every scan of a progressive file is a pass over the whole picture, however few bytes it has.
constexpr int kMaxScans = 100;

struct ErrorHandler : jpeg_error_mgr {
    ErrorHandler() {
        jpeg_std_error(this);
        error_exit = Fail;
        // To the library, data that ends early is only worth a warning.
        emit_message = [](j_common_ptr codec, int level) {
            const int code = codec->err->msg_code;
            if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)) Fail(codec);
        };
    }

    [[noreturn]] static void Fail(j_common_ptr codec) {
        std::longjmp(static_cast<ErrorHandler*>(codec->err)->target, 1);
    }

    std::jmp_buf target;
};

void LimitScans(j_common_ptr codec) {
    if (reinterpret_cast<j_decompress_ptr>(codec)->input_scan_number > kMaxScans) ErrorHandler::Fail(codec);
}

bool ReadHeader(jpeg_decompress_struct& codec, ErrorHandler& errors, ByteSpan file) {
    if (setjmp(errors.target)) return false;
    jpeg_create_decompress(&codec);
    jpeg_mem_src(&codec, file.data(), file.size());
    jpeg_read_header(&codec, TRUE);
    return true;
}

bool ReadRows(jpeg_decompress_struct& codec, ErrorHandler& errors, Image& image) {
    if (setjmp(errors.target)) return false;
    codec.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&codec);
    for (int y = 0; y < image.height; ++y) {
        JSAMPROW row = &image.at(0, y).r;
        jpeg_read_scanlines(&codec, &row, 1);
    }
    jpeg_finish_decompress(&codec);
    return true;
}

struct Output {
    unsigned char* data = nullptr;
    unsigned long size = 0;
};

bool Write(jpeg_compress_struct& codec, ErrorHandler& errors, const Image& image, Output& output) {
    if (setjmp(errors.target)) return false;
    jpeg_create_compress(&codec);
    jpeg_mem_dest(&codec, &output.data, &output.size);
    codec.image_width = image.width;
    codec.image_height = image.height;
    codec.input_components = sizeof(Color);
    codec.in_color_space = JCS_EXT_RGBX;
    jpeg_set_defaults(&codec);
    jpeg_set_quality(&codec, kQuality, TRUE);
    jpeg_start_compress(&codec, TRUE);
    for (size_t y = 0; y < codec.image_height; ++y) {
        JSAMPROW row = const_cast<JSAMPROW>(&image.pixels[y * image.width].r);
        jpeg_write_scanlines(&codec, &row, 1);
    }
    jpeg_finish_compress(&codec);
    return true;
}

}  // namespace

std::optional<Image> Image_LoadJPG(ByteSpan file, std::string_view name) {
    ErrorHandler errors;
    jpeg_decompress_struct codec = {.err = &errors};
    const ScopeExit release([&] { jpeg_destroy_decompress(&codec); });
    if (!ReadHeader(codec, errors, file)) return std::nullopt;
    if (codec.num_components != 1 && codec.num_components != 3) {
        Con_DevPrintf("Invalid JPEG Format file %s\n", std::string(name).c_str());
        return std::nullopt;
    }

    jpeg_progress_mgr progress = {.progress_monitor = LimitScans};
    codec.progress = &progress;
    std::optional<Image> image = Image_Create(codec.image_width, codec.image_height);
    if (!image || !ReadRows(codec, errors, *image)) return std::nullopt;
    return image;
}

Bytes Image_EncodeJPG(const Image& image) {
    ErrorHandler errors;
    jpeg_compress_struct codec = {.err = &errors};
    Output output;
    const ScopeExit release([&] {
        jpeg_destroy_compress(&codec);
        std::free(output.data);
    });
    return Write(codec, errors, image, output) ? Bytes(output.data, output.data + output.size) : Bytes();
}

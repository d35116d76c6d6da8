/*
 * Converts layers and RGB pictures to and from PNG bytes through libpng's simplified API. Writing
 * unpacks a layer's alpha-first PF_Pixel into packed RGBA bytes, encodes them in memory, and only
 * then hands them to replaceFile. Reading opens a regular file and checks the PNG signature. It
 * then checks the header's size against the host's limits before decoding into the format asked
 * for.
 */
#include "media/png_file.h"

#include "files/input_open.h"
#include "files/safe_file_write.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace vorlane::sim {

namespace {

std::vector<uint8_t> encode(int width, int height, png_uint_32 format, const void* data, int rowBytes)
{
    png_image image;
    // The simplified API wants the structure zeroed and its version set before use.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    // Room for the largest file these pixels can make, so that they are compressed once.
    std::vector<uint8_t> bytes(PNG_IMAGE_PNG_SIZE_MAX(image));
    // size goes in as the buffer's capacity and comes back as the bytes written, so the vector is
    // trimmed to it.
    png_alloc_size_t size = bytes.size();
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, data, rowBytes, nullptr)) {
        bytes.resize(size);
        return bytes;
    }
    const std::string reason = image.message;
    png_image_free(&image);
    throw std::runtime_error("cannot make a PNG: " + reason);
}

// Lets unique_ptr close the stream with fclose, so every throw after openPng returns closes the
// file.
struct CloseStream {
    void operator()(FILE* stream) const { std::fclose(stream); }
};
using Stream = std::unique_ptr<FILE, CloseStream>;

// The file opened for libpng, refused in a person's words rather than libpng's when it cannot be read
// (or is not a regular file: a pipe would make the reader wait for ever) or does not start as every
// PNG file does.
Stream openPng(const std::string& path)
{
    FileDescriptor fd;
    try {
        fd = openRegularFile(path);
    } catch (const UnreadableFileError& error) {
        throw std::runtime_error(path + " " + error.what());
    }
    // The descriptor is released only after fdopen succeeds; on failure fd still holds it.
    Stream file(fdopen(fd.get(), "rb"));
    if (!file)
        throw std::runtime_error(path + " cannot be read (" + std::strerror(errno) + ")");
    fd.release(); // the stream owns it now
    // A file shorter than the eight signature bytes also counts as not a PNG.
    unsigned char start[8] = {};
    if (std::fread(start, 1, sizeof start, file.get()) != sizeof start || png_sig_cmp(start, 0, sizeof start) != 0)
        throw std::runtime_error(path + " is not a PNG image");
    // Rewound so that libpng reads the file from its first byte, signature included.
    std::rewind(file.get());
    return file;
}

// Reads the file into bytes of the format given; checks the size before any pixel is decoded.
std::vector<uint8_t> read(const std::string& path, png_uint_32 format, int& width, int& height)
{
    const auto file = openPng(path);
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    // Only the header is read here, so the size is known before any pixel buffer is allocated.
    if (!png_image_begin_read_from_stdio(&image, file.get())) {
        png_image_free(&image);
        throw std::runtime_error(path + " is a damaged PNG image: its header cannot be read");
    }
    // The product is taken in long long so it cannot wrap in 32 bits before it is compared with
    // kMaxLayerPixels.
    if (image.width == 0 || image.height == 0 || image.width > kMaxLayerSide || image.height > kMaxLayerSide ||
        static_cast<long long>(image.width) * image.height > kMaxLayerPixels) {
        png_image_free(&image);
        throw std::runtime_error(path + " is " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                                 " pixels; the host takes 1 to " + std::to_string(kMaxLayerSide) + " on a side and " +
                                 "at most " + std::to_string(kMaxLayerPixels) + " pixels");
    }
    // Setting the format after the header asks libpng to convert grey, palette, 16-bit or
    // alpha-less images to 8-bit RGBA or RGB.
    image.format = format;
    // Packed rows of the chosen format: a 100 x 50 image in RGBA takes 20000 bytes.
    std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(image));
    // A row stride of 0 lets libpng use the packed stride itself.
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
        png_image_free(&image);
        throw std::runtime_error(path + " is a damaged PNG image: its pixels cannot be read");
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return bytes;
}

} // namespace

std::vector<uint8_t> encodeLayerPng(const Layer& layer)
{
    // Sized in size_t so width times height does not overflow int; a 3 x 2 layer makes 24 bytes.
    std::vector<uint8_t> rgba(static_cast<size_t>(layer.width()) * layer.height() * 4);
    size_t at = 0;
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x) {
            // Each pixel is copied byte by byte into PNG's red, green, blue, alpha order, with no
            // premultiplying.
            const PF_Pixel& p = layer.at(x, y);
            rgba[at++] = p.red;
            rgba[at++] = p.green;
            rgba[at++] = p.blue;
            rgba[at++] = p.alpha;
        }
    return encode(layer.width(), layer.height(), PNG_FORMAT_RGBA, rgba.data(), layer.width() * 4);
}

std::vector<uint8_t> encodePicturePng(const RgbPicture& picture)
{
    // The picture's rgb bytes go to libpng as they are, taken as packed rows of width * 3 bytes.
    return encode(picture.width, picture.height, PNG_FORMAT_RGB, picture.rgb.data(), picture.width * 3);
}

void writeLayerPng(const std::string& path, const Layer& layer)
{
    // The PNG is encoded fully in memory first, so an encoding failure throws before replaceFile
    // is reached.
    replaceFile(path, encodeLayerPng(layer));
}

void writePicturePng(const std::string& path, const RgbPicture& picture)
{
    replaceFile(path, encodePicturePng(picture));
}

Layer readLayerPng(const std::string& path)
{
    int width = 0, height = 0;
    const std::vector<uint8_t> rgba = read(path, PNG_FORMAT_RGBA, width, height);
    Layer layer(width, height);
    size_t at = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, at += 4)
            layer.at(x, y) = PF_Pixel{rgba[at + 3], rgba[at], rgba[at + 1], rgba[at + 2]};
    return layer;
}

RgbPicture readPicturePng(const std::string& path)
{
    RgbPicture picture;
    // read fills in the picture's width and height through its reference arguments.
    picture.rgb = read(path, PNG_FORMAT_RGB, picture.width, picture.height);
    return picture;
}

} // namespace vorlane::sim

#include "features/media/image_encoding.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <png.h>

namespace velmora::media {
namespace image_encoding_detail {

// libjpeg's failure path: back to the encoder's setjmp instead of the library's exit().
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void jpegFailed(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

void jpegQuiet(j_common_ptr, int) {}

// The compressed bytes go into libjpeg's own buffer; this frees it on every path.
struct JpegBuffer {
    unsigned char* data = nullptr;
    unsigned long size = 0;
    ~JpegBuffer() { std::free(data); }
};

void pngWrite(png_structp png, png_bytep data, png_size_t length) {
    static_cast<QByteArray*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), qsizetype(length));
}

void pngFlush(png_structp) {}

// Rows of `image` (RGB888 or RGBA8888) handed to the encoders, which do not write through them.
QList<unsigned char*> rowPointers(QImage& image) {
    QList<unsigned char*> rows(image.height());
    for (int y = 0; y < image.height(); ++y)
        rows[y] = image.scanLine(y);
    return rows;
}

bool writeJpeg(QImage& rgb, int quality, JpegSampling sampling, JpegBuffer& out) {
    jpeg_compress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegFailed;
    error.manager.emit_message = jpegQuiet;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &out.data, &out.size);
    info.image_width = JDIMENSION(rgb.width());
    info.image_height = JDIMENSION(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (sampling == JpegSampling::full444)
        for (int c = 0; c < info.num_components; ++c) {
            info.comp_info[c].h_samp_factor = 1;
            info.comp_info[c].v_samp_factor = 1;
        }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = rgb.scanLine(int(info.next_scanline));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

bool writePng(QImage& pixels, bool alpha, int level, PngRowFilter filter, QByteArray& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    QList<unsigned char*> rows = rowPointers(pixels);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, pngWrite, pngFlush);
    png_set_IHDR(png, info, png_uint_32(pixels.width()), png_uint_32(pixels.height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, level);
    if (filter == PngRowFilter::none) png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    if (filter == PngRowFilter::paeth) png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_PAETH);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

QByteArray writeWithQt(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image)) return {};
    return bytes;
}

} // namespace image_encoding_detail

OutputFormat getOutputFormatFromBytes(const QByteArray& bytes) {
    if (bytes.size() < 4) return OutputFormat::jpeg;
    const auto at = [&bytes](int i) { return quint8(bytes.at(i)); };
    if (at(0) == 0x89 && at(1) == 0x50 && at(2) == 0x4E && at(3) == 0x47) return OutputFormat::png;
    if (at(0) == 0xFF && at(1) == 0xD8 && at(2) == 0xFF) return OutputFormat::jpeg;
    if (bytes.startsWith("BM")) return OutputFormat::bmp;
    if (bytes.startsWith("II") || bytes.startsWith("MM")) return OutputFormat::tiff;
    return OutputFormat::jpeg;
}

bool hasTransparency(const QImage& image) {
    if (image.isNull() || !image.hasAlphaChannel()) return false;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(row[x]) < 255) return true;
    }
    return false;
}

QRect opaqueBounds(const QImage& image) {
    if (image.isNull() || !image.hasAlphaChannel()) return image.rect();
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int left = argb.width(), right = -1, top = argb.height(), bottom = -1;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(row[x]) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QImage flattenedOnto(const QImage& image, QColor background) {
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(background);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
}

QByteArray encodeJpeg(const QImage& image, int quality, JpegSampling sampling) {
    using namespace image_encoding_detail;
    if (image.isNull()) return {};
    QImage rgb = (image.hasAlphaChannel() ? flattenedOnto(image, Qt::white) : image)
                     .convertToFormat(QImage::Format_RGB888);
    JpegBuffer out;
    if (!writeJpeg(rgb, quality, sampling, out)) return {};
    return QByteArray(reinterpret_cast<const char*>(out.data), qsizetype(out.size));
}

QByteArray encodePng(const QImage& image, int level, PngRowFilter filter) {
    if (image.isNull()) return {};
    const bool alpha = image.hasAlphaChannel();
    QImage pixels = image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    QByteArray out;
    if (!image_encoding_detail::writePng(pixels, alpha, level, filter, out)) return {};
    return out;
}

QImage finishedEditedPicture(const QImage& image, int maxSide) {
    if (image.isNull()) return image;
    QImage result = image;
    const QRect kept = opaqueBounds(result);
    if (!kept.isEmpty() && kept != result.rect()) result = result.copy(kept);
    if (result.width() > maxSide || result.height() > maxSide) {
        const qreal scale = std::min(qreal(maxSide) / result.width(), qreal(maxSide) / result.height());
        const QSize fitted(std::clamp(qRound(result.width() * scale), 1, maxSide),
                           std::clamp(qRound(result.height() * scale), 1, maxSide));
        result = result.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return result;
}

QByteArray encodeEditedPicture(const QImage& image, OutputFormat format) {
    switch (format) {
    case OutputFormat::png:
        return encodePng(image, 6, PngRowFilter::none);
    case OutputFormat::jpeg:
        return encodeJpeg(image, 100, JpegSampling::full444);
    case OutputFormat::bmp:
        return image_encoding_detail::writeWithQt(image, "BMP");
    case OutputFormat::tiff:
        return image_encoding_detail::writeWithQt(image, "TIFF");
    }
    return {};
}

} // namespace velmora::media

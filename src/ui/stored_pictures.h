#pragma once

#include <QImage>
#include <QStringView>
#include <cstdint>
#include <span>

namespace parvane {

// A picture the build decoded from resources/icons (tools/picture_source.cpp): premultiplied
// ARGB pixels, one 32-bit number each, row after row.
struct StoredPicture {
    const char* name;  // "rendered/results@2x", "hicolor/32x32"
    int width;
    int height;
    const std::uint32_t* pixels;
};

std::span<const StoredPicture> storedPictures();

// The picture of that name over the program's own pixels (nothing is copied or decoded), or a
// null image when there is none.
QImage storedPicture(QStringView name);

}  // namespace parvane

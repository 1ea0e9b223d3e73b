/*
 * Finds a picture by exact name and wraps its pixels without copying, so they must outlive the
 * returned image.
 */
#include "ui/stored_pictures.h"

namespace parvane {

QImage storedPicture(QStringView name) {
    for (const StoredPicture& p : storedPictures())
        if (name == QLatin1String(p.name))
            return QImage(reinterpret_cast<const uchar*>(p.pixels), p.width, p.height,
                          p.width * int(sizeof(std::uint32_t)), QImage::Format_ARGB32_Premultiplied);
    return {};
}

}  // namespace parvane

// Writes the program's pictures as C++ arrays of premultiplied ARGB pixels, so the running
// program shows them without decoding a PNG (a tenth of its start went to inflating twelve
// small files). Run by the build:
//   parvane_picture_source OUT.cpp NAME=FILE.png ...
// Each pixel is written as a 32-bit number, not as bytes, so the arrays read the same on a
// machine of either byte order.
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>
#include <QString>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: parvane_picture_source OUT.cpp NAME=FILE.png ...\n");
        return 2;
    }
    QSaveFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text)) {
        std::fprintf(stderr, "parvane_picture_source: cannot write %s\n", argv[1]);
        return 1;
    }
    QTextStream s(&out);
    s << "// Made by tools/picture_source.cpp from the PNGs under resources/icons; not edited.\n"
         "#include \"ui/stored_pictures.h\"\n\n#include <cstdint>\n\nnamespace parvane {\nnamespace {\n";
    QString table;
    for (int i = 2; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        const qsizetype eq = arg.indexOf(QLatin1Char('='));
        if (eq <= 0) {
            std::fprintf(stderr, "parvane_picture_source: %s is not NAME=FILE\n", argv[i]);
            return 2;
        }
        const QString name = arg.left(eq);
        const QString path = arg.mid(eq + 1);
        QImageReader reader(path, "png");
        reader.setAutoDetectImageFormat(false);
        const QImage read = reader.read();
        if (read.isNull()) {
            std::fprintf(stderr, "parvane_picture_source: cannot read %s: %s\n", qPrintable(path),
                         qPrintable(reader.errorString()));
            return 1;
        }
        const QImage image = read.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        s << "alignas(16) const std::uint32_t p" << i << "[] = {";
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if ((y * image.width() + x) % 8 == 0) s << "\n   ";
                s << " 0x" << QString::number(line[x], 16).rightJustified(8, QLatin1Char('0')) << "u,";
            }
        }
        s << "\n};\n";
        table += QStringLiteral("    {\"%1\", %2, %3, p%4},\n")
                     .arg(name)
                     .arg(image.width())
                     .arg(image.height())
                     .arg(i);
    }
    s << "const StoredPicture kPictures[] = {\n"
      << table << "};\n}  // namespace\n\n"
      << "std::span<const StoredPicture> storedPictures() { return kPictures; }\n\n}  // namespace parvane\n";
    s.flush();
    if (s.status() != QTextStream::Ok || !out.commit()) {
        std::fprintf(stderr, "parvane_picture_source: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

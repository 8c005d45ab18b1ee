// Draws an SVG icon as a square picture of the given size: a PNG for the icon theme, or,
// for an output named *.argb, the bare premultiplied ARGB32 pixels, row after row, that
// the program shows without any image reader.
// Usage: dessine_icone ICONE.svg TAILLE SORTIE.png|SORTIE.argb
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList a = app.arguments();
    bool nombre = false;
    const int taille = a.size() == 4 ? a[2].toInt(&nombre) : 0;
    if (!nombre || taille < 1) {
        std::fputs("usage : dessine_icone ICONE.svg TAILLE SORTIE.png|SORTIE.argb\n", stderr);
        return 2;
    }
    QSvgRenderer rendu(a[1]);
    if (!rendu.isValid()) {
        std::fprintf(stderr, "dessine_icone : %s ne se lit pas\n", qPrintable(a[1]));
        return 1;
    }
    QImage image(taille, taille, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    rendu.render(&p);
    p.end();
    if (a[3].endsWith(".argb")) {
        QFile f(a[3]);
        const auto octets = reinterpret_cast<const char*>(image.constBits());
        if (f.open(QIODevice::WriteOnly) &&
            f.write(octets, image.sizeInBytes()) == image.sizeInBytes())
            return 0;
        std::fprintf(stderr, "dessine_icone : impossible d'écrire %s\n", qPrintable(a[3]));
        return 1;
    }
    if (!image.save(a[3], "PNG")) {
        std::fprintf(stderr, "dessine_icone : impossible d'écrire %s\n", qPrintable(a[3]));
        return 1;
    }
    return 0;
}

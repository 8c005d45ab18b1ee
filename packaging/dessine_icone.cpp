// Draws the program's SVG icon as a square PNG of the given size, for the icon theme.
// Usage: dessine_icone ICONE.svg TAILLE SORTIE.png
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
        std::fputs("usage : dessine_icone ICONE.svg TAILLE SORTIE.png\n", stderr);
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
    if (!image.save(a[3], "PNG")) {
        std::fprintf(stderr, "dessine_icone : impossible d'écrire %s\n", qPrintable(a[3]));
        return 1;
    }
    return 0;
}

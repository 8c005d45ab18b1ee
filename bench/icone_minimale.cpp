// The least a tray program can cost on Qt 6: an icon, a menu and a one-second timer that
// updates the tooltip. The yardstick of bench/empreinte.sh.
#include <QApplication>
#include <QDateTime>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);

    QPixmap image(32, 32);
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    peintre.setBrush(Qt::darkGreen);
    peintre.drawEllipse(4, 4, 24, 24);
    peintre.end();

    QMenu menu;
    menu.addAction("&Quitter", &app, &QApplication::quit);
    QSystemTrayIcon icone{QIcon(image)};
    icone.setContextMenu(&menu);
    icone.setToolTip("En attente");
    icone.show();

    QTimer minuterie;
    QObject::connect(&minuterie, &QTimer::timeout, [&icone] {
        icone.setToolTip(QDateTime::currentDateTime().toString("hh:mm:ss"));
    });
    minuterie.start(1000);
    return app.exec();
}

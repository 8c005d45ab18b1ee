#include "ui/entree_notification.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QVBoxLayout>

QIcon IconeEtat(const QString& nom) {
    // Drawn once per name: the monitor asks for an icon every second.
    static QHash<QString, QIcon> deja;
    if (auto it = deja.constFind(nom); it != deja.constEnd()) return *it;
    QSvgRenderer rendu(":/icones/" + nom + ".svg");
    if (!rendu.isValid()) return {};
    QIcon icone;
    for (int taille : {16, 32, 64}) {
        QPixmap image(taille, taille);
        image.fill(Qt::transparent);
        QPainter p(&image);
        rendu.render(&p);
        p.end();
        icone.addPixmap(image);
    }
    deja.insert(nom, icone);
    return icone;
}

namespace {

// Stands in for the notification area: the icon in a small always-on-top window in the
// bottom-right corner of the screen, with the tooltip and the same two mouse actions.
class FenetreRemplacante : public QLabel {
  public:
    explicit FenetreRemplacante(EntreeNotification* entree)
        : QLabel(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
          m_entree(entree) {
        setWindowTitle("Horavox");
        setFixedSize(36, 36);
        setAlignment(Qt::AlignCenter);
    }

  protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton)
            emit m_entree->evenement(EntreeNotification::DoubleClicGauche);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::RightButton)
            emit m_entree->evenement(EntreeNotification::BoutonDroitRelache);
    }

  private:
    EntreeNotification* m_entree;
};

} // namespace

EntreeNotification::EntreeNotification(QObject* parent)
    : QObject(parent), m_icone(new QSystemTrayIcon(this)), m_veille(new QTimer(this)) {
    // A single click delivers Trigger before DoubleClick: only the double-click counts.
    connect(m_icone, &QSystemTrayIcon::activated, this, [this](auto raison) {
        if (raison == QSystemTrayIcon::DoubleClick) emit evenement(DoubleClicGauche);
        if (raison == QSystemTrayIcon::Context) SurContexte();
    });
    // A notification area may appear or go away while the program runs.
    m_veille->setInterval(3000);
    connect(m_veille, &QTimer::timeout, this, &EntreeNotification::Place);
}

EntreeNotification::~EntreeNotification() {
    delete m_remplacant;
}

// The XEmbed tray reports the right button when it is pressed; the menu opens only when
// it is released, so the release is awaited. Other trays report a finished click.
void EntreeNotification::SurContexte() {
    if (!(QGuiApplication::mouseButtons() & Qt::RightButton)) {
        emit evenement(BoutonDroitRelache);
        return;
    }
    if (!m_attenteRelache) qApp->installEventFilter(this);
    m_attenteRelache = true;
}

bool EntreeNotification::eventFilter(QObject* objet, QEvent* e) {
    if (m_attenteRelache && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
        m_attenteRelache = false;
        qApp->removeEventFilter(this);
        // The menu runs its own loop: not inside the delivery of this release.
        QTimer::singleShot(0, this, [this] { emit evenement(BoutonDroitRelache); });
    }
    return QObject::eventFilter(objet, e);
}

bool EntreeNotification::DansLaZone() const {
    return m_presente && QSystemTrayIcon::isSystemTrayAvailable();
}

QWidget* EntreeNotification::Remplacant() const {
    return m_remplacant;
}

void EntreeNotification::Ajoute(const QIcon& icone, const QString& infobulle) {
    m_presente = true;
    m_veille->start();
    Modifie(icone, infobulle);
    Place();
}

void EntreeNotification::Modifie(const QIcon& icone, const QString& infobulle) {
    const QString texte = infobulle.left(LongueurInfobulle);
    const bool changeImage = icone.cacheKey() != m_image.cacheKey();
    if (!changeImage && texte == m_infobulle) return;
    m_image = icone;
    m_infobulle = texte;
    if (m_presente) Affiche();
}

void EntreeNotification::Supprime() {
    m_presente = false;
    m_veille->stop();
    m_icone->hide();
    if (m_remplacant) m_remplacant->hide();
}

void EntreeNotification::Place() {
    if (!m_presente) return;
    const bool zone = QSystemTrayIcon::isSystemTrayAvailable();
    if (zone) {
        if (m_remplacant) m_remplacant->hide();
        m_icone->show();
    } else {
        m_icone->hide();
        if (!m_remplacant) {
            m_remplacant = new FenetreRemplacante(this);
            if (QScreen* ecran = QGuiApplication::primaryScreen()) {
                const QRect r = ecran->availableGeometry();
                m_remplacant->move(r.right() - 44, r.bottom() - 44);
            }
        }
        m_remplacant->show();
    }
    Affiche();
}

void EntreeNotification::Affiche() {
    m_icone->setIcon(m_image);
    m_icone->setToolTip(m_infobulle);
    if (auto* r = qobject_cast<QLabel*>(m_remplacant.data())) {
        r->setPixmap(m_image.pixmap(32, 32));
        r->setToolTip(m_infobulle);
    }
}

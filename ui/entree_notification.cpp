#include "ui/entree_notification.h"

#include "ui/element_statut.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QVBoxLayout>

QIcon IconeEtat(const QString& nom) {
    // Drawn once per name: the monitor asks for an icon every second.
    static QHash<QString, QIcon> deja;
    if (auto it = deja.constFind(nom); it != deja.constEnd()) return *it;
    // Drawn from their SVG when the program was built (resources/): premultiplied ARGB32.
    QIcon icone;
    for (int taille : {16, 32, 64}) {
        QFile f(":/icones/" + nom + '-' + QString::number(taille) + ".argb");
        QImage image(taille, taille, QImage::Format_ARGB32_Premultiplied);
        if (!f.open(QIODevice::ReadOnly) || f.size() != image.sizeInBytes() ||
            f.read(reinterpret_cast<char*>(image.bits()), image.sizeInBytes()) != f.size())
            return {};
        icone.addPixmap(QPixmap::fromImage(std::move(image)));
    }
    deja.insert(nom, icone);
    return icone;
}

namespace {

// Stands in for the notification area: the icon in a small always-on-top window in the
// bottom-right corner of the screen, with the tooltip and the same two mouse actions.
// Wayland lets no window place itself: there it is a small dialog of fixed size, which
// tiling compositors float, with the compositor's title bar to move it by.
class FenetreRemplacante : public QLabel {
  public:
    explicit FenetreRemplacante(EntreeNotification* entree)
        : QLabel(nullptr, Drapeaux()), m_entree(entree) {
        setWindowTitle("Horavox");
        setFixedSize(36, 36);
        setAlignment(Qt::AlignCenter);
        // Qt shows the tooltips of inactive windows only when asked to.
        setAttribute(Qt::WA_AlwaysShowToolTips);
    }
    void Place() {
        QScreen* ecran = QGuiApplication::primaryScreen();
        if (SurWayland() || !ecran) return;
        const QRect r = ecran->availableGeometry();
        move(r.right() - 44, r.bottom() - 44);
    }

  protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) emit m_entree->evenement(GesteIcone::DoubleClicGauche);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::RightButton)
            emit m_entree->evenement(GesteIcone::BoutonDroitRelache);
    }

  private:
    static Qt::WindowFlags Drapeaux() {
        if (SurWayland()) return Qt::Dialog | Qt::WindowStaysOnTopHint;
        return Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
    }

    EntreeNotification* m_entree;
};

} // namespace

bool SurWayland() {
    return QGuiApplication::platformName().startsWith("wayland");
}

EntreeNotification::EntreeNotification(QObject* parent)
    : EntreeNotification(QDBusConnection::sessionBus(), parent) {}

EntreeNotification::EntreeNotification(QDBusConnection bus, QObject* parent)
    : QObject(parent), m_element(new ElementStatut(bus, this)) {
    // A StatusNotifierItem host reports a click as an activation: the protocol has no
    // double-click, so the activation opens the window.
    connect(m_element, &ElementStatut::active, this,
            [this] { emit evenement(GesteIcone::DoubleClicGauche); });
    connect(m_element, &ElementStatut::menuDemande, this, &EntreeNotification::menuDemande);
    connect(&m_element->Menu(), &MenuDBus::entreeChoisie, this, &EntreeNotification::entreeChoisie);
    connect(&m_element->Menu(), &MenuDBus::menuVaSOuvrir, this,
            &EntreeNotification::menuAMettreAJour);
    connect(m_element, &ElementStatut::inscription, this, &EntreeNotification::Place);
    // An XEmbed tray that comes or goes is told by the X server (the owner of the tray
    // manager's selection changes), and Qt's xcb platform passes it on. The platform's
    // native interface derives from QObject alone; other platforms have no such signal.
    auto* natif = reinterpret_cast<QObject*>(QGuiApplication::platformNativeInterface());
    if (natif && natif->metaObject()->indexOfSignal("systemTrayWindowChanged(QScreen*)") >= 0)
        connect(natif, SIGNAL(systemTrayWindowChanged(QScreen*)), this, SLOT(Place()));
}

EntreeNotification::~EntreeNotification() {
    delete m_remplacant;
}

QSystemTrayIcon& EntreeNotification::Icone() {
    if (!m_icone) {
        m_icone = new QSystemTrayIcon(this);
        // A double click on an XEmbed tray delivers Trigger then DoubleClick: only the
        // double-click counts.
        connect(m_icone, &QSystemTrayIcon::activated, this, [this](auto raison) {
            if (raison == QSystemTrayIcon::DoubleClick)
                emit evenement(GesteIcone::DoubleClicGauche);
            if (raison == QSystemTrayIcon::Context) SurContexte();
        });
    }
    return *m_icone;
}

// The XEmbed tray reports the right button when it is pressed; the menu opens only when
// it is released, so the release is awaited. Other trays report a finished click.
void EntreeNotification::SurContexte() {
    if (!(QGuiApplication::mouseButtons() & Qt::RightButton)) {
        emit evenement(GesteIcone::BoutonDroitRelache);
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
        QTimer::singleShot(0, this, [this] { emit evenement(GesteIcone::BoutonDroitRelache); });
    }
    return QObject::eventFilter(objet, e);
}

bool EntreeNotification::DansLaZone() const {
    return m_presente && (m_zone == Zone::StatusNotifier || m_zone == Zone::XEmbed);
}

QWidget* EntreeNotification::Remplacant() const {
    return m_remplacant;
}

void EntreeNotification::DefinitMenu(QMenu* menu) {
    m_element->Menu().DefinitMenu(menu);
}

void EntreeNotification::Ajoute(const QIcon& icone, const QString& infobulle) {
    m_presente = true;
    Modifie(icone, infobulle);
    m_element->DefinitIcone(m_image);
    m_element->DefinitInfobulle(m_infobulle, m_detail);
    m_element->Demarre();
    Place();
}

void EntreeNotification::Modifie(const QIcon& icone, const QString& infobulle,
                                 const QString& detail) {
    const QString texte = infobulle.left(LongueurInfobulle);
    const bool changeImage = icone.cacheKey() != m_image.cacheKey();
    if (!changeImage && texte == m_infobulle && detail == m_detail) return;
    m_image = icone;
    m_infobulle = texte;
    m_detail = detail;
    if (!m_presente) return;
    if (changeImage) m_element->DefinitIcone(m_image);
    m_element->DefinitInfobulle(m_infobulle, m_detail);
    Affiche();
    // The state behind the menu's entries (the link, a connection) changes with the
    // icon and the tooltip: a host that shows the menu must see it as it is now.
    if (m_zone == Zone::StatusNotifier) emit menuAMettreAJour();
}

void EntreeNotification::Supprime() {
    m_presente = false;
    m_element->Arrete();
    if (m_icone) m_icone->hide();
    if (m_remplacant) m_remplacant->hide();
    m_zone = Zone::Aucune;
}

// Chooses where the entry is shown: a StatusNotifierItem host when one is on the bus,
// else an XEmbed tray, else the stand-in window. Qt's tray is never asked while a
// watcher is on the bus: it would then settle on its own D-Bus kind for the whole run.
void EntreeNotification::Place() {
    if (!m_presente) return;
    Zone zone = Zone::Remplacant;
    if (m_element->Inscrit())
        zone = Zone::StatusNotifier;
    else if (m_element->EnAttente())
        return; // the watcher answers in a moment
    else if (!m_element->VeilleurPresent() && QSystemTrayIcon::isSystemTrayAvailable())
        zone = Zone::XEmbed;
    if (zone == m_zone) return;
    m_zone = zone;
    if (zone != Zone::XEmbed && m_icone) m_icone->hide();
    if (zone != Zone::Remplacant && m_remplacant) m_remplacant->hide();
    if (zone == Zone::XEmbed) Icone().show();
    if (zone == Zone::Remplacant) {
        if (!m_remplacant) {
            auto* remplacant = new FenetreRemplacante(this);
            remplacant->Place();
            m_remplacant = remplacant;
        }
        m_remplacant->show();
    }
    Affiche();
}

QString EntreeNotification::TexteComplet() const {
    return m_detail.isEmpty() ? m_infobulle : m_infobulle + '\n' + m_detail;
}

void EntreeNotification::Affiche() {
    if (m_icone) {
        m_icone->setIcon(m_image);
        m_icone->setToolTip(TexteComplet());
    }
    if (auto* r = qobject_cast<QLabel*>(m_remplacant.data())) {
        r->setPixmap(m_image.pixmap(32, 32));
        r->setToolTip(TexteComplet());
    }
}

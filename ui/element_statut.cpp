/*
 * Publishes the program as a StatusNotifierItem on a D-Bus connection. AdaptateurElement exports
 * the item's properties, read from ElementStatut, and turns its icon and tooltip signals into
 * D-Bus signals. The structures it sends are marshalled by the operators here. Demarre registers
 * the object, the menu and the service, then follows the watcher service: SurVeilleur, DemandeHote
 * and Inscris ask whether a host exists and register the item. The flags m_enLigne,
 * m_veilleurPresent, m_attente and m_inscrit make late replies harmless, and Arrete undoes
 * Demarre.
 */
#include "ui/element_statut.h"

#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QTimer>
#include <QtEndian>

// Width, height and pixel bytes as one structure; the operator below reads them in the same order.
QDBusArgument& operator<<(QDBusArgument& a, const PixmapDBus& p) {
    a.beginStructure();
    a << p.largeur << p.hauteur << p.octets;
    a.endStructure();
    return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, PixmapDBus& p) {
    a.beginStructure();
    a >> p.largeur >> p.hauteur >> p.octets;
    a.endStructure();
    return a;
}
QDBusArgument& operator<<(QDBusArgument& a, const InfobulleDBus& i) {
    a.beginStructure();
    a << i.icone << i.images << i.titre << i.texte;
    a.endStructure();
    return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, InfobulleDBus& i) {
    a.beginStructure();
    a >> i.icone >> i.images >> i.titre >> i.texte;
    a.endStructure();
    return a;
}

// The static's initializer runs once, so the Qt metatypes are registered a single time, while the
// menu's types are asked for on every call.
void EnregistreTypesDBus() {
    static const bool fait = [] {
        qDBusRegisterMetaType<PixmapDBus>();
        qDBusRegisterMetaType<QList<PixmapDBus>>();
        qDBusRegisterMetaType<InfobulleDBus>();
        return true;
    }();
    Q_UNUSED(fait);
    EnregistreTypesMenuDBus();
}

namespace {

// Renders the icon at four sizes and skips any that come out null. Each pixel goes out as 4
// big-endian bytes of ARGB32, so a 16×16 image is 1024 bytes.
QList<PixmapDBus> ImagesDe(const QIcon& icone) {
    QList<PixmapDBus> r;
    for (int taille : {16, 22, 32, 48}) {
        const QImage i =
            icone.pixmap(taille, taille).toImage().convertToFormat(QImage::Format_ARGB32);
        if (i.isNull()) continue;
        // The size is computed in qsizetype before multiplying, so large images cannot overflow
        // int.
        PixmapDBus p{i.width(), i.height(), QByteArray(qsizetype(i.width()) * i.height() * 4, 0)};
        auto* sortie = reinterpret_cast<uchar*>(p.octets.data());
        for (int y = 0; y < i.height(); ++y) {
            const auto* ligne = reinterpret_cast<const QRgb*>(i.constScanLine(y));
            for (int x = 0; x < i.width(); ++x, sortie += 4)
                qToBigEndian<quint32>(ligne[x], sortie);
        }
        r << p;
    }
    return r;
}

} // namespace

// org.kde.StatusNotifierItem on /StatusNotifierItem.
class AdaptateurElement : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ Category)
    Q_PROPERTY(QString Id READ Id)
    Q_PROPERTY(QString Title READ Title)
    Q_PROPERTY(QString Status READ Status)
    Q_PROPERTY(int WindowId READ WindowId)
    Q_PROPERTY(QString IconThemePath READ Vide)
    Q_PROPERTY(QString IconName READ Vide)
    Q_PROPERTY(QList<PixmapDBus> IconPixmap READ IconPixmap)
    Q_PROPERTY(QString OverlayIconName READ Vide)
    Q_PROPERTY(QList<PixmapDBus> OverlayIconPixmap READ Aucune)
    Q_PROPERTY(QString AttentionIconName READ Vide)
    Q_PROPERTY(QList<PixmapDBus> AttentionIconPixmap READ Aucune)
    Q_PROPERTY(QString AttentionMovieName READ Vide)
    Q_PROPERTY(InfobulleDBus ToolTip READ ToolTip)
    Q_PROPERTY(bool ItemIsMenu READ ItemIsMenu)
    Q_PROPERTY(QDBusObjectPath Menu READ Menu)
  public:
    AdaptateurElement(QObject* objet, ElementStatut* e) : QDBusAbstractAdaptor(objet), m_e(e) {
        connect(e, &ElementStatut::nouvelleIcone, this, &AdaptateurElement::NewIcon);
        connect(e, &ElementStatut::nouvelleInfobulle, this, &AdaptateurElement::NewToolTip);
    }
    QString Category() const { return QStringLiteral("ApplicationStatus"); }
    QString Id() const { return QStringLiteral("horavox"); }
    QString Title() const { return QStringLiteral("Horavox"); }
    QString Status() const { return QStringLiteral("Active"); }
    int WindowId() const { return 0; }
    // Every name property is empty, so hosts take the icon from the pixmaps.
    QString Vide() const { return {}; }
    QList<PixmapDBus> IconPixmap() const { return m_e->Images(); }
    QList<PixmapDBus> Aucune() const { return {}; }
    InfobulleDBus ToolTip() const { return m_e->Infobulle(); }
    bool ItemIsMenu() const { return false; }
    QDBusObjectPath Menu() const { return QDBusObjectPath(MenuDBus::kChemin); }

  public slots:
    // The menu position is passed on, while Activate ignores the coordinates.
    void ContextMenu(int x, int y) { m_e->DemandeMenu(x, y); }
    void Activate(int, int) { m_e->Active(); }
    void SecondaryActivate(int, int) {}
    void Scroll(int, const QString&) {}

  signals:
    void NewTitle();
    void NewIcon();
    void NewAttentionIcon();
    void NewOverlayIcon();
    void NewToolTip();
    void NewStatus(const QString& status);

  private:
    ElementStatut* m_e;
};

ElementStatut::ElementStatut(QDBusConnection bus, QObject* parent)
    : QObject(parent), m_bus(bus), m_objet(new QObject(this)), m_menu(new MenuDBus(this)),
      m_veilleur(new QDBusServiceWatcher(kVeilleurStatut, bus,
                                         QDBusServiceWatcher::WatchForOwnerChange, this)) {
    // A counter per process makes each item's service name distinct: pid-1, then pid-2 for a
    // second item.
    static int numero = 0;
    m_service = QString("org.kde.StatusNotifierItem-%1-%2")
                    .arg(QCoreApplication::applicationPid())
                    .arg(++numero);
    // The types must be registered before the adaptor is built, since its properties use them.
    EnregistreTypesDBus();
    new AdaptateurElement(m_objet, this);
    connect(
        m_veilleur, &QDBusServiceWatcher::serviceOwnerChanged, this,
        [this](const QString&, const QString&, const QString& nouveau) { SurVeilleur(nouveau); });
}

ElementStatut::~ElementStatut() {
    Arrete();
}

void ElementStatut::Demarre() {
    // Calling Demarre again while online does nothing, and neither does calling it with no bus.
    if (m_enLigne || !m_bus.isConnected()) return;
    if (!m_bus.registerObject(kChemin, m_objet, QDBusConnection::ExportAdaptors) ||
        !m_menu->Publie(m_bus)) {
        // If either the object or the menu fails to register, the object is removed and the item
        // stays offline.
        m_bus.unregisterObject(kChemin);
        return;
    }
    m_bus.registerService(m_service);
    m_bus.connect(kVeilleurStatut, "/StatusNotifierWatcher", kVeilleurStatut,
                  "StatusNotifierHostRegistered", this, SLOT(SurHote()));
    // Set before the lookup below, because SurVeilleur ignores calls while offline. The service
    // watcher reports only changes, so a watcher already present is found here.
    m_enLigne = true;
    if (QDBusConnectionInterface* bus = m_bus.interface()) {
        const QString proprietaire = bus->serviceOwner(kVeilleurStatut).value();
        if (!proprietaire.isEmpty()) SurVeilleur(proprietaire);
    }
}

void ElementStatut::Arrete() {
    if (!m_enLigne) return;
    // Cleared first, so replies still pending are dropped; the flags are reset before
    // Inscrit(false), which signals only if the item was registered.
    m_enLigne = false;
    m_bus.disconnect(kVeilleurStatut, "/StatusNotifierWatcher", kVeilleurStatut,
                     "StatusNotifierHostRegistered", this, SLOT(SurHote()));
    m_bus.unregisterService(m_service);
    m_menu->Retire(m_bus);
    m_bus.unregisterObject(kChemin);
    m_veilleurPresent = false;
    m_attente = false;
    Inscrit(false);
}

// A watcher came (or was replaced): the item registers with it; a watcher gone takes the
// item's place in the notification area with it.
void ElementStatut::SurVeilleur(const QString& proprietaire) {
    // An empty owner means the watcher left the bus.
    if (!m_enLigne) return;
    if (proprietaire.isEmpty()) {
        m_veilleurPresent = false;
        m_attente = false;
        // Said even when the item was not shown: the entry may now look for an XEmbed tray.
        m_inscrit = false;
        emit inscription(false);
        return;
    }
    m_veilleurPresent = true;
    // m_attente marks a request in flight, so SurHote will not start a second registration
    // meanwhile.
    m_attente = true;
    DemandeHote();
}

// A watcher with no host behind it shows nothing: the item registers once a host is
// there. A watcher that does not say is taken at its word.
void ElementStatut::DemandeHote() {
    QDBusMessage appel = QDBusMessage::createMethodCall(kVeilleurStatut, "/StatusNotifierWatcher",
                                                        "org.freedesktop.DBus.Properties", "Get");
    appel << kVeilleurStatut << QStringLiteral("IsStatusNotifierHostRegistered");
    auto* attente = new QDBusPendingCallWatcher(m_bus.asyncCall(appel), this);
    connect(attente, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        // Replies arriving after Arrete or after the watcher left are dropped.
        if (!m_enLigne || !m_veilleurPresent) return;
        const QVariant v = w->reply().arguments().value(0).value<QDBusVariant>().variant();
        // Only a readable false stops registration; an error or a missing value leads to Inscris.
        if (!w->isError() && v.isValid() && !v.toBool()) {
            m_attente = false;
            m_inscrit = false;
            emit inscription(false);
            return;
        }
        Inscris();
    });
}

void ElementStatut::SurHote() {
    // Reacts to a newly registered host only when the item is online, has a watcher, is not yet
    // registered and has no request pending.
    if (!m_enLigne || !m_veilleurPresent || m_inscrit || m_attente) return;
    m_attente = true;
    Inscris();
}

void ElementStatut::Inscris() {
    QDBusMessage appel = QDBusMessage::createMethodCall(
        kVeilleurStatut, "/StatusNotifierWatcher", kVeilleurStatut, "RegisterStatusNotifierItem");
    appel << m_service;
    auto* attente = new QDBusPendingCallWatcher(m_bus.asyncCall(appel), this);
    connect(attente, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        if (!m_enLigne || !m_veilleurPresent) return;
        m_attente = false;
        // A failed registration leaves the item unregistered, and the signal says so.
        m_inscrit = !w->isError();
        emit inscription(m_inscrit);
    });
}

void ElementStatut::Inscrit(bool inscrit) {
    // Signals only a real change.
    if (inscrit == m_inscrit) return;
    m_inscrit = inscrit;
    emit inscription(inscrit);
}

// The icon is converted once here, and hosts then read the stored pixmaps through the adaptor.
void ElementStatut::DefinitIcone(const QIcon& icone) {
    m_images = ImagesDe(icone);
    emit nouvelleIcone();
}

void ElementStatut::DefinitInfobulle(const QString& titre, const QString& texte) {
    // An unchanged tooltip sends no signal.
    if (titre == m_infobulle && texte == m_detail) return;
    m_infobulle = titre;
    m_detail = texte;
    emit nouvelleInfobulle();
}

InfobulleDBus ElementStatut::Infobulle() const {
    // The tooltip's icon name is empty, and it carries the item's own pixmaps.
    return {QString(), m_images, m_infobulle, m_detail};
}

// Actions come from the event loop, never inside the D-Bus call: the host's call is
// answered at once, whatever the action then opens.
void ElementStatut::Active() {
    // A zero-delay timer emits from the event loop after the D-Bus call has returned.
    QTimer::singleShot(0, this, &ElementStatut::active);
}

void ElementStatut::DemandeMenu(int x, int y) {
    QTimer::singleShot(0, this, [this, x, y] { emit menuDemande(QPoint(x, y)); });
}

#include "element_statut.moc"

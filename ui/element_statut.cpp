#include "ui/element_statut.h"

#include <QAction>
#include <QActionEvent>
#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QPoint>
#include <QTimer>
#include <QtEndian>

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
// Children travel as variants: (ia{sv}av).
QDBusArgument& operator<<(QDBusArgument& a, const ElementMenuDBus& e) {
    a.beginStructure();
    a << e.id << e.proprietes;
    a.beginArray(qMetaTypeId<QDBusVariant>());
    for (const ElementMenuDBus& enfant : e.enfants)
        a << QDBusVariant(QVariant::fromValue(enfant));
    a.endArray();
    a.endStructure();
    return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, ElementMenuDBus& e) {
    a.beginStructure();
    a >> e.id >> e.proprietes;
    a.beginArray();
    e.enfants.clear();
    while (!a.atEnd()) {
        QDBusVariant v;
        a >> v;
        ElementMenuDBus enfant;
        v.variant().value<QDBusArgument>() >> enfant;
        e.enfants << enfant;
    }
    a.endArray();
    a.endStructure();
    return a;
}
QDBusArgument& operator<<(QDBusArgument& a, const ProprietesMenuDBus& e) {
    a.beginStructure();
    a << e.id << e.proprietes;
    a.endStructure();
    return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, ProprietesMenuDBus& e) {
    a.beginStructure();
    a >> e.id >> e.proprietes;
    a.endStructure();
    return a;
}
QDBusArgument& operator<<(QDBusArgument& a, const NomsRetiresDBus& e) {
    a.beginStructure();
    a << e.id << e.noms;
    a.endStructure();
    return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, NomsRetiresDBus& e) {
    a.beginStructure();
    a >> e.id >> e.noms;
    a.endStructure();
    return a;
}
QDBusArgument& operator<<(QDBusArgument& a, const EvenementMenuDBus& e) {
    a.beginStructure();
    a << e.id << e.genre << e.donnees << e.horodatage;
    a.endStructure();
    return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, EvenementMenuDBus& e) {
    a.beginStructure();
    a >> e.id >> e.genre >> e.donnees >> e.horodatage;
    a.endStructure();
    return a;
}

void EnregistreTypesDBus() {
    static const bool fait = [] {
        qDBusRegisterMetaType<PixmapDBus>();
        qDBusRegisterMetaType<QList<PixmapDBus>>();
        qDBusRegisterMetaType<InfobulleDBus>();
        qDBusRegisterMetaType<ElementMenuDBus>();
        qDBusRegisterMetaType<ProprietesMenuDBus>();
        qDBusRegisterMetaType<QList<ProprietesMenuDBus>>();
        qDBusRegisterMetaType<NomsRetiresDBus>();
        qDBusRegisterMetaType<QList<NomsRetiresDBus>>();
        qDBusRegisterMetaType<EvenementMenuDBus>();
        qDBusRegisterMetaType<QList<EvenementMenuDBus>>();
        return true;
    }();
    Q_UNUSED(fait);
}

QString LibelleDBus(const QString& texte) {
    QString r;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte[i];
        if (c == u'_') {
            r += QStringLiteral("__");
        } else if (c == u'&' && i + 1 < texte.size()) {
            ++i;
            if (texte[i] != u'&') r += u'_';
            r += texte[i];
        } else {
            r += c;
        }
    }
    return r;
}

namespace {

QList<PixmapDBus> ImagesDe(const QIcon& icone) {
    QList<PixmapDBus> r;
    for (int taille : {16, 22, 32, 48}) {
        const QImage i =
            icone.pixmap(taille, taille).toImage().convertToFormat(QImage::Format_ARGB32);
        if (i.isNull()) continue;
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
    QString Vide() const { return {}; }
    QList<PixmapDBus> IconPixmap() const { return m_e->Images(); }
    QList<PixmapDBus> Aucune() const { return {}; }
    InfobulleDBus ToolTip() const { return m_e->Infobulle(); }
    bool ItemIsMenu() const { return false; }
    QDBusObjectPath Menu() const { return QDBusObjectPath("/MenuBar"); }

  public slots:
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

// com.canonical.dbusmenu on /MenuBar: the icon menu for hosts that draw it themselves.
class AdaptateurMenu : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ Version)
    Q_PROPERTY(QString TextDirection READ TextDirection)
    Q_PROPERTY(QString Status READ Status)
    Q_PROPERTY(QStringList IconThemePath READ IconThemePath)
  public:
    AdaptateurMenu(QObject* objet, ElementStatut* e) : QDBusAbstractAdaptor(objet), m_e(e) {
        connect(e, &ElementStatut::proprietesMenuChangees, this,
                &AdaptateurMenu::ItemsPropertiesUpdated);
        connect(e, &ElementStatut::dispositionMenuChangee, this, &AdaptateurMenu::LayoutUpdated);
    }
    uint Version() const { return 3; }
    QString TextDirection() const { return QStringLiteral("ltr"); }
    QString Status() const { return QStringLiteral("normal"); }
    QStringList IconThemePath() const { return {}; }

  public slots:
    uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                   ElementMenuDBus& layout) {
        layout = m_e->Disposition(parentId, recursionDepth);
        Filtre(layout, propertyNames);
        return m_e->Revision();
    }
    QList<ProprietesMenuDBus> GetGroupProperties(const QList<int>& ids,
                                                 const QStringList& propertyNames) {
        QList<ProprietesMenuDBus> r;
        for (int id : ids) {
            if (id != 0 && !m_e->Entree(id)) continue;
            ProprietesMenuDBus p{id, m_e->Proprietes(id)};
            Filtre(p.proprietes, propertyNames);
            r << p;
        }
        return r;
    }
    QDBusVariant GetProperty(int id, const QString& name) {
        return QDBusVariant(m_e->Proprietes(id).value(name));
    }
    void Event(int id, const QString& eventId, const QDBusVariant&, uint) {
        if (eventId == QLatin1String("clicked")) m_e->Choisit(id);
        if (eventId == QLatin1String("opened") && id == 0) m_e->VaSOuvrir();
    }
    QList<int> EventGroup(const QList<EvenementMenuDBus>& events) {
        QList<int> erreurs;
        for (const EvenementMenuDBus& e : events) {
            if (e.id != 0 && !m_e->Entree(e.id))
                erreurs << e.id;
            else
                Event(e.id, e.genre, e.donnees, e.horodatage);
        }
        return erreurs;
    }
    bool AboutToShow(int id) { return id == 0 && m_e->VaSOuvrir(); }
    QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors) {
        QList<int> aJour;
        for (int id : ids) {
            if (id == 0 && AboutToShow(0)) aJour << 0;
            if (id != 0 && !m_e->Entree(id)) idErrors << id;
        }
        return aJour;
    }

  signals:
    void ItemsPropertiesUpdated(const QList<ProprietesMenuDBus>& updatedProps,
                                const QList<NomsRetiresDBus>& removedProps);
    void LayoutUpdated(uint revision, int parent);
    void ItemActivationRequested(int id, uint timestamp);

  private:
    static void Filtre(QVariantMap& p, const QStringList& noms) {
        if (noms.isEmpty()) return;
        for (auto it = p.begin(); it != p.end();)
            it = noms.contains(it.key()) ? std::next(it) : p.erase(it);
    }
    static void Filtre(ElementMenuDBus& e, const QStringList& noms) {
        Filtre(e.proprietes, noms);
        for (ElementMenuDBus& enfant : e.enfants)
            Filtre(enfant, noms);
    }

    ElementStatut* m_e;
};

ElementStatut::ElementStatut(QDBusConnection bus, QObject* parent)
    : QObject(parent), m_bus(bus), m_objetElement(new QObject(this)),
      m_objetMenu(new QObject(this)),
      m_veilleur(new QDBusServiceWatcher(kVeilleurStatut, bus,
                                         QDBusServiceWatcher::WatchForOwnerChange, this)) {
    static int numero = 0;
    m_service = QString("org.kde.StatusNotifierItem-%1-%2")
                    .arg(QCoreApplication::applicationPid())
                    .arg(++numero);
    EnregistreTypesDBus();
    new AdaptateurElement(m_objetElement, this);
    new AdaptateurMenu(m_objetMenu, this);
    connect(
        m_veilleur, &QDBusServiceWatcher::serviceOwnerChanged, this,
        [this](const QString&, const QString&, const QString& nouveau) { SurVeilleur(nouveau); });
}

ElementStatut::~ElementStatut() {
    Arrete();
}

void ElementStatut::Demarre() {
    if (m_enLigne || !m_bus.isConnected()) return;
    if (!m_bus.registerObject("/StatusNotifierItem", m_objetElement,
                              QDBusConnection::ExportAdaptors) ||
        !m_bus.registerObject("/MenuBar", m_objetMenu, QDBusConnection::ExportAdaptors)) {
        m_bus.unregisterObject("/StatusNotifierItem");
        return;
    }
    m_bus.registerService(m_service);
    m_bus.connect(kVeilleurStatut, "/StatusNotifierWatcher", kVeilleurStatut,
                  "StatusNotifierHostRegistered", this, SLOT(SurHote()));
    m_enLigne = true;
    if (QDBusConnectionInterface* bus = m_bus.interface()) {
        const QString proprietaire = bus->serviceOwner(kVeilleurStatut).value();
        if (!proprietaire.isEmpty()) SurVeilleur(proprietaire);
    }
}

void ElementStatut::Arrete() {
    if (!m_enLigne) return;
    m_enLigne = false;
    m_bus.disconnect(kVeilleurStatut, "/StatusNotifierWatcher", kVeilleurStatut,
                     "StatusNotifierHostRegistered", this, SLOT(SurHote()));
    m_bus.unregisterService(m_service);
    m_bus.unregisterObject("/MenuBar");
    m_bus.unregisterObject("/StatusNotifierItem");
    m_veilleurPresent = false;
    m_attente = false;
    Inscrit(false);
}

// A watcher came (or was replaced): the item registers with it; a watcher gone takes the
// item's place in the notification area with it.
void ElementStatut::SurVeilleur(const QString& proprietaire) {
    if (!m_enLigne) return;
    if (proprietaire.isEmpty()) {
        m_veilleurPresent = false;
        m_attente = false;
        Inscrit(false);
        return;
    }
    m_veilleurPresent = true;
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
        if (!m_enLigne || !m_veilleurPresent) return;
        const QVariant v = w->reply().arguments().value(0).value<QDBusVariant>().variant();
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
        m_inscrit = !w->isError();
        emit inscription(m_inscrit);
    });
}

void ElementStatut::Inscrit(bool inscrit) {
    if (inscrit == m_inscrit) return;
    m_inscrit = inscrit;
    emit inscription(inscrit);
}

void ElementStatut::DefinitIcone(const QIcon& icone) {
    m_images = ImagesDe(icone);
    emit nouvelleIcone();
}

void ElementStatut::DefinitInfobulle(const QString& texte) {
    if (texte == m_infobulle) return;
    m_infobulle = texte;
    emit nouvelleInfobulle();
}

InfobulleDBus ElementStatut::Infobulle() const {
    return {QString(), m_images, m_infobulle, QString()};
}

void ElementStatut::DefinitMenu(QMenu* menu) {
    if (m_menu) m_menu->removeEventFilter(this);
    m_menu = menu;
    if (m_menu) m_menu->installEventFilter(this);
    ++m_revision;
    emit dispositionMenuChangee(m_revision, 0);
}

QAction* ElementStatut::Entree(int id) const {
    if (!m_menu || id < 1 || id > m_menu->actions().size()) return nullptr;
    return m_menu->actions().at(id - 1);
}

QVariantMap ElementStatut::Proprietes(int id) const {
    if (id == 0) return {{"children-display", QStringLiteral("submenu")}};
    const QAction* a = Entree(id);
    if (!a) return {};
    if (a->isSeparator()) return {{"type", QStringLiteral("separator")}};
    QVariantMap p{{"label", LibelleDBus(a->text())},
                  {"enabled", a->isEnabled()},
                  {"visible", a->isVisible()}};
    if (a->isCheckable()) {
        p.insert("toggle-type", QStringLiteral("checkmark"));
        p.insert("toggle-state", a->isChecked() ? 1 : 0);
    }
    return p;
}

ElementMenuDBus ElementStatut::Disposition(int parent, int profondeur) const {
    ElementMenuDBus e{parent, Proprietes(parent), {}};
    if (parent != 0 || profondeur == 0 || !m_menu) return e;
    for (int id = 1; id <= m_menu->actions().size(); ++id)
        e.enfants << ElementMenuDBus{id, Proprietes(id), {}};
    return e;
}

// Actions come from the event loop, never inside the D-Bus call: the host's call is
// answered at once, whatever the action then opens.
void ElementStatut::Active() {
    QTimer::singleShot(0, this, &ElementStatut::active);
}

void ElementStatut::DemandeMenu(int x, int y) {
    QTimer::singleShot(0, this, [this, x, y] { emit menuDemande(QPoint(x, y)); });
}

void ElementStatut::Choisit(int id) {
    QPointer<QAction> a = Entree(id);
    if (!a || a->isSeparator()) return;
    QTimer::singleShot(0, this, [this, a] {
        if (a) emit entreeChoisie(a);
    });
}

bool ElementStatut::VaSOuvrir() {
    emit menuVaSOuvrir();
    const bool change = !m_changees.isEmpty();
    EnvoieChangements();
    return change;
}

bool ElementStatut::eventFilter(QObject* objet, QEvent* e) {
    // A menu being destroyed is no longer a QMenu: it is not looked at as one.
    auto* menu = qobject_cast<QMenu*>(objet);
    if (menu && menu == m_menu) {
        if (e->type() == QEvent::ActionChanged) {
            const int id = int(m_menu->actions().indexOf(static_cast<QActionEvent*>(e)->action()));
            if (id >= 0) {
                if (m_changees.isEmpty())
                    QTimer::singleShot(0, this, &ElementStatut::EnvoieChangements);
                m_changees.insert(id + 1);
            }
        } else if (e->type() == QEvent::ActionAdded || e->type() == QEvent::ActionRemoved) {
            ++m_revision;
            QTimer::singleShot(0, this, [this] { emit dispositionMenuChangee(m_revision, 0); });
        }
    }
    return QObject::eventFilter(objet, e);
}

void ElementStatut::EnvoieChangements() {
    if (m_changees.isEmpty()) return;
    QList<int> ids = m_changees.values();
    std::sort(ids.begin(), ids.end());
    m_changees.clear();
    QList<ProprietesMenuDBus> changees;
    for (int id : ids)
        if (Entree(id)) changees << ProprietesMenuDBus{id, Proprietes(id)};
    emit proprietesMenuChangees(changees, {});
}

#include "element_statut.moc"

// The program's item for notification areas that speak the StatusNotifierItem protocol
// over D-Bus (KDE Plasma, GNOME's AppIndicator extension, XFCE, waybar), with its menu
// exported as com.canonical.dbusmenu so that the host can draw it itself. The item
// follows the bus: it registers with every StatusNotifierWatcher that appears and says
// when it is shown or not.
#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QIcon>
#include <QList>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariantMap>

class QAction;
class QDBusServiceWatcher;

// One picture of the icon: ARGB32 in network byte order.
struct PixmapDBus {
    int largeur = 0, hauteur = 0;
    QByteArray octets;
};
// The tooltip: icon name, pictures, title, text.
struct InfobulleDBus {
    QString icone;
    QList<PixmapDBus> images;
    QString titre, texte;
};
// One entry of the exported menu and its children.
struct ElementMenuDBus {
    int id = 0;
    QVariantMap proprietes;
    QList<ElementMenuDBus> enfants;
};
struct ProprietesMenuDBus {
    int id = 0;
    QVariantMap proprietes;
};
struct NomsRetiresDBus {
    int id = 0;
    QStringList noms;
};
struct EvenementMenuDBus {
    int id = 0;
    QString genre;
    QDBusVariant donnees;
    uint horodatage = 0;
};

QDBusArgument& operator<<(QDBusArgument& a, const PixmapDBus& p);
const QDBusArgument& operator>>(const QDBusArgument& a, PixmapDBus& p);
QDBusArgument& operator<<(QDBusArgument& a, const InfobulleDBus& i);
const QDBusArgument& operator>>(const QDBusArgument& a, InfobulleDBus& i);
QDBusArgument& operator<<(QDBusArgument& a, const ElementMenuDBus& e);
const QDBusArgument& operator>>(const QDBusArgument& a, ElementMenuDBus& e);
QDBusArgument& operator<<(QDBusArgument& a, const ProprietesMenuDBus& e);
const QDBusArgument& operator>>(const QDBusArgument& a, ProprietesMenuDBus& e);
QDBusArgument& operator<<(QDBusArgument& a, const NomsRetiresDBus& e);
const QDBusArgument& operator>>(const QDBusArgument& a, NomsRetiresDBus& e);
QDBusArgument& operator<<(QDBusArgument& a, const EvenementMenuDBus& e);
const QDBusArgument& operator>>(const QDBusArgument& a, EvenementMenuDBus& e);

Q_DECLARE_METATYPE(PixmapDBus)
Q_DECLARE_METATYPE(InfobulleDBus)
Q_DECLARE_METATYPE(ElementMenuDBus)
Q_DECLARE_METATYPE(ProprietesMenuDBus)
Q_DECLARE_METATYPE(NomsRetiresDBus)
Q_DECLARE_METATYPE(EvenementMenuDBus)

// Registers the types above with D-Bus (done by ElementStatut; tests call it to read).
void EnregistreTypesDBus();

// "&Connections..." in dbusmenu's form: "_Connections...", a literal '_' doubled.
QString LibelleDBus(const QString& texte);

inline const QString kVeilleurStatut = QStringLiteral("org.kde.StatusNotifierWatcher");

class ElementStatut : public QObject {
    Q_OBJECT
  public:
    explicit ElementStatut(QDBusConnection bus, QObject* parent = nullptr);
    ~ElementStatut() override;

    // Puts the item on the bus and registers it with the watcher when there is one.
    void Demarre();
    // Takes the item off the bus.
    void Arrete();

    // Registered with a watcher: a notification area shows the item.
    bool Inscrit() const { return m_inscrit; }
    // A watcher is on the bus (registered with it or about to be).
    bool VeilleurPresent() const { return m_veilleurPresent; }
    // The registration with the watcher has been asked and not yet answered.
    bool EnAttente() const { return m_attente; }
    QString Service() const { return m_service; }

    void DefinitIcone(const QIcon& icone);
    void DefinitInfobulle(const QString& texte);
    void DefinitMenu(QMenu* menu);

    // What the D-Bus objects read.
    QList<PixmapDBus> Images() const { return m_images; }
    InfobulleDBus Infobulle() const;
    ElementMenuDBus Disposition(int parent, int profondeur) const;
    QVariantMap Proprietes(int id) const;
    uint Revision() const { return m_revision; }
    QMenu* Menu() const { return m_menu; }
    QAction* Entree(int id) const;

    // Called by the D-Bus objects; each answers at once and acts from the event loop.
    void Active();
    void DemandeMenu(int x, int y);
    void Choisit(int id);
    bool VaSOuvrir(); // true when entries changed

  signals:
    void inscription(bool inscrit); // shown by a notification area, or no longer
    void active();                  // the host's activation (a click)
    void menuDemande(QPoint position);
    void entreeChoisie(QAction* entree); // chosen in the menu the host drew
    void menuVaSOuvrir();                // the host is about to show the menu
    void nouvelleIcone();
    void nouvelleInfobulle();
    void proprietesMenuChangees(const QList<ProprietesMenuDBus>& changees,
                                const QList<NomsRetiresDBus>& retirees);
    void dispositionMenuChangee(uint revision, int parent);

  protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

  private slots:
    void SurHote(); // a host came to the watcher

  private:
    void SurVeilleur(const QString& proprietaire);
    void DemandeHote();
    void Inscris();
    void Inscrit(bool inscrit);
    void SuitEntrees();
    void EnvoieChangements();

    QDBusConnection m_bus;
    QString m_service;
    QObject* m_objetElement;
    QObject* m_objetMenu;
    QDBusServiceWatcher* m_veilleur;
    QList<PixmapDBus> m_images;
    QString m_infobulle;
    QPointer<QMenu> m_menu;
    QSet<int> m_changees;
    uint m_revision = 1;
    bool m_enLigne = false;
    bool m_inscrit = false;
    bool m_veilleurPresent = false;
    bool m_attente = false;
};

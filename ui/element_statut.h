// The program's item for notification areas that speak the StatusNotifierItem protocol
// over D-Bus (KDE Plasma, GNOME's AppIndicator extension, XFCE, waybar): the icon, the
// tooltip and the host's clicks on /StatusNotifierItem, with the icon menu beside it on
// /MenuBar (MenuDBus). The item follows the bus: it registers with every
// StatusNotifierWatcher that appears and says when it is shown or not.
#pragma once

#include "ui/menu_dbus.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>

class QAction;
class QDBusServiceWatcher;
class QMenu;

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

QDBusArgument& operator<<(QDBusArgument& a, const PixmapDBus& p);
const QDBusArgument& operator>>(const QDBusArgument& a, PixmapDBus& p);
QDBusArgument& operator<<(QDBusArgument& a, const InfobulleDBus& i);
const QDBusArgument& operator>>(const QDBusArgument& a, InfobulleDBus& i);

Q_DECLARE_METATYPE(PixmapDBus)
Q_DECLARE_METATYPE(InfobulleDBus)

// Registers the item's and the menu's types with D-Bus (done by ElementStatut; tests call
// it to read).
void EnregistreTypesDBus();

inline const QString kVeilleurStatut = QStringLiteral("org.kde.StatusNotifierWatcher");

class ElementStatut : public QObject {
    Q_OBJECT
  public:
    static inline const QString kChemin = QStringLiteral("/StatusNotifierItem");

    explicit ElementStatut(QDBusConnection bus, QObject* parent = nullptr);
    ~ElementStatut() override;

    // Puts the item and its menu on the bus and registers with the watcher when there is one.
    void Demarre();
    // Takes them off the bus.
    void Arrete();

    // Registered with a watcher: a notification area shows the item.
    bool Inscrit() const { return m_inscrit; }
    // A watcher is on the bus (registered with it or about to be).
    bool VeilleurPresent() const { return m_veilleurPresent; }
    // The registration with the watcher has been asked and not yet answered.
    bool EnAttente() const { return m_attente; }
    QString Service() const { return m_service; }

    void DefinitIcone(const QIcon& icone);
    // The tooltip's title and the lines under it.
    void DefinitInfobulle(const QString& titre, const QString& texte = {});
    MenuDBus& Menu() const { return *m_menu; }

    // What the host reads.
    QList<PixmapDBus> Images() const { return m_images; }
    InfobulleDBus Infobulle() const;

    // What the host does; each call is answered at once and acts from the event loop.
    void Active();
    void DemandeMenu(int x, int y);

  signals:
    // Shown by a notification area, or no longer; also said when the watcher goes.
    void inscription(bool inscrit);
    void active(); // the host's activation (a click)
    void menuDemande(QPoint position);
    void nouvelleIcone();
    void nouvelleInfobulle();

  private slots:
    void SurHote(); // a host came to the watcher

  private:
    void SurVeilleur(const QString& proprietaire);
    void DemandeHote();
    void Inscris();
    void Inscrit(bool inscrit);

    QDBusConnection m_bus;
    QString m_service;
    QObject* m_objet; // carries the adaptor on kChemin
    MenuDBus* m_menu;
    QDBusServiceWatcher* m_veilleur;
    QList<PixmapDBus> m_images;
    QString m_infobulle, m_detail;
    bool m_enLigne = false;
    bool m_inscrit = false;
    bool m_veilleurPresent = false;
    bool m_attente = false;
};

// The icon menu exported as com.canonical.dbusmenu on /MenuBar, for notification areas that
// draw the menu themselves. Entries are the menu's actions in order, with ids from 1 (0 is
// the root); changes are sent to the host when it is about to show the menu, or from the
// event loop as they happen.
#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QList>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QAction;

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

QDBusArgument& operator<<(QDBusArgument& a, const ElementMenuDBus& e);
const QDBusArgument& operator>>(const QDBusArgument& a, ElementMenuDBus& e);
QDBusArgument& operator<<(QDBusArgument& a, const ProprietesMenuDBus& e);
const QDBusArgument& operator>>(const QDBusArgument& a, ProprietesMenuDBus& e);
QDBusArgument& operator<<(QDBusArgument& a, const NomsRetiresDBus& e);
const QDBusArgument& operator>>(const QDBusArgument& a, NomsRetiresDBus& e);
QDBusArgument& operator<<(QDBusArgument& a, const EvenementMenuDBus& e);
const QDBusArgument& operator>>(const QDBusArgument& a, EvenementMenuDBus& e);

Q_DECLARE_METATYPE(ElementMenuDBus)
Q_DECLARE_METATYPE(ProprietesMenuDBus)
Q_DECLARE_METATYPE(NomsRetiresDBus)
Q_DECLARE_METATYPE(EvenementMenuDBus)

// Registers the types above with D-Bus.
void EnregistreTypesMenuDBus();

// "&Connections..." in dbusmenu's form: "_Connections...", a literal '_' doubled.
QString LibelleDBus(const QString& texte);

class MenuDBus : public QObject {
    Q_OBJECT
  public:
    static inline const QString kChemin = QStringLiteral("/MenuBar");

    explicit MenuDBus(QObject* parent = nullptr);

    // Puts the menu on `bus` at kChemin; false when the path is taken.
    bool Publie(QDBusConnection& bus);
    void Retire(QDBusConnection& bus);

    void DefinitMenu(QMenu* menu);
    QMenu* Menu() const { return m_menu; }

    // What the host reads.
    ElementMenuDBus Disposition(int parent, int profondeur) const;
    QVariantMap Proprietes(int id) const;
    uint Revision() const { return m_revision; }
    QAction* Entree(int id) const;

    // What the host does; each call is answered at once and acts from the event loop.
    void Choisit(int id);
    bool VaSOuvrir(); // true when entries changed

  signals:
    void entreeChoisie(QAction* entree); // chosen in the menu the host drew
    void menuVaSOuvrir();                // the host is about to show the menu
    void proprietesChangees(const QList<ProprietesMenuDBus>& changees,
                            const QList<NomsRetiresDBus>& retirees);
    void dispositionChangee(uint revision, int parent);

  protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

  private:
    void EnvoieChangements();

    QPointer<QMenu> m_menu;
    QSet<int> m_changees;
    uint m_revision = 1;
};

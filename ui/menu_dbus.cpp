/*
 * Publishes a QMenu on D-Bus through the com.canonical.dbusmenu interface. MenuDBus holds the menu
 * and numbers its entries: id 0 is the root, and ids 1 to n are the actions in their order.
 * AdaptateurMenu answers the bus's calls by asking MenuDBus, and relays MenuDBus's signals as the
 * interface's signals. The menu's events arrive through an event filter. Property changes are
 * gathered and sent in one batch from a zero-delay timer. Additions and removals raise the
 * revision and announce a new layout. The constructor registers the marshalling types, and Publie
 * exports the object at kChemin.
 */
#include "ui/menu_dbus.h"

#include <QAction>
#include <QActionEvent>
#include <QDBusAbstractAdaptor>
#include <QDBusMetaType>
#include <QTimer>
#include <algorithm>

// Children travel as variants: (ia{sv}av).
QDBusArgument& operator<<(QDBusArgument& a, const ElementMenuDBus& e) {
    // The layout item is a structure: the id, the property map, and an array of variants, each
    // holding a child item.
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
    // Each child is read from its variant through this same operator, so nested items are read at
    // every depth.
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

void EnregistreTypesMenuDBus() {
    // The static initialiser registers the types only once, however many MenuDBus objects are
    // made.
    static const bool fait = [] {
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

// Example: "&Quitter" becomes "_Quitter", "a_b" becomes "a__b", and "&&" becomes a single "&". A
// trailing lone "&" is kept as it is.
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

class AdaptateurMenu : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ Version)
    Q_PROPERTY(QString TextDirection READ TextDirection)
    Q_PROPERTY(QString Status READ Status)
    Q_PROPERTY(QStringList IconThemePath READ IconThemePath)
  public:
    explicit AdaptateurMenu(MenuDBus* m) : QDBusAbstractAdaptor(m), m_m(m) {
        connect(m, &MenuDBus::proprietesChangees, this, &AdaptateurMenu::ItemsPropertiesUpdated);
        connect(m, &MenuDBus::dispositionChangee, this, &AdaptateurMenu::LayoutUpdated);
    }
    uint Version() const { return 3; }
    QString TextDirection() const { return QStringLiteral("ltr"); }
    QString Status() const { return QStringLiteral("normal"); }
    QStringList IconThemePath() const { return {}; }

  public slots:
    uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                   ElementMenuDBus& layout) {
        // Disposition gives at most one level of children, which are the root's actions. The
        // revision returned lets the caller compare it with later LayoutUpdated signals.
        layout = m_m->Disposition(parentId, recursionDepth);
        Filtre(layout, propertyNames);
        return m_m->Revision();
    }
    QList<ProprietesMenuDBus> GetGroupProperties(const QList<int>& ids,
                                                 const QStringList& propertyNames) {
        QList<ProprietesMenuDBus> r;
        for (int id : ids) {
            // Unknown ids are left out of the reply, with no error.
            if (id != 0 && !m_m->Entree(id)) continue;
            ProprietesMenuDBus p{id, m_m->Proprietes(id)};
            Filtre(p.proprietes, propertyNames);
            r << p;
        }
        return r;
    }
    QDBusVariant GetProperty(int id, const QString& name) {
        return QDBusVariant(m_m->Proprietes(id).value(name));
    }
    // Only "clicked" on an entry and "opened" on the root have an effect; other event kinds are
    // ignored.
    void Event(int id, const QString& eventId, const QDBusVariant&, uint) {
        if (eventId == QLatin1String("clicked")) m_m->Choisit(id);
        if (eventId == QLatin1String("opened") && id == 0) m_m->VaSOuvrir();
    }
    QList<int> EventGroup(const QList<EvenementMenuDBus>& events) {
        QList<int> erreurs;
        for (const EvenementMenuDBus& e : events) {
            // Events for unknown ids are not run, and their ids come back as errors.
            if (e.id != 0 && !m_m->Entree(e.id))
                erreurs << e.id;
            else
                Event(e.id, e.genre, e.donnees, e.horodatage);
        }
        return erreurs;
    }
    // Returns true only for the root, and only when changes were waiting, since that is the value
    // VaSOuvrir returns.
    bool AboutToShow(int id) { return id == 0 && m_m->VaSOuvrir(); }
    QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors) {
        QList<int> aJour;
        for (int id : ids) {
            // A known non-root id is neither updated nor reported as an error.
            if (id == 0 && AboutToShow(0)) aJour << 0;
            if (id != 0 && !m_m->Entree(id)) idErrors << id;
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
        // An empty list of names means that every property is kept.
        if (noms.isEmpty()) return;
        for (auto it = p.begin(); it != p.end();)
            it = noms.contains(it.key()) ? std::next(it) : p.erase(it);
    }
    static void Filtre(ElementMenuDBus& e, const QStringList& noms) {
        Filtre(e.proprietes, noms);
        for (ElementMenuDBus& enfant : e.enfants)
            Filtre(enfant, noms);
    }

    MenuDBus* m_m;
};

MenuDBus::MenuDBus(QObject* parent) : QObject(parent) {
    EnregistreTypesMenuDBus();
    new AdaptateurMenu(this);
}

bool MenuDBus::Publie(QDBusConnection& bus) {
    return bus.registerObject(kChemin, this, QDBusConnection::ExportAdaptors);
}

void MenuDBus::Retire(QDBusConnection& bus) {
    bus.unregisterObject(kChemin);
}

void MenuDBus::DefinitMenu(QMenu* menu) {
    // The filter moves from the old menu to the new one. The new revision then makes clients fetch
    // the whole layout again.
    if (m_menu) m_menu->removeEventFilter(this);
    m_menu = menu;
    if (m_menu) m_menu->installEventFilter(this);
    ++m_revision;
    emit dispositionChangee(m_revision, 0);
}

QAction* MenuDBus::Entree(int id) const {
    // Ids are positions plus one, so 0, negative and past-the-end ids give null.
    if (!m_menu || id < 1 || id > m_menu->actions().size()) return nullptr;
    return m_menu->actions().at(id - 1);
}

QVariantMap MenuDBus::Proprietes(int id) const {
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

ElementMenuDBus MenuDBus::Disposition(int parent, int profondeur) const {
    ElementMenuDBus e{parent, Proprietes(parent), {}};
    // Only the root with a non-zero depth gets children; any other parent is returned without
    // them.
    if (parent != 0 || profondeur == 0 || !m_menu) return e;
    for (int id = 1; id <= m_menu->actions().size(); ++id)
        e.enfants << ElementMenuDBus{id, Proprietes(id), {}};
    return e;
}

void MenuDBus::Choisit(int id) {
    // The action can be deleted before the timer fires, and the QPointer then turns null, so
    // nothing is emitted. The signal leaves from the event loop, after the D-Bus call has
    // returned.
    QPointer<QAction> a = Entree(id);
    if (!a || a->isSeparator()) return;
    QTimer::singleShot(0, this, [this, a] {
        if (a) emit entreeChoisie(a);
    });
}

bool MenuDBus::VaSOuvrir() {
    // Listeners can update the actions here. Changes that reach eventFilter before the emit
    // returns are already in m_changees and are sent now, not on the timer.
    emit menuVaSOuvrir();
    const bool change = !m_changees.isEmpty();
    EnvoieChangements();
    return change;
}

bool MenuDBus::eventFilter(QObject* objet, QEvent* e) {
    // A menu being destroyed is no longer a QMenu: it is not looked at as one.
    auto* menu = qobject_cast<QMenu*>(objet);
    if (menu && menu == m_menu) {
        if (e->type() == QEvent::ActionChanged) {
            // indexOf gives -1 for an action that is no longer in the list, and such an action is
            // skipped.
            const int id = int(m_menu->actions().indexOf(static_cast<QActionEvent*>(e)->action()));
            if (id >= 0) {
                // Only the first change of a burst starts the timer; later changes join the set,
                // so a burst gives one signal.
                if (m_changees.isEmpty()) QTimer::singleShot(0, this, &MenuDBus::EnvoieChangements);
                m_changees.insert(id + 1);
            }
        } else if (e->type() == QEvent::ActionAdded || e->type() == QEvent::ActionRemoved) {
            // Adding or removing an action shifts the ids of the actions after it, so the whole
            // layout is announced again under a new revision.
            ++m_revision;
            QTimer::singleShot(0, this, [this] { emit dispositionChangee(m_revision, 0); });
        }
    }
    return QObject::eventFilter(objet, e);
}

void MenuDBus::EnvoieChangements() {
    if (m_changees.isEmpty()) return;
    // The ids are sent in ascending order, and ids whose action no longer exists are dropped.
    QList<int> ids = m_changees.values();
    std::sort(ids.begin(), ids.end());
    m_changees.clear();
    QList<ProprietesMenuDBus> changees;
    for (int id : ids)
        if (Entree(id)) changees << ProprietesMenuDBus{id, Proprietes(id)};
    // The list of removed property names is always sent empty.
    emit proprietesChangees(changees, {});
}

#include "menu_dbus.moc"

// The notification entry on a private session bus, with a StatusNotifierWatcher of the
// test's own standing in for the desktop's notification area.
#include "base/horloge.h"
#include "core/etat.h"
#include "fenetre_menu.h"
#include "settings/magasin.h"
#include "settings/reglages.h"
#include "ui/element_statut.h"
#include "ui/entree_notification.h"
#include "ui/horavox.h"
#include "ui/lancement_session.h"
#include "ui/menu_icone.h"
#include "voice/file_sons.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

// The watcher: remembers who registered, says a host is there.
class VeilleurTest : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ Hote)
    Q_PROPERTY(int ProtocolVersion READ Version)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ Elements)
  public:
    // Service names in the order RegisterStatusNotifierItem received them, duplicates kept;
    // Inscrit looks for the item's name here, and a test clears the list so that only a fresh
    // registration can satisfy it.
    QStringList elements;
    // What the IsStatusNotifierHostRegistered property reports; WatcherWithoutAHostWaitsForIt sets
    // it false before the watcher's name is claimed and true again before the host signal is sent.
    bool hote = true;
    bool Hote() const { return hote; }
    int Version() const { return 0; }
    QStringList Elements() const { return elements; }

  public slots:
    // Appends the argument exactly as sent, with no check that the service exists and no removal
    // of an earlier copy.
    void RegisterStatusNotifierItem(const QString& service) { elements << service; }
    void RegisterStatusNotifierHost(const QString&) {}
};

// Counts the signals of the exported menu.
class Ecoute : public QObject {
    Q_OBJECT
  public:
    // Every signal routed to Recu, in arrival order; tests wait for the list to become non-empty
    // or read the first argument of each message.
    QList<QDBusMessage> messages;
  public slots:
    void Recu(const QDBusMessage& m) { messages << m; }
};

namespace {

// How long a wait for what the bus or the event loop brings may last: generous, so that
// busy cores do not fail a test; a test that passes never waits that long.
constexpr int kDelai = 10000;

// Bus address printed by the private daemon; it stays empty when the daemon did not start or
// printed nothing in time, and SetUp then skips every test.
QString g_adresse;
// One daemon serves the whole suite; each test gets fresh connections to it rather than a fresh
// daemon.
QProcess* g_demon = nullptr;

class ZoneNotification : public ::testing::Test, protected FenetreEtMenu {
  protected:
    // With --print-address the daemon writes its address as the first line of its output; that
    // line is read only if the process started within 5 s and then produced output within another
    // 5 s.
    static void SetUpTestSuite() {
        g_demon = new QProcess;
        g_demon->start("dbus-daemon", {"--session", "--nofork", "--print-address"});
        if (g_demon->waitForStarted(5000) && g_demon->waitForReadyRead(5000))
            g_adresse = QString::fromUtf8(g_demon->readLine()).trimmed();
    }
    // Runs after every test of the suite, so no connection made in SetUp is still open when the
    // daemon is killed.
    static void TearDownTestSuite() {
        g_demon->kill();
        g_demon->waitForFinished();
        delete g_demon;
    }

    // The watcher object is exported here, but its well-known name is claimed only by
    // VeilleurArrive, so each test decides whether and when a watcher exists; the entry is built
    // only after the object and the types are set up.
    void SetUp() override {
        if (g_adresse.isEmpty()) GTEST_SKIP() << "dbus-daemon is not installed";
        // The counter gives each test's two connections unused names, since QDBusConnection keeps
        // connections by name and a name reused after disconnectFromBus would need the old one
        // fully gone.
        static int n = 0;
        ++n;
        bus = QDBusConnection::connectToBus(g_adresse, QString("programme%1").arg(n));
        hote = QDBusConnection::connectToBus(g_adresse, QString("hote%1").arg(n));
        ASSERT_TRUE(bus.isConnected() && hote.isConnected());
        ASSERT_TRUE(hote.registerObject("/StatusNotifierWatcher", &veilleur,
                                        QDBusConnection::ExportAllSlots |
                                            QDBusConnection::ExportAllProperties));
        EnregistreTypesDBus();
        // The entry lives on the program's connection, separate from the host's, so calls between
        // them really cross the daemon as they would between two processes.
        entree = std::make_unique<EntreeNotification>(bus, nullptr);
        Relie(*entree, menu);
    }
    // The entry goes first, while both connections are still open; the watcher name is then
    // released and both connections closed so the next test starts with an empty bus.
    void TearDown() override {
        entree.reset();
        hote.unregisterService(kVeilleurStatut);
        QDBusConnection::disconnectFromBus(hote.name());
        QDBusConnection::disconnectFromBus(bus.name());
    }

    // Claiming the well-known name is what makes the watcher appear on the bus; the entry learns
    // of it from the bus, not from the test.
    void VeilleurArrive() { ASSERT_TRUE(hote.registerService(kVeilleurStatut)); }
    void VeilleurPart() { ASSERT_TRUE(hote.unregisterService(kVeilleurStatut)); }
    // The default tooltip is the text several tests compare against later.
    void Ajoute(const QString& infobulle = "En attente de connection") {
        entree->Ajoute(IconeEtat("TELROUGERAC"), infobulle);
    }
    // True only once both hold within kDelai: the watcher received the item's service name and the
    // entry reports the StatusNotifier kind; on timeout it returns false rather than failing.
    bool Inscrit() {
        return QTest::qWaitFor(
            [&] {
                return veilleur.elements.contains(entree->Element().Service()) &&
                       entree->Genre() == EntreeNotification::Zone::StatusNotifier;
            },
            kDelai);
    }
    bool RemplacantVisible() const {
        return entree->Remplacant() && entree->Remplacant()->isVisible();
    }

    // A call from the host to the item, the event loop running meanwhile.
    QDBusPendingCall Demande(const QString& chemin, const QString& interface,
                             const QString& methode, const QVariantList& arguments = {}) {
        // The item answers from this same process's event loop, so the call is sent asynchronously
        // and Attend spins that loop with qWaitFor; a blocking call would leave the item unable to
        // reply.
        QDBusMessage m =
            QDBusMessage::createMethodCall(entree->Element().Service(), chemin, interface, methode);
        m.setArguments(arguments);
        return hote.asyncCall(m);
    }
    // A call that is not finished within kDelai records a failure here, and the test goes on with
    // whatever reply the pending call holds.
    QDBusMessage Attend(QDBusPendingCall appel) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return appel.isFinished(); }, kDelai));
        return appel.reply();
    }
    QDBusMessage Appelle(const QString& chemin, const QString& interface, const QString& methode,
                         const QVariantList& arguments = {}) {
        return Attend(Demande(chemin, interface, methode, arguments));
    }
    // Properties.Get wraps its value in a variant, so the first reply argument is unwrapped from
    // QDBusVariant; structured values come out as a QDBusArgument the caller still demarshals, as
    // Infobulle and the IconPixmap check do.
    QVariant Propriete(const QString& nom) {
        const QDBusMessage r = Appelle("/StatusNotifierItem", "org.freedesktop.DBus.Properties",
                                       "Get", {"org.kde.StatusNotifierItem", nom});
        EXPECT_EQ(r.type(), QDBusMessage::ReplyMessage) << r.errorMessage().toStdString();
        return r.arguments().value(0).value<QDBusVariant>().variant();
    }
    InfobulleDBus Infobulle() {
        InfobulleDBus i;
        Propriete("ToolTip").value<QDBusArgument>() >> i;
        return i;
    }
    // GetLayout from the root (id 0) with depth -1 and no property filter asks for the whole tree
    // with all properties; the reply carries a revision and then the layout, so a reply of any
    // other size yields a default element.
    ElementMenuDBus Disposition() {
        const QDBusMessage r =
            Appelle("/MenuBar", "com.canonical.dbusmenu", "GetLayout", {0, -1, QStringList()});
        EXPECT_EQ(r.type(), QDBusMessage::ReplyMessage) << r.errorMessage().toStdString();
        ElementMenuDBus e;
        if (r.arguments().size() == 2) r.arguments()[1].value<QDBusArgument>() >> e;
        return e;
    }
    // A call the item answers once every action that earlier calls left to the event loop
    // has run: the item's calls are delivered through that loop, in order.
    void AllerRetourElement() { Propriete("Id"); }
    // A call from the program's connection to the watcher: whatever the item sent the
    // watcher before has reached it once this is answered.
    void AllerRetourVeilleur() {
        // Sent from the program's connection, the one the item also uses, so its ordering is what
        // the comment above relies on; only the reply's kind is checked, not the version value.
        QDBusMessage m = QDBusMessage::createMethodCall(kVeilleurStatut, "/StatusNotifierWatcher",
                                                        "org.freedesktop.DBus.Properties", "Get");
        m << kVeilleurStatut << QStringLiteral("ProtocolVersion");
        const QDBusMessage r = Attend(bus.asyncCall(m));
        EXPECT_EQ(r.type(), QDBusMessage::ReplyMessage) << r.errorMessage().toStdString();
    }

    // The id of a menu entry in the exported layout.
    int Id(QAction* a) const { return int(menu.mnuIcone()->actions().indexOf(a)) + 1; }

    // Placeholders with no name; SetUp replaces both with real connections before any test body
    // runs.
    QDBusConnection bus{QString()};
    QDBusConnection hote{QString()};
    VeilleurTest veilleur;
    std::unique_ptr<EntreeNotification> entree;
};

TEST_F(ZoneNotification, ItemRegistersWithItsTooltipAndIcon) {
    VeilleurArrive();
    Ajoute();
    ASSERT_TRUE(Inscrit());
    EXPECT_TRUE(entree->DansLaZone());
    EXPECT_FALSE(RemplacantVisible());
    EXPECT_EQ(Infobulle().titre, "En attente de connection");
    EXPECT_EQ(Propriete("Id").toString(), "horavox");
    EXPECT_EQ(Propriete("Title").toString(), "Horavox");
    EXPECT_EQ(Propriete("Status").toString(), "Active");
    EXPECT_FALSE(Propriete("ItemIsMenu").toBool());
    EXPECT_EQ(Propriete("Menu").value<QDBusObjectPath>().path(), "/MenuBar");
    QList<PixmapDBus> images;
    Propriete("IconPixmap").value<QDBusArgument>() >> images;
    ASSERT_FALSE(images.isEmpty());
    // Each image holds four bytes per pixel, so a 16 by 16 image must carry 1024 bytes.
    for (const PixmapDBus& p : images)
        EXPECT_EQ(p.octets.size(), p.largeur * p.hauteur * 4);
    // The icon is drawn: some pixel is opaque (ARGB, alpha first in network order).
    const PixmapDBus& grande = images.last();
    bool opaque = false;
    // Stepping by four lands on the first byte of each pixel, which in this byte order is its
    // alpha.
    for (qsizetype i = 0; i < grande.octets.size(); i += 4)
        opaque |= uchar(grande.octets[i]) == 0xff;
    EXPECT_TRUE(opaque);

    // The tooltip follows the connection, cut like the others.
    Ecoute ecoute;
    // The subscription is made before Modifie, so a NewToolTip sent right after the change cannot
    // be missed.
    ASSERT_TRUE(hote.connect(entree->Element().Service(), "/StatusNotifierItem",
                             "org.kde.StatusNotifierItem", "NewToolTip", &ecoute,
                             SLOT(Recu(QDBusMessage))));
    // The text sent is 31 characters of prefix plus 40 x, 71 in all; the property read back must
    // hold 63, with the prefix intact.
    entree->Modifie(IconeEtat("TELVERTDEC"), "Connection : 00:00:30 *** 0,00 " + QString(40, 'x'));
    // Reading ToolTip only after the signal ensures the value read is the changed one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ecoute.messages.isEmpty(); }, kDelai));
    EXPECT_EQ(Infobulle().titre.size(), 63);
    EXPECT_TRUE(Infobulle().titre.startsWith("Connection : 00:00:30 *** "));
}

// Each object carries its one protocol, whole: the item on /StatusNotifierItem, the menu
// on /MenuBar, and nothing else of the program's.
TEST_F(ZoneNotification, EachPathCarriesItsProtocol) {
    VeilleurArrive();
    Ajoute();
    ASSERT_TRUE(Inscrit());
    struct Membres {
        QStringList interfaces, methodes, signaux, proprietes;
    };
    // Interfaces are all recorded, but methods, signals and properties only while inside the named
    // interface; dedans is cleared on that interface's closing tag, so members of the standard
    // interfaces that follow are not mixed in.
    auto lit = [&](const QString& chemin, const QString& interface) {
        const QDBusMessage r = Appelle(chemin, "org.freedesktop.DBus.Introspectable", "Introspect");
        EXPECT_EQ(r.type(), QDBusMessage::ReplyMessage) << r.errorMessage().toStdString();
        Membres m;
        QXmlStreamReader xml(r.arguments().value(0).toString());
        bool dedans = false;
        while (!xml.atEnd()) {
            // The closing-tag test comes before the start-element filter, since an end element
            // would otherwise be skipped by the continue below.
            if (xml.readNext() == QXmlStreamReader::EndElement && xml.name() == u"interface")
                dedans = false;
            if (!xml.isStartElement()) continue;
            const QString nom = xml.attributes().value("name").toString();
            if (xml.name() == u"interface") {
                m.interfaces << nom;
                dedans = nom == interface;
            } else if (dedans && xml.name() == u"method") {
                m.methodes << nom;
            } else if (dedans && xml.name() == u"signal") {
                m.signaux << nom;
            } else if (dedans && xml.name() == u"property") {
                m.proprietes << nom;
            }
        }
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        // Sorting makes the comparisons independent of the order the XML lists things in.
        m.interfaces.sort();
        m.methodes.sort();
        m.signaux.sort();
        m.proprietes.sort();
        return m;
    };
    // The expected interfaces of a path: its own protocol plus the introspection, peer and
    // properties interfaces, sorted like the lists from lit.
    auto standard = [](const QString& interface) {
        QStringList l{interface, "org.freedesktop.DBus.Introspectable", "org.freedesktop.DBus.Peer",
                      "org.freedesktop.DBus.Properties"};
        l.sort();
        return l;
    };
    auto trie = [](QStringList l) {
        l.sort();
        return l;
    };

    const Membres element = lit("/StatusNotifierItem", "org.kde.StatusNotifierItem");
    EXPECT_EQ(element.interfaces, standard("org.kde.StatusNotifierItem"));
    EXPECT_EQ(element.methodes, trie({"Activate", "ContextMenu", "Scroll", "SecondaryActivate"}));
    EXPECT_EQ(element.signaux, trie({"NewAttentionIcon", "NewIcon", "NewOverlayIcon", "NewStatus",
                                     "NewTitle", "NewToolTip"}));
    EXPECT_EQ(
        element.proprietes,
        trie({"AttentionIconName", "AttentionIconPixmap", "AttentionMovieName", "Category",
              "IconName", "IconPixmap", "IconThemePath", "Id", "ItemIsMenu", "Menu",
              "OverlayIconName", "OverlayIconPixmap", "Status", "Title", "ToolTip", "WindowId"}));

    const Membres menuBus = lit("/MenuBar", "com.canonical.dbusmenu");
    EXPECT_EQ(menuBus.interfaces, standard("com.canonical.dbusmenu"));
    EXPECT_EQ(menuBus.methodes, trie({"AboutToShow", "AboutToShowGroup", "Event", "EventGroup",
                                      "GetGroupProperties", "GetLayout", "GetProperty"}));
    EXPECT_EQ(menuBus.signaux,
              trie({"ItemActivationRequested", "ItemsPropertiesUpdated", "LayoutUpdated"}));
    EXPECT_EQ(menuBus.proprietes, trie({"IconThemePath", "Status", "TextDirection", "Version"}));
    EXPECT_EQ(Propriete("Menu").value<QDBusObjectPath>().path(), "/MenuBar");

    // The root lists the two objects and no other.
    QStringList noeuds;
    QXmlStreamReader racine(Appelle("/", "org.freedesktop.DBus.Introspectable", "Introspect")
                                .arguments()
                                .value(0)
                                .toString());
    // Only child nodes carry a name attribute; the root node of the document has none here, so it
    // is not counted.
    while (!racine.atEnd())
        if (racine.readNext() == QXmlStreamReader::StartElement && racine.name() == u"node" &&
            racine.attributes().hasAttribute("name"))
            noeuds << racine.attributes().value("name").toString();
    noeuds.sort();
    EXPECT_EQ(noeuds, QStringList({"MenuBar", "StatusNotifierItem"}));
}

TEST_F(ZoneNotification, ActivationOpensTheWindowAndAnswersAtOnce) {
    VeilleurArrive();
    Ajoute();
    ASSERT_TRUE(Inscrit());
    QSignalSpy gestes(entree.get(), &EntreeNotification::evenement);
    QSignalSpy menus(entree.get(), &EntreeNotification::menuDemande);
    // Starting from page 2 shows that Activate brings the first page forward rather than leaving
    // the current one.
    f.Folder()->setCurrentIndex(2);
    const QDBusMessage r =
        Appelle("/StatusNotifierItem", "org.kde.StatusNotifierItem", "Activate", {10, 10});
    // The reply arrives before the window is awaited, so the item answers without waiting for the
    // window to show.
    EXPECT_EQ(r.type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.isVisible(); }, kDelai));
    EXPECT_EQ(f.Folder()->currentIndex(), 0);
    ASSERT_EQ(gestes.count(), 1);
    EXPECT_EQ(gestes.at(0).at(0).value<GesteIcone>(), GesteIcone::DoubleClicGauche);
    f.hide();
    // The other clicks of the protocol are answered and do nothing.
    EXPECT_EQ(
        Appelle("/StatusNotifierItem", "org.kde.StatusNotifierItem", "SecondaryActivate", {10, 10})
            .type(),
        QDBusMessage::ReplyMessage);
    EXPECT_EQ(
        Appelle("/StatusNotifierItem", "org.kde.StatusNotifierItem", "Scroll", {1, "vertical"})
            .type(),
        QDBusMessage::ReplyMessage);
    // A round trip to the item makes sure anything SecondaryActivate or Scroll queued has run
    // before the checks that nothing happened.
    AllerRetourElement();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(gestes.count(), 1);
    EXPECT_EQ(menus.count(), 0);
}

TEST_F(ZoneNotification, ContextMenuAnswersAtOnceAndOpensWhereTheHostAsked) {
    VeilleurArrive();
    Ajoute();
    ASSERT_TRUE(Inscrit());
    // Optional because the callback below refers to the call before Demande has created it.
    std::optional<QDBusPendingCall> appel;
    bool reponduAvant = false;
    QPoint position;
    // The callback given to SurModal receives the opened widget, which it treats as the menu,
    // records its position and closes it.
    SurModal([&](QWidget* w) {
        // This waits while the menu is still open: if the item answered ContextMenu only after the
        // menu closed, the wait would time out and reponduAvant would stay false.
        reponduAvant = QTest::qWaitFor([&] { return appel->isFinished(); }, kDelai);
        position = w->pos();
        static_cast<QMenu*>(w)->close();
    });
    appel = Demande("/StatusNotifierItem", "org.kde.StatusNotifierItem", "ContextMenu", {220, 140});
    // The recorded position stays null until the callback has run.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !position.isNull(); }, kDelai));
    EXPECT_TRUE(reponduAvant) << "the ContextMenu call waited for the menu to close";
    EXPECT_EQ(appel->reply().type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(position, QPoint(220, 140));
    EXPECT_FALSE(menu.IconeOccupee());
}

TEST_F(ZoneNotification, ExportedMenuHasTheEntriesAndTheirStates) {
    VeilleurArrive();
    Ajoute();
    ASSERT_TRUE(Inscrit());
    Ecoute ecoute;
    ASSERT_TRUE(hote.connect(entree->Element().Service(), "/MenuBar", "com.canonical.dbusmenu",
                             "ItemsPropertiesUpdated", &ecoute, SLOT(Recu(QDBusMessage))));

    // Reads the whole layout, checks the root, and maps each label to its enabled state;
    // separators appear as "-" in the list of texts so their places are checked too.
    auto etats = [&] {
        const ElementMenuDBus racine = Disposition();
        EXPECT_EQ(racine.id, 0);
        EXPECT_EQ(racine.proprietes.value("children-display").toString(), "submenu");
        QStringList textes;
        QMap<QString, bool> actifs;
        for (const ElementMenuDBus& c : racine.enfants) {
            if (c.proprietes.value("type").toString() == "separator") {
                textes << "-";
                continue;
            }
            const QString t = c.proprietes.value("label").toString();
            textes << t;
            actifs[t] = c.proprietes.value("enabled").toBool();
        }
        // Labels come back with the underscore mnemonics that LibelleDBus produces.
        EXPECT_EQ(textes, QStringList({"_Connections...", "_Options...", "_Sons...", "Fé_riés...",
                                       "_Fermer ce menu", "-", "_Dire la somme actuelle",
                                       "_Mettre à l'heure maintenant...",
                                       "Lancer à l'_ouverture de session", "-", "_A propos de...",
                                       "-", "_Quitter..."}));
        return actifs;
    };
    auto actifs = etats();
    EXPECT_FALSE(actifs["_Dire la somme actuelle"]);
    EXPECT_TRUE(actifs["_Options..."] && actifs["_Sons..."] && actifs["_Connections..."]);

    // A connection: the link is up, the option pages are locked; the host is told.
    e.Connecte = true;
    menu.VerrouillePages(true);
    entree->Modifie(IconeEtat("TELVERTDEC"), "Connection : 00:00:30 *** 0,00");
    // The host is told which entries changed, in one signal or a few.
    auto changees = [&] {
        QSet<int> ids;
        for (const QDBusMessage& msg : ecoute.messages) {
            QList<ProprietesMenuDBus> l;
            msg.arguments().value(0).value<QDBusArgument>() >> l;
            for (const ProprietesMenuDBus& p : l)
                ids.insert(p.id);
        }
        return ids;
    };
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QSet<int> ids = changees();
            // The sum entry and pages 1 and 2 are the three entries whose enabled state the
            // connection and the lock just changed.
            return ids.contains(Id(menu.mnuDitSomme())) && ids.contains(Id(menu.mnuAfficher(1))) &&
                   ids.contains(Id(menu.mnuAfficher(2)));
        },
        kDelai));
    actifs = etats();
    EXPECT_TRUE(actifs["_Dire la somme actuelle"]);
    EXPECT_FALSE(actifs["_Options..."]);
    EXPECT_FALSE(actifs["_Sons..."]);
    EXPECT_TRUE(actifs["_Connections..."] && actifs["Fé_riés..."]);

    // The link drops: AboutToShow brings the sum entry back to grey and says so.
    e.Connecte = false;
    // AboutToShow on the root; the first reply argument, true here, says the layout changed and
    // the host should read it again.
    const QDBusMessage r = Appelle("/MenuBar", "com.canonical.dbusmenu", "AboutToShow", {0});
    EXPECT_TRUE(r.arguments().value(0).toBool());
    EXPECT_FALSE(etats()["_Dire la somme actuelle"]);
}

TEST_F(ZoneNotification, EntryChosenInTheHostsMenuDoesItsAction) {
    VeilleurArrive();
    Ajoute();
    ASSERT_TRUE(Inscrit());
    int heure = 0;
    QObject::connect(&menu, &MenuIcone::metHeure, [&] { ++heure; });
    // The timestamp is written 0u so the argument goes out unsigned, as the protocol's Event
    // signature asks.
    const QDBusMessage r =
        Appelle("/MenuBar", "com.canonical.dbusmenu", "Event",
                {Id(menu.mnuAfficher(3)), "clicked", QVariant::fromValue(QDBusVariant(0)), 0u});
    EXPECT_EQ(r.type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.isVisible(); }, kDelai));
    // Choosing the entry for page 3 both shows the window and selects that page.
    EXPECT_EQ(f.Folder()->currentIndex(), 3);
    Appelle("/MenuBar", "com.canonical.dbusmenu", "Event",
            {Id(menu.mnuMetHeure()), "clicked", QVariant::fromValue(QDBusVariant(0)), 0u});
    EXPECT_TRUE(QTest::qWaitFor([&] { return heure == 1; }, kDelai));

    // The session entry is a check box the host draws and toggles.
    QFile::remove(CheminLancementSession());
    menu.DefinitProgramme("/usr/bin/horavox");
    // Asks for all properties of the session entry alone and returns its toggle-state, 0 unchecked
    // and 1 checked, after checking the entry is drawn as a check box.
    auto coche = [&] {
        const QDBusMessage g =
            Appelle("/MenuBar", "com.canonical.dbusmenu", "GetGroupProperties",
                    {QVariant::fromValue(QList<int>{Id(menu.mnuLancement())}), QStringList()});
        QList<ProprietesMenuDBus> l;
        g.arguments().value(0).value<QDBusArgument>() >> l;
        EXPECT_EQ(l.value(0).proprietes.value("toggle-type").toString(), "checkmark");
        return l.value(0).proprietes.value("toggle-state").toInt();
    };
    EXPECT_EQ(coche(), 0);
    Appelle("/MenuBar", "com.canonical.dbusmenu", "Event",
            {Id(menu.mnuLancement()), "clicked", QVariant::fromValue(QDBusVariant(0)), 0u});
    EXPECT_TRUE(QTest::qWaitFor([&] { return LancementSessionActif(); }, kDelai));
    EXPECT_EQ(coche(), 1);
    Appelle("/MenuBar", "com.canonical.dbusmenu", "Event",
            {Id(menu.mnuLancement()), "clicked", QVariant::fromValue(QDBusVariant(0)), 0u});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !LancementSessionActif(); }, kDelai));
    EXPECT_EQ(coche(), 0);

    // A greyed entry does nothing, whatever the host sends: it reaches the menu, which
    // leaves it.
    menu.VerrouillePages(true);
    f.hide();
    QSignalSpy choisies(entree.get(), &EntreeNotification::entreeChoisie);
    Appelle("/MenuBar", "com.canonical.dbusmenu", "Event",
            {Id(menu.mnuAfficher(1)), "clicked", QVariant::fromValue(QDBusVariant(0)), 0u});
    EXPECT_TRUE(QTest::qWaitFor([&] { return choisies.count() == 1; }, kDelai));
    EXPECT_EQ(choisies.value(0).value(0).value<QAction*>(), menu.mnuAfficher(1));
    EXPECT_FALSE(f.isVisible());
    // An unknown id is an error of the group call, not a crash.
    const QDBusMessage g = Appelle(
        "/MenuBar", "com.canonical.dbusmenu", "GetGroupProperties",
        {QVariant::fromValue(QList<int>{999, Id(menu.mnuQuitter())}), QStringList{"label"}});
    QList<ProprietesMenuDBus> l;
    g.arguments().value(0).value<QDBusArgument>() >> l;
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].proprietes, QVariantMap({{"label", "_Quitter..."}}));
}

// Nothing polls: the watcher's arrival on the bus is what brings the item to it.
TEST_F(ZoneNotification, WatcherThatComesLaterGetsTheItem) {
    Ajoute();
    EXPECT_EQ(entree->Genre(), EntreeNotification::Zone::Remplacant);
    EXPECT_TRUE(RemplacantVisible());
    EXPECT_TRUE(veilleur.elements.isEmpty());
    EXPECT_EQ(entree->Genre(), EntreeNotification::Zone::Remplacant);
    EXPECT_TRUE(RemplacantVisible());
    // Only now is the watcher's name claimed; the test sends nothing else, so the registration
    // must come from the entry noticing the name.
    VeilleurArrive();
    EXPECT_TRUE(Inscrit());
    EXPECT_FALSE(RemplacantVisible());
}

TEST_F(ZoneNotification, WatcherThatGoesAwayBringsTheStandInBack) {
    VeilleurArrive();
    Ajoute();
    ASSERT_TRUE(Inscrit());
    VeilleurPart();
    EXPECT_TRUE(QTest::qWaitFor([&] { return RemplacantVisible(); }, kDelai));
    EXPECT_EQ(entree->Genre(), EntreeNotification::Zone::Remplacant);
    EXPECT_FALSE(entree->DansLaZone());
    EXPECT_EQ(entree->Remplacant()->toolTip(), "En attente de connection");
    EXPECT_TRUE(entree->Remplacant()->testAttribute(Qt::WA_AlwaysShowToolTips));
    // And back again, with a panel restarted.
    veilleur.elements.clear();
    VeilleurArrive();
    EXPECT_TRUE(Inscrit());
    EXPECT_FALSE(RemplacantVisible());
}

// A watcher whose host has not come yet: the stand-in stays until the host is there.
TEST_F(ZoneNotification, WatcherWithoutAHostWaitsForIt) {
    // Set before the name is claimed, so the watcher reports no host from the first moment it is
    // on the bus.
    veilleur.hote = false;
    VeilleurArrive();
    Ajoute();
    // The stand-in shows once the watcher has said it has no host; a registration sent
    // then would reach the watcher before this round trip.
    EXPECT_TRUE(QTest::qWaitFor([&] { return RemplacantVisible(); }, kDelai));
    // With no host, the item must not have registered; this round trip makes sure any registration
    // already sent would be in the list before it is checked.
    AllerRetourVeilleur();
    EXPECT_TRUE(veilleur.elements.isEmpty());
    EXPECT_EQ(entree->Genre(), EntreeNotification::Zone::Remplacant);
    // Set before the signal, so any read of the property that the signal prompts sees a host.
    veilleur.hote = true;
    ASSERT_TRUE(hote.send(QDBusMessage::createSignal("/StatusNotifierWatcher", kVeilleurStatut,
                                                     "StatusNotifierHostRegistered")));
    EXPECT_TRUE(Inscrit());
    EXPECT_FALSE(RemplacantVisible());
}

TEST_F(ZoneNotification, RemovedEntryLeavesTheBus) {
    VeilleurArrive();
    Ajoute();
    ASSERT_TRUE(Inscrit());
    const QString service = entree->Element().Service();
    entree->Supprime();
    // Checked right after Supprime, with no wait, by asking the bus daemon through the host's
    // connection.
    EXPECT_FALSE(hote.interface()->isServiceRegistered(service).value());
    EXPECT_FALSE(RemplacantVisible());
    EXPECT_FALSE(entree->DansLaZone());
}

TEST(LibelleDBus, MnemonicsInDbusmenusForm) {
    // An ampersand before a letter becomes an underscore, a literal underscore is doubled, a
    // doubled ampersand becomes one, and a trailing ampersand with nothing after it stays as it
    // is.
    const std::vector<std::pair<QString, QString>> cas = {
        {"&Connections...", "_Connections..."},
        {"Fé&riés...", "Fé_riés..."},
        {"Lancer à l'&ouverture de session", "Lancer à l'_ouverture de session"},
        {"Prix_total && taxes", "Prix__total & taxes"},
        {"Fin&", "Fin&"},
    };
    for (const auto& [qt, dbus] : cas)
        EXPECT_EQ(LibelleDBus(qt), dbus) << qt.toStdString();
}

} // namespace

#include "test_zone_notification.moc"

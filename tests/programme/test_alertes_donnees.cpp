// The data allowance's warnings as the user meets them: said, shown by the desktop's
// notification service (one of the test's own, on a private session bus) or, when none
// answers, by the program's own message; and the tray icon of a spent allowance.
#include "clock/outils.h"
#include "history/fixtures.h"
#include "mock/capture.h"
#include "mock/langue.h"
#include "programme/banc.h"
#include "settings/magasin.h"
#include "ui/entree_notification.h"
#include "ui/notifications_bureau.h"
#include "ui/programme.h"
#include "voice/annonces.h"
#include "voice/file_sons.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

// org.freedesktop.Notifications as a desktop serves it: keeps what it is asked to show,
// or refuses everything.
class ServiceNotifications : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
  public:
    struct Recue {
        QString appli, icone, titre, texte;
        QVariantMap indications;
    };
    QList<Recue> recues;
    bool refuse = false;
    bool muet = false;             // takes the call and never answers
    bool retientLePremier = false; // answers the first call only when the test says so
    std::optional<QDBusMessage> premier;
    int appels = 0;

  public slots:
    uint Notify(const QString& appli, uint, const QString& icone, const QString& titre,
                const QString& texte, const QStringList&, const QVariantMap& indications, int) {
        ++appels;
        if (muet || (retientLePremier && !premier)) {
            setDelayedReply(true);
            if (!muet) premier = message();
            return 0;
        }
        if (refuse) {
            sendErrorReply(QDBusError::Failed, "service en panne");
            return 0;
        }
        recues << Recue{appli, icone, titre, texte, indications};
        return uint(recues.size());
    }
    QStringList GetCapabilities() { return {"body"}; }
};

namespace {

constexpr int kDelai = 30000;
const QString kService = "org.freedesktop.Notifications";
const QString kReste80 = "Il reste 250 Mo du forfait de données (80\u00a0% utilisés).";
const QString kEpuise = "Le forfait de données est épuisé.";

struct Image {
    int largeur = 0, hauteur = 0, ligne = 0, bits = 0, canaux = 0;
    bool alpha = false;
    QByteArray octets;
    // Pixels of the spent allowance's red bar (RGBA).
    int Rouges() const {
        int n = 0;
        for (qsizetype i = 0; i + 3 < octets.size(); i += 4)
            n += uchar(octets[i]) > 200 && uchar(octets[i + 1]) < 16 && uchar(octets[i + 2]) < 16;
        return n;
    }
};

Image ImageDe(const QVariant& v) {
    Image i;
    const QDBusArgument a = v.value<QDBusArgument>();
    a.beginStructure();
    a >> i.largeur >> i.hauteur >> i.ligne >> i.alpha >> i.bits >> i.canaux >> i.octets;
    a.endStructure();
    return i;
}

// The program on its fakes, connected, with the notifications `bureau` reaches.
struct Alertes : ::testing::Test, BancProgramme {
    QTemporaryDir dossier;
    std::unique_ptr<Magasin> magasin;

    void Demarre() {
        qputenv("XDG_CONFIG_HOME", dossier.filePath("config").toUtf8());
        qputenv("XDG_DATA_HOME", dossier.filePath("data").toUtf8());
        qputenv("XDG_STATE_HOME", dossier.filePath("etat").toUtf8());
        magasin = std::make_unique<Magasin>(Magasin::CheminParDefaut());
        Lance(*magasin, dossier.filePath("data/Horavox"));
        Secondes(3, true);
        ASSERT_TRUE(p->Etat().EnConnexion);
    }
    // One tick used the data past 80 % and 100 % of the allowance: the monitor reports both.
    void FranchitLesDeuxSeuils() {
        RapportMoniteur& r = *p;
        r.AlerteDonnees(80, 250'000'000);
        r.AlerteDonnees(100, 0);
    }
    // The program's own messages of the data allowance.
    QStringList Replis() const {
        return dialogues.Textes("Avertissement", true).filter(QRegularExpression("^Forfait de"));
    }
};

// The same, with the real notifications on a private session bus.
struct AlertesBus : Alertes {
    QProcess demon;
    QTemporaryDir dossierBus;
    QDBusConnection bus{QString()};
    QDBusConnection service{QString()};
    ServiceNotifications serveur;
    std::unique_ptr<NotificationsBureau> reel;

    void SetUp() override {
        const QString adresse = LanceBusPrive(demon, dossierBus.path());
        if (adresse.isEmpty()) GTEST_SKIP() << "dbus-daemon does not start";
        bus = QDBusConnection::connectToBus(adresse, "programme");
        service = QDBusConnection::connectToBus(adresse, "service-notifications");
        ASSERT_TRUE(bus.isConnected() && service.isConnected());
        ASSERT_TRUE(service.registerObject("/org/freedesktop/Notifications", &serveur,
                                           QDBusConnection::ExportAllSlots));
        reel = std::make_unique<NotificationsBureau>(bus);
        bureau = reel.get();
    }
    void TearDown() override {
        p.reset();
        reel.reset();
        QDBusConnection::disconnectFromBus("programme");
        QDBusConnection::disconnectFromBus("service-notifications");
        demon.kill();
        demon.waitForFinished();
    }
    // A call from the program's connection, answered after every call it sent before, and
    // whose answer is handled after theirs: the fallbacks have had their chance by then.
    void AllerRetour() { AllerRetourSur(bus); }
    static void AllerRetourSur(QDBusConnection& connexion) {
        QDBusMessage m = QDBusMessage::createMethodCall(
            "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetId");
        QDBusPendingCallWatcher attente(connexion.asyncCall(m));
        QSignalSpy fini(&attente, &QDBusPendingCallWatcher::finished);
        ASSERT_TRUE(fini.wait(kDelai));
    }
};

} // namespace

TEST_F(AlertesBus, LesDeuxSeuilsDUnTickNotifiesUneFoisChacunAvecTexteEtIcone) {
    ASSERT_TRUE(service.registerService(kService));
    Demarre();
    FranchitLesDeuxSeuils();
    ASSERT_TRUE(QTest::qWaitFor([&] { return serveur.recues.size() >= 2; }, kDelai));
    AllerRetour();
    ASSERT_EQ(serveur.recues.size(), 2);
    EXPECT_TRUE(Replis().isEmpty()) << dialogues.Tout().toStdString();

    const QStringList textes{kReste80, kEpuise};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const ServiceNotifications::Recue& n = serveur.recues[i];
        EXPECT_EQ(n.appli, "Horavox");
        EXPECT_EQ(n.icone, "horavox");
        EXPECT_EQ(n.titre, "Forfait de données");
        EXPECT_EQ(n.texte, textes[i]);
        EXPECT_EQ(n.indications.value("desktop-entry").toString(), "horavox");
        EXPECT_EQ(n.indications.value("urgency").value<uchar>(), i == 0 ? 1 : 2);
        const Image image = ImageDe(n.indications.value("image-data"));
        EXPECT_EQ(image.largeur, 64);
        EXPECT_EQ(image.hauteur, 64);
        EXPECT_EQ(image.ligne, 64 * 4);
        EXPECT_TRUE(image.alpha);
        EXPECT_EQ(image.bits, 8);
        EXPECT_EQ(image.canaux, 4);
        EXPECT_EQ(image.octets.size(), 64 * 64 * 4);
        // The spent allowance's bubble shows its icon; the earlier one the state icon.
        EXPECT_EQ(image.Rouges() > 0, i == 1) << image.Rouges();
    }
}

// Whatever keeps the bubble from the desktop, the same words reach the user in the
// program's own message, once each.
TEST_F(AlertesBus, SansServiceQuiRepondLeMessageDuProgramme) {
    enum class Cas { ServiceAbsent, ServiceEnErreur, ServiceMuet, SansBus };
    for (Cas cas : {Cas::ServiceAbsent, Cas::ServiceEnErreur, Cas::ServiceMuet, Cas::SansBus}) {
        SCOPED_TRACE(int(cas));
        dialogues.appels.clear();
        serveur.recues.clear();
        serveur.refuse = cas == Cas::ServiceEnErreur;
        serveur.muet = cas == Cas::ServiceMuet;
        const bool inscrit = cas == Cas::ServiceEnErreur || cas == Cas::ServiceMuet;
        if (inscrit) {
            ASSERT_TRUE(service.registerService(kService));
        }
        std::unique_ptr<NotificationsBureau> autre;
        if (cas == Cas::SansBus)
            autre = std::make_unique<NotificationsBureau>(QDBusConnection(QString()));
        if (cas == Cas::ServiceMuet) autre = std::make_unique<NotificationsBureau>(bus, 200);
        if (autre) bureau = autre.get();
        Demarre();
        FranchitLesDeuxSeuils();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Replis().size() >= 2; }, kDelai))
            << dialogues.Tout().toStdString();
        AllerRetour();
        EXPECT_EQ(Replis(),
                  QStringList({"Forfait de données|" + kReste80, "Forfait de données|" + kEpuise}));
        EXPECT_TRUE(serveur.recues.isEmpty());
        p.reset();
        bureau = reel.get();
        if (inscrit) {
            ASSERT_TRUE(service.unregisterService(kService));
        }
    }
}

// The program's own messages come in the order of the warnings, whatever order the answers
// come in: the second warning's error, answered first, waits for the first's.
TEST_F(AlertesBus, LesMessagesDuProgrammeDansLOrdreDesAvertissements) {
    ASSERT_TRUE(service.registerService(kService));
    serveur.refuse = serveur.retientLePremier = true;
    QStringList replis;
    for (const char* texte : {"premier", "second"})
        reel->Notifie({"Forfait de données", texte, "TELCONNECT", false},
                      [&replis, texte] { replis << texte; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return serveur.premier.has_value(); }, kDelai));
    // The second's error has gone out of the service and come back to the program.
    ASSERT_TRUE(QTest::qWaitFor([&] { return serveur.appels == 2; }, kDelai));
    AllerRetourSur(service);
    AllerRetour();
    EXPECT_TRUE(replis.isEmpty()) << replis.join(' ').toStdString();

    ASSERT_TRUE(service.send(serveur.premier->createErrorReply(QDBusError::Failed, "en panne")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return replis.size() == 2; }, kDelai));
    AllerRetour();
    EXPECT_EQ(replis, QStringList({"premier", "second"}));
}

// The budget's warnings take the same path: a budget of 0,10 F is passed by the first tick
// of a connection, 80 % and beyond at once; on the desktop's service, else in the program's
// own message.
namespace {
const QRegularExpression
    kTexteBudget80("^80 % du budget mensuel est dépensé : 0[.,]\\d\\d F sur 0[.,]10 F\\.$");
const QRegularExpression
    kTexteBudgetDepasse("^Le budget mensuel est dépassé : 0[.,]\\d\\d F sur 0[.,]10 F\\.$");

void BudgetDe10Centimes(const QTemporaryDir& dossier) {
    qputenv("XDG_CONFIG_HOME", dossier.filePath("config").toUtf8());
    Magasin(Magasin::CheminParDefaut()).Ecrit("Options", "Budget", "0,10");
}
} // namespace

TEST_F(AlertesBus, BudgetNotifieCommeLeForfait) {
    ASSERT_TRUE(service.registerService(kService));
    BudgetDe10Centimes(dossier);
    Demarre();
    ASSERT_TRUE(QTest::qWaitFor([&] { return serveur.recues.size() >= 2; }, kDelai));
    AllerRetour();
    ASSERT_EQ(serveur.recues.size(), 2);
    EXPECT_TRUE(dialogues.Textes("Avertissement").isEmpty()) << dialogues.Tout().toStdString();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const ServiceNotifications::Recue& n = serveur.recues[i];
        EXPECT_EQ(n.appli, "Horavox");
        EXPECT_EQ(n.titre, "Budget mensuel");
        EXPECT_TRUE((i == 0 ? kTexteBudget80 : kTexteBudgetDepasse).match(n.texte).hasMatch())
            << n.texte.toStdString();
        EXPECT_EQ(n.indications.value("urgency").value<uchar>(), i == 0 ? 1 : 2);
    }
}

TEST_F(AlertesBus, BudgetSansServiceLeMessageDuProgramme) {
    BudgetDe10Centimes(dossier);
    Demarre();
    const auto budget = [&] {
        return dialogues.Textes("Avertissement", true).filter(QRegularExpression("^Budget"));
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return budget().size() >= 2; }, kDelai))
        << dialogues.Tout().toStdString();
    AllerRetour();
    const QStringList textes = budget();
    ASSERT_EQ(textes.size(), 2);
    EXPECT_TRUE(kTexteBudget80.match(textes[0].section('|', 1)).hasMatch())
        << textes[0].toStdString();
    EXPECT_TRUE(kTexteBudgetDepasse.match(textes[1].section('|', 1)).hasMatch())
        << textes[1].toStdString();
    EXPECT_TRUE(serveur.recues.isEmpty());
}

TEST_F(Alertes, ChaqueAlerteDiteUneFois) {
    Demarre();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !p->Sons().EnAttente(); }, kDelai));
    const qsizetype avant = audio.joues.size();
    FranchitLesDeuxSeuils();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !p->Sons().EnAttente(); }, kDelai));
    EXPECT_EQ(audio.joues.mid(avant),
              ClipsAlerteDonnees(80, 250'000'000) + ClipsAlerteDonnees(100, 0));
    EXPECT_EQ(notifications.montrees.size(), 2u);
}

// In English the tooltip, the warnings' words and their bubbles are English; French comes back
// whatever fails.
TEST_F(Alertes, EnAnglaisDitesEtMontrees) {
    const LangueDuTest anglais;
    ASSERT_TRUE(anglais.Installee());
    Demarre();
    EXPECT_TRUE(p->Entree().Infobulle().startsWith("Connection: 00:00:"))
        << p->Entree().Infobulle().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !p->Sons().EnAttente(); }, kDelai));
    const qsizetype avant = audio.joues.size();
    FranchitLesDeuxSeuils();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !p->Sons().EnAttente(); }, kDelai));
    EXPECT_EQ(audio.joues.mid(avant).join(' '),
              "EN_ATTENTION_IL_RESTE EN_2 EN_HUNDRED EN_AND EN_50 EN_MEGABYTES "
              "EN_DU_FORFAIT_DE_DONNEES EN_FORFAIT_DONNEES_EPUISE");
    ASSERT_EQ(notifications.montrees.size(), 2u);
    EXPECT_EQ(notifications.montrees[0].titre, "Data allowance");
    EXPECT_EQ(notifications.montrees[0].texte, "250 MB of the data allowance left (80% used).");
    EXPECT_EQ(notifications.montrees[1].texte, "The data allowance is used up.");
}

// The spent allowance's icon, from the tick that spends it, through the ticks that would show
// the tariff's and on the next connection of the same period; 80 % alone changes nothing.
TEST_F(Alertes, IconeDuForfaitEpuiseJusquAuRenouvellement) {
    qputenv("XDG_CONFIG_HOME", dossier.filePath("config").toUtf8());
    Magasin(Magasin::CheminParDefaut()).Ecrit("Options", "ForfaitDonnees", "0,001"); // 1 Mo
    horloge.t = QDateTime(QDate(2000, 3, 15), QTime(20, 0, 0));
    Demarre(); // no counters yet
    const QString tarif = p->IconeAffichee();
    const auto recus = [&](quint64 octets) {
        sonde.compteurs = CompteursLien{4, Volumes{octets, 0}};
        Secondes(1, true);
    };
    recus(0);
    recus(850'000);
    EXPECT_EQ(p->IconeAffichee(), tarif);
    recus(1'000'000);
    EXPECT_EQ(p->IconeAffichee(), "TELEPUISE");
    const QString infobulle = p->Entree().Infobulle();
    Secondes(2, true);
    EXPECT_EQ(p->IconeAffichee(), "TELEPUISE");
    EXPECT_NE(p->Entree().Infobulle(), infobulle); // the ticks go on with their tooltip
    Secondes(1, false);
    EXPECT_FALSE(p->Etat().EnConnexion);
    EXPECT_NE(p->IconeAffichee(), "TELEPUISE");
    Secondes(3, true);
    ASSERT_TRUE(p->Etat().EnConnexion);
    EXPECT_EQ(p->IconeAffichee(), "TELEPUISE");
    EXPECT_EQ(notifications.montrees.size(), 2u);
}

// The 80 % warning adds the day the allowance runs out at this pace, when it will before the
// renewal: 2 Go in 10 days of a 5 Go allowance run out 25 days in (the 26th of April), of a
// 3,2 Go one renewed on the 15th, 16 days in (the 1st of May); 10 Go last.
TEST_F(Alertes, AlerteDes80PourcentsAvecLeJourDEpuisement) {
    Ecrit(dossier.filePath("data/Horavox"),
          {{QDate(2026, 4, 2), QTime(10, 0), 60, 1.0f, Volumes{1'000'000'000, 0}},
           {QDate(2026, 4, 9), QTime(10, 0), 60, 1.0f, Volumes{500'000'000, 500'000'000}},
           {QDate(2026, 4, 16), QTime(10, 0), 60, 1.0f, Volumes{1'000'000'000, 0}},
           {QDate(2026, 4, 20), QTime(10, 0), 60, 1.0f, Volumes{0, 1'000'000'000}}});
    const struct Cas {
        const char *taille, *jour;
        QDate maintenant;
        QString ajout;
    } cas[] = {
        {"5", "1", QDate(2026, 4, 11), " À ce rythme, le forfait sera épuisé le 26 avril."},
        {"3,2", "15", QDate(2026, 4, 25), " À ce rythme, le forfait sera épuisé le 1er mai."},
        {"10", "1", QDate(2026, 4, 11), ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.taille);
        p.reset();
        notifications.montrees.clear();
        qputenv("XDG_CONFIG_HOME", dossier.filePath("config").toUtf8());
        Magasin m(Magasin::CheminParDefaut());
        m.Ecrit("Options", "ForfaitDonnees", c.taille);
        m.Ecrit("Options", "JourForfaitDonnees", c.jour);
        horloge.t = QDateTime(c.maintenant, QTime(0, 0));
        Demarre();
        RapportMoniteur& r = *p;
        r.AlerteDonnees(80, 250'000'000);
        r.AlerteDonnees(100, 0);
        ASSERT_EQ(notifications.montrees.size(), 2u);
        EXPECT_EQ(notifications.montrees[0].texte, kReste80 + c.ajout);
        EXPECT_EQ(notifications.montrees[1].texte, kEpuise);
    }
}

// A warning with no connection open (reported by the tick that closed it) leaves the idle
// icon alone.
TEST_F(Alertes, HorsConnexionLIconeReste) {
    Demarre();
    Secondes(1, false);
    const QString attente = p->IconeAffichee();
    RapportMoniteur& r = *p;
    r.AlerteDonnees(100, 0);
    EXPECT_EQ(p->IconeAffichee(), attente);
    Secondes(1, false);
    EXPECT_EQ(p->IconeAffichee(), attente);
    EXPECT_EQ(notifications.montrees.size(), 1u);
}

// The monthly budget's warnings: 20 F from the 1st, 14 F of records on the 20th of April at
// noon (19,5 days of 30: 21,54 F at this pace, 20 F reached 27,86 days in, the 28th), then a
// connection at 1,20 F a minute. March's record is another period's.
struct AlertesBudget : Alertes {
    static constexpr const char* kRythme = "À ce rythme, le budget du mois sera dépassé le 28.";
    void SetUp() override {
        qputenv("XDG_CONFIG_HOME", dossier.filePath("config").toUtf8());
        qputenv("XDG_DATA_HOME", dossier.filePath("data").toUtf8());
        qputenv("XDG_STATE_HOME", dossier.filePath("etat").toUtf8());
        Magasin m(Magasin::CheminParDefaut());
        m.Ecrit("Options", "Budget", "20");
        m.Ecrit("Options", "TarifPlein0", "1,20");
        m.Ecrit("Options", "TarifReduit0", "1,20");
        Ecrit(dossier.filePath("data/Horavox"), {{QDate(2026, 3, 31), QTime(10, 0), 600, 30.0f},
                                                 {QDate(2026, 4, 3), QTime(10, 0), 600, 6.0f},
                                                 {QDate(2026, 4, 12), QTime(10, 0), 600, 8.0f}});
        horloge.t = QDateTime(QDate(2026, 4, 20), QTime(12, 0));
    }
    // A new program on the same files, as after a restart or a kill.
    void Relance() {
        p.reset();
        magasin = std::make_unique<Magasin>(Magasin::CheminParDefaut());
        Lance(*magasin, dossier.filePath("data/Horavox"));
    }
    QStringList Budget() const {
        QStringList textes;
        for (const Notification& n : notifications.montrees)
            if (n.titre == "Budget mensuel") textes << n.texte;
        return textes;
    }
    // The clip was said, once, by the time the queue is empty.
    void Dit(const char* clip) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !p->Sons().EnAttente(); }, kDelai));
        EXPECT_EQ(audio.joues.count(clip), 1) << clip;
    }
    // Connected seconds until `n` budget warnings have been given; fails after an hour.
    void JusquA(qsizetype n) {
        for (int i = 0; i < 3600 && Budget().size() < n; ++i)
            Secondes(1, true);
        ASSERT_EQ(Budget().size(), n)
            << "price " << FormatMontant(p->Etat().PrixConnexion()).toStdString();
    }
};

// Each warning once: the early one, then 80 % and beyond the budget during a connection,
// whatever restarts and kills come between; said as well as shown.
TEST_F(AlertesBudget, ChaqueAlerteUneFoisMalgreRedemarrageEtArretBrutal) {
    Relance();
    Secondes(2, false);
    ASSERT_EQ(Budget(), QStringList{kRythme});
    Dit("BUDGET_DEPASSE_LE");
    EXPECT_FALSE(notifications.montrees.back().urgente);
    Relance(); // a restart: nothing again
    Secondes(2, false);
    EXPECT_EQ(Budget().size(), 1);

    JusquA(2);
    const QRegularExpression quatreVingts(
        "^80 % du budget mensuel est dépensé : 16[.,]0[0-2] F sur 20[.,]00 F\\.$");
    EXPECT_TRUE(quatreVingts.match(Budget()[1]).hasMatch()) << Budget()[1].toStdString();
    Dit("DU_BUDGET_MENSUEL");
    Secondes(5, true);
    Relance(); // killed during the connection: its journal is recorded at the start
    EXPECT_EQ(Budget().size(), 2);
    Secondes(65, false); // the records read again, the recovered connection with them
    EXPECT_EQ(Budget().size(), 2);

    JusquA(3);
    const QRegularExpression depasse(
        "^Le budget mensuel est dépassé : 20[.,]0[1-3] F sur 20[.,]00 F\\.$");
    EXPECT_TRUE(depasse.match(Budget()[2]).hasMatch()) << Budget()[2].toStdString();
    EXPECT_TRUE(notifications.montrees.back().urgente);
    Dit("BUDGET_MENSUEL_DEPASSE");
    Secondes(2, false);
    Relance();
    Secondes(65, true);
    Secondes(65, false);
    EXPECT_EQ(Budget().size(), 3);
}

// In English the early warning says the day as an English number, under an English title.
TEST_F(AlertesBudget, EnAnglaisLeJourDitEnAnglais) {
    const LangueDuTest anglais;
    ASSERT_TRUE(anglais.Installee());
    Relance();
    Secondes(2, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !p->Sons().EnAttente(); }, kDelai));
    const qsizetype i = audio.joues.indexOf("EN_BUDGET_DEPASSE_LE");
    ASSERT_GE(i, 0) << audio.joues.join(' ').toStdString();
    EXPECT_EQ(audio.joues.mid(i, 3).join(' '), "EN_BUDGET_DEPASSE_LE EN_20 EN_8");
    ASSERT_EQ(notifications.montrees.size(), 1u);
    EXPECT_EQ(notifications.montrees[0].titre, "Monthly budget");
    EXPECT_EQ(notifications.montrees[0].texte,
              "At this rate, the monthly budget will be exceeded on the 28th.");
}

// The next period, from the renewal day at 00:00, gives each warning anew: May starts with
// nothing spent and no estimate before its 4th.
TEST_F(AlertesBudget, NouvellePeriodeAvertitDeNouveau) {
    Relance();
    JusquA(3);
    Secondes(2, false);
    // A connection counts in the period of the day it began.
    horloge.t = QDateTime(QDate(2026, 5, 1), QTime(1, 0));
    Relance();
    Secondes(2, false);
    EXPECT_EQ(Budget().size(), 3);
    JusquA(5);
    EXPECT_TRUE(Budget()[3].startsWith("80 % du budget mensuel est dépensé : 16"))
        << Budget()[3].toStdString();
    EXPECT_TRUE(Budget()[4].startsWith("Le budget mensuel est dépassé : 20"))
        << Budget()[4].toStdString();
}

// Drawn like the four others at 16, 32 and 64 pixels: a grey telephone under a red bar,
// unlike any of them.
TEST(IconeEpuise, DessineeEtDistincte) {
    const QIcon epuise = IconeEtat("TELEPUISE");
    ASSERT_FALSE(epuise.isNull());
    const auto compte = [](const QImage& i, auto&& condition) {
        int n = 0;
        for (int y = 0; y < i.height(); ++y)
            for (int x = 0; x < i.width(); ++x)
                n += condition(i.pixelColor(x, y));
        return n;
    };
    const auto rouge = [](const QColor& c) {
        return c.alpha() == 255 && c.red() > 200 && c.green() < 16 && c.blue() < 16;
    };
    const auto gris = [](const QColor& c) {
        return c.alpha() == 255 && c.red() > 100 && c.red() < 160 &&
               qAbs(c.red() - c.green()) < 8 && qAbs(c.green() - c.blue()) < 8;
    };
    for (int t : {16, 32, 64}) {
        SCOPED_TRACE(t);
        const QImage image = epuise.pixmap(t, t).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(t, t));
        EXPECT_GT(compte(image, rouge), t * t / 40);
        EXPECT_GT(compte(image, gris), t * t / 20);
        for (const QString autre : {"TELVERTDEC", "TELROUGEDEC", "TELVERTRAC", "TELROUGERAC"}) {
            const QImage i =
                IconeEtat(autre).pixmap(t, t).toImage().convertToFormat(QImage::Format_ARGB32);
            EXPECT_EQ(compte(i, rouge), 0) << autre.toStdString();
            EXPECT_LT(compte(i, gris), t * t / 100) << autre.toStdString();
        }
    }
    QLabel vue;
    vue.setPixmap(epuise.pixmap(64, 64));
    vue.resize(64, 64);
    Capture(vue, "icone_TELEPUISE");
}

#include "test_alertes_donnees.moc"

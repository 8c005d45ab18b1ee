// NetworkManager's metered device, read from python3-dbusmock's networkmanager template on a
// private system bus: the metered device is chosen, its `Metered` is followed as it changes,
// devices come and go, and NetworkManager's absence is an answer of its own.
#include "core/lien_mesure_nm.h"
#include "mock/network_manager.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int kDelai = NetworkManagerFaux::kDelai;

class NetworkManagerBanc : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!NetworkManagerFaux::Installe()) GTEST_SKIP() << "python3-dbusmock is not installed";
        const QString erreur = nm.OuvreBus();
        ASSERT_TRUE(erreur.isEmpty()) << qPrintable(erreur);
        adresse = nm.adresse;
    }
    void LanceNM() { nm.Lance(); }
    void ArreteNM() { nm.Arrete(); }
    QString Appareil(const QString& nom, const QString& interface, const QString& ip, uint metered,
                     int etat = 100) {
        return nm.Appareil(nom, interface, ip, metered, etat);
    }
    void Proprietes(const QString& chemin, const QVariantMap& p) { nm.Proprietes(chemin, p); }
    void Metered(const QString& chemin, uint metered) { nm.Metered(chemin, metered); }
    void Retire(const QString& chemin) { nm.Retire(chemin); }
    // Waits until the devices were asked for twice more: a failed reading was answered,
    // and made again.
    bool RelitApresEchec(int avant) {
        return QTest::qWaitFor([&] { return nm.Listes() >= avant + 2; }, kDelai);
    }

    NetworkManagerFaux nm;
    QTemporaryDir dossier;
    QString adresse;
};

// What a LienMesureNM learns, each change once.
struct Suivi {
    LienMesureNM lien;
    QList<EtatLienMesure> changes;
    explicit Suivi(const QString& adresse) : lien(adresse) {
        lien.Suit([this] { changes << lien.Etat(); });
    }
    bool Attend(const EtatLienMesure& e) {
        return QTest::qWaitFor([&] { return lien.Etat() == e; }, kDelai);
    }
};

EtatLienMesure Connu(const QString& interface) {
    return {EtatLienMesure::Connu, interface};
}
const EtatLienMesure kAbsent{EtatLienMesure::Absent, {}};

} // namespace

TEST(LienMesureNM, ValeursDeMeteredQuiComptent) {
    // NM_METERED_UNKNOWN, YES, NO, GUESS_YES, GUESS_NO
    const bool attendu[] = {false, true, false, true, false};
    for (uint v = 0; v < 5; ++v)
        EXPECT_EQ(CompteMesure(v), attendu[v]) << v;
}

// The metered device is chosen among others, by its IP interface (a modem's control
// interface is not the one that carries bytes), and followed as its Metered changes.
TEST_F(NetworkManagerBanc, AppareilMesureChoisiEtSuivi) {
    LanceNM();
    Appareil("eth0", "eth0", "eth0", 2);
    const QString modem = Appareil("modem", "cdc-wdm0", "wwan0", 1);
    ASSERT_FALSE(modem.isEmpty());
    Suivi s(adresse);
    ASSERT_TRUE(s.Attend(Connu("wwan0")));
    EXPECT_EQ(s.changes, QList{Connu("wwan0")}) << "the first answer is told once";

    Metered(modem, 2);
    ASSERT_TRUE(s.Attend(Connu("")));
    Metered(modem, 3); // guessed from the device's kind (a phone's hotspot, a modem)
    ASSERT_TRUE(s.Attend(Connu("wwan0")));

    // A second metered device, active, is preferred to one that is not.
    Metered(modem, 1);
    Proprietes(modem, {{"State", 30u}});
    const QString partage = Appareil("partage", "usb0", "usb0", 1);
    ASSERT_TRUE(s.Attend(Connu("usb0")));
    Retire(partage);
    ASSERT_TRUE(s.Attend(Connu("wwan0")));
    Retire(modem);
    ASSERT_TRUE(s.Attend(Connu("")));
    EXPECT_EQ(s.changes, (QList{Connu("wwan0"), Connu(""), Connu("wwan0"), Connu("usb0"),
                                Connu("wwan0"), Connu("")}));
}

// Without NetworkManager on the bus: absent, told once; when it comes it is followed, and
// when it goes it is absent again.
TEST_F(NetworkManagerBanc, AbsentPuisPresentPuisParti) {
    Suivi s(adresse);
    ASSERT_TRUE(s.Attend(kAbsent));
    LanceNM();
    ASSERT_TRUE(s.Attend(Connu("")));
    Appareil("modem", "ttyUSB0", "ppp0", 1);
    ASSERT_TRUE(s.Attend(Connu("ppp0")));
    ArreteNM();
    ASSERT_TRUE(s.Attend(kAbsent));
    EXPECT_EQ(s.changes, (QList{kAbsent, Connu(""), Connu("ppp0"), kAbsent}));
}

// A call that fails or is not answered keeps the device last known, until a reading is
// answered: a device whose properties cannot be read does not lose its Metered, a list that
// cannot be had does not make NetworkManager absent, and a failed reading is made again
// without waiting for a signal. Nothing known yet, a failure is an absence.
TEST_F(NetworkManagerBanc, EchecGardeLAppareilConnu) {
    LanceNM();
    QString modem = Appareil("modem", "cdc-wdm0", "wwan0", 1);
    ASSERT_FALSE(modem.isEmpty());
    nm.ListeEnPanne();
    Suivi s(adresse);
    ASSERT_TRUE(s.Attend(kAbsent));
    nm.ListeRetablie();
    ASSERT_TRUE(s.Attend(Connu("wwan0")));

    nm.ProprietesEnPanne(modem);
    int avant = nm.Listes();
    nm.Signale();
    ASSERT_TRUE(RelitApresEchec(avant));
    EXPECT_EQ(s.lien.Etat(), Connu("wwan0"));
    nm.Mock(NetworkManagerFaux::kManager, "RemoveObject", {modem});
    modem = Appareil("modem", "cdc-wdm0", "usb0", 1);
    ASSERT_TRUE(s.Attend(Connu("usb0"))) << "an answer replaces the device";

    nm.ListeEnPanne();
    avant = nm.Listes();
    Proprietes(modem, {{"IpInterface", "wwan1"}});
    ASSERT_TRUE(RelitApresEchec(avant));
    EXPECT_EQ(s.lien.Etat(), Connu("usb0"));
    nm.ListeRetablie();
    ASSERT_TRUE(s.Attend(Connu("wwan1")));
    EXPECT_EQ(s.changes, (QList{kAbsent, Connu("wwan0"), Connu("usb0"), Connu("wwan1")}));
}

// No system bus at all: absent, from the event loop, never in the middle of Suit.
TEST_F(NetworkManagerBanc, SansBusSysteme) {
    Suivi s("unix:path=" + dossier.filePath("aucun"));
    EXPECT_TRUE(s.changes.isEmpty());
    ASSERT_TRUE(s.Attend(kAbsent));
    EXPECT_EQ(s.changes, QList{kAbsent});
}

// Horavox: the talking meter. Runs the command line's reading options, or prepares the
// process (display, single copy, signals) and hands over to Programme.
#include "base/generale.h"
#include "base/horloge.h"
#include "base/langue.h"
#include "clock/regleur_horloge.h"
#include "clock/requete_heure.h"
#include "core/lien_mesure_nm.h"
#include "core/mise_en_veille_logind.h"
#include "core/sonde.h"
#include "resources/ressources.h"
#include "settings/cles.h"
#include "settings/magasin.h"
#include "ui/dialogues_qt.h"
#include "ui/entree_notification.h"
#include "ui/horavox.h"
#include "ui/lancement_session.h"
#include "ui/ligne_commande.h"
#include "ui/menu_icone.h"
#include "ui/programme.h"
#include "voice/audio_output.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMessageBox>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_signaux[2] = {-1, -1};
volatile sig_atomic_t g_boucleEnMarche = 0;

// Once the event loop runs, the signal becomes a quit that records the connection; the
// loop has a few seconds to do it. Before that nothing is being metered and whatever is on
// disk was written whole: the program ends at once, by the signal.
void SurSignal(int numero) {
    if (!g_boucleEnMarche) {
        ::signal(numero, SIG_DFL);
        ::raise(numero);
        return;
    }
    const char c = 1;
    [[maybe_unused]] auto n = ::write(g_signaux[1], &c, 1);
    ::alarm(10);
}

// SIGTERM, SIGINT and SIGHUP close the program like a quit, without any box: a connection
// being metered is recorded. The handler only writes to a socket the event loop watches.
bool InstalleSignaux() {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signaux) != 0) return false;
    struct sigaction sa {};
    sa.sa_handler = SurSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int s : {SIGTERM, SIGINT, SIGHUP})
        sigaction(s, &sa, nullptr);
    return true;
}

QString CheminVerrou() {
    QString dossier = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (dossier.isEmpty() || !QDir(dossier).exists())
        return QDir::tempPath() + "/horavox-" + QString::number(getuid()) + ".lock";
    return dossier + "/horavox.lock";
}

// The setting Langue for the command line, which changes no file: a settings file the
// program would set aside is not even read.
QString LangueReglee() {
    const QString chemin = Magasin::CheminParDefaut();
    const QFileInfo fichier(chemin);
    if (!fichier.isFile() || fichier.size() > Magasin::TailleMax) return {};
    return Magasin(chemin).Lit(Cle::Options, Cle::Langue);
}

// Version, help, listing and summary: no display, no lock, the history only read.
std::optional<int> CommandeLecture(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QFile sortie, erreurs;
    sortie.open(stdout, QIODevice::WriteOnly);
    erreurs.open(stderr, QIODevice::WriteOnly);
    const QDateTime maintenant = SystemClock().now();
    return LigneCommande(arguments,
                         SortiesCommande{sortie, erreurs, RepProgramme(), maintenant.date(),
                                         SeparateurDecimal(), maintenant});
}

// A settings file that could not be used is said once, without holding up the start.
std::unique_ptr<QMessageBox> MontreAvertissementReglages(const Magasin& magasin) {
    if (magasin.Avertissement().isEmpty()) return {};
    std::fputs(qPrintable(QCoreApplication::translate("Demarrage", "Horavox : %1\n")
                              .arg(magasin.Avertissement())),
               stderr);
    auto boite =
        std::make_unique<QMessageBox>(QMessageBox::Warning, "Horavox", magasin.Avertissement());
    boite->setModal(false);
    boite->show();
    return boite;
}

} // namespace

int main(int argc, char** argv) {
    {
        // The command line speaks the interface's language: an application without display
        // for its time, the graphical one made after it is gone.
        int n = argc;
        QCoreApplication ligne(n, argv);
        InstalleLangue(LangueVoulue(LangueReglee()));
        if (const std::optional<int> statut = CommandeLecture(argc, argv)) return *statut;
        if (qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
            qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            std::fputs(qPrintable(QCoreApplication::translate(
                           "Demarrage", "Horavox : aucune session graphique n'est ouverte (ni "
                                        "DISPLAY ni WAYLAND_DISPLAY). Lancez Horavox depuis "
                                        "votre bureau.\n")),
                       stderr);
            return 2;
        }
    }
    const bool signaux = InstalleSignaux();

    Magasin magasin(Magasin::CheminParDefaut());
    QApplication app(argc, argv);
    QApplication::setApplicationName("Horavox");
    QApplication::setQuitOnLastWindowClosed(false);
    InitRessources();
    // The language of the settings file, else the environment's; Qt's own dialogs (files,
    // printing) speak it like the rest of the program.
    InstalleLangue(LangueVoulue(magasin.Lit(Cle::Options, Cle::Langue)));
    QApplication::setWindowIcon(IconeEtat("TELROUGERAC"));

    // A lock left by a copy that died does not block a new start.
    QLockFile verrou(CheminVerrou());
    verrou.setStaleLockTime(0);
    if (!verrou.tryLock(0)) {
        QMessageBox::information(
            nullptr, "Horavox",
            QCoreApplication::translate("Demarrage", "Application deja activée."));
        return 1;
    }

    SystemClock horloge;
    // The probe watches the interface of the options in force; it first asks once started.
    // NetworkManager is asked only when the options choose its metered connection.
    const Reglages* enVigueur = nullptr;
    LienMesureNM lienMesure;
    SondeLinux sonde([&enVigueur, &lienMesure]() -> std::optional<QString> {
        return enVigueur ? InterfaceVoulue(*enVigueur, &lienMesure) : QString();
    });
    auto audio = CreeSortieAudio();
    auto requete = CreeRequeteHeure();
    auto regleur = CreeRegleurHorloge();
    MiseEnVeilleLogind veille;
    Programme programme(Parties{horloge, sonde, *audio, *requete, *regleur, nullptr, nullptr,
                                nullptr, &lienMesure, &veille},
                        magasin);
    enVigueur = &programme.Options();
    QObject::connect(&programme, &Programme::termine, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);

    std::unique_ptr<QSocketNotifier> notif;
    if (signaux) {
        notif = std::make_unique<QSocketNotifier>(g_signaux[0], QSocketNotifier::Read);
        QObject::connect(notif.get(), &QSocketNotifier::activated, &programme, [&programme] {
            char c;
            [[maybe_unused]] auto n = ::read(g_signaux[0], &c, 1);
            programme.Arrete(true);
        });
    }
    // The end of the desktop session closes the program the same way.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &programme,
                     [&programme](QSessionManager&) { programme.Arrete(true); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &programme,
                     [&programme] { programme.Arrete(true); });

    programme.Demarre();

    // Starting with the session: the menu's entry is remembered as the answer, and the
    // first start from a desktop asks once, after the program is up.
    QObject::connect(&programme.Menu(), &MenuIcone::lancementChoisi, &programme,
                     [&magasin](bool actif) {
                         magasin.Ecrit(Cle::Options, Cle::LancementSession, actif ? "1" : "0");
                     });
    DialoguesQt dialogues;
    if (DansUnBureau())
        QTimer::singleShot(0, &programme, [&] {
            ProposeLancementSession(magasin, dialogues, QCoreApplication::applicationFilePath());
        });
    const auto avertissement = MontreAvertissementReglages(magasin);
    QTimer::singleShot(0, &app, [] { g_boucleEnMarche = 1; });
    return app.exec();
}

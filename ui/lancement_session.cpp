/*
 * Writes, removes and offers the desktop session's autostart entry. CheminLancementSession gives
 * the file's place, and LancementSessionActif only checks that the file exists.
 * EcritLancementSession creates the folder and writes the text that TexteLancementSession builds.
 * ProposeLancementSession runs once, with a stored answer as its guard: it asks through Dialogues
 * only when no entry exists yet, and it records the answer in the store.
 */
#include "ui/lancement_session.h"

#include "base/dialogues.h"
#include "base/fichier_sur.h"
#include "settings/cles.h"
#include "settings/magasin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

namespace {

struct Texte {
    Q_DECLARE_TR_FUNCTIONS(LancementSession)
};

// A path as the Exec key wants it: quoted when it holds anything but plain characters.
QString ArgumentExec(const QString& chemin) {
    // Any character outside this set, a space for instance, makes the path go inside double
    // quotes.
    static const QString simples =
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._-+");
    QString t = chemin;
    // The Exec key treats % as the start of a field code, so a literal one is doubled. The doubled
    // % is still outside the plain set, so the path is then quoted.
    t.replace(u'%', QStringLiteral("%%"));
    // Example: "/usr/bin/horavox" has only plain characters and is returned unchanged. "/home/a
    // b/horavox" has a space and comes back wrapped in double quotes.
    if (std::all_of(t.begin(), t.end(), [](QChar c) { return simples.contains(c); })) return t;
    QString q;
    for (QChar c : t) {
        // These four characters are reserved inside a quoted Exec argument, so each one gets a
        // backslash in front.
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') q += u'\\';
        q += c;
    }
    // Inside the file a backslash is itself written twice.
    q.replace(u'\\', QStringLiteral("\\\\"));
    return u'"' + q + u'"';
}
} // namespace

QString CheminLancementSession() {
    // An unset or empty variable falls back to the default that the XDG base directory rules give.
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty()) base = QDir::homePath() + "/.config";
    return base + "/autostart/horavox.desktop";
}

bool LancementSessionActif() {
    return QFileInfo(CheminLancementSession()).isFile();
}

QByteArray TexteLancementSession(const QString& programme) {
    return QString("[Desktop Entry]\n"
                   "Type=Application\n"
                   "Name=Horavox\n"
                   "Comment=Talking Internet meter\n"
                   "Comment[fr]=Compteur Internet qui parle\n"
                   "Exec=" +
                   ArgumentExec(programme) +
                   "\n"
                   "Icon=horavox\n"
                   "Terminal=false\n"
                   "X-GNOME-Autostart-enabled=true\n")
        .toUtf8();
}

QString EcritLancementSession(bool actif, const QString& programme) {
    const QString chemin = CheminLancementSession();
    if (!actif) {
        QFile f(chemin);
        // An entry that is already missing counts as removed, and the function returns an empty
        // string.
        if (f.exists() && !f.remove())
            return Texte::tr("Impossible de retirer « %1 » : %2.").arg(chemin, f.errorString());
        return {};
    }
    // mkpath also creates missing parent folders, and it succeeds when the folder already exists.
    if (!QDir().mkpath(QFileInfo(chemin).path()))
        return Texte::tr("Impossible de créer le dossier « %1 ».").arg(QFileInfo(chemin).path());
    // Whatever EcritFichierSur returns becomes the caller's result, so an empty string still means
    // success.
    return EcritFichierSur(chemin, TexteLancementSession(programme));
}

bool DansUnBureau() {
    const QString plateforme = QGuiApplication::platformName();
    // These platforms have no visible desktop: tests and scripts use them, and nobody could answer
    // the question there.
    if (plateforme == "offscreen" || plateforme == "minimal") return false;
    return !qEnvironmentVariableIsEmpty("XDG_CURRENT_DESKTOP") ||
           !qEnvironmentVariableIsEmpty("DESKTOP_SESSION");
}

void ProposeLancementSession(Magasin& magasin, Dialogues& d, const QString& programme) {
    // Any stored value, "0" or "1", means the question was already answered.
    if (!magasin.Lit(Cle::Options, Cle::LancementSession).isEmpty()) return;
    // An entry made by hand already answers the question.
    bool oui = LancementSessionActif();
    if (!oui) {
        oui = d.Question(
            Texte::tr("Voulez-vous que Horavox se lance à chaque ouverture de session ?\n\n"
                      "Ainsi, aucune connexion ne lui échappe. Vous pourrez changer d'avis "
                      "avec l'entrée « Lancer à l'ouverture de session » du menu de l'icône."),
            "Horavox");
        if (oui) {
            const QString erreur = EcritLancementSession(true, programme);
            if (!erreur.isEmpty()) {
                d.Avertissement(erreur, "Horavox");
                return; // asked again next time
            }
        }
    }
    // A hand-made entry is also stored as "1", so the question is never asked again.
    magasin.Ecrit(Cle::Options, Cle::LancementSession, oui ? "1" : "0");
}

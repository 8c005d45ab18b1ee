/*
 * Parses the command line and handles the options that only read: help, version, and the history's
 * listing or monthly summary. LigneCommande checks the options in a fixed order. It returns empty
 * when the program should start, and an exit status otherwise. Every error message goes through
 * Erreur and gives status 2. Jour and LitDateCommande turn the --du and --au texts into the
 * period. ListeOuBilan reads the history through ListeConnexions and writes CSV or the summary to
 * the SortiesCommande devices. It translates the first line of that output when French headers are
 * not wanted.
 */
#include "ui/ligne_commande.h"

#include "base/dates.h"
#include "base/langue.h"
#include "core/estimation.h"
#include "history/bilan.h"
#include "history/export_csv.h"
#include "history/historique.h"
#include "history/listage.h"
#include "history/table_connexions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QIODevice>
#include <QLocale>
#include <type_traits>

namespace {

// The command line's texts, in the interface's language.
struct Texte {
    Q_DECLARE_TR_FUNCTIONS(LigneCommande)
};

// The help, in the interface's language.
QString Aide() {
    // The whole help goes through tr, so a translation replaces it as one block.
    return Texte::tr(
        "Utilisation : horavox [options]\n"
        "Horavox, le compteur Internet qui parle.\n"
        "Sans option, Horavox démarre et se place dans la zone de notification.\n"
        "\n"
        "Options :\n"
        "  -h, --help      Affiche cette aide.\n"
        "  -v, --version   Affiche la version de Horavox.\n"
        "  --liste         Écrit les connexions de la période au format CSV (Date;Début;Fin;\n"
        "                  Temps;Prix;Reçus (octets);Envoyés (octets)), des plus anciennes\n"
        "                  aux plus récentes. Les volumes sont en octets, vides quand ils\n"
        "                  ne sont pas connus.\n"
        "  --bilan         Écrit le bilan de la période, une ligne par mois :\n"
        "                  Mois;Connexions;Temps;Prix;Volume (octets);Prévu, le volume\n"
        "                  reçu et envoyé, et le prix prévu à la fin du mois en cours au\n"
        "                  rythme actuel (vide pour les autres mois).\n"
        "  --du DATE       Premier jour de la période (par défaut : aujourd'hui, ou le jour\n"
        "                  de --au quand seul --au est donné).\n"
        "  --au DATE       Dernier jour de la période (par défaut : aujourd'hui).\n"
        "  --entetes=fr    Écrit les en-têtes de --liste et --bilan en français (ils suivent\n"
        "                  sinon la langue de l'interface) : à donner dans les scripts.\n"
        "\n"
        "DATE s'écrit JJ/MM/AAAA (02/12/2000) ou en toutes lettres (« samedi 2 décembre 2000 »).\n"
        "--liste et --bilan lisent l'historique sans le modifier, même pendant que le compteur\n"
        "tourne.\n"
        "\n"
        "Codes de retour : 0 réussite, 1 historique illisible, 2 ligne de commande incorrecte.\n");
}

// The columns of --liste and --bilan: French as the files are written, or translated.
const char* const kColonnesListe[] = {QT_TRANSLATE_NOOP("LigneCommande", "Date"),
                                      QT_TRANSLATE_NOOP("LigneCommande", "Début"),
                                      QT_TRANSLATE_NOOP("LigneCommande", "Fin"),
                                      QT_TRANSLATE_NOOP("LigneCommande", "Temps"),
                                      QT_TRANSLATE_NOOP("LigneCommande", "Prix"),
                                      QT_TRANSLATE_NOOP("LigneCommande", "Reçus (octets)"),
                                      QT_TRANSLATE_NOOP("LigneCommande", "Envoyés (octets)")};
// The order of each array follows the columns of the output that the function translates, because
// EnTetesTraduits pairs names and fields by position.
const char* const kColonnesBilan[] = {QT_TRANSLATE_NOOP("LigneCommande", "Mois"),
                                      QT_TRANSLATE_NOOP("LigneCommande", "Connexions"),
                                      QT_TRANSLATE_NOOP("LigneCommande", "Temps"),
                                      QT_TRANSLATE_NOOP("LigneCommande", "Prix"),
                                      QT_TRANSLATE_NOOP("LigneCommande", "Volume (octets)"),
                                      QT_TRANSLATE_NOOP("LigneCommande", "Prévu")};

// `texte` with its first line (up to `fin`) made of the translated `colonnes`, as many as
// that line has fields; the lines of data are left as they are.
template <class T, size_t N>
T EnTetesTraduits(const T& texte, const char* const (&colonnes)[N], const char* fin) {
    // A text with no line end has no header to replace and is returned unchanged.
    const qsizetype bout = texte.indexOf(fin);
    if (bout < 0) return texte;
    // Example: a first line "Mois;Connexions;Temps" has 2 semicolons, so 3 fields. That is under N
    // = 6, so the first 3 names are used. A header with more fields than names is cut to N names.
    const qsizetype champs = std::min<qsizetype>(texte.left(bout).count(';') + 1, N);
    QStringList noms;
    for (qsizetype i = 0; i < champs; ++i)
        noms << Texte::tr(colonnes[i]);
    // The CSV listing arrives as bytes, so the joined names are encoded as UTF-8 before the
    // untouched rest (from the line end onward) is appended.
    if constexpr (std::is_same_v<T, QByteArray>)
        return noms.join(u';').toUtf8() + texte.mid(bout);
    else
        return noms.join(u';') + texte.mid(bout);
}

// The toolkit's own options, handed on to it when the program starts.
const QStringList kOptionsQtAvecValeur = {
    "platform", "platformpluginpath", "platformtheme",   "plugin",       "display",     "session",
    "style",    "stylesheet",         "qwindowgeometry", "qwindowtitle", "qwindowicon", "geometry"};
// These toolkit options are declared only so that the parser accepts them. A command line made of
// them alone returns empty, and the program starts with the original argv.
const QStringList kOptionsQtSansValeur = {"reverse", "widgetcount"};

void Ecrit(QIODevice& d, const QString& texte) {
    d.write(texte.toUtf8());
}

// Every command-line error ends with status 2, after a hint that points to --help.
int Erreur(const SortiesCommande& s, const QString& texte) {
    Ecrit(s.erreurs, Texte::tr("Horavox : %1\nEssayez « horavox --help ».\n").arg(texte));
    return 2;
}

// A day in a message: the long French date, or the English one.
QString JourDit(const QDate& d) {
    if (LangueActive() == Langue::Francais) return DateLongue(d);
    return QLocale(QLocale::English, QLocale::UnitedKingdom).toString(d, u"dddd d MMMM yyyy");
}

// The period's day from `--du` or `--au`; invalid and a message when it does not read.
std::optional<QDate> Jour(const QCommandLineParser& p, const QString& option,
                          const SortiesCommande& s, int& statut) {
    // An unset option gives no day. A set option that does not read still returns the invalid
    // date; only `statut` tells the caller that it failed.
    if (!p.isSet(option)) return std::nullopt;
    const QString texte = p.value(option);
    const QDate d = LitDateCommande(texte);
    if (!d.isValid())
        statut =
            Erreur(s, Texte::tr("la date « %1 » de --%2 ne se lit pas (JJ/MM/AAAA ou « samedi 2 "
                                "décembre 2000 »).")
                          .arg(texte, option));
    return d;
}

// The current month's price at its end at the present pace, when the period holds the month:
// from all its records (the connection in progress is the running program's own).
PrevuMois Prevu(const SortiesCommande& s, const QDate& du, const QDate& au) {
    PrevuMois p;
    // An invalid `maintenant` leaves the estimate empty.
    if (!s.maintenant.isValid()) return p;
    const QDate jour = s.maintenant.date();
    p.Mois = QDate(jour.year(), jour.month(), 1);
    // The estimate is made only when the period overlaps the current month. A period that ends
    // before the month's first day, or starts on the next month's first day or later, leaves Prix
    // unset.
    if (p.Mois > au || p.Mois.addMonths(1) <= du) return p;
    // A default-built Reglages is passed both to DebutEstimations and to Estime.
    const Reglages sansForfait;
    const TableConnexions t =
        ListeConnexions(s.dossierHistorique, DebutEstimations(s.maintenant, sansForfait), jour,
                        HistoriqueAbsent::Laisse);
    // When the history does not read, Prix stays unset and the summary's last column stays empty.
    if (t.Lecture.Raison.isEmpty())
        p.Prix = Estime(t, std::nullopt, s.maintenant, sansForfait).Mois.PrixPrevu;
    return p;
}

// The listing or the bilan of the period, read as the page "&Connections" reads it. A
// history that cannot be read writes nothing but its message; a partial last record is
// said and the whole records are written.
// `francais`: the headers in French whatever the language.
int ListeOuBilan(bool bilan, bool francais, const QDate& du, const QDate& au,
                 const SortiesCommande& s) {
    // Read only: a missing history is an empty one, and is not created.
    const TableConnexions t =
        ListeConnexions(s.dossierHistorique, du, au, HistoriqueAbsent::Laisse);
    // Each line of the reading message goes to stderr with a lowercase first letter, after the
    // "Horavox : " prefix. A partial last record is reported this way while the data is still
    // written.
    const QString message = MessageLecture(t.Lecture);
    for (const QString& phrase : message.split(u'\n', Qt::SkipEmptyParts))
        Ecrit(s.erreurs,
              Texte::tr("Horavox : %1").arg(phrase.left(1).toLower() + phrase.mid(1)) + '\n');
    // Only a non-empty Raison stops the output: status 1, with nothing on stdout.
    if (!t.Lecture.Raison.isEmpty()) return 1;
    // In a French interface the headers are already French, so they are not rewritten.
    francais = francais || LangueActive() == Langue::Francais;
    if (bilan) {
        const QString texte =
            TexteBilanMois(BilanParMois(t, du, au), s.separateur, Prevu(s, du, au));
        // The summary's lines end in "\n", while the CSV listing's end in "\r\n". Each header
        // search uses the matching ending.
        Ecrit(s.sortie, francais ? texte : EnTetesTraduits(texte, kColonnesBilan, "\n"));
    } else {
        const QByteArray texte = TexteCsv(LignesExportees(t));
        s.sortie.write(francais ? texte : EnTetesTraduits(texte, kColonnesListe, "\r\n"));
    }
    return 0;
}

} // namespace

QString VersionHoravox() {
    return QString("%1.%2.%3")
        .arg(HORAVOX_VERSION_MAJEURE)
        .arg(HORAVOX_VERSION_MINEURE)
        .arg(HORAVOX_VERSION_REVISION);
}

QDate LitDateCommande(const QString& texte) {
    const QString t = texte.simplified();
    // A text without a space (such as "02/12/2000") is parsed whole.
    const qsizetype blanc = t.indexOf(u' ');
    if (blanc < 0) return LitDateLongue(t);
    const QString premier = t.left(blanc);
    bool nombre = false;
    premier.toInt(&nombre);
    // When the first word is a number ("2 décembre 2000"), the text is parsed with "x " in front,
    // and no weekday is compared.
    if (nombre) return LitDateLongue("x " + t);
    // A weekday that is not the day's is a mistake in the date: refused.
    const QDate d = LitDateLongue(t);
    // The date is formatted back and its first word is compared with the given one, ignoring case.
    // A non-zero compare result means a mismatch, and the function returns an invalid date.
    if (!d.isValid() || DateLongue(d).section(u' ', 0, 0).compare(premier, Qt::CaseInsensitive))
        return {};
    return d;
}

std::optional<int> LigneCommande(const QStringList& arguments, const SortiesCommande& s) {
    QCommandLineParser p;
    // With this mode, single-dash words such as "-platform" or "-liste" are read as long options.
    p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption aide(QStringList{"h", "help"}), version(QStringList{"v", "version"}),
        liste("liste"), bilan("bilan"), du("du", QString(), "DATE"), au("au", QString(), "DATE"),
        entetes("entetes", QString(), "LANGUE");
    p.addOptions({aide, version, liste, bilan, du, au, entetes});
    for (const QString& o : kOptionsQtAvecValeur)
        p.addOption(QCommandLineOption(o, QString(), "valeur"));
    for (const QString& o : kOptionsQtSansValeur)
        p.addOption(QCommandLineOption(o));

    // Parsing fails on an unknown option or on an option that lacks its value. An unknown
    // one-letter name is shown as "-x", and a longer one with two dashes.
    if (!p.parse(arguments)) {
        if (!p.unknownOptionNames().isEmpty()) {
            const QString o = p.unknownOptionNames().first();
            return Erreur(
                s,
                Texte::tr("option inconnue « %1 ».").arg(QString(o.size() == 1 ? "-" : "--") + o));
        }
        return Erreur(s, Texte::tr("une option attend une valeur (--du DATE, --au DATE)."));
    }
    // Only options are accepted; any positional argument is an error.
    if (!p.positionalArguments().isEmpty())
        return Erreur(s,
                      Texte::tr("argument inattendu « %1 ».").arg(p.positionalArguments().first()));
    // Help is checked before version, and version before the other options. Help with --liste
    // therefore only prints help, and the status is 0.
    if (p.isSet(aide)) {
        Ecrit(s.sortie, Aide());
        return 0;
    }
    if (p.isSet(version)) {
        Ecrit(s.sortie, "Horavox " + VersionHoravox() + '\n');
        return 0;
    }
    const bool lecture = p.isSet(liste) || p.isSet(bilan);
    if (p.isSet(liste) && p.isSet(bilan))
        return Erreur(
            s, Texte::tr("--liste et --bilan ne vont pas ensemble : choisissez l'un des deux."));
    // Without --liste or --bilan, the period and header options are errors. With none of them, the
    // function returns empty and the program starts.
    if (!lecture) {
        if (p.isSet(du) || p.isSet(au))
            return Erreur(s, Texte::tr("--du et --au ne servent qu'avec --liste ou --bilan."));
        if (p.isSet(entetes))
            return Erreur(s, Texte::tr("--entetes ne sert qu'avec --liste ou --bilan."));
        return std::nullopt;
    }
    // Once past this check, a set --entetes can only mean "fr", so its set state alone is passed
    // on as `francais`.
    if (p.isSet(entetes) && p.value(entetes) != u"fr")
        return Erreur(s, Texte::tr("--entetes n'accepte que « fr » (les en-têtes en français)."));
    int statut = 0;
    // Each call sets `statut` to 2 when its date does not read, and the error is returned before
    // any reading.
    const std::optional<QDate> debut = Jour(p, "du", s, statut);
    if (statut) return statut;
    const std::optional<QDate> fin = Jour(p, "au", s, statut);
    if (statut) return statut;
    const QDate dernier = fin.value_or(s.aujourdhui);
    // Only --au given: the period is that one day. Only --du given: it runs to today. Neither
    // given: it is today alone.
    const QDate premier = debut.value_or(fin ? dernier : s.aujourdhui);
    // The message gives the days in the order the period reads, so "premier" appears before
    // "dernier".
    if (dernier < premier)
        return Erreur(s, Texte::tr("la période est à l'envers : le %1 vient après le %2.")
                             .arg(JourDit(premier), JourDit(dernier)));
    return ListeOuBilan(p.isSet(bilan), p.isSet(entetes), premier, dernier, s);
}

/*
 * Reads one date range of the history into a TableConnexions. It walks the file from its end in
 * blocks and stops at the first record older than the range. Each record becomes a fixed-size row:
 * times are held as seconds, and the date is an index into a shared table that is read once per
 * run of equal date bytes. Time texts not in the program's own form go to Autres, behind a
 * negative index. Texte, Cle and CleDe rebuild display texts and sort keys from those rows on
 * demand, and each row's volumes count only when the side file's entry carries its record's
 * fingerprint.
 */
#include "history/table_connexions.h"

#include "base/dates.h"
#include "base/fichiers.h"
#include "base/generale.h"
#include "history/historique.h"
#include "history/listage.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <unistd.h>

namespace {
constexpr qint64 kBloc = 4096; // records read at once

bool Chiffre(char c) {
    return c >= '0' && c <= '9';
}

// The seconds of a field written "hh:mm:ss" then two spaces, the form the program writes;
// -1 for any other text.
qint32 SecondesEcrites(const char (&champ)[10]) {
    auto c = [&](int i) { return champ[i] - '0'; };
    // Minutes and seconds must start with a digit below 6, while the hours take any two digits, so
    // "99:59:59  " gives 359999.
    if (Chiffre(champ[0]) && Chiffre(champ[1]) && champ[2] == ':' && Chiffre(champ[3]) &&
        Chiffre(champ[4]) && champ[5] == ':' && Chiffre(champ[6]) && Chiffre(champ[7]) &&
        champ[8] == ' ' && champ[9] == ' ' && c(3) < 6 && c(6) < 6)
        return (c(0) * 10 + c(1)) * 3600 + (c(3) * 10 + c(4)) * 60 + c(6) * 10 + c(7);
    return -1;
}

qint32 SecondesLues(const QString& texte) {
    // An unreadable text gives -1, and a duration beyond qint32 is clamped to its maximum rather
    // than wrapping.
    const qint64 s = LitDuree(texte).value_or(-1);
    return qint32(std::min<qint64>(s, std::numeric_limits<qint32>::max()));
}

// "hh:mm:ss" of a time below 100 hours.
QString DeuxChiffres(qint32 s) {
    // Each character is computed straight from the seconds: for 45296, 45296/36000=1, /3600%10=2,
    // /600%6=3, /60%10=4, %60=56, which gives "12:34:56". A first digit only stays a digit below
    // 360000 seconds.
    const char16_t t[8] = {char16_t(u'0' + s / 36000),   char16_t(u'0' + s / 3600 % 10), u':',
                           char16_t(u'0' + s / 600 % 6), char16_t(u'0' + s / 60 % 10),   u':',
                           char16_t(u'0' + s % 60 / 10), char16_t(u'0' + s % 10)};
    return QString(reinterpret_cast<const QChar*>(t), 8);
}

void CompteVolumes(TableConnexions& t, const std::optional<Volumes>& v) {
    // An empty value is pushed too, so VolumesLignes keeps one slot per row.
    t.VolumesLignes.push_back(v);
    if (v) t.TotalVolumes += *v;
}

// A double's order as an integer: negative numbers below positive ones, -0 equal to 0.
qint64 CleReel(double v) {
    // -0.0 compares equal to 0.0, so this makes it +0 before its bits are taken.
    if (v == 0.0) v = 0.0;
    constexpr quint64 kSigne = quint64(1) << 63;
    const auto b = std::bit_cast<quint64>(v);
    // Negative doubles have the sign bit set, and flipping all their bits reverses their order and
    // puts them below the positives, which get the sign bit set. The final XOR then maps that
    // unsigned order onto signed qint64 order, so -1.0 < 0 < 1.0 holds on the keys.
    const quint64 ordre = b & kSigne ? ~b : b | kSigne; // increasing as unsigned
    return qint64(ordre ^ kSigne);
}
} // namespace

QString FormatTemps(qint64 secondes) {
    // Negative seconds show as 00:00:00, and the hours are never wrapped: 432000 gives 120:00:00.
    const qint64 n = std::max<qint64>(0, secondes);
    return QString::number(n / 3600).rightJustified(2, u'0') + u':' +
           QString::number(n / 60 % 60).rightJustified(2, u'0') + u':' +
           QString::number(n % 60).rightJustified(2, u'0');
}

QString TableConnexions::Texte(const LigneConnexion& l, int colonne) const {
    if (colonne >= kColDebut && colonne <= kColTemps) {
        // A row with unusual times shows its texts as read; the columns Début, Fin and Temps map
        // to Heures[0], [1] and [2].
        if (l.Date < 0) return Autres[size_t(~l.Date)].Heures[size_t(colonne - kColDebut)];
        return DeuxChiffres(colonne == kColDebut ? l.Debut : colonne == kColFin ? l.Fin : l.Temps);
    }
    switch (colonne) {
    case kColDate:
        return DateDe(l).Texte;
    case kColPrix:
        return FormatPrixGroupe(l.Prix);
    case kColOrdre:
        return NumeroOrdre(l.Numero);
    case kColRecus:
    case kColEnvoyes:
        if (const std::optional<Volumes> v = VolumesDe(l))
            return FormatVolume(colonne == kColRecus ? v->Recus : v->Envoyes);
        return {};
    default:
        return {};
    }
}

qint64 TableConnexions::Cle(const LigneConnexion& l, int colonne) {
    switch (colonne) {
    case kColDebut:
        return l.Debut;
    case kColFin:
        return l.Fin;
    case kColTemps:
        return l.Temps;
    case kColPrix:
        // Prices go through CleReel so that comparing the qint64 keys orders them as doubles.
        return CleReel(l.Prix);
    default:
        return l.Numero;
    }
}

qint64 TableConnexions::CleDe(const LigneConnexion& l, int colonne) const {
    if (colonne != kColRecus && colonne != kColEnvoyes) return Cle(l, colonne);
    const std::optional<Volumes> v = VolumesDe(l);
    // -1 sorts below every byte count, since clamped counts start at 0.
    if (!v) return -1;
    const quint64 octets = colonne == kColRecus ? v->Recus : v->Envoyes;
    // Counts above qint64's maximum are clamped, so the key never turns negative.
    return qint64(std::min<quint64>(octets, std::numeric_limits<qint64>::max()));
}

void TableConnexions::Ajoute(const HistoriqueConnexion& h, qint64 numero, qint32 date) {
    LigneConnexion l;
    l.Numero = numero;
    l.Prix = LireNombre(h.Prix, sizeof h.Prix);
    l.Date = date;
    // Each time field is first tried in the program's own form; one failure sends all three
    // through the slower text path.
    l.Debut = SecondesEcrites(h.HeureDebut);
    l.Fin = SecondesEcrites(h.HeureFin);
    l.Temps = SecondesEcrites(h.Duree);
    if (l.Debut < 0 || l.Fin < 0 || l.Temps < 0) {
        // Written by another hand: the texts are kept as they stand, the keys read from them.
        const std::array<QString, 3> t = {TexteChamp(h.HeureDebut, sizeof h.HeureDebut),
                                          TexteChamp(h.HeureFin, sizeof h.HeureFin),
                                          TexteChamp(h.Duree, sizeof h.Duree)};
        l.Debut = SecondesLues(t[0]);
        l.Fin = SecondesLues(t[1]);
        l.Temps = SecondesLues(t[2]);
        Autres.push_back({date, t});
        // The row's Date then holds the complement of its Autres index (index 0 gives -1, index 1
        // gives -2), so any negative Date marks such a row, and DateDe follows Autres[~Date].Date
        // back to Dates.
        l.Date = ~qint32(Autres.size() - 1);
    }
    // An unreadable duration (-1) adds nothing to the total.
    Secondes += std::max<qint32>(0, l.Temps);
    Total = AjouteAuTotal(Total, l.Prix);
    Lignes.push_back(l);
}

void TableConnexions::Garde(const std::vector<bool>& gardees) {
    // VolumesLignes is compacted alongside only when it is in step with Lignes; when empty it
    // stays empty.
    const bool volumes = VolumesLignes.size() == Lignes.size();
    size_t n = 0;
    for (size_t i = 0; i < Lignes.size(); ++i) {
        // Rows past the end of the flags are dropped, like those flagged false.
        if (i >= gardees.size() || !gardees[i]) continue;
        if (volumes) VolumesLignes[n] = VolumesLignes[i];
        Lignes[n++] = Lignes[i];
    }
    Lignes.resize(n);
    if (volumes) VolumesLignes.resize(n);
}

QString MessageLecture(const LectureHistorique& lecture) {
    QStringList phrases;
    if (!lecture.Raison.isEmpty())
        phrases << QCoreApplication::translate("Historique",
                                               "L'historique « %1 » ne peut pas être lu (%2).")
                       .arg(lecture.Chemin, lecture.Raison);
    // One byte takes the singular sentence and more take the plural; the sentences are joined by
    // newlines.
    if (lecture.Reste > 0)
        phrases << (lecture.Reste > 1
                        ? QCoreApplication::translate(
                              "Historique", "L'historique « %1 » se termine par un enregistrement "
                                            "incomplet de %2 octets ; il n'est pas affiché.")
                        : QCoreApplication::translate(
                              "Historique", "L'historique « %1 » se termine par un enregistrement "
                                            "incomplet de %2 octet ; il n'est pas affiché."))
                       .arg(lecture.Chemin, QString::number(lecture.Reste));
    return phrases.join(u'\n');
}

TableConnexions ListeConnexions(const QString& dossier, const QDate& premier, const QDate& dernier,
                                HistoriqueAbsent absent) {
    TableConnexions r;
    r.Lecture.Chemin = CheminHistorique(dossier);
    QFile f(r.Lecture.Chemin);
    // Creation is tried only when nothing, regular or not, stands at the path, and a failed open
    // leaves the history missing.
    if (absent == HistoriqueAbsent::Cree && !f.exists() && !ExisteSansEtreOrdinaire(f.fileName()) &&
        f.open(QIODevice::WriteOnly))
        f.close();
    // A FIFO, a device or a folder in the history's place is never waited on nor read.
    QString raison;
    const int fd = OuvreFichierOrdinaire(f.fileName(), O_RDONLY, raison);
    if (fd < 0) {
        // errno is saved at once, before any other call can change it.
        const int err = errno;
        if (err != ENOENT) // a missing history is an empty one
            r.Lecture.Raison =
                err == ENXIO || err == EISDIR || err == EINVAL
                    ? QCoreApplication::translate("Historique", "ce n'est pas un fichier ordinaire")
                    : TexteErreur(err);
        return r;
    }
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        r.Lecture.Raison = f.errorString();
        return r;
    }

    // Consecutive records mostly share their day: each date text is read once.
    char brut[32] = {};
    bool dejaLu = false;
    QString date;
    QDate jour;
    qint32 indexDate = -1; // the date text's place in r.Dates, once a row uses it
    std::vector<HistoriqueConnexion> bloc;
    LecteurVolumes volumes(dossier);
    std::vector<std::optional<EntreeVolumes>> entrees;
    const qint64 taille = f.size();
    // A partial record at the end is left out of the count and reported.
    r.Lecture.Reste = taille % kTailleHistorique;
    qint64 i = taille / kTailleHistorique;
    r.Lignes.reserve(size_t(i)); // address space only: pages are taken as rows come
    bool fini = false;
    while (i > 0 && !fini) {
        // Each pass reads the block that ends just below i, so i counts down through the file and
        // records are visited newest first.
        const qint64 debut = std::max<qint64>(0, i - kBloc);
        bloc.resize(size_t(i - debut));
        const qint64 octets = qint64(bloc.size()) * kTailleHistorique;
        if (!f.seek(debut * kTailleHistorique) ||
            f.read(reinterpret_cast<char*>(bloc.data()), octets) != octets) {
            // A short read without a device error means the file shrank after its size was taken.
            r.Lecture.Raison = f.error() != QFileDevice::NoError
                                   ? f.errorString()
                                   : QCoreApplication::translate(
                                         "Historique", "il a été raccourci pendant la lecture");
            break;
        }
        // entrees gets one slot per record of the block, indexed like bloc.
        if (volumes.Ouvert()) volumes.Lit(debut, i - debut, entrees);
        for (; i > debut; --i) {
            const HistoriqueConnexion& h = bloc[size_t(i - 1 - debut)];
            ++r.Lus;
            // The date is parsed only when its raw bytes differ from the previous record's.
            // indexDate is reset so the new date goes into Dates only if some row in the range
            // uses it.
            if (!dejaLu || std::memcmp(brut, h.DateConnexion, sizeof brut) != 0) {
                std::memcpy(brut, h.DateConnexion, sizeof brut);
                date = TexteChamp(h.DateConnexion, sizeof h.DateConnexion);
                jour = LitDateLongue(date);
                dejaLu = true;
                indexDate = -1;
            }
            // Records after dernier are skipped but the walk goes on, since older ones may fall in
            // the range; unreadable dates are skipped the same way.
            if (!jour.isValid() || jour > dernier) continue;
            if (jour < premier) {
                fini = true;
                break;
            }
            if (indexDate < 0) {
                indexDate = qint32(r.Dates.size());
                r.Dates.push_back({date, jour});
            }
            // bloc[i - 1 - debut] is record i, so i is its number from 1.
            r.Ajoute(h, i, indexDate);
            if (volumes.Ouvert())
                CompteVolumes(r, LecteurVolumes::De(h, entrees[size_t(i - 1 - debut)]));
        }
    }
    // Rows were appended newest first. Reversing both vectors together puts them oldest first and
    // keeps VolumesLignes in step.
    std::reverse(r.Lignes.begin(), r.Lignes.end());
    std::reverse(r.VolumesLignes.begin(), r.VolumesLignes.end());
    return r;
}

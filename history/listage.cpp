#include "history/listage.h"

#include "base/fichiers.h"
#include "history/historique.h"

#include <QFile>
#include <cmath>
#include <cstring>
#include <fcntl.h>

namespace {
constexpr qint64 kBloc = 4096; // records read at once

// Consecutive records mostly share their day: read each date text once.
class CacheDates {
  public:
    const QDate& Jour(const HistoriqueConnexion& h, QString& texte) {
        if (!m_valide || std::memcmp(m_brut, h.DateConnexion, sizeof m_brut) != 0) {
            std::memcpy(m_brut, h.DateConnexion, sizeof m_brut);
            m_texte = TexteChamp(h.DateConnexion, sizeof h.DateConnexion);
            m_jour = JourDeDate(m_texte);
            m_valide = true;
        }
        texte = m_texte;
        return m_jour;
    }

  private:
    char m_brut[32];
    bool m_valide = false;
    QString m_texte;
    QDate m_jour;
};
// The seconds of a duration field: "hh:mm:ss" read straight from the bytes, any other
// form through LitDuree; 0 when it does not read.
qint64 Secondes(const char (&champ)[10], const QString& texte) {
    auto c = [&](int i) { return champ[i] - '0'; };
    auto chiffre = [&](int i) { return champ[i] >= '0' && champ[i] <= '9'; };
    if (chiffre(0) && chiffre(1) && champ[2] == ':' && chiffre(3) && chiffre(4) &&
        champ[5] == ':' && chiffre(6) && chiffre(7) && champ[8] == ' ' && champ[9] == ' ' &&
        c(3) < 6 && c(6) < 6)
        return (c(0) * 10 + c(1)) * 3600 + (c(3) * 10 + c(4)) * 60 + c(6) * 10 + c(7);
    return LitDuree(texte).value_or(0);
}
} // namespace

double AjouteAuTotal(double total, double prix) {
    return std::round((total + prix) * 100.0) / 100.0;
}

QString FormatPrixGroupe(double valeur, const QString& sep) {
    QString t = FormatPrix(valeur, sep);
    qsizetype fin = t.indexOf(sep);
    if (fin < 0) fin = t.size();
    const qsizetype debut = t.startsWith('-') ? 1 : 0;
    for (qsizetype i = fin - 3; i > debut; i -= 3)
        t.insert(i, u' ');
    return t;
}

QString NumeroOrdre(qint64 numero) {
    return QString::number(numero).rightJustified(5, u'0');
}

Listage ListeHistorique(const QString& dossier, const QDate& premier, const QDate& dernier) {
    Listage r;
    QFile f(CheminHistorique(dossier));
    if (!f.exists() && !ExisteSansEtreOrdinaire(f.fileName()) && f.open(QIODevice::WriteOnly))
        f.close();
    QString raison;
    const int fd = OuvreFichierOrdinaire(f.fileName(), O_RDONLY, raison);
    if (fd < 0 || !f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return r;

    CacheDates dates;
    std::vector<HistoriqueConnexion> bloc;
    qint64 i = f.size() / kTailleHistorique;
    bool fini = false;
    while (i > 0 && !fini) {
        const qint64 debut = std::max<qint64>(0, i - kBloc);
        bloc.resize(size_t(i - debut));
        const qint64 octets = qint64(bloc.size()) * kTailleHistorique;
        if (!f.seek(debut * kTailleHistorique) ||
            f.read(reinterpret_cast<char*>(bloc.data()), octets) != octets)
            break;
        for (; i > debut; --i) {
            const HistoriqueConnexion& h = bloc[size_t(i - 1 - debut)];
            ++r.Lus;
            QString date;
            const QDate& jour = dates.Jour(h, date);
            if (!jour.isValid() || jour > dernier) continue;
            if (jour < premier) {
                fini = true;
                break;
            }
            LigneHistorique l;
            l.Date = date;
            l.Debut = TexteChamp(h.HeureDebut, sizeof h.HeureDebut);
            l.Fin = TexteChamp(h.HeureFin, sizeof h.HeureFin);
            l.Temps = TexteChamp(h.Duree, sizeof h.Duree);
            l.Prix = LireNombre(h.Prix, sizeof h.Prix);
            l.Numero = i;
            r.Secondes += Secondes(h.Duree, l.Temps);
            r.Total = AjouteAuTotal(r.Total, l.Prix);
            r.Lignes.push_back(std::move(l));
        }
    }
    std::reverse(r.Lignes.begin(), r.Lignes.end());
    return r;
}

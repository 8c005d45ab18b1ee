#include "history/historique.h"

#include "base/dates.h"
#include "base/fichiers.h"
#include "base/generale.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {
// Bytes 0x80-0x9F of Windows-1252; the five unassigned ones keep their C1 code so that
// every byte reads back to itself.
constexpr std::array<char16_t, 32> kC1 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char VersOctet(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (kC1[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

void Remplit(char* champ, qsizetype largeur, const QString& texte) {
    const QByteArray octets = VersCp1252(texte);
    const qsizetype n = std::min(largeur, octets.size());
    std::memcpy(champ, octets.constData(), n);
    std::memset(champ + n, ' ', largeur - n);
}
} // namespace

QByteArray VersCp1252(const QString& texte) {
    QByteArray r(texte.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < texte.size(); ++i)
        r[i] = VersOctet(texte[i].unicode());
    return r;
}

QString DeCp1252(const char* octets, qsizetype n) {
    QString r(n, Qt::Uninitialized);
    QChar* d = r.data();
    for (qsizetype i = 0; i < n; ++i) {
        const auto o = static_cast<unsigned char>(octets[i]);
        d[i] = QChar(o >= 0x80 && o < 0xA0 ? kC1[o - 0x80] : char16_t(o));
    }
    return r;
}

QString TexteChamp(const char* champ, qsizetype largeur) {
    const std::string_view t = SansEspaces(std::string_view(champ, size_t(largeur)));
    return DeCp1252(t.data(), qsizetype(t.size()));
}

ChampsHistorique LitChamps(const HistoriqueConnexion& h) {
    return {TexteChamp(h.DateConnexion, sizeof h.DateConnexion),
            TexteChamp(h.HeureDebut, sizeof h.HeureDebut),
            TexteChamp(h.HeureFin, sizeof h.HeureFin), TexteChamp(h.Duree, sizeof h.Duree),
            TexteChamp(h.Prix, sizeof h.Prix)};
}

HistoriqueConnexion FaitHistorique(const ChampsHistorique& c) {
    HistoriqueConnexion h;
    Remplit(h.DateConnexion, sizeof h.DateConnexion, c.DateConnexion);
    Remplit(h.HeureDebut, sizeof h.HeureDebut, c.HeureDebut);
    Remplit(h.HeureFin, sizeof h.HeureFin, c.HeureFin);
    Remplit(h.Duree, sizeof h.Duree, c.Duree);
    Remplit(h.Prix, sizeof h.Prix, c.Prix);
    return h;
}

QString PrixFichier(Montant prix) {
    return FormatMontant(prix, QStringLiteral("."));
}

HistoriqueConnexion HistoriqueDe(const QDateTime& debut, qint64 duree, Montant prix) {
    ChampsHistorique c;
    c.DateConnexion = DateLongue(debut.date());
    c.HeureDebut = debut.toString("hh:mm:ss");
    c.HeureFin = debut.addSecs(duree).toString("hh:mm:ss");
    c.Duree = FormatDuree(duree);
    c.Prix = PrixFichier(prix);
    return FaitHistorique(c);
}

HistoriqueConnexion HistoriqueDe(const QString& debut, const QString& fin, Montant prix) {
    const QDateTime d = LitHorodatage(debut);
    const QDateTime f = LitHorodatage(fin);
    auto partie = [](const QString& t, int i) { return t.trimmed().section(' ', i, i); };
    ChampsHistorique c;
    c.DateConnexion = d.isValid() ? DateLongue(d.date()) : partie(debut, 0);
    c.HeureDebut = d.isValid() ? d.toString("hh:mm:ss") : partie(debut, 1);
    c.HeureFin = f.isValid() ? f.toString("hh:mm:ss") : partie(fin, 1);
    // An end before the start gives no negative duration.
    c.Duree = FormatDuree(d.isValid() && f.isValid() ? std::max<qint64>(0, d.secsTo(f)) : 0);
    c.Prix = PrixFichier(prix);
    return FaitHistorique(c);
}

double LireNombre(const char* octets, qsizetype n) {
    // The text without its blanks; other bytes outside ASCII end the number.
    std::string t;
    t.reserve(size_t(n));
    for (qsizetype i = 0; i < n; ++i) {
        const char c = octets[i];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') t.push_back(c);
    }
    const qsizetype m = qsizetype(t.size());
    qsizetype i = 0;
    auto chiffres = [&] {
        const qsizetype d = i;
        while (i < m && t[i] >= '0' && t[i] <= '9')
            ++i;
        return i - d;
    };
    const bool plus = m > 0 && t[0] == '+';
    if (m > 0 && (t[0] == '+' || t[0] == '-')) ++i;
    qsizetype n0 = chiffres();
    if (i < m && t[i] == '.') {
        ++i;
        n0 += chiffres();
    }
    if (n0 == 0) return 0.0;
    qsizetype fin = i;
    if (i < m && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < m && (t[i] == '+' || t[i] == '-')) ++i;
        if (chiffres() > 0) fin = i;
    }
    double v = 0.0;
    const char* debut = t.data() + (plus ? 1 : 0);
    const auto r = std::from_chars(debut, t.data() + fin, v);
    return r.ec == std::errc() && std::isfinite(v) ? v : 0.0;
}

double LireNombre(const QString& texte) {
    QByteArray t(texte.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < texte.size(); ++i)
        t[i] = texte[i].unicode() < 0x80 ? char(texte[i].unicode()) : '\x7f';
    return LireNombre(t.constData(), t.size());
}

QString CheminHistorique(const QString& dossier) {
    return dossier.endsWith('/') ? dossier + kFichierHistorique
                                 : dossier + '/' + kFichierHistorique;
}

qint64 NumeroDuDernier(const QString& dossier, const HistoriqueConnexion& h) {
    QString raison;
    const Descripteur dat(OuvreFichierOrdinaire(CheminHistorique(dossier), O_RDONLY, raison));
    const qint64 n = dat.Ouvert() ? TailleDe(dat.fd()) / kTailleHistorique : 0;
    HistoriqueConnexion dernier;
    if (n < 1 || !LitA(dat.fd(), reinterpret_cast<char*>(&dernier), sizeof dernier,
                       (n - 1) * kTailleHistorique))
        return 0;
    return std::memcmp(&dernier, &h, sizeof h) == 0 ? n : 0;
}

Historique::Historique(QString dossier)
    : m_dossier(dossier.isEmpty() ? RepProgramme() : std::move(dossier)),
      m_retour(std::make_unique<QObject>()) {
    if (!m_dossier.endsWith('/')) m_dossier += '/';
}

Historique::~Historique() {
    if (m_abandon) *m_abandon = true;
    if (m_fil.joinable()) m_fil.join();
}

bool Historique::Ecris(const HistoriqueConnexion& h, const std::optional<Volumes>& volumes) {
    const bool dejaEnAttente = !m_attente.Vide();
    m_attente.Ajoute({h, volumes});
    // Behind records that wait, it is kept on disk with them before any of them is written:
    // a stop during the writing then leaves the history ending with the file's first ones.
    if (dejaEnAttente) m_attente.Synchronise();
    return Reessaie() || dejaEnAttente;
}

bool Historique::Reessaie() {
    while (!m_attente.Vide() && Ajoute(m_attente.Premier()))
        m_attente.RetirePremier();
    m_attente.Synchronise();
    return m_attente.Vide();
}

QString Historique::GardeAttente(const QString& dossierEtat) {
    const QString texte = m_attente.Garde(dossierEtat);
    if (m_attente.Gardee()) {
        RetireDejaEcrits();
        Reessaie();
    }
    return texte;
}

namespace {
// How many of the first waiting records end the history of `n` records open on `fd`, in
// their order: the longest such run.
qint64 DejaALaFin(int fd, qint64 n, const FileAttente& attente) {
    const qint64 m = std::min<qint64>(n, attente.Taille());
    QByteArray fin(m * kTailleHistorique, Qt::Uninitialized);
    if (m == 0 || !LitA(fd, fin.data(), fin.size(), (n - m) * kTailleHistorique)) return 0;
    const auto egaux = [&](qint64 i, qint64 j) { // record i of that end, waiting record j
        return std::memcmp(fin.constData() + i * kTailleHistorique, &attente.Ieme(j).h,
                           kTailleHistorique) == 0;
    };
    for (qint64 debut = 0; debut < m; ++debut) {
        qint64 j = 0;
        while (debut + j < m && egaux(debut + j, j))
            ++j;
        if (debut + j == m) return j;
    }
    return 0;
}
} // namespace

// A stop while the waiting records were being written leaves those already written both at
// the history's end and in the waiting file: they leave the file instead of being written
// twice, and get the volumes the stop kept from their entries.
void Historique::RetireDejaEcrits() {
    QString raison;
    const Descripteur dat(OuvreFichierOrdinaire(CheminHistorique(m_dossier), O_RDONLY, raison));
    if (!dat.Ouvert()) return;
    const qint64 n = TailleDe(dat.fd()) / kTailleHistorique;
    const qint64 k = DejaALaFin(dat.fd(), n, m_attente);
    if (k == 0) return;
    std::vector<std::optional<EntreeVolumes>> entrees;
    LecteurVolumes(m_dossier).Lit(n - k, k, entrees);
    bool sansEntree = false;
    for (qint64 i = 0; i < k; ++i) {
        const Attendu& a = m_attente.Ieme(i);
        if (!a.v || LecteurVolumes::De(a.h, entrees[size_t(i)])) continue;
        m_volumesEnSuspens.push_back({n - k + i + 1, EmpreinteDe(a.h), *a.v});
        sansEntree = true;
    }
    for (qint64 i = 0; i < k; ++i)
        m_attente.RetirePremier();
    if (sansEntree && !m_realigne) MetVolumesEnPhase(n);
}

bool Historique::Ajoute(const Attendu& a) {
    const HistoriqueConnexion& h = a.h;
    const QString chemin = CheminHistorique(m_dossier);
    QString raison;
    // A FIFO or a device in the history's place is refused at once, never waited on.
    int fd = OuvreFichierOrdinaire(chemin, O_WRONLY | O_CREAT, raison);
    if (fd < 0 && errno == ENOENT && QDir().mkpath(m_dossier))
        fd = OuvreFichierOrdinaire(chemin, O_WRONLY | O_CREAT, raison);
    if (fd < 0) {
        m_erreur =
            QCoreApplication::translate("Historique", "Impossible d'ouvrir l'historique : %1.")
                .arg(raison);
        return false;
    }
    Descripteur dat(fd);
    const qint64 taille = TailleDe(fd);
    // The record goes at number floor(length / 72) + 1: stray bytes are overwritten.
    const qint64 position = taille / kTailleHistorique * kTailleHistorique;
    qint64 ecrits = 0;
    bool ok = taille >= 0 &&
              EcritA(fd, reinterpret_cast<const char*>(&h), sizeof h, position, &ecrits) &&
              SynchroniseDonnees(fd);
    const int err = errno;
    if (!ok && ecrits > 0 && ecrits < kTailleHistorique)
        (void)::ftruncate(fd, position); // no half record
    ok = dat.Ferme() && ok;
    if (!ok) {
        m_erreur = ErreurSysteme(
            QCoreApplication::translate("Historique", "Impossible d'écrire dans l'historique %1")
                .arg(chemin),
            err);
        return false;
    }
    EcritVolumes(position / kTailleHistorique + 1, a);
    return true;
}

bool Historique::CompleteVolumes(const HistoriqueConnexion& h, const Volumes& v) {
    const qint64 n = NumeroDuDernier(m_dossier, h);
    if (n == 0) return false;
    LecteurVolumes lecteur(m_dossier);
    std::vector<std::optional<EntreeVolumes>> entree;
    lecteur.Lit(n - 1, 1, entree);
    if (LecteurVolumes::De(h, entree[0])) return true;
    m_volumesEnSuspens.push_back({n, EmpreinteDe(h), v});
    if (!m_realigne) MetVolumesEnPhase(n);
    return m_erreurVolumes.isEmpty();
}

void Historique::EcritVolumes(qint64 numero, const Attendu& a) {
    // The record is written whatever becomes of its volumes: a failure keeps them for later.
    if (a.v) m_volumesEnSuspens.push_back({numero, EmpreinteDe(a.h), *a.v});
    if (!m_realigne) MetVolumesEnPhase(numero);
}

// The side file brought in step with the history's first `n` records, with the volumes that
// wait: by its end, else whole, on the worker thread when the history is long.
void Historique::MetVolumesEnPhase(qint64 n) {
    if (!CompleteParLaFin(m_dossier, n, m_volumesEnSuspens, m_erreurVolumes)) {
        if (n > m_seuilRealignement) {
            m_realigne = true;
            m_abandon = std::make_shared<std::atomic<bool>>(false);
            m_fil = std::thread([this, dossier = m_dossier, connus = m_volumesEnSuspens,
                                 abandon = m_abandon, retour = m_retour.get()] {
                const QString erreur = RefaitVolumes(dossier, connus, abandon.get());
                if (*abandon) return;
                QMetaObject::invokeMethod(
                    retour, [this, erreur, n = connus.size()] { FinRealignement(erreur, n); },
                    Qt::QueuedConnection);
            });
            return;
        }
        m_erreurVolumes = RefaitVolumes(m_dossier, m_volumesEnSuspens);
    }
    if (m_erreurVolumes.isEmpty()) m_volumesEnSuspens.clear();
}

void Historique::FinRealignement(const QString& erreur, size_t donnes) {
    m_fil.join();
    m_realigne = false;
    m_erreurVolumes = erreur;
    if (!erreur.isEmpty()) return; // they wait for the next record
    m_volumesEnSuspens.erase(m_volumesEnSuspens.begin(),
                             m_volumesEnSuspens.begin() + qsizetype(donnes));
    // Volumes of records closed during the rewrite.
    if (!m_volumesEnSuspens.empty())
        MetVolumesEnPhase(QFileInfo(CheminHistorique(m_dossier)).size() / kTailleHistorique);
}

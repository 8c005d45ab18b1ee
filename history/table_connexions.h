// The listed connections held compactly: one small row per record, the texts rebuilt when
// shown, and ready sort keys, so that a million rows list and sort in a fraction of a second.
#pragma once

#include "history/volumes.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <vector>

struct HistoriqueConnexion;

// "Reçus" and "Envoyés" come after the hidden "N° ordre": the earlier columns keep their places.
enum ColonneConnexion {
    kColDate,
    kColDebut,
    kColFin,
    kColTemps,
    kColPrix,
    kColOrdre,
    kColRecus,
    kColEnvoyes,
    kColonnes
};

// 32 bytes: a million rows take 32 MB.
struct LigneConnexion {
    qint64 Numero = 0; // the record's number in the file, from 1
    double Prix = 0.0; // LireNombre of its price
    // Its date text in TableConnexions::Dates or, below 0, ~Date in TableConnexions::Autres:
    // a row whose start, end or duration is not written "hh:mm:ss" keeps its texts there.
    qint32 Date = 0;
    qint32 Debut = -1; // seconds of the start, end and duration texts (-1: unreadable)
    qint32 Fin = -1;
    qint32 Temps = -1;
};
static_assert(sizeof(LigneConnexion) == 32);

struct DateConnexion {
    QString Texte; // the long date as written, trimmed
    QDate Jour;
};

struct TextesConnexion {
    qint32 Date = 0;               // in TableConnexions::Dates
    std::array<QString, 3> Heures; // "Début", "Fin", "Temps" as written, trimmed
};

// What kept a listing from showing the whole history; empty when it read whole.
struct LectureHistorique {
    QString Chemin;   // the history file
    QString Raison;   // why it, or some of it, could not be read
    qint64 Reste = 0; // bytes of a partial record at its end, left out
    bool Entiere() const { return Raison.isEmpty() && Reste == 0; }
};

// The user's sentences about it, in the interface's language, one a line; empty when it
// read whole.
QString MessageLecture(const LectureHistorique& lecture);

class TableConnexions {
  public:
    qsizetype Taille() const { return qsizetype(Lignes.size()); }
    const LigneConnexion& Ligne(qsizetype i) const { return Lignes[size_t(i)]; }
    const DateConnexion& DateDe(const LigneConnexion& l) const {
        return Dates[size_t(l.Date >= 0 ? l.Date : Autres[size_t(~l.Date)].Date)];
    }

    // The text of a column as the list shows it ("N° ordre" with five digits at least, the
    // volumes as FormatVolume writes them, blank when unknown).
    QString Texte(const LigneConnexion& l, int colonne) const;
    // The sort key of a column: seconds, the price's order, the record number ("Date"
    // sorts by the file order, its texts do not sort in time order).
    static qint64 Cle(const LigneConnexion& l, int colonne);
    // The same for every column: the volumes sort by bytes, a blank one before any value.
    qint64 CleDe(const LigneConnexion& l, int colonne) const;

    // Appends the row of record `numero` (from 1) dated by Dates[date], and counts it in
    // the totals.
    void Ajoute(const HistoriqueConnexion& h, qint64 numero, qint32 date);
    // Keeps the rows flagged true, in their order.
    void Garde(const std::vector<bool>& gardees);

    // The volumes of a row (by its place in Lignes, or the row itself): empty when the side
    // file has none for its record.
    std::optional<Volumes> VolumesDe(qsizetype i) const {
        return size_t(i) < VolumesLignes.size() ? VolumesLignes[size_t(i)] : std::nullopt;
    }
    std::optional<Volumes> VolumesDe(const LigneConnexion& l) const {
        return VolumesDe(&l - Lignes.data());
    }

    std::vector<LigneConnexion> Lignes;
    std::vector<DateConnexion> Dates;
    std::vector<TextesConnexion> Autres;
    qint64 Secondes = 0; // total of the durations
    double Total = 0.0;  // total of the prices, rounded to the cent after every row
    qint64 Lus = 0;      // records read by the walk
    LectureHistorique Lecture;
    // One per row, in step with Lignes, when the history has a side file of volumes; empty
    // without one (every row blank).
    std::vector<std::optional<Volumes>> VolumesLignes;
    Volumes TotalVolumes; // of the rows that have volumes
};

// A history file that is missing: made empty (the page), or left missing (the command
// line only reads).
enum class HistoriqueAbsent { Cree, Laisse };

// The records of `premier` to `dernier` (days, both included) in the history of `dossier`,
// oldest first. The file is walked from its last record back and the walk stops at the
// first record dated before `premier`: records stand in the order connections ended. A
// record whose date does not read is passed over. What could not be read is said in
// Lecture; the records read before a failure are kept. A missing file lists nothing. Each
// row's volumes come from the side file, when its entry there is its record's.
TableConnexions ListeConnexions(const QString& dossier, const QDate& premier, const QDate& dernier,
                                HistoriqueAbsent absent = HistoriqueAbsent::Cree);

// "hh:mm:ss" with every hour: at least two digits (120:00:00, not 20:00:00).
QString FormatTemps(qint64 secondes);

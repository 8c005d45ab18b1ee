// Amounts of money held exactly: a whole number of 1/6000 of a centime. A price per minute
// with two decimals divided by 60 seconds, and half of that, stay whole in this unit, so a
// connection's price is the exact sum of its seconds; it is rounded once, to the centime,
// where it is shown, said, journaled or recorded.
#pragma once

#include "base/generale.h"
#include "base/langue.h"

#include <QString>
#include <compare>
#include <limits>
#include <optional>

class Montant {
  public:
    static constexpr qint64 kParCentime = 6000;
    static constexpr qint64 kParUnite = 100 * kParCentime; // a franc, a euro

    // Sums and products stop at the largest amount either way rather than going round: some
    // fifteen thousand billion, far beyond any price an editor accepts (a thousand billion).
    static constexpr Montant Max() { return Montant(std::numeric_limits<qint64>::max()); }
    static constexpr Montant Min() { return Montant(std::numeric_limits<qint64>::min()); }

    constexpr Montant() = default;
    static constexpr Montant Brut(qint64 unites) { return Montant(unites); }
    static constexpr Montant Centimes(qint64 c) { return Montant(kParCentime) * c; }

    constexpr qint64 Unites() const { return m_unites; }
    // The amount to the centime, halfway centimes away from zero.
    constexpr qint64 CentimesArrondis() const {
        const qint64 demi = kParCentime / 2;
        const qint64 q = m_unites / kParCentime, r = m_unites % kParCentime;
        return r >= demi ? q + 1 : r <= -demi ? q - 1 : q;
    }
    // The share of one second of a price per minute, and half of it (exact for prices with
    // up to five decimals; finer ones go to the nearest unit).
    constexpr Montant ParSeconde() const { return Montant(Divise(m_unites, 60)); }
    constexpr Montant Moitie() const { return Montant(Divise(m_unites, 2)); }

    constexpr Montant operator+(Montant b) const {
        qint64 r = 0;
        return __builtin_add_overflow(m_unites, b.m_unites, &r) ? Borne(b.m_unites > 0)
                                                                : Montant(r);
    }
    constexpr Montant operator-(Montant b) const {
        qint64 r = 0;
        return __builtin_sub_overflow(m_unites, b.m_unites, &r) ? Borne(b.m_unites < 0)
                                                                : Montant(r);
    }
    constexpr Montant operator*(qint64 n) const {
        qint64 r = 0;
        return __builtin_mul_overflow(m_unites, n, &r) ? Borne((m_unites < 0) == (n < 0))
                                                       : Montant(r);
    }
    constexpr Montant& operator+=(Montant b) { return *this = *this + b; }
    constexpr auto operator<=>(const Montant&) const = default;

  private:
    constexpr explicit Montant(qint64 u) : m_unites(u) {}
    static constexpr Montant Borne(bool haut) { return haut ? Max() : Min(); }
    // To the nearest, halfway away from zero, without going through a + b / 2.
    static constexpr qint64 Divise(qint64 a, qint64 b) {
        const qint64 q = a / b, r = a % b, h = b - b / 2;
        return r >= h ? q + 1 : r <= -h ? q - 1 : q;
    }
    qint64 m_unites = 0;
};

// "12,50": at least one integer digit, no grouping, `sep`, two decimals, rounded once.
QString FormatMontant(Montant m, const QString& sep = SepDecimal());

// A decimal text ("0,28", "12.5", " 3 ") read exactly, with `sep` or a full stop as the
// separator; digits beyond the unit are rounded half away from zero. Empty when the text
// is not a plain decimal number or is beyond a thousand billion.
std::optional<Montant> LitMontant(const QString& texte, const QString& sep = SepDecimal());

// The nearest amount to a decimal value (a price read from an older file written as a float).
Montant MontantDe(double valeur);

// The signs English writes before the figure ("£12.50"); French writes every unit after.
bool MonnaieDevant(const QString& unite, Langue langue = LangueActive());

// An amount already written as text (`chiffre`: "12,50", "98") with its money `unite`, as the
// language writes it: "12,50 F", "12,50 €" in French; "£12.50", "$12.50", "€12.50" but
// "12.50 F" or "12.50 EUR" in English. The figure itself is left as it is.
QString TexteMontant(const QString& chiffre, const QString& unite, Langue langue = LangueActive());
